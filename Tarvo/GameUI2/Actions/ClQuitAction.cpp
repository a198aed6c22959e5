/*
 * Turns a select press into the quit signal and consumes it; other input passes through.
 */
#include "Tarvo/GameUI2/Actions/ClQuitAction.h"

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "Tarvo/Mode/ClGameModeTransition.h"

int ClQuitAction::trigger(int mask)
{
    if ((mask & MASK_SELECT) == 0)
    {
        return mask;
    }
    ClGameModeTransition::signalQuit();
    return mask & ~MASK_SELECT;
}
