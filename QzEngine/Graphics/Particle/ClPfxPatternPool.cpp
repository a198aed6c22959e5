#include "QzEngine/Graphics/Particle/ClPfxPatternPool.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClPfxPatternPool::initialize(int)
{
    QzCallLog::record("ClPfxPatternPool::initialize");
}
