/*
 * Forwards a select press to the play mode it was given, and passes other input on.
 */
#include "Tarvo/GameUI2/Actions/ClRespawnAction.h"

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "Tarvo/Mode/ClGameModePlay.h"

int ClRespawnAction::trigger(int mask)
{
    if (!(mask & MASK_SELECT))
    {
        return mask;
    }
    if (mpGameMode)
    {
        mpGameMode->respawn();
    }
    return mask & ~MASK_SELECT;
}
