#include "QzEngine/EngineGUI/Actions/ClForwardAction.h"

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"

const ClHashedString ClForwardAction::scType("forward");

int ClForwardAction::trigger(int mask)
{
    ClTriggerDecorator* trigger =
        mpDestination ? ClTriggerDecorator::findInstance(mpDestination->getTopLayer()) : nullptr;
    return trigger ? trigger->trigger(mask) : mask;
}
