/*
 * Holds the wind direction and two noise generators that tick advances together with that shared
 * direction. The render-queue hooks only record their call.
 */
#include "QzEngine/Graphics/World/ClWorldPlant.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"

namespace
{
struct ClPlantData
{
    float mWindDirection = 0.0f;
    ClWindNoise maNoise[2];
};
ClPlantData sData;
} // namespace

void ClWorldPlant::initialize()
{
    ClDevConsole::printf("ClWorldPlant: Initialize\n");
    // Assigning fresh generators before setValues drops whatever state earlier ticks built up, so
    // initialize can be called again.
    sData.maNoise[0] = ClWindNoise();
    sData.maNoise[1] = ClWindNoise();
    sData.maNoise[0].setValues(0.25f, 3.14159265f / 64.0f, 0.25f);
    sData.maNoise[1].setValues(0.5f, 3.14159265f / 16.0f, 0.25f);
    sData.mWindDirection = 0.0f;
}

void ClWorldPlant::setWindDirection(float direction)
{
    sData.mWindDirection = direction;
}

float ClWorldPlant::getWindDirection()
{
    return sData.mWindDirection;
}

void ClWorldPlant::tick(float dt)
{
    for (ClWindNoise& noise : sData.maNoise)
    {
        noise.tick(dt, sData.mWindDirection);
    }
}

const ClWindNoise& ClWorldPlant::getNoise(int i)
{
    // The mask keeps any index within the two generators: 2 gives 0 again, and 3 gives 1.
    return sData.maNoise[i & 1];
}

void ClWorldPlant::prePhase()
{
    QzCallLog::record("ClWorldPlant::prePhase");
}

void ClWorldPlant::postPhase()
{
    QzCallLog::record("ClWorldPlant::postPhase");
}

int ClWorldPlant::CB(ClShaderPassItem*)
{
    QzCallLog::record("ClWorldPlant::CB");
    return 1;
}
