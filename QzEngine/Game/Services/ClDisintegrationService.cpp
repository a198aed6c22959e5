/*
 * Progress is kept in the owner's draw attribute, not here, so each step adds dt / mDuration to
 * whatever value is already there.
 */
#include "QzEngine/Game/Services/ClDisintegrationService.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"

void ClDisintegrationService::process(float dt)
{
    if (!mpOwner)
    {
        return;
    }
    ClDrawAttrib* draw = static_cast<ClDrawAttrib*>(mpOwner->findAttribute(eAttribDraw));
    if (!draw)
    {
        return;
    }
    // No duration disintegrates at once.
    float value = mDuration > 0.0f ? draw->mState.mDisintegration + dt / mDuration : 1.0f;
    // Written as a negated test so that a NaN also ends up as 1.
    if (!(value < 1.0f))
    {
        value = 1.0f;
    }
    draw->mState.setDisintegration(value);
}
