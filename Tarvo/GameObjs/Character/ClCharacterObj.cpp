#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

const ClRTTI ClCharacterObj::msRTTI = {"ClCharacterObj", &ClScriptObj::msRTTI};

ClCharacterObj::ClCharacterObj()
    : mpAI(nullptr), mpSpawner(nullptr), mpEnemyRecord(nullptr), mpWeapon{}, mpLinkedMovePartner(nullptr),
      mCurBehaviorType(0), mLoopTimes(0), mVelocity(0.0f, 0.0f, 0.0f), maInputs{}, mInputCount(0), maPersistentInputs{},
      mPersistentInputCount(0)
{
    mpRTTI = &msRTTI;
}

ClCharacterObj* ClCharacterObj::dynamicCast(const InCharacter& character)
{
    return const_cast<ClCharacterObj*>(dynamic_cast<const ClCharacterObj*>(&character));
}

void ClCharacterObj::setInput(int input)
{
    if (mInputCount < scMaxInputs)
    {
        maInputs[mInputCount++] = input;
    }
}

bool ClCharacterObj::hasInput(int input) const
{
    for (int i = 0; i < mInputCount; ++i)
    {
        if (maInputs[i] == input)
        {
            return true;
        }
    }
    return false;
}

void ClCharacterObj::startPersistentInput(int source, int input)
{
    if (source == scIgnoredInputSource || mPersistentInputCount >= scMaxPersistentInputs)
    {
        return;
    }
    for (int i = 0; i < mPersistentInputCount; ++i)
    {
        if (maPersistentInputs[i].mSource == source && maPersistentInputs[i].mInput == input)
        {
            return;
        }
    }
    maPersistentInputs[mPersistentInputCount++] = ClPersistentInput{source, input};
}
