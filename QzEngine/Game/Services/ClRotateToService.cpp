/*
 * Blends from the start to the target rotation by the share of the life span that has passed, then
 * sets the exact target and finishes.
 */
#include "QzEngine/Game/Services/ClRotateToService.h"

#include <cmath>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"

void ClRotateToService::process(float dt)
{
    mAge += dt;
    if (mAge >= mLifeSpan)
    {
        if (mpOwner)
        {
            mpOwner->setRotation(mTargetRotation);
        }
        setDone(true);
        if (mpScriptOwner)
        {
            ClMsgResume msg;
            msg.setReceiver(mpScriptOwner);
            mpScriptOwner->handleMessage(&msg);
        }
        return;
    }
    // With an age of zero or more, a zero life span has already returned above.
    float t = mAge / mLifeSpan;
    if (mMode == scModeEased)
    {
        // Half a cosine wave: 0.25 becomes about 0.146, while 0.5 stays 0.5.
        t = static_cast<float>((1.0 - std::cos(3.14159265358979323846 * static_cast<double>(t))) * 0.5);
    }
    // Angles blend as plain numbers, without wrapping.
    if (mpOwner)
    {
        mpOwner->setRotation((1.0f - t) * mStartRotation + t * mTargetRotation);
    }
}
