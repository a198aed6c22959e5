#include "Tarvo/GameUI2/Actions/ClDeviceEventHandlerAction.h"

#include "Tarvo/GameHID/QzDeviceEventHandler.h"

bool ClDeviceEventHandlerAction::trigger(unsigned int mask)
{
    if (!(mask & mMask))
    {
        return false;
    }
    QzDeviceEventHandler::unfreeze();
    return true;
}
