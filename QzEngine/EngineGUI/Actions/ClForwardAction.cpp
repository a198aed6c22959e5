#include "QzEngine/EngineGUI/Actions/ClForwardAction.h"

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"

const ClHashedString ClForwardAction::scType("forward");

int ClForwardAction::trigger(int mask)
{
    return ClTriggerDecorator::triggerElement(mpDestination, mask);
}
