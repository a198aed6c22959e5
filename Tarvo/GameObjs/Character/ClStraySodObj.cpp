/*
 * Runs the stray sod's combat cycle of confuse, stun and hunker, and lets the net work only during
 * the stun. Each action tick updateStun picks the phase by testing the confuse, stun and hunker
 * timers in that order. While confused, the sod sums the player's turns around it from
 * getDeltaTheta; enough turning starts the stun, and running out of time starts a hunker.
 * handleMessage reads the same stun timer, so ending the stun also closes it to the net. Scripts
 * supply the durations and the turn threshold.
 */
#include "Tarvo/GameObjs/Character/ClStraySodObj.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"

const ClRTTI ClStraySodObj::msRTTI = {"ClStraySodObj", &ClCapturableObj::msRTTI};

namespace
{
constexpr float scTwoPi = 6.2831855f;
// This is 3 pi / 2, the jump beyond which a change of angle is taken as crossing the seam of
// atan2.
constexpr float scWrap = 4.712389f;
// The sweep is split in this many steps of tracking effects.
constexpr float scMaxEffectTracking = 4.0f;

ClAiConstantId sInpHunker(ClAiConstants::eInputs, "INP_STRAY_SOD_HUNKER");
ClAiConstantId sInpStun(ClAiConstants::eInputs, "INP_STUN");
ClAiConstantId sBehaviorCombat(ClAiConstants::eBehaviorTypes, "BEHAVIOR_COMBAT");
ClAiConstantId sVlBegin(ClAiConstants::eVoiceLogicLines, "VL_SPRITE_SOD_ENCOUNTER_BEGIN");
ClAiConstantId sVlRun(ClAiConstants::eVoiceLogicLines, "VL_SPRITE_SOD_ENCOUNTER_RUN");
ClAiConstantId sVlConfused(ClAiConstants::eVoiceLogicLines, "VL_SPRITE_SOD_ENCOUNTER_CONFUSED");

void say(const ClCharacterObj* player, ClAiConstantId& line)
{
    if (line.isHeld())
    {
        ClVoiceLogic::say(player, line.get());
    }
}
} // namespace

ClStraySodObj::ClStraySodObj()
{
    mpRTTI = &msRTTI;
}

void ClStraySodObj::registerScriptMethods()
{
    static const ClScriptMethodEntry<ClStraySodObj> scaMethods[] = {
        {"sauSetTimerDurations", &ClStraySodObj::sauSetTimerDurations},
        {"sauSetStunParameters", &ClStraySodObj::sauSetStunParameters},
        {"sauCharacterInit", &ClStraySodObj::sauCharacterInit},
        {"sauSetPosition", &ClStraySodObj::sauSetPosition},
        {"sauSetRotation", &ClStraySodObj::sauSetRotation},
        {"sauSetSector", &ClStraySodObj::sauSetSector},
        {"sauSetCaptureRecord", &ClStraySodObj::sauSetCaptureRecord},
    };
    QzBindScriptMethods("ClStraySodObj", scaMethods);
}

void ClStraySodObj::sauSetTimerDurations()
{
    ClScript::getParam(mConfuseTime);
    ClScript::getParam(mStunTime);
    ClScript::getParam(mHunkerTime);
}

void ClStraySodObj::sauSetStunParameters()
{
    float turns = 0.0f;
    ClScript::getParam(turns);
    // Scripts give whole turns and the code sums radians: 2 turns become about 12.57.
    mSigmaThetaThreshhold = turns * scTwoPi;
}

bool ClStraySodObj::handleMessage(const ClMsg* msg)
{
    return mStunTimer > 0.0f ? ClCapturableObj::handleMessage(msg) : ClCharacterObj::handleMessage(msg);
}

void ClStraySodObj::activate()
{
    mpSpriteRecord = ClSpriteDB::instance().getRecordByName("StraySod");
    ClCapturableObj::activate();
    // With all three timers at zero, the first combat tick with a player and no blocker goes
    // straight to the confuse phase.
    mConfuseTimer = mStunTimer = mHunkerTimer = 0.0f;
}

void ClStraySodObj::miniGameResult(bool skipped, bool captured)
{
    if (captured)
    {
        showHintOnce("/SpriteCaptures/SodsGiveStonesMessageGiven", "XU_21_054");
    }
    ClCapturableObj::miniGameResult(skipped, captured);
}

float ClStraySodObj::getDeltaTheta(const ClCharacterObj* player)
{
    const ClVector3d offset = player->mLocation.mPosition - mLocation.mPosition;
    // Zero points along negative y and the angle grows towards positive x, so a player at positive
    // x gives pi / 2.
    const float theta = std::atan2(offset.x, -offset.y);
    float d = theta - mLastTheta;
    // Going from 3.0 to -3.0 gives -6.0, which wraps to about 0.28, the short step really walked
    // across the seam.
    if (d > scWrap)
    {
        d -= scTwoPi;
    }
    else if (d < -scWrap)
    {
        d += scTwoPi;
    }
    mLastTheta = theta;
    return d;
}

void ClStraySodObj::hunker()
{
    // Lets the tracking effects start from the first again in the next confuse phase.
    mNextPFX = 0;
    if (sInpHunker.isHeld())
    {
        setInput(sInpHunker.get());
    }
    mHunkerTimer = mHunkerTime;
}

void ClStraySodObj::tickAction(float dT)
{
    ClCapturableObj::tickAction(dT);
    updateStun(dT);
}

void ClStraySodObj::updateStun(float dT)
{
    bool allowed = true;
    // A blocker renews the hunker input every tick but does not start mHunkerTimer.
    if (getNearestCharacter(mLocation.mPosition, scBlockRadius, false, false, true, true, this))
    {
        if (sInpHunker.isHeld())
        {
            setInput(sInpHunker.get());
        }
        allowed = false;
    }
    if (!allowed || !sBehaviorCombat.isHeld() || getCurBehaviorType() != sBehaviorCombat.get())
    {
        // Being blocked or out of combat drops the turning so far and ends a stun early, while a
        // hunker keeps its remaining time.
        mConfuseTimer = mStunTimer = mSigmaTheta = 0.0f;
        return;
    }
    const ClCharacterObj* const player = ClCharacterManager::getNearestHumanControlledCharacter(mLocation.mPosition);
    if (!player)
    {
        // With no player to measure against, the timers stand still.
        return;
    }
    if (mConfuseTimer > 0.0f)
    {
        showHintOnce("/SpriteCaptures/StraySodCaptureInstructionsGiven", "XU_21_052");
        // The sum is signed, so walking back undoes progress and either direction can reach the
        // threshold.
        mSigmaTheta += getDeltaTheta(player);
        if (mpActor)
        {
            mpActor->setHeading(mLastTheta);
        }
        const int n = mNextPFX;
        // Effects come at quarters of the threshold, at most one per tick. For 2 turns they fall
        // at 0, 3.14, 6.28, 9.42 and 12.57, so the first shows on the first confuse tick.
        if (n < scNumTrackingEffects &&
            std::fabs(mSigmaTheta) >= float(n) * mSigmaThetaThreshhold / scMaxEffectTracking)
        {
            if (mpSpriteRecord)
            {
                attachParticleToBone(mpSpriteRecord->mEffectTracking[n], scTrackingBone, -1.0f);
            }
            ++mNextPFX;
            say(player, sVlRun);
        }
        if (mSigmaTheta > mSigmaThetaThreshhold || mSigmaTheta < -mSigmaThetaThreshhold)
        {
            say(player, sVlConfused);
            mNextPFX = 0;
            ClScript::handleEvent(mpObjHeader, "BecomeConfused");
            if (sInpStun.isHeld())
            {
                setInput(sInpStun.get());
            }
            mStunTimer = mStunTime;
            // The confuse timer is tested before the stun timer, so it must be zero for the stun
            // to count down.
            mConfuseTimer = 0.0f;
            return;
        }
        mConfuseTimer -= dT;
        if (mConfuseTimer < 0.0f)
        {
            hunker();
            mConfuseTimer = mSigmaTheta = 0.0f;
        }
        return;
    }
    if (mStunTimer > 0.0f)
    {
        mStunTimer -= dT;
        if (mStunTimer < 0.0f)
        {
            hunker();
            mStunTimer = 0.0f;
        }
        // Called only to refresh mLastTheta; otherwise the next confuse phase would begin by
        // counting the angle walked during the stun.
        getDeltaTheta(player);
        return;
    }
    if (mHunkerTimer != 0.0f)
    {
        mHunkerTimer = std::max(mHunkerTimer - dT, 0.0f);
    }
    else
    {
        mConfuseTimer = mConfuseTime;
        say(player, sVlBegin);
    }
    // The sum and the reference angle are renewed on the tick that starts the confuse phase too,
    // so counting begins from where the player stands then.
    mSigmaTheta = 0.0f;
    getDeltaTheta(player);
}
