#include "QzEngine/Game/Physics/ClMeshSimulation.h"

#include "QzMachine/Dev/QzCallLog.h"

int ClMeshSimulation::renderBaseCB(ClShaderPassItem*)
{
    QzCallLog::record("ClMeshSimulation::renderBaseCB");
    return 1;
}

int ClMeshSimulation::renderSpecCB(ClShaderPassItem*)
{
    QzCallLog::record("ClMeshSimulation::renderSpecCB");
    return 1;
}
