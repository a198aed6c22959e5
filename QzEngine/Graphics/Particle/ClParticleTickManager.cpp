/*
 * Forwards to its own ClTickManager instance and records each call in the log. Particle objects
 * take their tick records from this pool, so initializePool must come before their attributes.
 */
#include "QzEngine/Graphics/Particle/ClParticleTickManager.h"

#include "QzMachine/Dev/QzCallLog.h"

ClTickManager ClParticleTickManager::smManager("ClParticleTickManager");

void ClParticleTickManager::initializePool(int count)
{
    QzCallLog::record("ClParticleTickManager::initializePool");
    smManager.initializePool(count);
}

void ClParticleTickManager::reset()
{
    QzCallLog::record("ClParticleTickManager::reset");
    smManager.reset();
}

void ClParticleTickManager::process(float dt)
{
    QzCallLog::record("ClParticleTickManager::process");
    smManager.process(dt);
}
