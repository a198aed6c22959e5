/*
 * Changes the soft-focus settings either at once or through a pooled service that blends them
 * linearly. The creator stores the current settings as the start and the requested ones as the
 * target; process then sets a mix of the two each tick until the life span is reached.
 */
#include "QzEngine/Game/Services/ClSoftFocusChangeService.h"

#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/Effects/ClSoftFocus.h"

ClSoftFocusChangeService* QzCreateSoftFocusChangeService(float intensity, float radius, unsigned char red,
                                                         unsigned char green, unsigned char blue, bool enable,
                                                         float time)
{
    if (!enable)
    {
        ClSoftFocus::enable(false);
        return nullptr;
    }
    if (time > 0.0f)
    {
        ClSoftFocusChangeService* service = QzConstructService<ClSoftFocusChangeService>();
        if (!service)
        {
            return nullptr;
        }
        // The start is whatever the effect shows at this moment, so a new blend continues from
        // there without a jump.
        ClSoftFocus::getParams(service->mStartIntensity, service->mStartRadius, service->maStartColor[0],
                               service->maStartColor[1], service->maStartColor[2]);
        service->mTargetIntensity = intensity;
        service->mTargetRadius = radius;
        service->maTargetColor[0] = red;
        service->maTargetColor[1] = green;
        service->maTargetColor[2] = blue;
        service->mAge = 0.0f;
        service->mLifeSpan = time;
        // The blend belongs to no object, so the manager ticks it from its own list.
        ClServiceManager::addService(service, nullptr);
        return service;
    }
    ClSoftFocus::setIntensity(intensity);
    ClSoftFocus::setRadius(radius);
    ClSoftFocus::setColor(red, green, blue);
    ClSoftFocus::enable(true);
    return nullptr;
}

void ClSoftFocusChangeService::apply(float intensity, float radius, const unsigned char* color) const
{
    ClSoftFocus::setIntensity(intensity);
    ClSoftFocus::setRadius(radius);
    ClSoftFocus::setColor(color[0], color[1], color[2]);
}

void ClSoftFocusChangeService::process(float dt)
{
    mAge += dt;
    if (mAge <= 0.0f || mAge >= mLifeSpan)
    {
        apply(mTargetIntensity, mTargetRadius, maTargetColor);
        setDone(true);
        return;
    }
    // The test above leaves only ages between 0 and the life span, so the divisor is above 0 and t
    // stays below 1.
    const float t = mAge / mLifeSpan;
    unsigned char color[3];
    for (int i = 0; i < 3; ++i)
    {
        // The bytes are promoted to int, so a falling channel works: from 200 to 100 at t = 0.25
        // gives 175.
        color[i] = static_cast<unsigned char>(maStartColor[i] + t * (maTargetColor[i] - maStartColor[i]));
    }
    apply(mStartIntensity + t * (mTargetIntensity - mStartIntensity), mStartRadius + t * (mTargetRadius - mStartRadius),
          color);
    ClSoftFocus::enable(true);
}
