#pragma once
#include <cstdint>

#include "Tarvo/GameObjs/Character/ClCapturableObj.h"

class ClSpriteMotionRecord;

// Blends angle a (weight t) with b across the seam of a turn.
float angularLerp(float t, float a, float b);
class ClSpriteSubObj;

// A sprite: an invisible AI body and a visible sub-object, which carries the
// sprite's collision and targeting once it is active. Its flight joins with
// its own work; until then a sprite hovers where it was placed.
class ClSpriteObj : public ClCapturableObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scMaxHealth = 200;
    static constexpr int scHealthStep = 25;

    ClSpriteObj();

    static void resetStatics();
    static void registerScriptMethods();

    void activate() override;
    void deactivate() override;
    void die() override;
    void prepForDestroy() override;
    void tickAction(float dT) override;
    void tickCollision(float) override {}
    // The character's build, then the visible body's sight-mode fade.
    void tickBuild(float dT) override;
    void miniGameResult(bool skipped, bool captured) override;
    ClRuvoActor* getCapturableRuvoActor() override;
    // Effects ride on the visible body; none without one.
    unsigned int attachParticleToCapturableBone(int effectId, int boneId) override;
    // Only while there is a visible body, measured to it.
    void manageLOD(float dT) override;

    ClVector3d getVisiblePosition() const override { return mVisPosition; }
    // Makes the visible body from the figure collection `containerId`.
    virtual void initSubObj(const char* containerType, const char* containerId);
    // Places the sprite and its visible part.
    void setSubObjPosition(ClVector3d& pos);
    // Starts a fly-away of `duration` seconds, both heights raised by `altitudeBoost`.
    void flyAway(float altitudeBoost, float duration);

    // Flight. The AI layer moves the sprite itself towards its destination;
    // the visible layer flies the body round swarm targets about it.
    // The flight's parameters from a motion record; a null one leaves them.
    virtual void setConviction(const ClSpriteMotionRecord* record);
    virtual void selectMotionConviction(float dT);
    virtual void doMotion(float dT);
    virtual void setAiDestination(float dT);
    virtual void doAiXYMotion(float dT);
    virtual void doAiZMotion(float dT);
    virtual void setVisDestination(float dT);
    virtual void doVisXYMotion(float dT);
    virtual void doVisZMotion(float dT);
    virtual void setVisSystemState();
    virtual bool isCollidingWithEnvironment();
    // How far the ground lies below `point`, looked for within span/2 either
    // way; 0 when none is found.
    virtual float getHeightAboveTerrain(const ClVector3d& point, float span);
    // Both layers' steps in order: the AI destination and motion, the move,
    // then the visible destination and motion.
    void flyBothLayers(float dT);

    void sauInitSubObj();
    void sauInitTypeFromRecord();
    void sauSetNettable();
    void sauDrawCapturePFX();
    void sauSpriteDeactivatePFX();
    void sauSetSectorIndex();
    void sauSpriteGetSubObjPosition();
    void sauSpriteSetSubObjPosition();

    ClVector3d mDesiredWander{0.0f, 0.0f, 0.0f};
    ClVector3d mCurrentWander{0.0f, 0.0f, 0.0f};
    ClVector3d mSwarmTarget{0.0f, 0.0f, 0.0f};
    float mSwarmTargetMinTime = 1.0f;
    float mSwarmTargetMaxTime = 2.0f;
    float mSwarmTargetRadius = 3.0f;
    float mSwarmTargetTimer = 0.0f;
    float mFlyAwayTimer = 0.0f;
    float mFlyAwayAltitudeBoost = 0.0f;
    float mMinDeltaTheta = 0.5f;
    float mMaxDeltaTheta = 4.0f;
    float mCurrentDeltaTheta = 0.5f;
    float mBankAngle = 0.0f;
    float mMinZOffset = 0.0f;
    float mMaxZOffset = 0.0f;
    float mStartClimbThresh = 2.0f;
    float mStartGlideThresh = 2.0f;
    float mTerminalSpeed = 1.0f;
    float mClimbingSpeed = 3.0f;
    float mFlapAccel = 8.0f;
    float mGravAccel = 2.0f;
    bool mClimbing = true;
    // The visible part; null until the sprite makes one.
    ClSpriteSubObj* mpSubObj = nullptr;
    const ClSpriteMotionRecord* mpLeisurelyConvictionRecord = nullptr;
    const ClSpriteMotionRecord* mpAggressiveConvictionRecord = nullptr;
    const ClSpriteMotionRecord* mpFlyAwayConvictionRecord = nullptr;
    const ClSpriteMotionRecord* mpCurrentConvictionRecord = nullptr;
    const ClSpriteMotionRecord* mpActivatedConvictionRecord = nullptr;
    const ClSpriteMotionRecord* mpConfinedConvictionRecord = nullptr;
    ClVector3d mAiDestination{0.0f, 0.0f, 0.0f};
    ClVector3d mLastAiDestination{0.0f, 0.0f, 0.0f};
    ClVector3d mAiPosition{0.0f, 0.0f, 0.0f};
    ClVector3d mVisDestination{0.0f, 0.0f, 0.0f};
    ClVector3d mLastVisDestination{0.0f, 0.0f, 0.0f};
    ClVector3d mVisPosition{0.0f, 0.0f, 0.0f};
    float mAiSpeed = 0.0f;
    float mVisVelocityNormX = 0.0f;
    float mVisVelocityNormY = 1.0f;
    float mVisVelocityZ = 0.0f;
    float mVisSpeed = 0.0f;
    float mSpeedMultiplier = 1.0f;
    float mOffsetZPosition = 0.0f;
    ClVector3d mUpVector{0.0f, 0.0f, 1.0f};
    // The heading of the last turn and the velocity it gave, so that the next
    // turn need not take it back out of the velocity.
    float mVisHeading = 0.0f;
    float mVisHeadingX = 0.0f;
    float mVisHeadingY = 0.0f;
    bool mbVisHeadingKnown = false;

    // The visible body's figure back, as a respawn drops the level's objects.
    void releaseSubObjActor();

private:
    // The body's bank and pitch turns as last worked out, with the values they
    // came from (compared bit for bit): a held bank or a climb at full speed
    // asks for the same sines frame after frame.
    struct ClTurnCache
    {
        uint32_t maKey[2];
        float mCos;
        float mSin;
        bool mbKnown;
    };
    ClTurnCache mBankTurn{};
    ClTurnCache mPitchTurn{};
    static bool sameKey(const ClTurnCache& cache, const uint32_t (&key)[2]);

    void destroySubObj();
    void moveAttributesToSubObj();
};
