/*
 * Follows a character from behind, keeping the camera within a height band and a range of
 * distances while it looks at a point above the subject. Input updates arrive through a listener
 * and are stored in statics, which the next tick reads. A tick chooses the look-at point, lets
 * onFirstFrame settle the opening frame, then either swings the camera behind the subject or
 * slides and follows. The resulting matrix is remembered before collideWithWorld may pull the
 * camera closer, so the next tick can continue from the uncollided place.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_Standard3rdPerson.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClCameraUtils.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClNettlewispObj.h"

// The control values are static, so one input update or resetControls call affects every instance.
float ClCamComponent_Standard3rdPerson::msfCameraPitch = 0.0f;
float ClCamComponent_Standard3rdPerson::msfCameraRotate = 0.0f;
bool ClCamComponent_Standard3rdPerson::msbSnapCameraBehind = false;
bool ClCamComponent_Standard3rdPerson::sbInvertCameraRotationX = false;
bool ClCamComponent_Standard3rdPerson::sbInvertCameraRotationY = false;

// May find no character; onInitialize then skips its opening swing and onCameraTick returns early.
ClCharacterObj* QzDiscoverSubject()
{
    return ClCharacterManager::getFirstHumanControlledCharacter();
}

namespace
{
const SYMBOL scCameraPitch = QzMakeSymbol("CAMERA_PITCH");
const SYMBOL scCameraYaw = QzMakeSymbol("CAMERA_YAW");
const SYMBOL scCameraBehind = QzMakeSymbol("CAMERA_BEHIND_PLAYER");
ClAiConstantId sBehindPlayerInput(ClAiConstants::eInputs, "INP_CAMERA_BEHIND_PLAYER");

ClVector3d translation(const ClMatrix& m)
{
    return ClVector3d(m._41, m._42, m._43);
}

void setTranslation(ClMatrix& m, const ClVector3d& p)
{
    m._41 = p.x;
    m._42 = p.y;
    m._43 = p.z;
}

ClVector3d unit(ClVector3d v)
{
    normalize3d(v);
    return v;
}

ClVector3d lerp(const ClVector3d& a, const ClVector3d& b, float t)
{
    ClVector3d out;
    ClCameraUtils::vectorLerp(a, b, t, out);
    return out;
}

bool isFlying(const ClCharacterObj* subject)
{
    return subject->isKindOf(&ClNettlewispObj::msRTTI) && subject->mAirborne;
}

// The subject's Y axis: along it the camera looks at the character's back.
ClVector3d backAxis(const ClCharacterObj* subject)
{
    const ClMatrix& m = subject->mLocation.mMatrix;
    return ClVector3d(m._21, m._22, m._23);
}

// Where a swing ends: behind the heading the character will face once its
// next animation applies the heading change a trigger has asked for.
ClVector3d behindDirection(const ClCharacterObj* subject)
{
    const ClVector3d y = backAxis(subject);
    const ClRuvoActor* actor = subject->getRuvoActor();
    if (!actor || actor->mHeadingAdjustment == 0.0f)
    {
        return y;
    }
    // Turns the axis about world Z: with an adjustment of a quarter turn, (0, 1, 0) becomes (-1,
    // 0, 0). The z part is left alone.
    const float c = std::cos(actor->mHeadingAdjustment);
    const float s = std::sin(actor->mHeadingAdjustment);
    return ClVector3d(y.x * c - y.y * s, y.x * s + y.y * c, y.z);
}

ClVector3d snapTarget(const ClCharacterObj* subject, float radius)
{
    // A subject at the origin with back axis (0, 1, 0) and radius 10 gives (0, 10, 4.3). The 4.3
    // matches the swing's centre in onCameraTick.
    return subject->mLocation.mPosition + behindDirection(subject) * radius + ClVector3d(0.0f, 0.0f, 4.3f);
}

void readInvert(const char* key, bool& value)
{
    // A setting that is absent leaves the present value standing.
    if (const int* setting = static_cast<const int*>(ClDevConfiguration::get(key)))
    {
        value = *setting != 0;
    }
}

void keepInBand(ClVector3d& position, float height, float minimum, float maximum)
{
    // Limits are relative to the subject's height: at height 10 with a band of 2 to 8, a z of 9
    // becomes 12 and a z of 20 becomes 18.
    position.z = std::max(position.z, height + minimum);
    position.z = std::min(position.z, height + maximum);
}
} // namespace

ClCamComponent_Standard3rdPerson::ClCamComponent_Standard3rdPerson(SYMBOL name, ClCamComponentStack* owner)
    : ClCamComponent(name, owner), mInputListener(this, &ClCamComponent_Standard3rdPerson::onInputUpdate)
{
    mMyLastFrameWorldMatrix.loadIdentity();
    ClCameraMgr::addControlStateListener(&mInputListener);
}

ClCamComponent_Standard3rdPerson::~ClCamComponent_Standard3rdPerson()
{
    // The listener is a member of this object, so it must be unregistered before the object goes
    // or the manager would keep a dangling pointer.
    ClCameraMgr::removeControlStateListener(&mInputListener);
}

void ClCamComponent_Standard3rdPerson::resetControls()
{
    msfCameraPitch = 0.0f;
    msfCameraRotate = 0.0f;
    msbSnapCameraBehind = false;
}

void ClCamComponent_Standard3rdPerson::buildFromRecord(const ClCameraRecord* record)
{
    const ClStandard3rdPersonParameters& p = record->mStandard3rdPersonData;
    mPrimeHeight = p.mHeight;
    mMinHeight = p.mMinHeight;
    mMaxHeight = p.mMaxHeight;
    mOuterRadius = p.mOuterRadius;
    mInnerRadius = p.mInnerRadius;
    mMaxRotationSpeed = p.mMaxRotationSpeed;
    mMaxFollowSpeed = p.mMaxFollowSpeed;
    mRotationAcceleration = p.mRotationAcceleration;
    mRotationDeceleration = p.mRotationDeceleration;
    mCollisionRadius = p.mCollisionRadius;
    mMaxAllowableDistanceFromSubj = p.mMaxAllowableDistanceFromSubj;
    mDampenedSpeed = p.mDampenSpeed;
    mDoLerpFirstFrame = p.mDoLerpFirstFrame;
    // The height sought while flying, derived from the fields above and so computed last. With a
    // maximum of 8, a minimum of 2 and a prime height of 5 it is max(10, 7) = 10; keepInBand still
    // holds the camera to mMaxHeight.
    mOverViewHeight = std::max(mMaxHeight + 2.0f, mMinHeight + mPrimeHeight);
}

void ClCamComponent_Standard3rdPerson::onInputUpdate(const ClControlState& state)
{
    // Values from before the lock would otherwise keep turning the camera.
    if (!state.mAllowCameraMovement)
    {
        resetControls();
        return;
    }
    msfCameraPitch = state.getFloatValue(scCameraPitch);
    msfCameraRotate = state.getFloatValue(scCameraYaw);
    msbSnapCameraBehind = state.getBooleanValue(scCameraBehind);
}

void ClCamComponent_Standard3rdPerson::setCameraSubject(ClAttributeObj* subject)
{
    // Null or a subject of another kind is ignored and the previous subject stays.
    if (subject && subject->isKindOf(&ClCharacterObj::msRTTI))
    {
        mCameraSubject = static_cast<ClCharacterObj*>(subject);
    }
}

void ClCamComponent_Standard3rdPerson::onInitialize()
{
    readInvert("INVERT_CAMERA_ROTATION_X", sbInvertCameraRotationX);
    readInvert("INVERT_CAMERA_ROTATION_Y", sbInvertCameraRotationY);
    mFirstActiveFrame = true;
    mSnapBehindCamSubject = false;
    mCameraSetUpSnap = false;
    const ClCharacterObj* subject = mCameraSubject ? mCameraSubject : QzDiscoverSubject();
    // Prepares a swing that is already at its end, for starts that do not blend from another
    // camera. When onFirstFrame places the camera itself, it cancels this swing.
    if (subject && !mRudiLerpEnabled && !mDoLerpFirstFrame)
    {
        mMyLastFrameWorldMatrix = subject->mLocation.mMatrix;
        mMyLastFrameWorldMatrix._43 += 0.33f;
        mStartSnapLocation = translation(mMyLastFrameWorldMatrix);
        mFinalSnapLocation = snapTarget(subject, mOuterRadius);
        mSnapTime = 1.0f;
        mSnapElapsedTime = 1.0f - ClCameraUtils::mCameraEpsilon;
        mSnapBehindCamSubject = true;
        mCameraSetUpSnap = true;
    }
    else
    {
        mMyLastFrameWorldMatrix.loadIdentity();
    }
    mPreviouslyAirborne = false;
    mTimeSinceAirborne = 0.0f;
}

void ClCamComponent_Standard3rdPerson::onActivate(const ClCameraParams& in, ClCameraParams& out)
{
    ClMatrix identity;
    identity.loadIdentity();
    if (!mCameraSetUpSnap && !(in.worldMatrix == identity))
    {
        mMyLastFrameWorldMatrix = in.worldMatrix;
    }
    mFirstActiveFrame = true;
    // Taken from the record's height, so buildFromRecord has to come before activation for the
    // opening frame to use it.
    mCurrentHeight = mPrimeHeight;
    mPreviouslyAirborne = false;
    mTimeSinceAirborne = 0.0f;
    onInitialize();
    mbActive = true;
    if (!mCameraSubject)
    {
        // onInitialize may use a discovered character without storing it; the tick needs it
        // stored.
        mCameraSubject = QzDiscoverSubject();
    }
    out = in;
    const char* mode = static_cast<const char*>(ClDevConfiguration::get("CAMERA_TILT_MODE"));
    // In this mode the camera rises to its height only while the subject walks or runs.
    walkMode = mode && QzMakeSymbol(mode) == QzMakeSymbol("Moving");
}

// Returns true when the output is complete and the tick must stop. The first frame either holds
// the cinematic's camera, cuts straight behind the subject, or starts from the incoming camera and
// lets the normal follow go on. The caller guarantees a subject, which the cut dereferences.
bool ClCamComponent_Standard3rdPerson::onFirstFrame(const ClVector3d& lookAt, ClCameraParams& out,
                                                    const ClCameraParams& in)
{
    const ClCharacterObj* subject = mCameraSubject;
    if (mRudiLerpEnabled)
    {
        // The cinematic's last camera is held; the follow moves on from there.
        mMyLastFrameWorldMatrix = in.worldMatrix;
        out = in;
        mFirstActiveFrame = false;
        mDoLerpFirstFrame = false;
        mRudiLerpEnabled = false;
        return true;
    }
    if (!mDoLerpFirstFrame)
    {
        if (mFirstActiveFrame)
        {
            msbSnapCameraBehind = false;
            mCameraSetUpSnap = false;
            mSnapBehindCamSubject = false;
            const ClVector3d& at = subject->mLocation.mPosition;
            ClVector3d position = at + backAxis(subject) * mOuterRadius;
            // Height replaces whatever z the back axis gave: a subject at the origin with axis (0,
            // 1, 0), radius 10 and height 5 puts the camera at (0, 10, 5).
            position.z = at.z + mCurrentHeight;
            ClVector3d direction = lookAt - position;
            constructMatrixFromLookAtAndLocation(out.worldMatrix, direction, position);
            mFirstActiveFrame = false;
            mRudiLerpEnabled = false;
            mMyLastFrameWorldMatrix = out.worldMatrix;
            return true;
        }
    }
    else if (mFirstActiveFrame)
    {
        mMyLastFrameWorldMatrix = in.worldMatrix;
        out = in;
    }
    mFirstActiveFrame = false;
    // The blend request serves one opening frame; leaving it set would make the next activation
    // blend as well.
    mDoLerpFirstFrame = false;
    mRudiLerpEnabled = false;
    return false;
}

void ClCamComponent_Standard3rdPerson::onCameraTick(const ClCameraParams& in, ClCameraParams& out)
{
    out.mCameraLocalMatrix.loadIdentity();
    ClCharacterObj* subject = mCameraSubject;
    if (!subject)
    {
        return;
    }
    // Read before onFirstFrame, which may copy in over out.
    const float dT = out.dT;
    const ClVector3d& at = subject->mLocation.mPosition;
    const bool flying = isFlying(subject);
    const ClVector3d zero(0.0f, 0.0f, 0.0f);
    ClVector3d target = at + ClVector3d(0.0f, 0.0f, 4.0f);
    // Share of the remaining gap closed this tick: 0.02 * 0.15 * 20 * 1 = 0.06 for a follow speed
    // of 20 and a damping factor of 1.
    const float k = dT * 0.15f * mMaxFollowSpeed * mDampenedSpeed;
    if (flying)
    {
        const ClVector3d raised = at + ClVector3d(0.0f, 0.0f, 0.33f);
        // A look-at point at the exact origin counts as not yet set, so there is nothing to ease
        // from.
        target = in.lookAtPoint == zero || mFirstActiveFrame ? raised : lerp(in.lookAtPoint, raised, k);
        mPreviouslyAirborne = true;
        mTimeSinceAirborne = 0.0f;
    }
    else if (mPreviouslyAirborne)
    {
        // After a landing the look-at point eases from its flying height to the walking height of
        // 4 instead of jumping. The easing ends once the gap is below 0.33, or after two seconds
        // if the subject keeps outrunning it.
        const ClVector3d from = mFirstActiveFrame || in.lookAtPoint == zero ? target : in.lookAtPoint;
        const ClVector3d eased = lerp(from, target, k);
        if ((target - eased).magnitude3d() < 0.33f)
        {
            mPreviouslyAirborne = false;
        }
        target = eased;
        mTimeSinceAirborne += dT;
        if (mTimeSinceAirborne > 2.0f)
        {
            mPreviouslyAirborne = false;
        }
    }
    out.usingLookAtPoint = true;
    out.lookAtPoint = target;

    if (onFirstFrame(target, out, in))
    {
        return;
    }

    // Collision does not feed back into the follow.
    ClVector3d position = translation(in.hasCollided ? mMyLastFrameWorldMatrix : in.worldMatrix);
    if (std::abs(msfCameraPitch) + std::abs(msfCameraRotate) > 0.001f)
    {
        const float sx = sbInvertCameraRotationX ? -1.0f : 1.0f;
        const float sy = sbInvertCameraRotationY ? -1.0f : 1.0f;
        // A sideways and vertical slide in the camera's own axes, turned into world axes below.
        // Yaw 0.5 at rotation speed 10 gives 9 units per second, or 0.18 in a tick of 0.02. The
        // distance correction further down pulls the camera back towards its range, which makes
        // the slide an orbit.
        const ClVector3d slide(sx * 1.8f * msfCameraRotate * mMaxRotationSpeed, 0.0f,
                               sy * msfCameraPitch * mMaxRotationSpeed);
        position += in.worldMatrix.transform3x3(slide) * dT;
    }
    else
    {
        const float height = flying ? mOverViewHeight : mPrimeHeight;
        const bool moving = !walkMode || subject->mbWalking || subject->mbRunning;
        // An ordinary jump does not lift the camera, but flying does.
        if (position.z < at.z + height && (!subject->mAirborne || flying) && moving)
        {
            // Only ever rises: the height band alone lowers the camera.
            const ClVector3d raised(position.x, position.y, at.z + height);
            const float f = flying && 0.15f * mMaxFollowSpeed != 0.0f ? mDampenedSpeed : 1.0f;
            // With f at 1, a gap of 3 and a tick of 0.02 raise the camera by 0.06.
            position = lerp(position, raised, dT * f);
        }
    }

    const int behindInput = sBehindPlayerInput.get();
    // The rotation speed is a divisor below, so zero disables swings. While the input stays set,
    // every tick restarts the swing from the current camera towards a fresh target.
    if ((subject->isInputSet(behindInput) || msbSnapCameraBehind) && !mCameraSetUpSnap && mMaxRotationSpeed != 0.0f)
    {
        mFinalSnapLocation = snapTarget(subject, mOuterRadius);
        mSnapElapsedTime = 0.0f;
        mStartSnapLocation = translation(in.worldMatrix);
        // A request during a running swing speeds it up: 15 units at rotation speed 5 take 2
        // seconds at first, but about 0.86 with the higher factor.
        const float factor = mSnapBehindCamSubject ? 3.5f : 1.5f;
        mSnapTime = (mFinalSnapLocation - mStartSnapLocation).magnitude3d() / (mMaxRotationSpeed * factor);
        mSnapBehindCamSubject = true;
        msbSnapCameraBehind = false;
    }

    if (mSnapBehindCamSubject)
    {
        const ClVector3d centre = at + ClVector3d(0.0f, 0.0f, 4.3f);
        // The opening swing jumps to its end whatever the tick's length.
        mSnapElapsedTime = mCameraSetUpSnap ? mSnapTime : mSnapElapsedTime + dT;
        // A swing whose ends coincide takes no time: it is complete at once.
        const float t = mSnapTime > 0.0f ? mSnapElapsedTime / mSnapTime : 1.0f;
        const ClVector3d along = lerp(mStartSnapLocation, mFinalSnapLocation, t);
        // Interpolation runs along a straight line, which would bring the camera too near halfway.
        // Pushing the point out to the radius bends it into an arc: (3, 4, 0) from the centre
        // becomes (6, 8, 0) at radius 10. The centre moves with the subject during the swing.
        position = centre + unit(along - centre) * mOuterRadius;
        keepInBand(position, at.z, mMinHeight, mMaxHeight);
        if (mSnapElapsedTime >= mSnapTime)
        {
            mSnapBehindCamSubject = false;
            mCameraSetUpSnap = false;
        }
    }
    else
    {
        // Applied first, so that the distance below is measured from the corrected height.
        keepInBand(position, at.z, mMinHeight, mMaxHeight);
        const ClVector3d toTarget = target - position;
        const float d = toTarget.magnitude3d();
        const float step = mMaxFollowSpeed * dT;
        const ClVector3d u = unit(toTarget);
        // Between the inner and outer radius the camera stays put and merely turns. With an outer
        // radius of 10 and a step of 0.5, a distance of 12 shrinks to 11.5 and one of 10.2 to
        // exactly 10, because the step is capped at the excess.
        if (d > mOuterRadius)
        {
            position += u * std::min(step, d - mOuterRadius);
        }
        else if (d < mInnerRadius)
        {
            position = position - u * std::min(step, mInnerRadius - d);
        }
        const ClVector3d rest = target - position;
        // The hard limit ignores the follow speed: at distance 18 with a limit of 15 the camera
        // moves the missing 3 units at once. Comparing squares spares a root in the usual case.
        if (dotProduct3d(rest, rest) > mMaxAllowableDistanceFromSubj * mMaxAllowableDistanceFromSubj)
        {
            position += u * (rest.magnitude3d() - mMaxAllowableDistanceFromSubj);
        }
    }

    ClVector3d direction = target - position;
    constructMatrixFromLookAtAndLocation(out.worldMatrix, direction, position);
    out.lookAtPoint = target;
    // Must come before collideWithWorld, which changes out; a tick after a collision resumes from
    // this matrix.
    mMyLastFrameWorldMatrix = out.worldMatrix;

    const bool collided = collideWithWorld(in, out);
    if (!collided && mCollidedLastFrame)
    {
        // One still frame after a collision ends.
        out = in;
        // The copy brings in the previous frame's collision mark, so it is cleared afterwards.
        out.hasCollided = false;
    }
    mCollidedLastFrame = collided;
}

// Sweeps an ellipsoid from the look-at point to the wanted camera position and, on a hit, stops
// the camera where the sweep stopped. Returns whether it hit; a collision radius of zero or less
// turns the test off.
bool ClCamComponent_Standard3rdPerson::collideWithWorld(const ClCameraParams&, ClCameraParams& out)
{
    const ClVector3d wanted = translation(out.worldMatrix);
    ClVector3d start;
    if (out.usingLookAtPoint)
    {
        start = out.lookAtPoint;
    }
    else if (mCameraSubject)
    {
        start = translation(mCameraSubject->getHeadTarget());
    }
    else
    {
        // A hundredth of a unit along the camera's Y axis keeps the sweep from having zero length.
        start = wanted + ClVector3d(out.worldMatrix._21, out.worldMatrix._22, out.worldMatrix._23) * 0.01f;
    }
    const float r = mCollisionRadius;
    if (r <= 0.0f)
    {
        return false;
    }
    const ClVector3d gap = wanted - start;
    if (dotProduct3d(gap, gap) > r * r)
    {
        // The sweep does not start inside the subject.
        start += unit(gap) * r;
    }
    ClCollisionArg arg;
    arg.setSegment(start, wanted);
    arg.mRadius = r;
    arg.mRadiusXY = r;
    arg.mRadiusZ = r;
    arg.mObjectInclusionMask = 0x10;
    arg.mObjectExclusionMask = 0;
    arg.mExclusionFlagMask = 2;
    arg.mInclusionFlagMask = 0xFFFFFFFFu;
    if (mCameraSubject)
    {
        arg.mpSelfCollObj = static_cast<ClCollisionAttrib*>(mCameraSubject->findAttribute(eAttribCollision));
        arg.mSectorIndex = mCameraSubject->mSectorIndex;
    }
    if (!ClCollisionManager::smManager.isSweptEllipsoidCollisionAll(arg))
    {
        return false;
    }
    // The ratio is a share of the shortened segment, so it is applied from the moved start. With
    // radius 0.5 and a gap of 10 the sweep covers 9.5; a ratio of 0.4 leaves the camera 0.5 + 3.8
    // = 4.3 from the look-at point.
    const float ratio = std::clamp(arg.mDeltaRatio, 0.0f, 1.0f);
    // The rotation can stay, because the camera moves along its line to the look-at point.
    setTranslation(out.worldMatrix, start + (wanted - start) * ratio);
    out.hasCollided = true;
    return true;
}
