/*
 * Keeps one settings record that the setters overwrite field by field and getSettings hands out by
 * reference, so a holder of it sees later changes.
 */
#include "QzEngine/Graphics/Light/ClRimLight.h"

#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
ClRimLight::ClSettings sSettings;
} // namespace

// Leaves the settings alone, so values set for one level carry over.
void ClRimLight::initialize()
{
    ClDevConsole::printf("ClRimLight: Initialize\n");
}

void ClRimLight::setEnable(bool enable)
{
    sSettings.mbEnabled = enable;
}

void ClRimLight::setModulate(bool modulate)
{
    sSettings.mbModulate = modulate;
}

void ClRimLight::setZOffset(float offset)
{
    sSettings.mZOffset = offset;
}

void ClRimLight::setXOffset(float offset)
{
    sSettings.mXOffset = offset;
}

void ClRimLight::setColor(int red, int green, int blue)
{
    sSettings.maColor[0] = red;
    sSettings.maColor[1] = green;
    sSettings.maColor[2] = blue;
}

const ClRimLight::ClSettings& ClRimLight::getSettings()
{
    return sSettings;
}
