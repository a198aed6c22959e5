#pragma once
#include <cstdint>
#include <cstring>

#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

class ClCamera;
struct ClPfxBasicParticle;
struct ClPfxFuncContainer;
struct ClPfxKillParam;
struct ClPfxPatternParams;

// The particle machine's own random numbers, shared by the emitters and the
// movers and apart from QzRandf: a multiply-add whose low 23 bits make the
// mantissa of a float in [1, 2).
class ClPfxRandom
{
public:
    static constexpr uint32_t scSeed = 0x58CD5D1Bu;

    static float draw()
    {
        smSeed = smSeed * scA + scC;
        return toFloat(smSeed);
    }
    // Three draws in order, each from the seed before them: the same numbers
    // as three calls, without waiting on each other.
    static void draw3(float& first, float& second, float& third)
    {
        const uint32_t seed = smSeed;
        const uint32_t s1 = seed * scA + scC;
        const uint32_t s2 = seed * scA2 + scC2;
        const uint32_t s3 = seed * scA3 + scC3;
        smSeed = s3;
        first = toFloat(s1);
        second = toFloat(s2);
        third = toFloat(s3);
    }
    // The generator held in a local over a loop, so the compiler keeps it in
    // a register; the state goes back when the batch ends. Draws made while
    // a batch is open must go through it.
    class Batch
    {
    public:
        Batch() : mSeed(smSeed) {}
        ~Batch() { smSeed = mSeed; }
        void draw3(float& first, float& second, float& third)
        {
            const uint32_t s1 = mSeed * scA + scC;
            const uint32_t s2 = mSeed * scA2 + scC2;
            mSeed = mSeed * scA3 + scC3;
            first = toFloat(s1);
            second = toFloat(s2);
            third = toFloat(mSeed);
        }
        // Moves on by n draws whose values are not needed, in log n steps:
        // the state is the one n draws leave.
        void skip(uint32_t n)
        {
            uint32_t a = scA;
            uint32_t c = scC;
            for (; n; n >>= 1)
            {
                if (n & 1)
                {
                    mSeed = mSeed * a + c;
                }
                c = c * a + c;
                a = a * a;
            }
        }

    private:
        uint32_t mSeed;
    };
    // Tests only: the run starts from the one seed and is never reseeded.
    static void hostReset() { smSeed = scSeed; }

private:
    static constexpr uint32_t scA = 435898247u;
    static constexpr uint32_t scC = 938284287u;
    static constexpr uint32_t scA2 = scA * scA;
    static constexpr uint32_t scC2 = scA * scC + scC;
    static constexpr uint32_t scA3 = scA2 * scA;
    static constexpr uint32_t scC3 = scA * scC2 + scC;

    static float toFloat(uint32_t seed)
    {
        const uint32_t bits = 0x3F800000u | (seed & 0x007FFFFFu);
        float value;
        std::memcpy(&value, &bits, sizeof(value));
        return value - 1.0f;
    }

    static uint32_t smSeed;
};

// One stream of particles of a system: its emit function, up to two tick
// functions and a kill test, chosen in the particle binary, over a list of
// live particles from the machine's pools.
class ClPfxPattern
{
public:
    static constexpr uint16_t scTickNone = 3004;
    static constexpr float scFloatMax = 3.4028235e38f;

    enum eState : uint8_t
    {
        STATE_WAITING = 0,
        STATE_ALIVE = 1,
        STATE_DYING = 2,
        STATE_DEAD = 3,
    };

    ClPfxPattern();

    void initialize(const ClPfxPatternParams* params, const void* emit, const void* tick1, const void* tick2,
                    ClPfxKillParam* kill);
    void startPattern();
    void softKill();
    void hardKill();
    void release();
    void tick(float dt, float alpha);
    // Queues the pattern for the camera's render pass.
    void draw(const ClCamera& camera, int context, float scale);

    void setPattern(const ClVector3d& position, const ClMatrix& rotation);
    void updateSpawnPosition(const ClVector3d& position);
    void resetSpawnPosition(const ClVector3d& position);
    void setTargetPosition(const ClVector3d& target);
    float getSpawnPerSecond() const;

    ClPfxBasicParticle* initializeBasicParticle(float age);
    ClPfxBasicParticle* initializeBillboard(float age);
    ClPfxBasicParticle* initializeTrailHead(float age);
    ClPfxBasicParticle* initializeGeometryParticle(float age);
    ClPfxBasicParticle* initializeFireSamples(float age);

    // Empties the box.
    void clearBox();
    // Grows the box by the cube of half edge `size` about `centre`.
    void mergeCube(const ClVector3d& centre, float size);
    // The placement of a relative pattern's frame in the world.
    ClVector3d place(const ClVector3d& local) const;

    ClMatrix mRotMatrix;
    ClVector3d mSpawnPosition;
    ClVector3d mTargetPosition;
    ClVector3d mPrevSpawnPos;
    ClVector3d mBBoxMin;
    ClVector3d mBBoxMax;
    uint16_t mEmitParamType;
    uint16_t mTick1ParamType;
    uint16_t mTick2ParamType;
    uint16_t mKillParamType;
    const ClPfxFuncContainer* mpEmitParams;
    union
    {
        float mEmitVar[4];
        int32_t mEmitVarInt[4];
    };
    const ClPfxFuncContainer* mpTick1Params;
    const ClPfxFuncContainer* mpTick2Params;
    ClPfxKillParam* mpKillParams;
    const ClPfxPatternParams* mpPatternParams;
    ClPfxBasicParticle* mpPfxElement;
    float mSpawnDelay;
    float mMaxParticleSize;
    float mSystemAge;
    uint16_t mNumParticles;
    bool mSpawnBlocked;
    bool mUseTargetPosition;
    bool mUseCurSpawnPos;
    bool mUseRelativeVelocity;
    uint8_t mState;
    uint8_t mRenderPass; // 0..3
    bool mbOneShotReady;
    bool mbIgnoreParticleDensity;
    // What the emitter makes of its elements, whatever draw type the params
    // give: a chain head (1, 3, 5), a geometry particle (2) or a plain
    // element (0). Elements go back to their pools, and movers read their
    // fields, by this kind.
    uint8_t mElementKind;

    // Unlinks `particle` (after `previous`, or the first) and returns it to
    // its pool; the successor.
    ClPfxBasicParticle* killParticle(ClPfxBasicParticle* previous, ClPfxBasicParticle* particle);

private:
    void animateTexture(ClPfxBasicParticle* particle) const;
    // The ageing walk with its kill test chosen once for the whole list.
    template <class Dies> void ageParticles(float dt, float alpha, bool animated, Dies dies);
    void returnAll();
};
