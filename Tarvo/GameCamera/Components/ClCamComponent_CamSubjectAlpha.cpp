/*
 * Sets the followed character's alpha from the distance between the camera and the point it looks
 * at, lower when near and 1 when far. The tick reads the camera's place from the output
 * parameters, so it reflects what components run earlier in the frame have written there.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_CamSubjectAlpha.h"

#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Services/ClFadeService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
ClAiConstantId sDumbwaiterInput(ClAiConstants::eInputs, "INP_DUMBWAITER_MINIGAME");
} // namespace

void ClCamComponent_CamSubjectAlpha::buildFromRecord(const ClCameraRecord* record)
{
    const ClCamSubjectAlphaParameters& p = record->mCamSubjectAlphaData;
    mAlphaInDistance = p.mAlphaInDistance;
    mAlphaOutDistance = p.mAlphaOutDistance;
    mSmallestAlphaAllowed = p.mSmallestAlphaAllowed;
}

void ClCamComponent_CamSubjectAlpha::setCameraSubject(ClAttributeObj* subject)
{
    // Null leaves the subject in place too. The kind check is what makes the cast in onCameraTick
    // valid.
    if (subject && subject->isKindOf(&ClCharacterObj::msRTTI))
    {
        mpCameraSubject = subject;
    }
}

void ClCamComponent_CamSubjectAlpha::onCameraTick(const ClCameraParams&, ClCameraParams& out)
{
    if (!mpCameraSubject)
    {
        return;
    }
    ClCharacterObj* subject = static_cast<ClCharacterObj*>(mpCameraSubject);
    const ClVector3d look = out.usingLookAtPoint ? out.lookAtPoint : subject->mLocation.mPosition;
    // The two translations added, not the matrix product.
    const ClVector3d camera(out.worldMatrix._41 + out.mCameraLocalMatrix._41,
                            out.worldMatrix._42 + out.mCameraLocalMatrix._42,
                            out.worldMatrix._43 + out.mCameraLocalMatrix._43);
    float distance = (camera - look).magnitude3d();
    if (distance >= mAlphaInDistance)
    {
        distance = mAlphaInDistance;
    }
    if (distance <= mAlphaOutDistance)
    {
        distance = mAlphaOutDistance;
    }
    // Equal distances would divide by zero below, so the value is simply 1.
    if (mAlphaInDistance == mAlphaOutDistance)
    {
        mFrameAlphaValue = 1.0f;
    }
    else
    {
        // The smallest alpha is added, not scaled in. With distances 3.0 and 0.3, a camera 1.65
        // away gives 1.35 / 2.7 = 0.5; a smallest alpha of 0.2 makes that 0.7, and the cap at 1 is
        // reached from 2.46 on.
        const float alpha =
            (distance - mAlphaOutDistance) / (mAlphaInDistance - mAlphaOutDistance) + mSmallestAlphaAllowed;
        mFrameAlphaValue = alpha > 1.0f ? 1.0f : alpha;
    }
    ClDrawAttrib* draw = subject->mpDrawAttrib;
    if (!draw || !draw->mEnableAlphaAdjust)
    {
        return;
    }
    ClDrawAttribState& state = draw->mState;
    // This input comes before the distance and a running fade: the character is hidden entirely.
    if (subject->isInputSet(sDumbwaiterInput.get()))
    {
        state.setAlpha(0.0f);
    }
    else if (ClServiceManager::hasServiceOfType(subject, ClFadeService::scType, nullptr))
    {
        // The lower alpha wins, so a running fade is not undone: faded to 0.3 with a distance
        // value of 0.7, the character stays at 0.3.
        const float faded = state.mAlpha * state.mAlphaModulation;
        state.setAlpha(faded < mFrameAlphaValue ? faded : mFrameAlphaValue);
    }
    else
    {
        state.setAlpha(mFrameAlphaValue);
    }
}
