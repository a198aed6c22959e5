#include "QzEngine/Graphics/Decal/ClDecal.h"

#include "QzMachine/Dev/QzCallLog.h"

void ClDecal::tick(float)
{
    QzCallLog::record("ClDecal::tick");
}
