#pragma once
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"

// A stray sod: the net catches it only while it is stunned. A player who
// circles it during its confuse phase far enough confuses and stuns it;
// between tries, and while a character of another faction stands near, it
// hunkers down. Its instruction and first-catch hints show once per save.
class ClStraySodObj : public ClCapturableObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr float scBlockRadius = 10.0f;
    static constexpr int scTrackingBone = 6;
    static constexpr int scNumTrackingEffects = 5;

    ClStraySodObj();

    static void registerScriptMethods();

    // Only a stunned sod is the capturable creature; otherwise the plain
    // character, which never sees the net.
    bool handleMessage(const ClMsg* msg) override;
    void activate() override;
    void tickAction(float dT) override;
    void miniGameResult(bool skipped, bool captured) override;
    // Script: confuse, stun and hunker times; the turns that confuse it.
    virtual void sauSetTimerDurations();
    virtual void sauSetStunParameters();

    // The turn of the direction to the player since last asked, wrapped only
    // beyond 3 pi / 2 either way.
    float getDeltaTheta(const ClCharacterObj* player);
    // The hunker, confuse and stun phases of one action tick.
    void updateStun(float dT);

    float mLastTheta = 0.0f;
    float mSigmaTheta = 0.0f;
    float mSigmaThetaThreshhold = 0.0f;
    float mConfuseTimer = 0.0f;
    float mConfuseTime = 0.0f;
    float mStunTimer = 0.0f;
    float mStunTime = 0.0f;
    float mHunkerTimer = 0.0f;
    float mHunkerTime = 0.0f;
    int mNextPFX = 0;

private:
    void hunker();
};
