#include "QzEngine/Graphics/Particle/ClParticleManager.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClParticleManager::initialize()
{
    QzCallLog::record("ClParticleManager::initialize");
}

void ClParticleManager::killAllParticles()
{
    QzCallLog::record("ClParticleManager::killAllParticles");
}

void ClParticleManager::tick(float)
{
    QzCallLog::record("ClParticleManager::tick");
}
