/*
 * Records each callback and returns 1; initialize sets up nothing.
 */
#include "QzEngine/Graphics/Effects/ClLava.h"

#include "QzMachine/Dev/QzCallLog.h"

int ClLava::lavaCB(ClShaderPassItem*)
{
    QzCallLog::record("ClLava::lavaCB");
    return 1;
}

void ClLava::initialize()
{
}
