/*
 * Reports the configured event and argument when any bit of its mask arrives.
 */
#include "Tarvo/GameUI2/Actions/ClStorageEventAction.h"

#include "Tarvo/GameStorage/QzLoadGameManagement.h"

int ClStorageEventAction::trigger(int mask)
{
    if ((mask & mMask) == 0)
    {
        return mask;
    }
    QzLoadGameManagement::handleUiEvent(mEvent, mArg0);
    return mask & ~int(mMask);
}
