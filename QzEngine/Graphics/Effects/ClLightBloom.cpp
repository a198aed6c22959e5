#include "QzEngine/Graphics/Effects/ClLightBloom.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClLightBloom::initialize()
{
    ClDevConsole::printf("ClLightBloom: Initialize\n");
}

void ClLightBloom::prePhaseOpLightBloomWorldGeomAndParticles()
{
    QzCallLog::record("ClLightBloom::prePhaseOpLightBloomWorldGeomAndParticles");
}

void ClLightBloom::postPhaseOpLightBloomWorldGeomAndParticles()
{
    QzCallLog::record("ClLightBloom::postPhaseOpLightBloomWorldGeomAndParticles");
}

void ClLightBloom::postPhase()
{
    QzCallLog::record("ClLightBloom::postPhase");
}

void ClLightBloom::setParameters(uint8_t, uint8_t, uint8_t, bool, uint32_t, bool, uint32_t, uint8_t, uint8_t, uint8_t)
{
    QzCallLog::record("ClLightBloom::setParameters");
}
