/*
 * Picks a point on the camera path every tick and writes it over the position of last frame's
 * camera. The point comes from a fixed bias, from a clock, or from the subject's progress along
 * the player path, in that order of precedence. The component also keeps the game camera's spline
 * mark set from construction or activation until deactivation.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_Spline.h"

#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
void markSpline(bool on)
{
    if (ClGameCamera* camera = ClCameraMgr::getGameCamera())
    {
        camera->mUsingSpline = on ? 1 : 0;
    }
}
} // namespace

ClCamComponent_Spline::ClCamComponent_Spline(SYMBOL name, ClCamComponentStack* owner) : ClCamComponent(name, owner)
{
    mCameraSpline.initialize();
    ClCamComponent_Spline::onInitialize();
}

void ClCamComponent_Spline::onInitialize()
{
    markSpline(true);
}

void ClCamComponent_Spline::onActivate(const ClCameraParams&, ClCameraParams&)
{
    // A clock shared by every run would start a later run midway.
    mfClock = 0.0f;
    onInitialize();
}

void ClCamComponent_Spline::onDeactivate(ClCameraParams&, ClCameraParams&)
{
    markSpline(false);
}

void ClCamComponent_Spline::setCameraSpline(ClVector3d* points, unsigned int count)
{
    mCameraSpline.setSpline(count, points);
}

void ClCamComponent_Spline::setPlayerSpline(ClVector3d* points, unsigned int count)
{
    if (points)
    {
        mPlayerSpline.setSpline(count, points);
        mbUsePlayerSpline = true;
        return;
    }
    // Clearing the flag lets the timed branch of CalculateCameraPosition run again.
    mbUsePlayerSpline = false;
    mPlayerSpline.clear();
}

void ClCamComponent_Spline::CalculateCameraPosition(float dt)
{
    if (mSetBias)
    {
        mvMyPosition = mCameraSpline.getPointAlongPath(mBias);
        return;
    }
    if (mfDuration != 0.0f && !mbUsePlayerSpline)
    {
        mfClock += dt;
        // With a duration of 4 and a clock of 1 the camera stands at 0.25 of the path.
        mvMyPosition = mCameraSpline.getPointAlongPath(mfClock / mfDuration);
        if (mfClock >= mfDuration && mbLooped)
        {
            // Subtracting instead of zeroing keeps the overshoot: a clock of 4.1 over 4 seconds
            // starts the next lap at 0.1, so the loop does not lose time.
            mfClock -= mfDuration;
        }
        return;
    }
    if (!mbUsePlayerSpline)
    {
        return;
    }
    if (!mpSubject)
    {
        // The character found is kept, so later ticks do not search again.
        mpSubject = ClCharacterManager::getFirstHumanControlledCharacter();
    }
    if (mpSubject)
    {
        ClVector3d nearest;
        float along = 0.0f;
        mPlayerSpline.getNearestSplinePos(mpSubject->mLocation.mPosition, nearest, along);
        // The subject's place on one path is used as the place on the other: 0.3 along the player
        // path puts the camera at 0.3 of its own.
        mvMyPosition = mCameraSpline.getPointAlongPath(along);
    }
}

void ClCamComponent_Spline::onCameraTick(const ClCameraParams& in, ClCameraParams& out)
{
    // Read before the copy below, which overwrites out.dT.
    const float dT = out.dT;
    out = in;
    if (mCameraSpline.getPointCount() == 0)
    {
        // No path (none given, or a refused one): the camera holds.
        return;
    }
    CalculateCameraPosition(dT);
    out.worldMatrix._41 = mvMyPosition.x;
    out.worldMatrix._42 = mvMyPosition.y;
    out.worldMatrix._43 = mvMyPosition.z;
}
