#include "QzMachine/Graphics/ClDisplay.h"

#include "QzMachine/Dev/QzCallLog.h"

int ClDisplay::smWidthInt = 640;
int ClDisplay::smHeightInt = 480;
float ClDisplay::smRefreshRate = 59.94f;
bool ClDisplay::smbCappedTo30FPS = false;
float ClDisplay::smLevelGamma = 0.0f;

void ClDisplay::capTo30FPS(bool cap)
{
    QzCallLog::record("ClDisplay::capTo30FPS");
    smbCappedTo30FPS = cap;
}

bool ClDisplay::isCappedTo30FPS()
{
    return smbCappedTo30FPS;
}

void ClDisplay::setLevelModifiers(float gamma, float, float, float)
{
    QzCallLog::record("ClDisplay::setLevelModifiers");
    smLevelGamma = gamma;
}

void ClDisplay::clearLevelModifiers()
{
    QzCallLog::record("ClDisplay::clearLevelModifiers");
}
