#pragma once
#include <cstdint>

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
    EmitFunc mpEmit;
    TickFunc mpTick;
    KillFunc mpKill;
};

// The table of particle functions by id. The emitters, movers and kill tests
// join with the particle work; until then each id's function does nothing.
class ClPfxMachineFuncs
{
public:
    static constexpr unsigned int scNumFunctions = 38;

    // Null for an id not in the table; the size is not used.
    static const ClPfxFunction* getFunction(ClPfxParams::PFX_TYPES id, unsigned int size);
    // The table row of a function, for its copy in console memory.
    static unsigned int getIndex(const ClPfxFunction* function);
    static const ClPfxFunction* getTable();
};
