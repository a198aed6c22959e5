#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

#include <initializer_list>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzEngine/Game/Script/ClScript.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/StateMachine/ClActionStateMachine.h"

const ClRTTI ClCharacterObj::msRTTI = {"ClCharacterObj", &ClScriptObj::msRTTI};

namespace
{
constexpr int scaGroundMaterials[] = {5,  6,  0,  9,  16, 4,  11, 4,  2,  17, 6,  19, 9,
                                      13, 14, 12, 11, 21, 18, 22, 23, 24, 25, 26, 27};
constexpr int scSurfaceCount = static_cast<int>(sizeof(scaGroundMaterials) / sizeof(scaGroundMaterials[0]));
} // namespace

int QzGetAudioGroundMaterial(int surface)
{
    return scaGroundMaterials[surface >= 0 && surface < scSurfaceCount ? surface : 0];
}

namespace
{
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
} // namespace

ClCharacterObj::ClCharacterObj()
    : mpAI(nullptr), mpSpawner(nullptr), mpCreator(nullptr), mpEnemyRecord(nullptr), mpWeapon{},
      mpLinkedMovePartner(nullptr), mCurBehaviorType(0), mLoopTimes(0), mCurVelocity(0.0f, 0.0f, 0.0f),
      mTimeInAir(0.0f), mbPossessed(false), mbPureRudiCharacter(false), mEngineAdapter(this), mIsDynamic(false),
      mCharacterManagerHandle(0), mpNextActiveCharacter(nullptr), mpNextDeadCharacter(nullptr),
      mbIsInActiveCharacterList(false), mbIsInDeadCharacterList(false), maPersistentInputs{}, mNumPersistentInputs(0),
      mNewOneShotScriptFlags(0), mOldOneShotScriptFlags(scUnalertedFlag)
{
    mpRTTI = &msRTTI;
}

ClMatrix ClCharacterObj::getHeadTarget() const
{
    ClMatrix target = mLocation.mMatrix;
    target._43 += mpEnemyRecord ? float(mpEnemyRecord->mTargetingVerticalOffset) : 0.0f;
    return target;
}

ClCharacterObj* ClCharacterObj::dynamicCast(const InCharacter& character)
{
    if (!character.isPlayable())
    {
        return nullptr;
    }
    const auto* adapter = dynamic_cast<const ClGameCharacter*>(&character);
    return adapter ? adapter->getPointer() : nullptr;
}

void ClCharacterObj::setInput(int id)
{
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

void ClCharacterObj::startPersistentInput(int type, int input)
{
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
                                             clearInput(e.getInput());
                                             return true;
                                         });
}

void ClCharacterObj::stopAllNonPermanentPersistentInputs()
{
    mNumPersistentInputs = removeEntries(maPersistentInputs, mNumPersistentInputs,
                                         [&](const ClPersistentInput& e)
                                         {
                                             if (e.getType() == eSourcePermanent)
                                             {
                                                 return false;
                                             }
                                             clearInput(e.getInput());
                                             return true;
                                         });
}

void ClCharacterObj::setPersistentInputs()
{
    for (int i = 0; i < mNumPersistentInputs; ++i)
    {
        setInput(maPersistentInputs[i].getInput());
    }
}

void ClCharacterObj::updatePersistentInputs(float deltaSec)
{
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
                                             if (frameMs >= e.mData)
                                             {
                                                 return true;
                                             }
                                             e.mData = static_cast<uint16_t>(e.mData - frameMs);
                                             return false;
                                         });
}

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
    mNewOneShotScriptFlags &= ~mOldOneShotScriptFlags;
    if (mNewOneShotScriptFlags == 0)
    {
        return;
    }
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
    if (mNewOneShotScriptFlags & scAlertedFlag)
    {
        tell("OnAlerted");
    }
    if (mNewOneShotScriptFlags & scUnalertedFlag)
    {
        tell("OnUnalerted");
    }
    mOldOneShotScriptFlags |= mNewOneShotScriptFlags;
    mNewOneShotScriptFlags = 0;
}

void ClCharacterObj::possess(bool pureRudiCharacter)
{
    if (!pureRudiCharacter)
    {
        if (isInLinkedMove())
        {
            abortLink();
        }
        if (!isInPlayerBehavior())
        {
            resetBehaviorStackMachine();
        }
    }
    stopAllNonPermanentPersistentInputs();
    mbPossessed = true;
    mbPureRudiCharacter = pureRudiCharacter;
    mTimeInAir = 0.0f;
    mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
}

void ClCharacterObj::dispossess()
{
    const bool cinematicOnly = mbPureRudiCharacter;
    mbPureRudiCharacter = false;
    mbPossessed = false;
    mTimeInAir = 0.0f;
    mCurVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    if (!cinematicOnly)
    {
        sendEventToMe("OnDispossessed");
    }
}

bool ClCharacterObj::sendEventToMe(const char* event)
{
    if (mbPossessed || !mpObjHeader)
    {
        return false;
    }
    return ClScript::handleEvent(mpObjHeader, event);
}

int ClCharacterObj::getCurActionType() const
{
    const ClActionStateMachine* actions = mpCurActionStateMachine;
    return actions && actions->mpCurState ? actions->mpCurState->mType.get() : 0;
}

int ClCharacterObj::getWeaponSlot(const ClWeaponObj* weapon) const
{
    for (int i = 0; weapon && i < scWeaponCount; ++i)
    {
        if (mpWeapon[i] == weapon)
        {
            return i;
        }
    }
    return -1;
}
