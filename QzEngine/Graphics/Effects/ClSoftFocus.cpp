#include "QzEngine/Graphics/Effects/ClSoftFocus.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
struct ClSoftFocusData
{
    bool mbEnabled;
    float mIntensity;
    float mRadius;
    uint8_t maColor[3];
};
ClSoftFocusData sData;
} // namespace

void ClSoftFocus::initialize()
{
    ClDevConsole::printf("ClSoftFocus: Initialize\n");
}

void ClSoftFocus::setParameters(bool enabled, float intensity, float radius, uint8_t r, uint8_t g, uint8_t b)
{
    sData = {enabled, intensity, radius, {r, g, b}};
}

bool ClSoftFocus::isEnabled()
{
    return sData.mbEnabled;
}
