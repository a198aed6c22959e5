/*
 * Takes the messages that reach a sprite's visible body and turns a butterfly net strike into a
 * capture. Weapon strikes end in handleNet, targeting is answered from the body's own attribute,
 * and other messages go to the owner. An accepted strike finds the inventory full and gives only
 * throttled feedback, or leads to miniGameResult, directly for a sprite captured before and
 * otherwise by way of the capture game. handleNet stores mpAttackingPlayer first, because
 * miniGameResult credits the capture to that player.
 */
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"

#include <cstring>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMath/ClHashedString.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClAudioHookDB.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClKillAttachedParticlesVisitor.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"

const ClRTTI ClSpriteSubObj::msRTTI = {"ClSpriteSubObj", &ClMountedOperatorObj::msRTTI};

// Starting at minus the throttle length lets the first hint or whiff through as soon as the clock
// is above zero: at 0.1 the hint sees 5.1, which is more than 5.0.
float ClSpriteSubObj::smTimeOfLastHintWidget = -5.0f;
float ClSpriteSubObj::smTimeOfLastWhiffSound = -0.5f;

namespace
{
const ClHashedString scSpriteCapture("SpriteCapture");
const ClHashedString scSpriteWhiff("SpriteWhiff");
ClAiConstantId sAnimIdleA(ClAiConstants::eAnimations, "ANIM_IDLEA");
} // namespace

ClSpriteSubObj::ClSpriteSubObj(ClSpriteObj* owner) : mpSpriteOwner(owner)
{
    mpRTTI = &msRTTI;
}

void ClSpriteSubObj::resetStatics()
{
    smTimeOfLastHintWidget = -5.0f;
    smTimeOfLastWhiffSound = -0.5f;
}

void ClSpriteSubObj::destroy()
{
    // The visitor walks from mpTransformNode, so this comes before the base destroy. A failed
    // detach is only reported and does not stop the destruction.
    if (mpTransformNode && !QzKillAttached<ClKillAttachedParticlesVisitor>(mpTransformNode))
    {
        ClDevConsole::printf("ClSpriteSubObj: {yWARNING}: an attached particle would not detach\n");
    }
    ClAttributeObj::destroy();
}

void ClSpriteSubObj::tickBuild(float)
{
    ClSpriteObj* const owner = mpSpriteOwner;
    if (!owner || !owner->mpEnemyRecord || !mpDrawAttrib)
    {
        return;
    }
    ClSightManager::QzObjectStateParams params{};
    // The fade starts from the alpha as drawn: 0.8 with a modulation of 0.5 goes in as 0.4. The
    // fade's state lives in the owner, so it carries over from tick to tick.
    params.mInputCurrentAlpha = mpDrawAttrib->mState.mAlpha * mpDrawAttrib->mState.mAlphaModulation;
    ClSightManager::updateObjectState(mLocation.mPosition, owner->mSightModeState, params);
    mpDrawAttrib->mState.setAlpha(params.mOutputTargetAlpha);
}

bool ClSpriteSubObj::handleMessage(const ClMsg* msg)
{
    // handleNet returns true on every path, so a weapon strike is used up here and never reaches
    // the owner.
    if (msg->mType == MSG_STRUCK_BY_WEAPON)
    {
        return handleNet(msg);
    }
    if (msg->mType == MSG_TARGET)
    {
        // Attackers target the visible body, which holds the targetable attribute.
        const ClMsgTarget& target = *static_cast<const ClMsgTarget*>(msg);
        auto* targetable = static_cast<ClTargetableAttrib*>(findAttribute(eAttribTargetable));
        if (targetable && target.mType == TARGET_ADD)
        {
            return targetable->mTargetMeList.addToTargetMeList(target.mpObj);
        }
        if (targetable && target.mType == TARGET_REMOVE)
        {
            return targetable->mTargetMeList.removeFromTargetMeList(target.mpObj);
        }
    }
    // Target messages of another type, or on a body without the attribute, also end up here.
    // Without an owner they count as unhandled.
    return mpSpriteOwner && mpSpriteOwner->handleMessage(msg);
}

bool ClSpriteSubObj::handleNet(const ClMsg* msg)
{
    const ClMsgStruckByWeapon& strike = *static_cast<const ClMsgStruckByWeapon*>(msg);
    ClSpriteObj* owner = mpSpriteOwner;
    const ClWeaponRecord* weapon = strike.mpWeapon ? strike.mpWeapon->getRecord() : nullptr;
    // Comparing 13 characters makes this a prefix test, so a longer name that begins with
    // "Butterfly Net" passes too. The RTTI must be ClSpriteObj's own, which keeps out derived
    // classes that set theirs.
    if (!owner || owner->mbDyingMessageSent || !weapon || std::strncmp(weapon->mName, "Butterfly Net", 13) != 0 ||
        owner->mpRTTI != &ClSpriteObj::msRTTI || ClSpriteCaptureWidget::isGameActive() || !owner->mbNettable)
    {
        return true;
    }
    ClPlayerObj* const player =
        ClCapturableObj::acceptNetStrike(strike, mTimeOfLastNetCollision, owner->mpSpriteRecord, *this);
    if (!player)
    {
        return true;
    }
    mpAttackingPlayer = player;
    // The time comes from the stamp handed to acceptNetStrike, so both throttles below depend on
    // that call keeping it current.
    const float now = mTimeOfLastNetCollision;
    ClSpriteInventory& inventory = *ClSpriteInventory::smpClSpriteInventoryInstance;
    const bool room = inventory.hasFreeSlot(*mpAttackingPlayer);
    const ClAudioHookRecord* hook = nullptr;
    if (room)
    {
        hook = ClAudioHookDB::instance().getHook(scSpriteCapture);
    }
    else
    {
        // Hint and whiff are throttled separately: after a strike at 12.0 that gave both, one at
        // 13.0 can whiff again, but the hint waits until after 17.0.
        if (now - smTimeOfLastHintWidget > scHintSeconds)
        {
            smTimeOfLastHintWidget = now;
            ClHintWidget::activateHintMessageBox("XU_21_045");
        }
        if (now - smTimeOfLastWhiffSound > scWhiffSeconds)
        {
            smTimeOfLastWhiffSound = now;
            hook = ClAudioHookDB::instance().getHook(scSpriteWhiff);
            // Without a whiff hook the capture cue is played instead. While the whiff is
            // throttled, hook stays null and the strike is silent.
            if (!hook)
            {
                hook = ClAudioHookDB::instance().getHook(scSpriteCapture);
            }
        }
    }
    if (hook)
    {
        ClAudio::ClCueParameters params;
        params.mPosition = mLocation.mPosition;
        params.mBankID = hook->getBankId();
        params.mCueID = hook->getCueId();
        params.mIs3D = true;
        params.mPlayOnRemoteOverride = QzPlayerSpeakerMask(*mpAttackingPlayer);
        ClAudio::playCue(params);
    }
    if (!room)
    {
        return true;
    }
    // A sprite ID captured before skips the game and is added at once.
    if (inventory.hasBeenCaptured(owner->mUniqueSpriteID))
    {
        miniGameResult(true);
        return true;
    }
    // The running animation is saved before the idle replaces it; -1 means there was no actor to
    // read it from.
    owner->mAnimIDInterruptedByMiniGame = mpRuvoActor ? mpRuvoActor->mAnimId : -1;
    if (mpRuvoActor)
    {
        mpRuvoActor->setRuvoAnim(sAnimIdleA.get(), 0, 0, 1.0f, true, 0xFFFFFFFFu, 0);
    }
    owner->mbMiniGameActiveForThisCapturable = true;
    ClSpriteCaptureWidget::startSpriteCaptureGame(owner);
    return true;
}

void ClSpriteSubObj::miniGameResult(bool captured)
{
    ClSpriteObj* owner = mpSpriteOwner;
    if (!owner)
    {
        return;
    }
    // Cleared before the early return, so a lost game also ends the sprite's mini-game state.
    owner->mbMiniGameActiveForThisCapturable = false;
    if (!captured || !mpAttackingPlayer)
    {
        return;
    }
    ClSpriteInventory& inventory = *ClSpriteInventory::smpClSpriteInventoryInstance;
    // Room is read before adding, since the new sprite may take the last slot. With one slot free,
    // room stays true and the sprite still dies; with none, addSprite is still called but the
    // sprite stays in the world.
    const bool room = inventory.hasFreeSlot(*mpAttackingPlayer);
    inventory.addSprite(mpAttackingPlayer, owner->mUniqueSpriteID,
                        owner->mpSpriteRecord ? owner->mpSpriteRecord->mDBID : 0);
    if (room)
    {
        owner->die();
    }
}
