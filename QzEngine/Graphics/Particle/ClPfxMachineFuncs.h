#pragma once
#include <cstdint>
#include <cstring>

class ClPfxPattern;
struct ClPfxBasicParticle;

namespace ClPfxParams
{
// A function id of a pattern's container.
using PFX_TYPES = unsigned int;
constexpr PFX_TYPES PFX_TICK_NONE = 3004;
} // namespace ClPfxParams

// A native function a container names, with the role its id gives it: emit
// (1000s), tick (2000s) or kill (3000s).
struct ClPfxFunction
{
    enum eKind : uint8_t
    {
        EMIT,
        TICK,
        KILL,
    };
    using EmitFunc = void (*)(ClPfxPattern*, const void* container, float dt);
    // Whether the particles moved and the box was rebuilt.
    using TickFunc = bool (*)(ClPfxPattern*, const void* container, float dt);
    // Whether the particle dies.
    using KillFunc = bool (*)(ClPfxPattern*, const void* container, const ClPfxBasicParticle*);

    uint16_t mId;
    eKind mKind;
    // The bytes of a container, head included, that the function reads.
    uint16_t mMinSize;
    EmitFunc mpEmit;
    TickFunc mpTick;
    KillFunc mpKill;
};

// A float parameter of a container, `offset` bytes from its head.
inline float QzPfxParam(const void* container, unsigned int offset)
{
    uint32_t raw;
    std::memcpy(&raw, static_cast<const uint8_t*>(container) + offset, sizeof(raw));
    raw = __builtin_bswap32(raw);
    float value;
    std::memcpy(&value, &raw, sizeof(value));
    return value;
}

// The table of particle functions by id: the fountain emitters, the movers
// and the kill tests. The other emitters and the life-curve, lightning and
// flame ticks do nothing yet.
class ClPfxMachineFuncs
{
public:
    static constexpr unsigned int scNumFunctions = 38;
    static constexpr uint16_t scDefaultMover = 2008;
    static constexpr uint16_t scEmitFlame = 1012;
    // A flame's spine is resampled in scratch of 128 points.
    static constexpr int scMaxFlameSamples = 127;
    static constexpr int scMaxFireSamples = 16;
    static constexpr int scMaxFires = 32;

    // Null for an id not in the table; the size is not used.
    static const ClPfxFunction* getFunction(ClPfxParams::PFX_TYPES id, unsigned int size);
    // The table row of a function, for its copy in console memory.
    static unsigned int getIndex(const ClPfxFunction* function);
    static const ClPfxFunction* getTable();

    // The default mover, run when no tick of a pattern moved its particles.
    static void tickDefault(ClPfxPattern* pattern, float dt);
    // `tickGravity` with the pattern's ageing and kill test done in the same
    // walk over the particles, for a pattern with no other mover: each
    // particle moves, joins the box, ages and is tested, in list order.
    static void tickGravityAndAge(ClPfxPattern* pattern, const void* container, float dt, float alpha);
    // Lays a flame head's spine out again at even spacing along a Hermite
    // curve through its points (at most 128), within the flame tick's
    // spacing limits; the first sample stays on the head.
    static constexpr int scSpinePoints = 128;
    static void reSplineTheSpine(ClPfxBasicParticle* head, const void* container, float dt);
    // Links a new element at the front of the pattern's list and gives it
    // size, colour, alpha and life from the pattern's params; null stays null.
    static ClPfxBasicParticle* initializeParticle(ClPfxPattern* pattern, ClPfxBasicParticle* element, float age);
};
