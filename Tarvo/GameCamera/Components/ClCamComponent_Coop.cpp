/*
 * Places a shared camera from the positions of up to two human-controlled characters and limits
 * how far they can leave the picture. Each tick takes the players anew, derives the centroid and
 * camera position, applies the movement limit, advances tilt, pan and zoom, and then writes the
 * output. setup supplies the tuning values and generatePushOutVector the side and heading. The
 * last locations and off-screen counters carry state from one tick to the next, while the zoom
 * compares against a static distance.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_Coop.h"

#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzMachine/Clock/ClClock.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClCameraUtils.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

float ClCamComponent_Coop::lastFrameDist = 0.0f;

namespace
{
constexpr float scRise = 4.3f;
constexpr float scDegrees = 3.14159265f / 180.0f;

void setOpaque(ClCharacterObj* player)
{
    if (player && player->mpDrawAttrib)
    {
        player->mpDrawAttrib->mState.setAlpha(1.0f);
    }
}
} // namespace

ClCamComponent_Coop::ClCamComponent_Coop(SYMBOL name, ClCamComponentStack* owner)
    : ClCamComponent(name, owner), mPlayer1OffscreenCount(0), mPlayer2OffscreenCount(0), mTwoPlayer(0),
      mFirstFrameActive(0)
{
}

void ClCamComponent_Coop::onInitialize()
{
    mfCurrentTilt = 0.0f;
    mfCurrentPan = 0.0f;
    mFirstFrameActive = 1;
    mPlayer1OffscreenCount = 0;
    mPlayer2OffscreenCount = 0;
}

void ClCamComponent_Coop::setup(float fov, float tilt, float maxTilt, float maxPan, float height, float tiltSpeed,
                                float panSpeed, float speed, float distance, float minDistance, float zoomSpeed)
{
    // The zoom changes mfFoV alone; mfOriginalFoV stays as the reference for its limits.
    mfFoV = fov;
    mfOriginalFoV = fov;
    mfTilt = tilt;
    mfMaxTilt = maxTilt;
    mfMaxPan = maxPan;
    mfHeightAboveCentroid = height;
    mfTiltSpeed = tiltSpeed;
    mfPanSpeed = panSpeed;
    mfSpeed = speed;
    mfDistFromCentroid = distance;
    mfMinFromCentroid = minDistance;
    mfZoomSpeed = zoomSpeed;
    mPlayerOne = ClCharacterManager::getFirstHumanControlledCharacter();
    mPlayerTwo = ClCharacterManager::getNextHumanControlledCharacter(mPlayerOne);
    mTwoPlayer = mPlayerTwo ? 1 : 0;
}

void ClCamComponent_Coop::updateSubjectCount()
{
    mPlayerOne = ClCharacterManager::getFirstHumanControlledCharacter();
    mPlayerTwo = ClCharacterManager::getNextHumanControlledCharacter(mPlayerOne);
    if (mPlayerOne && mPlayerOne->isDead())
    {
        // Player two stands in for a dead player one, so both pointers then name the same
        // character. Without a player two both become null, and onCameraTick passes its input
        // through.
        mPlayerOne = mPlayerTwo;
    }
    mTwoPlayer = mPlayerTwo ? 1 : 0;
}

void ClCamComponent_Coop::generatePushOutVector(ClVector3d, ClVector3d direction)
{
    mPushOutVector = ClVector3d(direction.x, direction.y, 0.0f);
    normalize3d(mPushOutVector);
    const ClVector3d centroid = getSubjectCentroid();
    const ClVector3d from = centroid + mPushOutVector * 10.0f;
    ClVector3d look = centroid - from;
    ClMatrix m;
    m.loadIdentity();
    constructMatrixFromLookAtAndLocation(m, look, from);
    // Just the heading is kept, so the distance of 10 does not matter. onCameraTick adds mfPan
    // without conversion, whereas the tilt values and mfCurrentPan are in degrees.
    mfPan = m.getEulerAngles().z;
}

// Leaves the push-out vector, heading, speeds and off-screen counters as they are; the players are
// taken again on the next tick.
void ClCamComponent_Coop::reset()
{
    mfDistFromCentroid = 0.0f;
    setTickDuration(0.0f);
    mfOriginalFoV = 0.0f;
    mfMaxTilt = 0.0f;
    mfMaxPan = 0.0f;
    mfFoV = 0.0f;
    mfHeightAboveCentroid = 0.0f;
    mfTilt = 0.0f;
    mPlayerOne = nullptr;
    mPlayerTwo = nullptr;
}

// Has a side effect: both players' draw attributes are set to full alpha on each call.
ClVector3d ClCamComponent_Coop::getSubjectCentroid()
{
    setOpaque(mPlayerOne);
    setOpaque(mPlayerTwo);
    if (!mPlayerOne)
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    if (!mPlayerTwo)
    {
        return mPlayerOne->mLocation.mPosition;
    }
    // The rise applies with two players only: heights of 0 and 2 average 1 and give a centroid at
    // 5.3.
    return (mPlayerOne->mLocation.mPosition + mPlayerTwo->mLocation.mPosition) * 0.5f + ClVector3d(0.0f, 0.0f, scRise);
}

ClVector3d ClCamComponent_Coop::calculateNewPosition(ClVector3d centroid) const
{
    ClVector3d side(mPushOutVector.x, mPushOutVector.y, 0.0f);
    normalize3d(side);
    ClVector3d at = centroid + side * mfDistFromCentroid;
    // Height is set apart from the horizontal push: side (0, -1, 0), distance 20 and height 8 put
    // the camera for a centroid at (0, 0, 5) at (0, -20, 13).
    at.z = centroid.z + mfHeightAboveCentroid;
    return at;
}

void ClCamComponent_Coop::tickPanTiltZoom(float dt, ClVector3d position, ClVector3d centroid, float distance)
{
    if ((centroid - position).magnitude3d() < distance)
    {
        mfCurrentTilt += mfTiltSpeed * dt;
    }
    else if (mfCurrentTilt != 0.0f)
    {
        mfCurrentTilt -= mfTiltSpeed * dt;
    }
    if (mfCurrentPan != 0.0f)
    {
        mfCurrentPan -= mfPanSpeed * dt;
    }
    // A decay step may pass zero, as 0.3 less 0.5 gives -0.2; the clamp brings it to exactly 0,
    // which ends the decay through the tests above.
    mfCurrentTilt = mfCurrentTilt > mfMaxTilt ? mfMaxTilt : (mfCurrentTilt < 0.0f ? 0.0f : mfCurrentTilt);
    mfCurrentPan = mfCurrentPan > mfMaxPan ? mfMaxPan : (mfCurrentPan < 0.0f ? 0.0f : mfCurrentPan);
    tickCameraZoom();
}

void ClCamComponent_Coop::tickCameraZoom()
{
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    if (!mTwoPlayer || !mPlayerOne || !mPlayerTwo || !camera)
    {
        return;
    }
    // Copies, because the screen transform writes its result back into its argument.
    ClVector3d one = mPlayerOne->mLocation.mPosition;
    ClVector3d two = mPlayerTwo->mLocation.mPosition;
    camera->mCamera.xformGlobalToScreenUV(one);
    camera->mCamera.xformGlobalToScreenUV(two);
    const float onScreen = (one - two).magnitude3d();
    // The comparison is with the distance last reacted to, not last tick's, so slow drift adds up:
    // after 0.400, 0.406 is ignored but 0.412 gets through. Zero means nothing is stored yet.
    if (lastFrameDist != 0.0f && (onScreen - lastFrameDist < 0.01f && lastFrameDist - onScreen < 0.01f))
    {
        return;
    }
    lastFrameDist = onScreen;
    // Uses the game clock, so a replayed run zooms the same.
    const float step = mfZoomSpeed * ClClock::getDeltaSec();
    if (onScreen < 0.5f)
    {
        // The limit is tested before the step: with an original value of 50 and a step of 0.5,
        // 45.2 becomes 44.7 and narrowing stops there.
        if (mfFoV > mfOriginalFoV - 5.0f)
        {
            mfFoV -= step;
        }
    }
    else if (mfFoV < mfOriginalFoV)
    {
        mfFoV += step;
    }
}

bool ClCamComponent_Coop::isSubjectOffscreen(ClCharacterObj* character)
{
    if (!character)
    {
        return false;
    }
    const ClAttribute* attribute = character->findAttribute(eAttribDraw);
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    if (!attribute || !camera)
    {
        return true;
    }
    const ClDrawAttrib* draw = static_cast<const ClDrawAttrib*>(attribute);
    int flags = 0;
    const int visible = camera->mCamera.mFrustum.isBoundingBoxVisible(
        draw->mVisibilityAabbWorldMinimum, draw->mVisibilityAabbWorldMaximum, flags, camera->mCamera.mWorldToViewMatrix);
    // Result 0 is completely outside and 2 completely inside. A box partly in view is reported as
    // off-screen below but does not raise the counter.
    if (visible == 0)
    {
        if (character == mPlayerOne)
        {
            mPlayer1OffscreenCount = mPlayer1OffscreenCount + 1u;
        }
        else if (character == mPlayerTwo)
        {
            mPlayer2OffscreenCount = mPlayer2OffscreenCount + 1u;
        }
    }
    return visible != 2;
}

bool ClCamComponent_Coop::teleportSubject(ClCharacterObj* character)
{
    if (!mTwoPlayer || !character || !mPlayerOne || !mPlayerTwo)
    {
        return false;
    }
    const ClVector3d to = character == mPlayerOne ? mPlayerTwo->mLocation.mPosition : mPlayerOne->mLocation.mPosition;
    character->setPosition(to);
    // A partner in a linked move goes to the same spot, so the two are not pulled apart.
    if (character->isInLinkedMove())
    {
        if (ClCharacterObj* partner = character->getLinkedMovePartner())
        {
            partner->setPosition(to);
        }
    }
    return true;
}

bool ClCamComponent_Coop::holdBack(ClCharacterObj* player, const ClVector3d& last, const ClVector3d& centroid)
{
    const ClMatrix& m = player->mLocation.mMatrix;
    const ClVector3d behind(m._21, m._22, m._23);
    // Positive when the centroid lies behind the player. For an offset of (-5, 0, 0) to the
    // centroid, a behind axis of (-1, 0, 0) gives 5 and restores the last location; (1, 0, 0)
    // gives -5 and lets the player walk back in.
    if (dotProduct3d(behind, centroid - player->mLocation.mPosition) <= ClCameraUtils::mCameraEpsilon)
    {
        return false;
    }
    player->setPosition(last);
    player->teleported();
    return true;
}

void ClCamComponent_Coop::doMovementLimit(ClVector3d centroid, ClVector3d, ClVector3d)
{
    bool oneHeld = false;
    bool twoHeld = false;
    if (isSubjectOffscreen(mPlayerOne))
    {
        if (mPlayer1OffscreenCount > scTeleportChecks)
        {
            oneHeld = teleportSubject(mPlayerOne);
            mPlayer1OffscreenCount = 0;
        }
        else if (mPlayerTwo && mPlayerOne->mLocation.mPosition == mLastP1Loc)
        {
            twoHeld = holdBack(mPlayerTwo, mLastP2Loc, centroid);
        }
        else
        {
            oneHeld = holdBack(mPlayerOne, mLastP1Loc, centroid);
        }
    }
    if (mPlayerTwo && isSubjectOffscreen(mPlayerTwo))
    {
        if (mPlayer2OffscreenCount > scTeleportChecks)
        {
            twoHeld = teleportSubject(mPlayerTwo);
            mPlayer2OffscreenCount = 0;
        }
        else if (mPlayerTwo->mLocation.mPosition == mLastP2Loc)
        {
            if (!oneHeld)
            {
                oneHeld = holdBack(mPlayerOne, mLastP1Loc, centroid);
            }
        }
        else if (!twoHeld)
        {
            twoHeld = holdBack(mPlayerTwo, mLastP2Loc, centroid);
        }
    }
    // A held player keeps its old last location as the place to return to. A player not held has
    // its counter cleared even when off-screen, so the count towards a teleport grows only over
    // ticks that hold the player.
    if (mPlayerTwo && !twoHeld)
    {
        mLastP2Loc = mPlayerTwo->mLocation.mPosition;
        mPlayer2OffscreenCount = 0;
    }
    if (mPlayerOne && !oneHeld)
    {
        mLastP1Loc = mPlayerOne->mLocation.mPosition;
        mPlayer1OffscreenCount = 0;
    }
}

void ClCamComponent_Coop::onCameraTick(const ClCameraParams& in, ClCameraParams& out)
{
    updateSubjectCount();
    if (!mPlayerOne && !mPlayerTwo)
    {
        out = in;
        return;
    }
    // Taken before the movement limit, so a player moved by it affects the picture from the next
    // tick.
    const ClVector3d centroid = getSubjectCentroid();
    const ClVector3d at = calculateNewPosition(centroid);
    doMovementLimit(centroid, at, at);
    tickPanTiltZoom(out.dT, at, centroid, (centroid - at).magnitude3d());
    out.usingLookAtPoint = true;
    out.lookAtPoint = centroid;
    out.worldMatrix.loadIdentity();
    out.worldMatrix.rotateX(-(mfTilt + mfCurrentTilt) * scDegrees);
    out.worldMatrix.rotateZ(mfPan + mfCurrentPan * scDegrees);
    out.worldMatrix._41 = at.x;
    out.worldMatrix._42 = at.y;
    out.worldMatrix._43 = at.z;
    out.fov = mfFoV;
}
