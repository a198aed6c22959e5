/*
 * Turns a camera of fixed position towards the smoothed centroid of its subjects and adjusts the
 * field of view to their spread. Each tick first corrects subjects that left the frame, using the
 * centroid of the previous tick, then recomputes and blends the centroid, writes the matrix and
 * finally steps the zoom. The off-frame counters link the two halves: they decide when a subject
 * is teleported, and while one is non-zero the view may not narrow. Subjects must be in place
 * before activation, since the blend starts from the centroid found there.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_TurnTo.h"

#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzMath/ClFrustum.h"
#include "Tarvo/DB/ClCameraDB.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Standard3rdPerson.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
// Height added to the centroid, so the camera aims above the subjects' positions.
constexpr float scRise = 4.3f;
// A field of view closer to its goal than this is left alone, which stops the zoom from hunting
// back and forth around the goal.
constexpr float scDeadBand = 2.5f;
// Distance a corrected subject is moved towards the centroid per tick, applied only from
// scNudgeFrom away, so a step can't overshoot the centroid.
constexpr float scNudge = 0.34f;
constexpr float scNudgeFrom = 0.6f;
} // namespace

ClCamComponent_TurnTo::ClCamComponent_TurnTo(SYMBOL name, ClCamComponentStack* owner)
    : ClCamComponent(name, owner), mbFirstFrameActive(true), mbPlayerSubjectsOnly(true), mAllowZAdjust(false),
      mAllowXAdjust(false), mAllowYAdjust(false), mbTurnTo(false), mbUseStackPosition(false)
{
    mMyLastFrameWorldMatrix.loadIdentity();
}

void ClCamComponent_TurnTo::buildFromRecord(const ClCameraRecord* record)
{
    const ClTurnToParameters& p = record->mTurnToData;
    mfSpeed = p.mfSpeed;
    mfZoomInSpeed = p.mfZoomInSpeed;
    mfZoomOutSpeed = p.mfZoomOutSpeed;
    mSubjectProximityThreshold = p.mfPlayerDistThresh;
    mCameraDistanceThreshold = p.mfCameraDistThresh;
    mAllowXAdjust = p.mbAdjustX;
    mAllowYAdjust = p.mbAdjustY;
    mAllowZAdjust = p.mbAdjustZ;
    mbPlayerSubjectsOnly = p.mbUsePlayersOnly;
    mbTurnTo = p.mbTurnTo;
}

void ClCamComponent_TurnTo::onActivate(const ClCameraParams& in, ClCameraParams& out)
{
    // Both centroids start equal, so the first blended tick begins at the subjects rather than
    // swinging over from wherever an earlier activation ended.
    calculateCentroid();
    mvLastFrameCentroid = mvTargetCentroid;
    mbFirstFrameActive = true;
    ClCamComponent::onActivate(in, out);
}

int ClCamComponent_TurnTo::slotOf(const ClCharacterObj* subject) const
{
    for (uint32_t i = 0; i < mNumSubjects; ++i)
    {
        if (mpCameraSubjects[i] == subject)
        {
            return int(i);
        }
    }
    return -1;
}

// Silently ignores null, objects that aren't characters, duplicates and an eleventh subject.
// Duplicates have to stay out because slotOf finds only the first match, and a second entry would
// also weigh twice in the centroid.
void ClCamComponent_TurnTo::append(ClAttributeObj* object)
{
    if (object && mNumSubjects < scMaxSubjects && object->isKindOf(&ClCharacterObj::msRTTI))
    {
        ClCharacterObj* character = static_cast<ClCharacterObj*>(object);
        if (slotOf(character) < 0)
        {
            mpCameraSubjects[mNumSubjects++] = character;
        }
    }
}

void ClCamComponent_TurnTo::setCameraSubject(ClAttributeObj* subject)
{
    // In players-only mode the argument is not used: the call rebuilds the list from the
    // human-controlled characters, taking a second one only if player 2 exists. Otherwise each
    // call adds one more subject.
    if (!mbPlayerSubjectsOnly)
    {
        append(subject);
        return;
    }
    for (ClCharacterObj*& s : mpCameraSubjects)
    {
        s = nullptr;
    }
    mNumSubjects = 0;
    ClCharacterObj* first = ClCharacterManager::getFirstHumanControlledCharacter();
    append(first);
    if (first && QzPlayerManagement::findPlayer(2))
    {
        append(ClCharacterManager::getNextHumanControlledCharacter(first));
    }
}

void ClCamComponent_TurnTo::SetObjectsAndValues(ClVector3d position, float maxZoom, float minZoom, float speed,
                                                ClScriptObj* first, ClScriptObj* second)
{
    // Counters left from earlier subjects would hold back narrowing and bring a teleport forward.
    for (uint8_t& count : mSubjectOffFrameArray)
    {
        count = 0;
    }
    mpCameraSubjects[0] = nullptr;
    mpCameraSubjects[1] = nullptr;
    mvMyPosition = position;
    mfMaxZoom = maxZoom;
    mfMinZoom = minZoom;
    mNumSubjects = 0;
    append(first);
    append(second);
    mbPlayerSubjectsOnly = true;
    mbTurnTo = true;
    mfSpeed = speed;
    // Widening runs faster than narrowing: a speed of 10 gives 9 inwards and 12 outwards.
    mfZoomInSpeed = 0.9f * speed;
    mfZoomOutSpeed = 1.2f * speed;
    mSubjectProximityThreshold = 15.0f;
    mCameraDistanceThreshold = 5.0f;
    calculateCentroid();
}

void ClCamComponent_TurnTo::calculateCentroid()
{
    if (mNumSubjects == 0)
    {
        mvTargetCentroid = ClVector3d(0.0f, 0.0f, 0.0f);
        return;
    }
    ClVector3d sum(0.0f, 0.0f, 0.0f);
    for (uint32_t i = 0; i < mNumSubjects; ++i)
    {
        if (mpCameraSubjects[i])
        {
            sum = sum + mpCameraSubjects[i]->mLocation.mPosition;
        }
    }
    // Divides by the number of slots in use. Two subjects at x 0 and x 10 give 5.
    mvTargetCentroid = sum * (1.0f / float(mNumSubjects)) + ClVector3d(0.0f, 0.0f, scRise);
}

int ClCamComponent_TurnTo::resolveSubject(ClCharacterObj* subject)
{
    // Nothing to frame: counted as fully visible, so it is never corrected.
    if (!subject)
    {
        // 2 is the only result the callers accept as resolved. A missing draw attribute or frustum
        // also gives 2, so a subject that can't be tested is not moved.
        return 2;
    }
    const ClAttribute* attribute = subject->findAttribute(eAttribDraw);
    if (!attribute || !mBindFrustrum)
    {
        return 2;
    }
    const ClDrawAttrib* draw = static_cast<const ClDrawAttrib*>(attribute);
    int flags = 0;
    ClMatrix unused;
    unused.loadIdentity();
    return mBindFrustrum->isBoundingBoxVisible(draw->mVisibilityAabbWorldMinimum, draw->mVisibilityAabbWorldMaximum,
                                               flags, unused);
}

void ClCamComponent_TurnTo::tickResolved(ClCharacterObj* subject)
{
    const int slot = slotOf(subject);
    if (slot >= 0)
    {
        mSubjectOffFrameArray[slot] = 0;
    }
}

void ClCamComponent_TurnTo::tickUnresolved(ClCharacterObj* subject)
{
    const int slot = slotOf(subject);
    if (slot < 0)
    {
        return;
    }
    // Stops at 255 because the counter is one byte and would wrap to 0, which means resolved.
    if (mSubjectOffFrameArray[slot] < 255)
    {
        ++mSubjectOffFrameArray[slot];
    }
    // The 129th unresolved tick in a row passes the limit of 128. The counter is cleared after the
    // teleport, so the subject gets a full new count before the next one.
    if (mSubjectOffFrameArray[slot] > scTeleportTicks)
    {
        teleportSubject(subject);
        tickResolved(subject);
    }
}

void ClCamComponent_TurnTo::teleportSubject(ClCharacterObj* subject)
{
    if (!subject)
    {
        return;
    }
    if (!mbPlayerSubjectsOnly)
    {
        subject->setPosition(mvTargetCentroid);
        return;
    }
    // Players-only mode works on the first two slots: the subject is put where the other one
    // stands. Without another subject it stays where it is.
    ClCharacterObj* other = mpCameraSubjects[0] == subject ? mpCameraSubjects[1] : mpCameraSubjects[0];
    if (other && other != subject)
    {
        subject->setPosition(other->mLocation.mPosition);
    }
}

void ClCamComponent_TurnTo::correctForSubject(ClCharacterObj* subject)
{
    // Goes back to the last position at which the subject was fully in frame, and steps on from
    // there instead of from where it has walked to.
    subject->setPosition(subject->mLastValidPosition);
    ClVector3d toCentroid = mvTargetCentroid - subject->mLastValidPosition;
    // Height is dropped so that the nudge is horizontal; otherwise the raised centroid would lift
    // the subject.
    toCentroid.z = 0.0f;
    if (toCentroid.magnitude3d() >= scNudgeFrom)
    {
        normalize3d(toCentroid);
        subject->setPosition(subject->mLastValidPosition + toCentroid * scNudge);
    }
    if (resolveSubject(subject) == 2)
    {
        tickResolved(subject);
    }
    else
    {
        tickUnresolved(subject);
    }
}

void ClCamComponent_TurnTo::resolveAllSubjects()
{
    for (uint32_t i = 0; i < mNumSubjects; ++i)
    {
        ClCharacterObj* subject = mpCameraSubjects[i];
        // Partly visible (1) is handled like outside (0). Null subjects give 2, so
        // correctForSubject receives only valid pointers.
        if (resolveSubject(subject) == 2)
        {
            if (subject)
            {
                tickResolved(subject);
                // Recorded only while fully in frame; this is the position correctForSubject
                // returns to.
                subject->mLastValidPosition = subject->mLocation.mPosition;
            }
            continue;
        }
        correctForSubject(subject);
    }
}

bool ClCamComponent_TurnTo::ifAnyUnresolved() const
{
    for (uint8_t count : mSubjectOffFrameArray)
    {
        if (count != 0)
        {
            return true;
        }
    }
    return false;
}

float ClCamComponent_TurnTo::getSubjectDistanceFromCamera() const
{
    return (mvMyPosition - mvTargetCentroid).magnitude3d();
}

float ClCamComponent_TurnTo::getSubjectDistanceFromSubjects() const
{
    const ClCharacterObj* first = mpCameraSubjects[0];
    if (!first)
    {
        return 0.0f;
    }
    if (mbPlayerSubjectsOnly)
    {
        const ClCharacterObj* second = mpCameraSubjects[1];
        return second ? (first->mLocation.mPosition - second->mLocation.mPosition).magnitude3d() : 0.0f;
    }
    // The widest distance between two subjects. Starting j at i + 1 visits each pair once.
    float widest = 0.0f;
    for (uint32_t i = 0; i < mNumSubjects; ++i)
    {
        for (uint32_t j = i + 1; j < mNumSubjects; ++j)
        {
            if (mpCameraSubjects[i] && mpCameraSubjects[j])
            {
                const float d =
                    (mpCameraSubjects[i]->mLocation.mPosition - mpCameraSubjects[j]->mLocation.mPosition).magnitude3d();
                widest = d > widest ? d : widest;
            }
        }
    }
    return widest;
}

void ClCamComponent_TurnTo::onCameraTick(const ClCameraParams& in, ClCameraParams& out)
{
    const float dt = out.dT;
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    // On a spline, or when told to use the stack's position, the camera stands where the incoming
    // matrix already is. It must be read before that matrix is overwritten below.
    if (mbUseStackPosition || (camera && camera->mUsingSpline))
    {
        mvMyPosition = ClVector3d(out.worldMatrix._41, out.worldMatrix._42, out.worldMatrix._43);
    }
    if (ClCharacterObj* first = mpCameraSubjects[0])
    {
        if (first->mpDrawAttrib)
        {
            first->mpDrawAttrib->mState.setAlpha(1.0f);
        }
    }
    else
    {
        mpCameraSubjects[0] = QzDiscoverSubject();
    }
    setFrustrum(camera ? &camera->mCamera.mFrustum : nullptr);
    if (!mbFirstFrameActive)
    {
        if (mNumSubjects > 1)
        {
            resolveAllSubjects();
        }
    }
    else
    {
        // The zoom starts from the wider of the two incoming views, and no subject is corrected on
        // this first tick.
        mfCurrentFoV = in.fov > out.fov ? in.fov : out.fov;
        mbFirstFrameActive = false;
    }
    mvPrevCentroid = mvTargetCentroid;
    calculateCentroid();
    if (mbTurnTo)
    {
        // The share of the new centroid in the blend: with dt 0.05 and speed 2 it is 0.1, so nine
        // tenths of the last smoothed centroid remain.
        const float s = dt * mfSpeed;
        mvTargetCentroid = mvLastFrameCentroid * (1.0f - s) + mvTargetCentroid * s;
        mvLastFrameCentroid = mvTargetCentroid;
    }
    ClVector3d direction = mvTargetCentroid - mvMyPosition;
    constructMatrixFromLookAtAndLocation(out.worldMatrix, direction, mvMyPosition);
    out.usingLookAtPoint = true;
    out.lookAtPoint = mvTargetCentroid;

    const float fromCamera = getSubjectDistanceFromCamera();
    const float spread = getSubjectDistanceFromSubjects();
    const float mid = mfMinZoom + (mfMaxZoom - mfMinZoom) * 0.5f;
    const bool zoomIn = spread < mSubjectProximityThreshold && fromCamera > mCameraDistanceThreshold;
    // A spread exactly at the threshold, or a small one with the camera already close, leaves
    // out.fov as it came in.
    if (!zoomIn && !(spread > mSubjectProximityThreshold))
    {
        return;
    }
    // r is 1 at the threshold and falls as the spread moves away from it, so the goal slides from
    // the middle view to an extreme. With mfMaxZoom 40, mfMinZoom 70 and threshold 15, the middle
    // is 55: a spread of 6 gives r 0.4 and goal 46, a spread of 30 gives r 0.5 and goal 62.5.
    const float r = zoomIn ? spread / mSubjectProximityThreshold : mSubjectProximityThreshold / spread;
    const float goal = (1.0f - r) * (zoomIn ? mfMaxZoom : mfMinZoom) + r * mid;
    const float gap = goal - mfCurrentFoV;
    if (gap < scDeadBand && gap > -scDeadBand)
    {
        out.fov = mfCurrentFoV;
        return;
    }
    if (mfCurrentFoV < goal)
    {
        mfCurrentFoV += mfZoomOutSpeed * dt;
    }
    else if (!ifAnyUnresolved())
    {
        mfCurrentFoV -= mfZoomInSpeed * dt;
    }
    if (zoomIn)
    {
        // mfMaxZoom is the narrowest angle, so it is the lower bound here, and mfMinZoom is the
        // upper bound in the other branch.
        mfCurrentFoV = mfCurrentFoV < mfMaxZoom ? mfMaxZoom : mfCurrentFoV;
    }
    else
    {
        mfCurrentFoV = mfCurrentFoV > mfMinZoom ? mfMinZoom : mfCurrentFoV;
    }
    out.fov = mfCurrentFoV;
}
