#include "QzEngine/Graphics/Particle/ClParticleTickManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClParticleTickManager::initializePool(int)
{
    QzCallLog::record("ClParticleTickManager::initializePool");
}

void ClParticleTickManager::reset()
{
    QzCallLog::record("ClParticleTickManager::reset");
}

void ClParticleTickManager::process(float)
{
    QzCallLog::record("ClParticleTickManager::process");
}
