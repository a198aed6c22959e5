#pragma once
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

class ClMsgStruckByWeapon;
class ClParticleObj;
class ClPlayerObj;
class ClRuvoActor;
class ClSpriteCaptureRecord;
class ClSpriteRecord;

// A creature the butterfly net catches: the identity a capture is remembered
// under, the start of the capture game on a net strike and the bookkeeping
// of its result, and a lure.
class ClCapturableObj : public ClCharacterObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr float scNetDebounceSeconds = 0.1f;
    static constexpr float scLODHysteresis = 3.0f;
    // The derived creatures bind the capture methods themselves.
    static void registerScriptMethods() {}

    ClCapturableObj();

    void activate() override;
    void tickAction(float dT) override;
    // The net's strike starts the capture game; every other message goes to
    // the character.
    bool handleMessage(const ClMsg* msg) override;

    // A non-empty name becomes the transient id; the unique id and the
    // captured flag are then read again.
    void setTransientName(const char* name);
    // A lure asks the creature to come to `target` (for this frame); true
    // once it has lingered at a lure longer than its record's time to eat.
    virtual bool beckon(const ClVector3d& target);
    // skipped: no game was played. A capture is remembered and counted by type.
    virtual void miniGameResult(bool skipped, bool captured);
    // Every action tick: the looping effects and the model shown by the game
    // camera's distance, each band with a hysteresis of 3.0.
    virtual void manageLOD(float dT);
    virtual void checkWingPFX_LOD(float dist);
    virtual void checkTrailPFX_LOD(float dist);
    virtual void checkUncapturedPFX(float dist);
    virtual void checkModel_LOD(float dist);
    virtual unsigned int attachParticleToCapturableBone(int effectId, int boneId);
    virtual ClRuvoActor* getCapturableRuvoActor();
    const ClSpriteCaptureRecord* getCaptureRecord() const { return mpCaptureRecord; }
    // Script: a capture-record name; a null one leaves the record.
    void sauSetCaptureRecord();

    int mAnimIDInterruptedByMiniGame = -1;
    ClVector3d mBeckonTargetLocation{0.0f, 0.0f, 0.0f};
    bool mbBeckoned = false;
    float mBeckonedTotalTime = 0.0f;
    ClVector3d mLastGoodCameraPos{0.0f, 0.0f, 0.0f};
    const ClSpriteCaptureRecord* mpCaptureRecord = nullptr;
    const ClSpriteRecord* mpSpriteRecord = nullptr;
    int mUniqueSpriteID = 0;
    bool mbHasBeenCaptured = false;
    bool mbMiniGameActiveForThisCapturable = false;
    SYMBOL mTypeCountPersistSymbol = SYMBOL_NULL;
    ClPlayerObj* mpAttackingPlayer = nullptr;
    unsigned int mTransientID = 0;
    float mTimeOfLastNetCollision = -0.1f;
    bool mbNettable = true;
    ClParticleObj* mWingPFX = nullptr;
    ClParticleObj* mTrailPFX = nullptr;
    ClParticleObj* mUncapturedPFX = nullptr;
    bool mbWingPFXActive = false;
    bool mbTrailPFXActive = false;
    bool mbUncapturedPFXActive = false;

    // The player whose net strike counts, or null: a non-player, or within
    // the debounce of `lastNetTime`. An accepted strike stamps the time and
    // starts the record's capture effect at `where`.
    static ClPlayerObj* acceptNetStrike(const ClMsgStruckByWeapon& strike, float& lastNetTime,
                                        const ClSpriteRecord* record, const ClAttributeObj& where);

protected:
    // The hint once per save: its store flag set (watchers told) when it shows.
    static void showHintOnce(const char* flagKey, const char* hint);
    // The LOD steps measured from the camera to `where`.
    void manageLODAt(float dT, const ClVector3d& where);
    // A looping effect of the band [minDist, maxDist] stops outside it (or
    // when `stop`) and starts again well inside it.
    void checkPFXBand(ClParticleObj*& pfx, bool& active, int effectId, float minDist, float maxDist, float dist,
                      bool stop);
    // Restarts the animation the capture game interrupted.
    void restoreInterruptedAnim();
    void readIdentity();
    int spriteDbId() const;
};
