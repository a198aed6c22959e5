/*
 * Unfreezes the game when a bit of its mask arrives, then consumes the mask.
 */
#include "Tarvo/GameUI2/Actions/ClDeviceEventHandlerAction.h"

#include "Tarvo/GameHID/QzDeviceEventHandler.h"

int ClDeviceEventHandlerAction::trigger(int mask)
{
    if (!(mask & mMask))
    {
        return mask;
    }
    QzDeviceEventHandler::unfreeze();
    return mask & ~int(mMask);
}
