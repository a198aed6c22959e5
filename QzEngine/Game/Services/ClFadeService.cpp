#include "QzEngine/Game/Services/ClFadeService.h"

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"

void ClFadeService::process(float dt)
{
    mAge += dt;
    float f = 0.0f;
    if (mAge > mStartFadeTime)
    {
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
