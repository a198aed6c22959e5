#pragma once
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

class ClCamera;
class ClPfxPattern;
struct ClPfxFuncContainer;
struct ClPfxKillParam;
struct ClPfxPatternParams;
struct ClPfxPatternPoolElement;
struct ClPfxSystemHeader;

// One running particle effect: up to eight patterns that share a placement,
// a box, an age and an optional dynamic light. The patterns start and end by
// the triggers of the particle binary.
class ClPfxSystem
{
public:
    static constexpr int scMaxPatterns = 8;

    enum eLightState
    {
        LIGHT_WAITING = 0,
        LIGHT_RAMP_IN = 1,
        LIGHT_ON = 2,
        LIGHT_RAMP_OUT = 3,
        LIGHT_OFF = 4,
    };

    ClPfxSystem();

    void initialize(const ClPfxSystemHeader* header);
    void setPattern(int slot, ClPfxPattern* pattern, const ClPfxPatternParams* params, const void* emit,
                    const void* tick1, const void* tick2, ClPfxKillParam* kill);
    void setPatternElement(int slot, ClPfxPatternPoolElement* element);
    void clearPattern(int slot);
    ClPfxPattern* getPattern(int slot) const { return mapPattern[slot]; }

    void startSystem(const ClVector3d& position, const ClMatrix& rotation);
    void tick(float dt, float alpha);
    void draw(const ClCamera& camera, int context, float scale);
    void softKill();
    void hardKill();
    void release();
    bool isDead() const;
    bool authoredToSelfKill() const;
    void setTarget(const ClVector3d& target);
    void setUseRelativeVelocity(bool use);
    void setRotation(const ClMatrix& rotation);
    void updateSpawnPosition(const ClVector3d& position);
    void resetSpawnPosition(const ClVector3d& position);

    ClMatrix mRotMatrix;
    ClVector3d mSpawnPosition;
    ClVector3d mBBoxMin;
    ClVector3d mBBoxMax;
    const ClPfxSystemHeader* mpSysHeader;
    bool mIsFrozen;
    bool mbInSoftKill;
    int mLightState;
    int mLightHandle;
    float mLightAge;
    float mLightModifier;
    float mSystemAge;
    ClPfxPattern* mapPattern[scMaxPatterns];
    ClPfxPatternPoolElement* mapPatternPoolElement[scMaxPatterns];

private:
    ClPfxPattern* inUse(int slot) const;
    template <typename F> void forEachInUse(F f)
    {
        for (int i = 0; i < scMaxPatterns; ++i)
        {
            if (ClPfxPattern* pattern = inUse(i))
            {
                f(pattern);
            }
        }
    }
    enum eDelay
    {
        DELAY_NOT_HERE, // the pattern's own tick ends it
        DELAY_REACHED,  // age >= delay
        DELAY_PASSED,   // age > delay
    };
    // Whether a trigger fires, with its argument and the age it counts on.
    bool fires(unsigned int trigger, float delay, int number, float age, eDelay rule) const;
    void tickLight(float dt);
    void freeLight();
};
