#include "QzEngine/Graphics/World/ClGrass.h"

#include "QzMachine/Dev/QzCallLog.h"

int ClGrass::CB(ClShaderPassItem*)
{
    QzCallLog::record("ClGrass::CB");
    return 1;
}

int ClGrass::geomCB(ClShaderPassItem*)
{
    QzCallLog::record("ClGrass::geomCB");
    return 1;
}
