/*
 * Searches the chain by type symbol; the findInstance helpers rely on the match for their casts.
 */
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

ClHudAction* ClHudAction::getAction(const ClHashedString& type)
{
    for (ClHudAction* action = this; action; action = action->mpNextAction)
    {
        if (action->getActionType().getSymbol() == type.getSymbol())
        {
            return action;
        }
    }
    return nullptr;
}
