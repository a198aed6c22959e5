#include "QzEngine/Graphics/Particle/ClParticleObj.h"

#include "QzMachine/Dev/QzCallLog.h"

const ClRTTI ClParticleObj::msRTTI = {"ClParticleObj", &ClAttributeObj::msRTTI};

ClParticleObj::ClParticleObj() : mSystemId(0), mbFixed(false), mbEmitting(true), mTeleportCount(0)
{
    mpRTTI = &msRTTI;
}

void ClParticleObj::enableFastCull(bool)
{
    QzCallLog::record("ClParticleObj::enableFastCull");
}
