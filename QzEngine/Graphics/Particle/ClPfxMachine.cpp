#include "QzEngine/Graphics/Particle/ClPfxMachine.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClPfxMachine::resetInstrumentation()
{
    QzCallLog::record("ClPfxMachine::resetInstrumentation");
}

void ClPfxMachine::resetPatternQueues()
{
    QzCallLog::record("ClPfxMachine::resetPatternQueues");
}

void ClPfxMachine::renderQueuedParticles(int, int)
{
    QzCallLog::record("ClPfxMachine::renderQueuedParticles");
}
