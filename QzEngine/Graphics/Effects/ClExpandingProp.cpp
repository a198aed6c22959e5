/*
 * Records each prePhase call in the call log; initialize and tick do nothing.
 */
#include "QzEngine/Graphics/Effects/ClExpandingProp.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClExpandingProp::prePhase()
{
    QzCallLog::record("ClExpandingProp::prePhase");
}

void ClExpandingProp::initialize()
{
}

void ClExpandingProp::tick(const ClCamera*, float)
{
}
