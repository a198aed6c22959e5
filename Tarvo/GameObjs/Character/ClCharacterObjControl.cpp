// What drives a character: its AI inputs and persistent inputs, the one-shot
// script flags, possession by a player or a script, and the behavior stack and
// action machine as others see them. Leans on Tick, which evaluates the machines.
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Signals/Translation/ClSignalTranslator.h"
#include "QzMath/QzString.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClGroupAiScriptObj.h"
#include "Tarvo/DB/ClAdaptiveMusicDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/QzSpritePowers.h"
#include "Tarvo/StateMachine/ClActionStateCode.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"

namespace
{
constexpr int scMusicThreatFaction = 2;
// Who hears that a character was alerted.
constexpr float scAlertNearbyRadius = 20.0f;
constexpr float scAlertNearbyHeight = 5.0f;

// Yields null both for a null object and for one of another kind, so callers need one test. The
// kind is checked first because the static_cast itself verifies nothing.
ClCharacterObj* asCharacter(ClAttributeObj* object)
{
    return object && object->isKindOf(&ClCharacterObj::msRTTI) ? static_cast<ClCharacterObj*>(object) : nullptr;
}

// An id or source that does not fit its field would alias another input.
bool fitsEntry(int type, int input)
{
    if (input < 0 || input > ClCharacterObj::scMaxInputId || type < 0 || type > ClCharacterObj::scMaxInputSource)
    {
        ClDevConsole::printf("ClCharacterObj: {rERROR}: persistent input %d of source %d does not fit its field\n",
                             input, type);
        return false;
    }
    return true;
}

// The machine leaves its state towards its first one (its exit runs) and starts
// again from its initial state.
void exitToFirstStateAndReset(ClStateMachine& machine)
{
    const ClStateMachineData* const data = machine.mpStateMachineData;
    // The exit has to come before the reset, while the machine still stands in the state being
    // left. With no data or an empty state table there is no first state to name, so the exit gets
    // null as its destination.
    machine.handleStateExit(data && data->mNumStates > 0 ? data->getState(0) : nullptr);
    machine.reset(nullptr);
}
} // namespace

void ClCharacterObj::setInput(int id)
{
    // The sign test comes before the cast: as unsigned, -1 would become a huge input number.
    // Without an AI or an input set the call does nothing.
    if (mpAI && mpAI->mpInputs && id >= 0)
    {
        mpAI->mpInputs->setInput(static_cast<unsigned int>(id), true);
    }
}

void ClCharacterObj::clearInput(int id)
{
    if (mpAI && mpAI->mpInputs && id >= 0)
    {
        mpAI->mpInputs->setInput(static_cast<unsigned int>(id), false);
    }
}

bool ClCharacterObj::isInputSet(int id) const
{
    return mpAI && mpAI->mpInputs && id >= 0 && mpAI->mpInputs->testInput(static_cast<unsigned int>(id));
}

void ClCharacterObj::clearInputs()
{
    if (mpAI)
    {
        mpAI->clearInputs(nullptr);
    }
}

// While possessed, or when the control state forbids it, nothing is translated, and this function
// leaves the inputs as they were rather than clearing them.
void ClCharacterObj::updateControlInputs(const ClControlState& state)
{
    if (!mpControlTranslator || mbPossessed || !state.mAllowCharacterControl)
    {
        return;
    }
    mpControlTranslator->translate(&state, mpAI ? mpAI->mpInputs : nullptr);
}

// Adds an entry to the table and sets its input at once. The same source and id are held one time
// only, while another source may hold the same id in an entry of its own. When the table is full,
// the request is dropped and the input is not set either.
void ClCharacterObj::startPersistentInput(int type, int input)
{
    // Timed entries are refused here because this function stores a time of 0, which
    // updatePersistentInputs would drop on its next pass. They go through
    // startPersistentTimedInput.
    if (type == eSourceTimed || !fitsEntry(type, input) || isPersistentInputStarted(type, input) ||
        mNumPersistentInputs >= scMaxPersistentInputs)
    {
        return;
    }
    maPersistentInputs[mNumPersistentInputs++] =
        ClPersistentInput{static_cast<uint16_t>((type << scInputIdBits) | input), 0};
    setInput(input);
}

void ClCharacterObj::startPersistentTimedInput(int input, float seconds)
{
    // Written as a negated range so that NaN is turned away too. The upper limit keeps the time
    // within the 16-bit mData: just under 65 s is at most 65000 ms, and the field holds 65535.
    if (!(seconds > 0.0f && seconds < 65.0f) || !fitsEntry(eSourceTimed, input))
    {
        return;
    }
    const int ms = static_cast<int>(1000.0f * seconds);
    for (int i = 0; i < mNumPersistentInputs; ++i)
    {
        ClPersistentInput& entry = maPersistentInputs[i];
        if (entry.getType() == eSourceTimed && entry.getInput() == input)
        {
            // A repeated request can lengthen the remaining time but not shorten it. With 500 ms
            // left, asking for 0.2 s keeps 500, while asking for 0.8 s raises it to 800. No second
            // entry is made.
            if (ms > entry.mData)
            {
                entry.mData = static_cast<uint16_t>(ms);
            }
            return;
        }
    }
    if (mNumPersistentInputs < scMaxPersistentInputs)
    {
        maPersistentInputs[mNumPersistentInputs++] = ClPersistentInput{
            static_cast<uint16_t>((eSourceTimed << scInputIdBits) | input), static_cast<uint16_t>(ms)};
        setInput(input);
    }
}
namespace
{
// Removes the entries the test picks, in table order, moving the later ones down.
template <typename Pick> int removeEntries(ClCharacterObj::ClPersistentInput* entries, int count, Pick pick)
{
    int kept = 0;
    for (int i = 0; i < count; ++i)
    {
        if (!pick(entries[i]))
        {
            entries[kept++] = entries[i];
        }
    }
    return kept;
}
} // namespace

void ClCharacterObj::stopPersistentInput(int type, int input)
{
    const int before = mNumPersistentInputs;
    mNumPersistentInputs =
        removeEntries(maPersistentInputs, mNumPersistentInputs,
                      [&](const ClPersistentInput& e) { return e.getType() == type && e.getInput() == input; });
    // The input is cleared only if an entry really went, so stopping something that was not
    // started leaves an input set by other means alone. If another source still holds the id, its
    // entry stays and setPersistentInputs sets the input again.
    if (mNumPersistentInputs != before)
    {
        clearInput(input);
    }
}

void ClCharacterObj::stopAllPersistentInputs(int type)
{
    mNumPersistentInputs = removeEntries(maPersistentInputs, mNumPersistentInputs,
                                         [&](const ClPersistentInput& e)
                                         {
                                             if (e.getType() != type)
                                             {
                                                 return false;
                                             }
                                             // Clearing from inside the test works because
                                             // clearInput touches the AI's inputs and not the
                                             // table being compacted.
                                             clearInput(e.getInput());
                                             return true;
                                         });
}

void ClCharacterObj::stopAllNonPermanentPersistentInputs()
{
    mNumPersistentInputs = removeEntries(maPersistentInputs, mNumPersistentInputs,
                                         [&](const ClPersistentInput& e)
                                         {
                                             // Permanent entries survive, and possess relies on
                                             // this: it calls this function, so whatever was
                                             // started as permanent is still in the table after
                                             // dispossess.
                                             if (e.getType() == eSourcePermanent)
                                             {
                                                 return false;
                                             }
                                             clearInput(e.getInput());
                                             return true;
                                         });
}

// Puts the input of every entry back, whatever its source. This restores an id that was cleared
// when one source stopped while another still held it.
void ClCharacterObj::setPersistentInputs()
{
    for (int i = 0; i < mNumPersistentInputs; ++i)
    {
        setInput(maPersistentInputs[i].getInput());
    }
}

void ClCharacterObj::updatePersistentInputs(float deltaSec)
{
    // Action-result entries last until the next update: they are removed here and, unlike timed
    // ones that run out, their inputs are cleared.
    stopAllPersistentInputs(eSourceActionResult);
    const int frameMs = static_cast<int>(1000.0f * deltaSec);
    // A used-up timed input was already set for this frame: it is dropped, not cleared.
    mNumPersistentInputs = removeEntries(maPersistentInputs, mNumPersistentInputs,
                                         [&](ClPersistentInput& e)
                                         {
                                             if (e.getType() != eSourceTimed)
                                             {
                                                 return false;
                                             }
                                             // An entry whose time equals the frame is used up as
                                             // well, so the subtraction below stays above zero and
                                             // cannot wrap the unsigned field. With 16 ms frames,
                                             // an entry of 40 goes to 24, then 8, and is dropped
                                             // on the third update.
                                             if (frameMs >= e.mData)
                                             {
                                                 return true;
                                             }
                                             e.mData = static_cast<uint16_t>(e.mData - frameMs);
                                             return false;
                                         });
}

// Matches source and id together: an id held by a different source counts as not started.
bool ClCharacterObj::isPersistentInputStarted(int type, int input) const
{
    for (int i = 0; i < mNumPersistentInputs; ++i)
    {
        if (maPersistentInputs[i].getType() == type && maPersistentInputs[i].getInput() == input)
        {
            return true;
        }
    }
    return false;
}

// Only marks the event; the scripts hear of it in processOneShotScriptFlags. Taking the opposite
// flag out of the old set lets a later unalert through again.
void ClCharacterObj::raiseAlerted()
{
    mNewOneShotScriptFlags |= scAlertedFlag;
    mOldOneShotScriptFlags &= ~scUnalertedFlag;
}

void ClCharacterObj::raiseUnalerted()
{
    mNewOneShotScriptFlags |= scUnalertedFlag;
    mOldOneShotScriptFlags &= ~scAlertedFlag;
}

void ClCharacterObj::processOneShotScriptFlags()
{
    // Flags already delivered are masked out, so raising the same one repeatedly sends one event.
    // After an alert has been told, another raiseAlerted leaves nothing new here, until
    // raiseUnalerted takes the alerted flag out of the old set.
    mNewOneShotScriptFlags &= ~mOldOneShotScriptFlags;
    if (mNewOneShotScriptFlags == 0)
    {
        return;
    }
    // Reaches the character's own script and its creator's, skipping either if it is null or has
    // no object header. It calls the script directly and not through sendEventToMe, so possession
    // does not hold these events back.
    const auto tell = [this](const char* event)
    {
        for (ClScriptObj* to : {static_cast<ClScriptObj*>(this), mpCreator})
        {
            if (to && to->mpObjHeader)
            {
                ClScript::handleEvent(to->mpObjHeader, event);
            }
        }
    };
    ClAiScriptObj* const aiScript = mpAI ? mpAI->mpScriptObj : nullptr;
    // Living goblin-faction characters make up the adaptive music's alert table.
    const bool musicThreat = getFactionID() == scMusicThreatFaction && mCharacterStats.mHP > 0;
    if (mNewOneShotScriptFlags & scAlertedFlag)
    {
        tell("OnAlerted");
        if (aiScript)
        {
            aiScript->handleAiEvent("OnAiAlerted");
        }
        ClAI::sendAiEvent(this, scAlertNearbyRadius, scAlertNearbyHeight, "OnAiAlertedNearby", false, nullptr,
                          false);
        if (const ClCharacterObj* const target = asCharacter(getTarget()))
        {
            sayOnEnemySighted(target);
        }
        // The flag mirrors membership in the table, so a character is added once and
        // leaveMusicAlertTable removes only one that was added.
        if (musicThreat && !mbInMusicAlertTable)
        {
            mbInMusicAlertTable = true;
            ClAdaptiveMusicDB::addAlert(this);
        }
    }
    if (mNewOneShotScriptFlags & scUnalertedFlag)
    {
        tell("OnUnalerted");
        if (aiScript)
        {
            aiScript->handleAiEvent("OnAiUnalerted");
        }
        // Not tied to musicThreat: a character that has died or changed faction since it was added
        // must still come out of the table.
        leaveMusicAlertTable();
    }
    mOldOneShotScriptFlags |= mNewOneShotScriptFlags;
    mNewOneShotScriptFlags = 0;
}

void ClCharacterObj::leaveMusicAlertTable()
{
    if (mbInMusicAlertTable)
    {
        mbInMusicAlertTable = false;
        ClAdaptiveMusicDB::removeAlert(this);
    }
}

// Hands the character over to outside control: running moves, weapon effects, inputs and damage
// are stopped, then targeting and drawing are put into a neutral state. With pureRudiCharacter the
// link and the behavior stack are left alone, and dispossess sends no event at the end.
void ClCharacterObj::possess(bool pureRudiCharacter)
{
    if (!pureRudiCharacter)
    {
        // The link is broken first, through abortLink, so that the partner is released too. The
        // reset below would deal with this character's stack alone.
        if (isInLinkedMove())
        {
            abortLink();
        }
        if (!isInPlayerBehavior())
        {
            resetBehaviorStackMachine();
        }
    }
    stopAllWeaponCollision();
    stopAllWeaponTrails();
    stopAllNonPermanentPersistentInputs();
    stopDamageOverTime();
    holdProjectiles(false, -1);
    // The cinematic takes over from the first state, and the machine gets its
    // exit message now rather than when the character is next freed.
    if (mpCurActionStateMachine)
    {
        exitToFirstStateAndReset(*mpCurActionStateMachine);
    }
    if (mpActor)
    {
        mpActor->possess();
    }
    mpWalkableObject = nullptr;
    mpCarriedObject = nullptr;
    mpZLockTarget = nullptr;
    holdProjectiles(false, -1);
    mbPossessed = true;
    mbPureRudiCharacter = pureRudiCharacter;
    // Records whether the character was registered as targetable before it is taken out, so that
    // dispossess does not add one that was not targetable to begin with.
    mbMakeTargetableOnDispossess = mTargetableAttrib.mpAttributeManager != nullptr;
    if (mbMakeTargetableOnDispossess)
    {
        ClTargetableManager::smManager.removeAttribute(&mTargetableAttrib, false);
    }
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mState.setAlphaModulation(1.0f);
        mpDrawAttrib->mState.setAlpha(1.0f);
        // Automatic alpha adjustment is off during possession, so the full opacity set above is
        // not faded by it; dispossess turns it on again.
        mpDrawAttrib->enableAlphaAdjust(false);
    }
    mTimeInAir = 0.0f;
    mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
}

void ClCharacterObj::dispossess()
{
    // Copied before the member is cleared, because the choice about the script event is made at
    // the very end.
    const bool cinematicOnly = mbPureRudiCharacter;
    mbPureRudiCharacter = false;
    mbPossessed = false;
    mTimeInAir = 0.0f;
    mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    if (isActive())
    {
        activateWeapons(true);
    }
    if (mpCurActionStateMachine)
    {
        // Here the machine is only reset, without an exit message; possess already sent one when
        // it took over.
        mpCurActionStateMachine->reset(nullptr);
    }
    if (mpActor)
    {
        mpActor->dispossess();
    }
    if (mpDrawAttrib)
    {
        mpDrawAttrib->mState.setAlphaModulation(1.0f);
        mpDrawAttrib->mState.setAlpha(1.0f);
        mpDrawAttrib->enableAlphaAdjust(true);
    }
    if (mbMakeTargetableOnDispossess)
    {
        mbMakeTargetableOnDispossess = false;
        ClTargetableManager::smManager.addAttribute(&mTargetableAttrib, this, false);
    }
    clampToGround();
    if (!cinematicOnly)
    {
        // Sent last, when weapons, machine and targetability are restored. mbPossessed must be
        // false by now, or sendEventToMe would drop the event.
        sendEventToMe("OnDispossessed");
    }
}

// Returns false when the event was not passed on, either because the character is possessed or
// because it has no script object; otherwise the result is the script's own.
bool ClCharacterObj::sendEventToMe(const char* event)
{
    if (mbPossessed || !mpObjHeader)
    {
        return false;
    }
    return ClScript::handleEvent(mpObjHeader, event);
}
namespace
{
ClAiConstantId sBehaviorLink(ClAiConstants::eBehaviorTypes, "BEHAVIOR_LINK");

ClAiConstantId sActionNav(ClAiConstants::eActionTypes, "ACTION_NAV");

ClAiConstantId sBehaviorPlayerUnarmed{ClAiConstants::eBehaviorTypes, "BEHAVIOR_PLAYER_UNARMED"};
ClAiConstantId sBehaviorPrimaryWeapon{ClAiConstants::eBehaviorTypes, "BEHAVIOR_PRIMARY_WEAPON"};
ClAiConstantId sBehaviorNetType{ClAiConstants::eBehaviorTypes, "BEHAVIOR_NET"};

// A table without the name matches no behavior.
bool behaviorIs(int type, ClAiConstantId& id)
{
    return id.isHeld() && type == id.get();
}
} // namespace

bool ClCharacterObj::isInPlayerBehavior() const
{
    return behaviorIs(mCurBehaviorType, sBehaviorPlayerUnarmed) ||
           behaviorIs(mCurBehaviorType, sBehaviorPrimaryWeapon) || behaviorIs(mCurBehaviorType, sBehaviorNetType);
}

uint32_t ClCharacterObj::getNumActionStateChanges() const
{
    return mpCurActionStateMachine ? static_cast<uint32_t>(mpCurActionStateMachine->mNumStateChanges) : 0;
}

void ClCharacterObj::resetBehaviorStackMachine()
{
    if (!mpAI)
    {
        return;
    }
    // This is a full restart, not a pop: the current state gets its exit and the stack machine
    // begins again from its initial state.
    exitToFirstStateAndReset(mpAI->mBehaviorStackMachine);
}

void ClCharacterObj::abortLink()
{
    if (!isInLinkedMove())
    {
        return;
    }
    // Fetched before the resets and before the pointer is cleared, while the link is still intact.
    ClCharacterObj* partner = getLinkPartner();
    resetBehaviorStackMachine();
    mpLinkedMovePartner = nullptr;
    if (partner)
    {
        // The partner is reset directly rather than through its own abortLink, which keeps the two
        // from calling back and forth. Both pointers end up null, so neither side still counts as
        // linked through them.
        partner->resetBehaviorStackMachine();
        partner->mpLinkedMovePartner = nullptr;
    }
}

bool ClCharacterObj::isInLinkedMove() const
{
    // Either sign is enough: a partner pointer, or a link behavior on top of the stack. The second
    // covers a character that is in the behavior while no partner is set.
    if (mpLinkedMovePartner)
    {
        return true;
    }
    const ClStateData* behavior = mpAI ? mpAI->mBehaviorStackMachine.getTop() : nullptr;
    return behavior && sBehaviorLink.isHeld() && behavior->mType.get() == sBehaviorLink.get();
}

// Gives 0 when there is no machine or no current state, so callers need not check for either.
int ClCharacterObj::getCurActionType() const
{
    const ClStateData* state = mpCurActionStateMachine ? mpCurActionStateMachine->mpCurState : nullptr;
    return state ? static_cast<int>(state->mType.get()) : 0;
}

float ClCharacterObj::getTurnRate() const
{
    if (!mpEnemyRecord)
    {
        return 0.0f;
    }
    const int type = getCurActionType();
    // The nav rate applies only while the current action is the nav action. If the constant is not
    // held, the standard rate is used, and its id is not read.
    return sActionNav.isHeld() && type == sActionNav.get() ? mpEnemyRecord->mNavTurnRate
                                                             : mpEnemyRecord->mStandardTurnRate;
}

int ClCharacterObj::getCurActionAnimId() const
{
    if (!mpCurActionStateMachine)
    {
        return -1;
    }
    // The cast is unchecked: it relies on this machine's states carrying action instance data. No
    // machine and no data both give -1.
    const auto* data = static_cast<const ClActionStateInstanceData*>(mpCurActionStateMachine->getCurInstanceData());
    return data ? data->mAnimId : -1;
}

// Tells the character's script, then its AI script, then the group's script about an action being
// entered or left. Entering "Idle" sends OnEnterActionIdle to the first two and
// OnMemberEnterActionIdle to the group, with this member's index as the parameter. A null name
// leaves just the prefix.
void ClCharacterObj::handleActionChange(const char* stateName, bool entered)
{
    char event[128];
    QzSnprintf(event, sizeof(event), entered ? "OnEnterAction%s" : "OnExitAction%s", stateName ? stateName : "");
    if (mpObjHeader)
    {
        ClScript::handleEvent(mpObjHeader, event);
    }
    if (!mpAI)
    {
        return;
    }
    if (mpAI->mpScriptObj)
    {
        mpAI->mpScriptObj->handleAiEvent(event);
    }
    if (ClGroupAiScriptObj* const group = mpAI->mpGroupScriptObj; group && group->mpObjHeader)
    {
        // Reuses the buffer, so the member event can be built only after the character's own
        // events have gone out.
        QzSnprintf(event, sizeof(event), entered ? "OnMemberEnterAction%s" : "OnMemberExitAction%s",
                   stateName ? stateName : "");
        ClScript::handleEvent(group->mpObjHeader, event, 1, ClScriptParam(group->getMemberIndex(this)));
    }
    if (entered)
    {
        // The previous value is passed in and replaced by the result, so the flag carries over
        // from one entered action to the next; leaving an action does not touch it.
        mbGiveUpAttackCookie = mpAI->checkCombatTable(0, mbGiveUpAttackCookie);
    }
}
