/*
 * Derives the width from the height that the base class resolved, using a fixed ratio or the safe
 * zone's.
 */
#include "QzEngine/EngineGUI/Decorators/ClAspectRatioDecorator.h"

#include "QzEngine/EngineGUI/QzHudDisplay.h"

const ClHashedString ClAspectRatioDecorator::scType("aspect_ratio");

float ClAspectRatioDecorator::getAspectRatio() const
{
    return mAdjustAspectRatioToFillSafeZone ? QzHudDisplay::getSafeZoneAspectRatio() : mAspectRatio;
}

void ClAspectRatioDecorator::computeSize()
{
    ClDecorator::computeSize();
    const float ratio = getAspectRatio();
    // A ratio of 0, the default, leaves the size alone; 1.5 makes a height of 200 300 wide.
    if (ratio > 0.0f)
    {
        const float height = getResolvedHeight();
        setResolvedSize(ratio * height, height);
    }
}
