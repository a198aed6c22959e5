/*
 * Each step ages the service, turns the age into a 0 to 1 fraction of the fade window and writes
 * the blended alpha to the owner's draw attribute. The life span is separate from the window, so
 * the final alpha can be held before the service ends. startDeathFade gives both the same
 * duration.
 */
#include "QzEngine/Game/Services/ClFadeService.h"

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Services/ClServiceManager.h"

void ClFadeService::process(float dt)
{
    mAge += dt;
    float f = 0.0f;
    if (mAge > mStartFadeTime)
    {
        // Past the start, an empty or reversed window counts as fully faded. With start 1, end 3
        // and age 2, f becomes 0.5.
        f = 1.0f;
        if (mEndFadeTime > mStartFadeTime && mAge < mEndFadeTime)
        {
            f = (mAge - mStartFadeTime) / (mEndFadeTime - mStartFadeTime);
            f = f < 0.0f ? 0.0f : (f > 1.0f ? 1.0f : f);
        }
    }
    if (mpOwner)
    {
        if (ClDrawAttrib* draw = static_cast<ClDrawAttrib*>(mpOwner->findAttribute(eAttribDraw)))
        {
            draw->mState.setAlpha(mAlphaStart + f * (mAlphaFinal - mAlphaStart));
        }
    }
    if (mAge >= mLifeSpan)
    {
        if (mDeathFade && mpOwner)
        {
            ClMsgService msg;
            msg.setName("DeathFade");
            msg.setReceiver(mpOwner);
            mpOwner->handleMessage(&msg);
        }
        setDone(true);
    }
}

ClFadeService* ClFadeService::startDeathFade(ClAttributeObj* owner, float duration, float alphaStart, float alphaFinal)
{
    ClFadeService* const fade = QzConstructService<ClFadeService>();
    if (!fade)
    {
        return nullptr;
    }
    fade->initialize();
    fade->mDeathFade = true;
    fade->mStartFadeTime = 0.0f;
    fade->mEndFadeTime = duration;
    fade->mLifeSpan = duration;
    fade->mAlphaStart = alphaStart;
    fade->mAlphaFinal = alphaFinal;
    ClServiceManager::addService(fade, owner);
    return fade;
}
