#include "QzEngine/Graphics/Particle/ClParticleObj.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClParticleObj::enableFastCull(bool)
{
    QzCallLog::record("ClParticleObj::enableFastCull");
}
