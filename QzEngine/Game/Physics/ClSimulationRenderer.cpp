#include "QzEngine/Game/Physics/ClSimulationRenderer.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClSimulationRenderer::reset()
{
    QzCallLog::record("ClSimulationRenderer::reset");
}

void ClSimulationRenderer::render()
{
    QzCallLog::record("ClSimulationRenderer::render");
}
