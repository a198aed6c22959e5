/*
 * Films a short close-up: setup picks the two subjects, turns bone ids into skeleton indices and
 * starts a zoom and a wall guard for the same duration, and each tick then builds the camera
 * matrix from the current pose of both bones. The zoom and the guard are single static components,
 * so every setup in the program reconfigures the same pair. mDuration must be set before setup,
 * which copies it to both. If a subject goes missing or starts dying, the tick ends the shot
 * early.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_TargetOffsetBoneOffsetLookat.h"

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_LerpedFovZoomEffect.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_WorldCollision.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
constexpr int scDefaultBone = 6;

ClCamComponent_LerpedFovZoomEffect& zoom()
{
    static ClCamComponent_LerpedFovZoomEffect sZoom(QzMakeSymbol("FoV Zoom"), nullptr);
    return sZoom;
}

ClCamComponent_WorldCollision& guard()
{
    // Radius 1, no subject.
    static ClCamComponent_WorldCollision sGuard(QzMakeSymbol("Combat Cam Collision"), nullptr);
    return sGuard;
}

const ClRuvoSkeleton* skeletonOf(const ClCharacterObj* character)
{
    const ClRuvoActor* actor = character ? character->getRuvoActor() : nullptr;
    return actor ? actor->getSkeleton() : nullptr;
}

// An id the skeleton doesn't know falls back to index 0, so the stored index is never negative.
uint32_t boneIndex(const ClRuvoSkeleton& skeleton, int id)
{
    unsigned int count = 0;
    const int index = skeleton.GetBoneIndex(id, count);
    return index < 1 ? 0u : uint32_t(index);
}

// Uses the player's target only if it is a character. With no target, or a target of another kind,
// the player stands in, so a non-null player never gives null.
ClCharacterObj* targetOr(ClCharacterObj* player, bool onPlayer)
{
    if (!onPlayer)
    {
        ClAttributeObj* target = player->getTarget();
        if (target && target->isKindOf(&ClCharacterObj::msRTTI))
        {
            return static_cast<ClCharacterObj*>(target);
        }
    }
    return player;
}
} // namespace

void ClCamComponent_TargetOffsetBoneOffsetLookat::onInitialize()
{
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->mbSectorUpdated = 1;
    }
}

void ClCamComponent_TargetOffsetBoneOffsetLookat::reset()
{
    mpCameraOffsetSubject = nullptr;
    mpLookatOffsetSubject = nullptr;
    mCameraPosBoneIndex = 0;
    mLookAtBoneIndex = 0;
    mDoLerp = 0;
}

// Shortens the duration to 0.1 and then advances the timers by a full 1.0, which puts the elapsed
// time past the end whatever was left of the shot.
void ClCamComponent_TargetOffsetBoneOffsetLookat::end()
{
    setTickDuration(0.1f);
    tickTimers(1.0f);
}

bool ClCamComponent_TargetOffsetBoneOffsetLookat::setup(float fov, bool blend, bool cameraOnPlayer, int cameraBone,
                                                         ClVector3d cameraOffset, bool lookAtPlayer, int lookAtBone,
                                                         ClVector3d lookAtOffset)
{
    cameraBone = cameraBone <= 0 ? scDefaultBone : cameraBone;
    lookAtBone = lookAtBone <= 0 ? scDefaultBone : lookAtBone;
    mCameraPosOffset = cameraOffset;
    mLookatOffset = lookAtOffset;
    ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter();
    mpCameraOffsetSubject = player ? targetOr(player, cameraOnPlayer) : nullptr;
    mpLookatOffsetSubject = player ? targetOr(player, lookAtPlayer) : nullptr;
    // Without a human-controlled character both subjects are null, and neither shared component
    // has been touched yet.
    if (!mpCameraOffsetSubject || !mpLookatOffsetSubject)
    {
        return false;
    }
    const ClRuvoSkeleton* cameraSkeleton = skeletonOf(mpCameraOffsetSubject);
    const ClRuvoSkeleton* lookAtSkeleton = skeletonOf(mpLookatOffsetSubject);
    if (!cameraSkeleton || !lookAtSkeleton)
    {
        // The subject without a skeleton is cleared as well, so a later tick stops at its null
        // check.
        end();
        (cameraSkeleton ? mpLookatOffsetSubject : mpCameraOffsetSubject) = nullptr;
        return false;
    }
    mCameraPosBoneIndex = boneIndex(*cameraSkeleton, cameraBone);
    mLookAtBoneIndex = boneIndex(*lookAtSkeleton, lookAtBone);
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    ClCamComponent_LerpedFovZoomEffect& fovZoom = zoom();
    fovZoom.mfTargetFoV = fov;
    // A blended zoom takes the first quarter of the shot: with a duration of 2, the field of view
    // arrives after 0.5. Without blending the interpolation time is 0.
    fovZoom.mfInterpolationDuration = blend ? 0.25f * mDuration : 0.0f;
    fovZoom.setTickDuration(mDuration);
    ClCamComponent_WorldCollision& collision = guard();
    collision.setTickDuration(mDuration);
    if (camera)
    {
        camera->addComponentToActiveStack(&fovZoom, false);
        camera->addComponentToActiveStack(&collision, false);
    }
    return true;
}

void ClCamComponent_TargetOffsetBoneOffsetLookat::onCameraTick(const ClCameraParams&, ClCameraParams& out)
{
    const ClRuvoActor* actors[2] = {nullptr, nullptr};
    const ClCharacterObj* subjects[2] = {mpCameraOffsetSubject, mpLookatOffsetSubject};
    for (int i = 0; i < 2; ++i)
    {
        // Both figures are checked again on each tick, because a subject can die or lose its actor
        // after setup succeeded.
        actors[i] = subjects[i] && !subjects[i]->mbDyingMessageSent ? subjects[i]->getRuvoActor() : nullptr;
        if (!actors[i] || !actors[i]->getSkeleton())
        {
            end();
            return;
        }
    }
    const ClMatrix* cameraBone = actors[0]->getBoneToModelMatrix(int(mCameraPosBoneIndex));
    const ClMatrix* lookAtBone = actors[1]->getBoneToModelMatrix(int(mLookAtBoneIndex));
    // A bone past the figure's skeleton: nothing this frame.
    if (!cameraBone || !lookAtBone)
    {
        return;
    }
    const ClMatrix& c = *cameraBone;
    // The offset is measured along the bone's own axes, the first three matrix rows, so the camera
    // turns with the bone. An offset of (0, 2, 0) moves it two row lengths along the second row.
    // The bone's translation is relative to the model, hence the added subject position.
    const ClVector3d at = ClVector3d(c._41, c._42, c._43) + subjects[0]->mLocation.mPosition +
                          mCameraPosOffset.x * ClVector3d(c._11, c._12, c._13) +
                          mCameraPosOffset.y * ClVector3d(c._21, c._22, c._23) +
                          mCameraPosOffset.z * ClVector3d(c._31, c._32, c._33);
    const ClVector3d aim = ClVector3d(lookAtBone->_41, lookAtBone->_42, lookAtBone->_43) +
                           subjects[1]->mLocation.mPosition;
    ClVector3d direction = aim - at;
    constructMatrixFromLookAtAndLocation(out.worldMatrix, direction, at);
}
