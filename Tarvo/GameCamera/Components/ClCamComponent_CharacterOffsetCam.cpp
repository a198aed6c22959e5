/*
 * Circles a character at a set radius and height, aimed at a point offset from it. The camera's
 * place on the circle is mAngle, which two paths change: the control listener turns it with the
 * yaw input, and the tick lets it drift behind a moving character before building the matrix from
 * it. On deactivation the look-at point is turned into a plain matrix for the next camera.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_CharacterOffsetCam.h"

#include <cmath>

#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
constexpr float scPi = 3.14159265f;
constexpr float scTwoPi = 2.0f * scPi;
const SYMBOL scCameraYaw = QzMakeSymbol("CAMERA_YAW");

// Its own, not the third-person camera's.
bool sbInvertCameraRotationX = false;

ClVector3d flat(float x, float y)
{
    return ClVector3d(x, y, 0.0f);
}
} // namespace

ClCamComponent_CharacterOffsetCam::ClCamComponent_CharacterOffsetCam(SYMBOL name, ClCamComponentStack* owner)
    : ClCamComponent(name, owner), mInputListener(this, &ClCamComponent_CharacterOffsetCam::onInputUpdate)
{
    // Without this setting the flag keeps its value, which all cameras of this class share.
    if (const int* invert = static_cast<const int*>(ClDevConfiguration::get("INVERT_CAMERA_ROTATION_X")))
    {
        sbInvertCameraRotationX = *invert != 0;
    }
    ClCameraMgr::addControlStateListener(&mInputListener);
}

ClCamComponent_CharacterOffsetCam::~ClCamComponent_CharacterOffsetCam()
{
    // The listener is a member and dies with this object, so it must be taken off the manager's
    // list first.
    ClCameraMgr::removeControlStateListener(&mInputListener);
}

void ClCamComponent_CharacterOffsetCam::buildFromRecord(const ClCameraRecord* record)
{
    const ClCharOffsetParameters& p = record->mCharOffsetData;
    mRadius = p.mDistFromSubject;
    mHeight = p.mHeightAboveSubject;
    mRotationSpeed = p.mRotationSpeed;
    // Y changes sign on the way in: 2 in the record becomes -2 here.
    mLookAtOffset = ClVector3d(p.mLookatOffsetFromSubjectX, -p.mLookatOffsetFromSubjectY, p.mLookatOffsetFromSubjectZ);
    mCameraBehindSubjectBias = p.mCameraBehindSubjectBias;
    mDisableCameraSwingSafetyZone = p.mCameraNoDriftSafetyZone;
}

void ClCamComponent_CharacterOffsetCam::onInitialize()
{
    mbFirstFrame = true;
    // A quarter turn past the heading is the place behind the character: heading 0 gives π/2,
    // which puts the camera on the +y side.
    mAngle = scPi / 2.0f + (mpCameraSubject ? mpCameraSubject->mLocation.getRotation().z : 0.0f);
}

void ClCamComponent_CharacterOffsetCam::onActivate(const ClCameraParams& in, ClCameraParams& out)
{
    mDoHorizontalRotationClockwise = sbInvertCameraRotationX;
    ClCamComponent::onActivate(in, out);
}

void ClCamComponent_CharacterOffsetCam::onDeactivate(ClCameraParams& in, ClCameraParams& out)
{
    if (in.usingLookAtPoint)
    {
        // The next camera starts aimed at the point this one looked at.
        const ClVector3d position(in.worldMatrix._41, in.worldMatrix._42, in.worldMatrix._43);
        ClVector3d direction = in.lookAtPoint - position;
        out.worldMatrix = in.worldMatrix;
        constructMatrixFromLookAtAndLocation(out.worldMatrix, direction, position);
        out.usingLookAtPoint = false;
    }
    ClCamComponent::onDeactivate(in, out);
}

void ClCamComponent_CharacterOffsetCam::setCameraSubject(ClAttributeObj* subject)
{
    // The camera reads a character's heading and place: any other object is
    // refused and the subject stays.
    if (subject && !subject->isKindOf(&ClCharacterObj::msRTTI))
    {
        ClDevConsole::printf("ClCamComponent_CharacterOffsetCam: {yWARNING}: subject %s is not a character\n",
                             subject->mpRTTI->mpName);
        return;
    }
    // Null gets through and clears the subject; the tick then leaves the parameters untouched.
    mpCameraSubject = static_cast<ClCharacterObj*>(subject);
}

void ClCamComponent_CharacterOffsetCam::onInputUpdate(const ClControlState& state)
{
    if (!state.mAllowCameraMovement)
    {
        return;
    }
    mRotationSpeed = 2.0f;
    const float yaw = state.getFloatValue(scCameraYaw);
    const float sign = mDoHorizontalRotationClockwise ? -1.0f : 1.0f;
    mAngle += sign * mRotationSpeed * yaw * ClClock::getPhysicalDeltaSec();
    // One turn is added or taken off, which keeps the angle within 0 to 2π as long as a single
    // step is smaller than a turn: -0.1 becomes about 6.18.
    if (mAngle > scTwoPi)
    {
        mAngle -= scTwoPi;
    }
    else if (mAngle < 0.0f)
    {
        mAngle += scTwoPi;
    }
}

void ClCamComponent_CharacterOffsetCam::onCameraTick(const ClCameraParams& in, ClCameraParams& out)
{
    ClCharacterObj* subject = mpCameraSubject;
    if (!subject)
    {
        return;
    }
    const ClVector3d& at = subject->mLocation.mPosition;
    const ClVector3d lookAt = at + mLookAtOffset;
    out.lookAtPoint = lookAt;
    out.usingLookAtPoint = true;
    // How fast the look-at point has moved away from the incoming one. A frame time of zero gives
    // 0 instead of a division by zero.
    const float speed = out.dT > 0.0f ? (in.lookAtPoint - lookAt).magnitude3d() / out.dT : 0.0f;
    float swing = 0.0f;
    if (in.dT > 0.00001f)
    {
        const ClMatrix& m = subject->mLocation.mMatrix;
        const ClVector3d facing = flat(-m._21, -m._22);
        const ClVector3d camera = flat(in.worldMatrix._21, in.worldMatrix._22);
        // The zone shifts the limit up from -1: at 0.2 the limit is -0.8, so a dot product of -0.9
        // stops the drift and 0 allows it.
        if (dotProduct3d(camera, facing) > mDisableCameraSwingSafetyZone - 1.0f)
        {
            // When both frame times are equal they cancel out, leaving the distance moved times
            // the bias: 0.5 moved at a bias of 0.1 gives 0.05. A standing character therefore
            // causes no drift.
            swing = in.dT * speed * mCameraBehindSubjectBias;
        }
    }
    const float heading = subject->mLocation.getRotation().z;
    // The speed was measured from the incoming look-at point, so it means nothing when that point
    // was not in use.
    if (in.usingLookAtPoint && swing > 0.0f)
    {
        mAngle = ClMathUtil::lerpAngle(mAngle, scPi / 2.0f + heading, swing);
    }
    // Height is measured from the character's position, not from the look-at point: radius 5,
    // angle π/2 and height 2 give an offset of about (0, 5, 2).
    const ClVector3d position = at + ClVector3d(mRadius * std::cos(mAngle), mRadius * std::sin(mAngle), mHeight);
    ClVector3d direction = lookAt - position;
    constructMatrixFromLookAtAndLocation(out.worldMatrix, direction, position);
}
