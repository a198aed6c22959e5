/*
 * Remembers up to eight attack instances with the time each last struck, and refuses one that
 * struck within the last second. The two halves are separate: canBeStruckBy only asks, and
 * isStruckBy must be called to record a strike. Both build their handle through calculateHandle,
 * so the same attack matches in both.
 */
#include "Tarvo/GameObjs/ClStruckByHistory.h"

#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

// Null or an attacker of another kind keeps count 0, so all strikes of such an attacker look like
// one attack.
ClStruckByHistory::Handle ClStruckByHistory::calculateHandle(const ClAttributeObj* attacker)
{
    Handle handle{attacker, 0};
    if (attacker && attacker->isKindOf(&ClCharacterObj::msRTTI))
    {
        // Each new attack state gives a new instance.
        handle.mCount = static_cast<const ClCharacterObj*>(attacker)->getNumActionStateChanges();
    }
    else if (attacker && attacker->isKindOf(&ClWeaponObj::msRTTI))
    {
        // Each swing gives a new instance.
        handle.mCount = static_cast<const ClWeaponObj*>(attacker)->mWeaponCollisionCount;
    }
    return handle;
}

bool ClStruckByHistory::canBeStruckBy(const ClAttributeObj* attacker) const
{
    const Handle handle = calculateHandle(attacker);
    for (const StruckBy& entry : mHistory)
    {
        // Struck at 2.0, the same handle is refused at 3.0 (1.0 <= 1.0) and accepted at 3.25. Free
        // entries are skipped, so a null attacker is never refused.
        if (entry.mHandle.mpAttacker && entry.mHandle == handle && mCurTime - entry.mTime <= scRepeatTime)
        {
            return false;
        }
    }
    return true;
}

void ClStruckByHistory::isStruckBy(const ClAttributeObj* attacker)
{
    if (!attacker)
    {
        return;
    }
    const Handle handle = calculateHandle(attacker);
    StruckBy* oldest = &mHistory[0];
    StruckBy* unused = nullptr;
    for (StruckBy& entry : mHistory)
    {
        // A known instance restarts its second in place and takes no further entry.
        if (entry.mHandle.mpAttacker && entry.mHandle == handle)
        {
            entry.mTime = mCurTime;
            return;
        }
        if (!unused && !entry.mHandle.mpAttacker)
        {
            unused = &entry;
        }
        if (entry.mTime < oldest->mTime)
        {
            oldest = &entry;
        }
    }
    // A free entry first: at time 0 an entry in use is as old as the free
    // ones, and losing it would let its swing strike again.
    if (unused)
    {
        oldest = unused;
    }
    oldest->mHandle = handle;
    oldest->mTime = mCurTime;
}

int ClStruckByHistory::numTimesSruck(float seconds) const
{
    int count = 0;
    for (const StruckBy& entry : mHistory)
    {
        // Strictly less, unlike the inclusive test in canBeStruckBy.
        if (entry.mHandle.mpAttacker && mCurTime - entry.mTime < seconds)
        {
            ++count;
        }
    }
    return count;
}

void ClStruckByHistory::reset()
{
    // Clock and entries restart together: an entry kept from time 5 would have age -5 and be
    // refused until the new clock passed 6.
    mCurTime = 0.0f;
    for (StruckBy& entry : mHistory)
    {
        entry.mHandle = Handle{nullptr, 0};
        entry.mTime = 0.0f;
    }
}
