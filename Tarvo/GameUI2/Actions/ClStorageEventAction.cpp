#include "Tarvo/GameUI2/Actions/ClStorageEventAction.h"

#include "Tarvo/GameStorage/QzLoadGameManagement.h"

bool ClStorageEventAction::trigger(unsigned int mask)
{
    if ((mask & mMask) == 0)
    {
        return false;
    }
    QzLoadGameManagement::handleUiEvent(mEvent, mArgument);
    return true;
}
