#pragma once
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"

class ClSpriteMotionRecord;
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
    // The flight's parameters from a motion record; a null one leaves them.
    virtual void setConviction(const ClSpriteMotionRecord*) {}

    void sauInitSubObj();
    void sauInitTypeFromRecord();
    void sauSetCaptureRecord();
    void sauSetNettable();
    void sauDrawCapturePFX();
    void sauSpriteDeactivatePFX();
    void sauSetSectorIndex();
    void sauSpriteGetSubObjPosition();
    void sauSpriteSetSubObjPosition();

    ClVector3d mDesiredWander{0.0f, 0.0f, 0.0f};
    ClVector3d mCurrentWander{0.0f, 0.0f, 0.0f};
    float mSwarmTargetTimer = 0.0f;
    float mFlyAwayTimer = 0.0f;
    float mFlyAwayAltitudeBoost = 0.0f;
    float mMinDeltaTheta = 0.5f;
    float mMaxDeltaTheta = 4.0f;
    float mCurrentDeltaTheta = 0.5f;
    float mMinZOffset = 0.0f;
    float mMaxZOffset = 0.0f;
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

private:
    void destroySubObj();
    void moveAttributesToSubObj();
};
