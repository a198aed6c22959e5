/*
 * Aims the head bone at the actor's head target and fades that aim in and out over the tracks
 * below it. The mixer calls ComputeHeadTrackingQuaternion through its jump table; that function
 * engages or releases tracking, gets the rotation from calculateHeadBoneQuat and keeps it in
 * mHeadQuat. UpdateTime and UpdateBlending turn the ticks since the last switch into the weight
 * the mixer reads. updateHeadPosition needs a finished pose, so the aim starts from the head
 * position stored by its latest call.
 */
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputHeadTrack.h"

#include <cmath>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigure.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixer.h"

namespace
{
constexpr float scDegrees = 3.14159265f / 180.0f;

ClVector3d vec(const QzBE<float>* v)
{
    return ClVector3d(v[0].get(), v[1].get(), v[2].get());
}
// The frame with x and y normalized and z = x cross y.
ClMatrix axesFrame(ClVector3d x, ClVector3d y)
{
    // Both uses pass an x that is a cross product with y, so the axes are perpendicular and z
    // comes out with unit length.
    normalize3d(x);
    normalize3d(y);
    ClMatrix m;
    m.loadIdentity();
    m.setAxes(x, y, crossProduct3d(x, y));
    return m;
}
} // namespace

// One listed head bone inside the segment is enough. The limit of 128 keeps the index within the
// four mask words.
bool ClMixerInputHeadTrack::IsValid(unsigned int* segmentMask, const ClAnimBin* data)
{
    unsigned int count = 0;
    const QzBE<uint32_t>* bones = data->getBoneIndex(BONE_HEAD, count);
    if (!bones || !count || !data->getHeadTrackingInfo())
    {
        return false;
    }
    for (unsigned int i = 0; i < count; ++i)
    {
        const uint32_t b = bones[i].get();
        if (b < 128 && (segmentMask[b >> 5] >> (b & 31)) & 1)
        {
            return true;
        }
    }
    return false;
}

ClMixerInputHeadTrack::ClMixerInputHeadTrack(const ClAnimBin* data, ClRuvoSkeleton* skeleton) : mpSkeleton(skeleton)
{
    mHeadQuat = ClQuaternion::scmIdentity;
    unsigned int count = 0;
    mpHeadBones = data->getBoneIndex(BONE_HEAD, count);
    // A null pointer stands for "no head bone", so later code tests the pointer and not a count.
    if (!count)
    {
        mpHeadBones = nullptr;
    }
    mHeadPosition = ClVector3d(0.0f, 0.0f, 0.0f);
}

// Custom animations are refused: the set header is looked up in mpAnimData, while that bit selects
// the skeleton's custom data. A missing set also means no tracking.
bool ClMixerInputHeadTrack::canDoHeadTracking(int anim, unsigned int mood) const
{
    const ClRuvoActor* actor = mpSkeleton->mpRuvoActor;
    if (!actor || !actor->mpOwner || (anim & ClRuvoSkeleton::scCustomAnimBit) ||
        !mpSkeleton->mpAnimData->getHeadTrackingInfo())
    {
        return false;
    }
    const ClAnimSetHeader* set = mpSkeleton->mpAnimData->getAnimSetHeader(static_cast<unsigned int>(anim), mood);
    return set && (set->mFlags.get() & ClAnimSetHeader::scHeadTrackingAllowed);
}

// Only the first head bone is turned. For other bones the null weight pointer makes the mixer skip
// this input.
ClBoneJumpTableEntry ClMixerInputHeadTrack::GetBoneJumpTableEntry(int bone, bool)
{
    if (mpHeadBones && static_cast<uint32_t>(bone) == mpHeadBones[0].get())
    {
        return {ComputeHeadTrackingQuaternion, nullptr, &mBlendFactor, 0};
    }
    return {nullptr, nullptr, nullptr, 0};
}

void ClMixerInputHeadTrack::UpdateTime(int ticks)
{
    // The difference of the two times is the length of the last step, which calculateBoneLimit
    // needs as its duration.
    mLastUpdateTime = mTime;
    mTime += ticks;
}

void ClMixerInputHeadTrack::UpdateBlending(int)
{
    // The skeleton sets 10 ticks or more; a zero length counts as a finished fade.
    float f = mBlendTime > 0 ? static_cast<float>(mTime) / static_cast<float>(mBlendTime) : 2.0f;
    // The fade is done only past its end. With mBlendTime 10, tick 5 gives 0.5, tick 10 gives 1
    // but is not yet done, and tick 11 is.
    if (f > 1.0f)
    {
        f = 1.0f;
        mbBlendDone = true;
    }
    else
    {
        mbBlendDone = false;
    }
    mBlendFactor = mbTracking ? f : 1.0f - f;
}

void ClMixerInputHeadTrack::ComputeHeadTrackingQuaternion(MixerInputResult* result, ClRuvoFigure* figure, int bone,
                                                          const ClMixerInput* input, const ClMatrix* poses,
                                                          const MixerInputResult* previous)
{
    // The callback type passes the input as const, but this function keeps the tracking state
    // between frames, so the const is cast away.
    ClMixerInputHeadTrack* self = const_cast<ClMixerInputHeadTrack*>(static_cast<const ClMixerInputHeadTrack*>(input));
    result->bSkipQuatDecompression = 1;
    const ClRuvoActor* actor = figure ? figure->mpRuvoActor : nullptr;
    if (!actor)
    {
        self->mbTracking = false;
        self->mTime = self->mBlendTime;
        return;
    }
    // Time restarts at 0 with tracking off, so the weight falls from 1: after 4 of 10 ticks it is
    // 0.6.
    const auto disengage = [self]()
    {
        self->mbTracking = false;
        self->mTime = self->mLastUpdateTime = 0;
    };
    if (!self->mbRequested)
    {
        if (self->mbTracking)
        {
            // The flag may still be true from the finished fade in. Left set, the test below would
            // reset mHeadQuat now and the head would jump instead of fading out.
            self->mbBlendDone = false;
            disengage();
        }
        if (self->mbBlendDone)
        {
            self->mHeadQuat = ClQuaternion::scmIdentity;
        }
        result->quatPast = self->mHeadQuat;
    }
    else
    {
        ClVector3d target;
        float weight = 0.0f;
        ClQuaternion q;
        const ClMixer* mixer = self->mpSkeleton->mpMixer;
        const ClMatrix& parent = poses[self->mpSkeleton->mpAnimData->getParentList()[bone]];
        // The order of the tests matters: getHeadTargetPos fills target and weight, and the world
        // matrix is checked before it is dereferenced.
        if (actor->getHeadTargetPos(target, weight) && self->mpWorldMatrix &&
            self->calculateHeadBoneQuat(*self->mpWorldMatrix, parent, mixer->firstRest(static_cast<unsigned int>(bone)),
                                        target, q, actor->mbPossessed))
        {
            // The sign of the weight picks the mode. From 0 up it is the share of the aim mixed
            // over the track below, so 0.25 goes a quarter of the way; a negative weight takes the
            // full aim but limits its speed.
            if (weight >= 0.0f)
            {
                if (previous)
                {
                    ClQuaternion blended;
                    ClQuaternion::lerp(previous->quatPast, q, weight, blended);
                    q = blended;
                }
            }
            else
            {
                ClQuaternion limited;
                self->calculateBoneLimit(self->mHeadQuat, q, static_cast<float>(self->mTime - self->mLastUpdateTime),
                                         limited);
                q = limited;
            }
            q.normalize();
            result->quatPast = q;
            // The first successful aim restarts the clock, so the fade in begins at weight 0.
            if (!self->mbTracking)
            {
                self->mbTracking = true;
                self->mTime = self->mLastUpdateTime = 0;
            }
        }
        else
        {
            // A lost or unreachable target holds the last rotation while the weight fades out.
            if (self->mbTracking)
            {
                disengage();
            }
            result->quatPast = self->mHeadQuat;
        }
    }
    self->mHeadQuat = result->quatPast;
    result->quatSlerpFactor = 0.0f;
}

// On false, out is left unwritten and the caller keeps its old rotation.
bool ClMixerInputHeadTrack::calculateHeadBoneQuat(const ClMatrix& world, const ClMatrix& parentPose,
                                                  const ClMatrix& first, const ClVector3d& target, ClQuaternion& out,
                                                  bool possessed)
{
    const ClHeadTrackingInfo* info = mpSkeleton->mpAnimData->getHeadTrackingInfo();
    if (!info)
    {
        return false;
    }
    const ClVector3d d = target - mHeadPosition;
    // The y axis of this frame points from the head to the target, and x stays level because it is
    // perpendicular to z.
    const ClMatrix look = axesFrame(crossProduct3d(d, ClVector3d(0.0f, 0.0f, 1.0f)), d);
    const ClVector3d facing = vec(info->mFacingAxis);
    ClMatrix face = axesFrame(crossProduct3d(facing, vec(info->mUpAxis)), facing);
    // The inverse facing frame followed by the look frame carries the head's facing axis onto the
    // direction of the target.
    face.fastInverse();
    ClMatrix m = face;
    m.multMatrix(look);
    m._41 = mHeadPosition.x;
    m._42 = mHeadPosition.y;
    m._43 = mHeadPosition.z;
    ClMatrix worldInverse = world;
    worldInverse.fastInverse();
    ClMatrix parentInverse = parentPose;
    parentInverse.fastInverse();
    // This leads from world space back through the parent to the place where the mixer applies a
    // bone's rotation between its two rest matrices.
    m.multMatrix(worldInverse);
    m.multMatrix(parentInverse);
    m.multMatrix(first);
    ClQuaternion rotation;
    rotation.set(m);
    float angle = 0.0f;
    ClVector3d axis;
    rotation.get(angle, axis);
    ClVector3d r = axis * angle;
    // The window has two widths. A target 90 degrees away is not picked up at 80, but one already
    // followed is kept, since each success widens the window to 100. A possessed actor has a fixed
    // 90.
    const float window = possessed ? 3.14159265f / 2.0f : mAngleLimit * scDegrees;
    for (int i = 0; i < 3; ++i)
    {
        if (r.v[i] < -window || r.v[i] > window)
        {
            mAngleLimit = 80.0f;
            return false;
        }
    }
    mAngleLimit = 100.0f;
    for (int i = 0; i < 3; ++i)
    {
        // Clamping comes after the window test: a turn of 95 degrees passes a window of 100 and is
        // then cut to, say, a maximum of 70.
        const float lo = info->mMinAngleRotations[i].get() * scDegrees;
        const float hi = info->mMaxAngleRotations[i].get() * scDegrees;
        r.v[i] = r.v[i] < lo ? lo : r.v[i] > hi ? hi : r.v[i];
    }
    float turn = 1.0f;
    // A zero vector has no direction, so an arbitrary axis with a turn of 0 stands for no
    // rotation.
    if (r.x == 0.0f && r.y == 0.0f && r.z == 0.0f)
    {
        r = ClVector3d(0.0f, 0.0f, 1.0f);
        turn = 0.0f;
    }
    out.set(turn, r);
    out.normalize();
    return true;
}

void ClMixerInputHeadTrack::calculateBoneLimit(const ClQuaternion& from, const ClQuaternion& to, float ticks,
                                               ClQuaternion& out) const
{
    out = to;
    const ClHeadTrackingInfo* info = mpSkeleton->mpAnimData->getHeadTrackingInfo();
    // A step of no length has no speed; leaving here avoids the division by zero and returns the
    // full aim.
    if (ticks == 0.0f || !info)
    {
        return;
    }
    float distance = 0.0f;
    for (int i = 0; i < 4; ++i)
    {
        const float d = to.maQuaternion[i] - from.maQuaternion[i];
        distance += d * d;
    }
    const float speed = std::sqrt(distance) / ticks;
    const float limit = info->mMaxVelocity.get();
    if (speed > limit)
    {
        // Speed is the distance between the four components per tick. A distance of 0.2 in 2 ticks
        // is 0.1; with a limit of 0.05 the result goes half of the way.
        ClQuaternion::lerp(from, to, limit / speed, out);
    }
}

// Call this after ComputeMatrices, because it reads the head's finished pose at poses[b + 1].
// Without a head bone or world matrix the old position stays.
void ClMixerInputHeadTrack::updateHeadPosition(const ClMatrix* poses, const ClHierNode*)
{
    if (!mpHeadBones || !mpWorldMatrix)
    {
        return;
    }
    const uint32_t b = mpHeadBones[0].get();
    ClMatrix m = mpSkeleton->mpMixer->secondRest(b);
    m.multMatrix(poses[b + 1]);
    m.multMatrix(*mpWorldMatrix);
    mHeadPosition = m.getTranslation();
}
