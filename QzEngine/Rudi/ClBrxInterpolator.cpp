/*
 * Runs one key track at a time: a set call points it at its keys, then the tick of the same kind
 * adds milliseconds, passes the keys whose durations have run out and writes the blended value.
 * mpTo is the key being approached and mpFrom the last one passed, so a null mpFrom means the
 * first key is still ahead and a null mpTo means there is nothing left to play. 3D cubic tracks
 * can take another path and read a prebuilt curve by total time. The getKeyValue calls compare
 * mpFrom with mpReported to hand out a reached key.
 */
#include "QzEngine/Rudi/ClBrxInterpolator.h"

#include <new>

#include "QzEngine/Rudi/ClRudiCubicCurve.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzMathFunc.h"

namespace
{
using ClKey1d = ClBrx::ClKey1d;
using ClKey3d = ClBrx::ClKey3d;
using ClKey4d = ClBrx::ClKey4d;

ClQuaternion quaternion(const QzBE<float>* values)
{
    ClQuaternion q;
    for (int i = 0; i < 4; ++i)
    {
        q.maQuaternion[i] = values[i];
    }
    return q;
}

// Weights for start value, start tangent, end value and end tangent. At t = 0.5 they are 0.5,
// 0.125, 0.5 and -0.125; at 0 and 1 only the matching end value counts, so the curve passes
// through its keys.
struct ClHermite
{
    float h00, h10, h01, h11;
    explicit ClHermite(float t)
    {
        const float t2 = t * t;
        const float t3 = t2 * t;
        h00 = 2.0f * t3 - 3.0f * t2 + 1.0f;
        h10 = t3 - 2.0f * t2 + t;
        h01 = -2.0f * t3 + 3.0f * t2;
        h11 = t3 - t2;
    }
};

// Steps through the keys the time has passed (common to every kind); false
// when the track ends. `take` copies a key's value into the interpolator.
template <typename Key, typename Take> bool step(ClBrxInterpolator& track, float milliseconds, Take take)
{
    track.mTime += milliseconds;
    const Key* to = static_cast<const Key*>(track.mpTo);
    // A loop, because one tick may pass several keys. With durations 0, 1000 and 500, a first tick
    // of 1200 passes two keys, leaves mTime at 200 and aims at the third, 0.4 of the way there.
    while (track.mTime >= to->mDuration)
    {
        track.mTime -= to->mDuration;
        if (track.mRemaining <= 0)
        {
            // The track ends exactly on its last key. mpReported is set to that key while mpFrom
            // becomes null, and this difference lets the getKeyValue calls still deliver it after
            // the end.
            take(*to);
            track.mpReported = to;
            track.mpTo = nullptr;
            track.mpFrom = nullptr;
            return false;
        }
        --track.mRemaining;
        track.mpFrom = to;
        ++to;
        track.mpTo = to;
        take(*static_cast<const Key*>(track.mpFrom));
    }
    return true;
}

// Valid only after step() returned true, since mpTo is null otherwise. The easing used is that of
// the key being approached, not of the one left behind.
template <typename Key> float segmentTime(const ClBrxInterpolator& track)
{
    const Key* to = static_cast<const Key*>(track.mpTo);
    // The loop above leaves time below the target's duration, so it is positive here.
    float t = track.mTime / to->mDuration;
    ClBrxInterpolator::interpolateTime(to->mEasing, t);
    return t;
}

// Keys that follow the first target: a count of 5 gives 4, and 40000 gives 32767, so such a track
// ends at its 32768th key.
int16_t remainingOf(int32_t count)
{
    // Verified streams hold at least one key; the 16-bit field caps very long tracks.
    return int16_t(count < 1 ? 0 : (count > 32768 ? 32767 : count - 1));
}
} // namespace

// mpCurve is dropped without being freed, so after this call allocate() has to run again before
// set3d can build a curve.
void ClBrxInterpolator::initialize()
{
    mTime = 0.0f;
    mType = 0;
    mRemaining = 0;
    mTotal = 0.0f;
    mpCurve = nullptr;
    mpFrom = nullptr;
    mpTo = nullptr;
    mpReported = nullptr;
    mValue = 0.0f;
    mValue3d = ClVector3d(0.0f, 0.0f, 0.0f);
    mValueQuaternion.maQuaternion[0] = mValueQuaternion.maQuaternion[1] = mValueQuaternion.maQuaternion[2] = 0.0f;
    mValueQuaternion.maQuaternion[3] = 0.0f;
}

// initialize() leaves four zeros, which is not a rotation; identity gives readers a valid one
// until the first key is reached.
void ClBrxInterpolator::initializeQuaternion()
{
    initialize();
    mValueQuaternion = ClQuaternion::scmIdentity;
}

// Has to run before set3d, which fills the curve only if mpCurve is already there. A failed
// allocation leaves it null.
void ClBrxInterpolator::allocate(int type, int)
{
    if (type != eCubic || mpCurve)
    {
        return;
    }
    if (void* memory = ClMemory::allocate(sizeof(ClRudiCubicCurve), alignof(ClRudiCubicCurve)))
    {
        mpCurve = new (memory) ClRudiCubicCurve;
    }
}

// mValue is left as it was and changes only once the first key is reached, so that key's duration
// acts as a delay.
void ClBrxInterpolator::set1d(const int32_t* count, const ClKey1d* keys)
{
    mRemaining = remainingOf(*count);
    mpFrom = nullptr;
    mpTo = keys;
    mpReported = nullptr;
    mTime = 0.0f;
}

void ClBrxInterpolator::set3d(int type, const int32_t* count, const ClKey3d* keys)
{
    mType = int16_t(type);
    mRemaining = remainingOf(*count);
    mpFrom = nullptr;
    mpTo = keys;
    mpReported = nullptr;
    mTime = 0.0f;
    mTotal = 0.0f;
    for (int32_t i = 0; i < *count; ++i)
    {
        mTotal += keys[i].mDuration;
    }
    if (mpCurve)
    {
        // A curve left from earlier keys must never be read for these.
        mpCurve->clear();
    }
    // With a single key or almost no total duration the type stays as given and step() plays the
    // track; type 5 then matches no blend in tick3d and each key is held.
    if (mTotal >= 0.0001f && *count >= 2)
    {
        if (mType == eLinearOrHold)
        {
            mType = eLinear;
        }
        else if (mType == eCubic)
        {
            // Past the curve's keys the track plays as Hermite.
            if (mpCurve && *count <= ClRudiCubicCurve::scMaxKeys)
            {
                // Easing 4 on the first key or 3 on the last makes the curve flat at that end
                // instead of using the natural slope.
                const float start = keys[0].mEasing == 4 ? 0.0f : ClRudiCubicCurve::scNaturalSlope;
                const float end = keys[*count - 1].mEasing == 3 ? 0.0f : ClRudiCubicCurve::scNaturalSlope;
                mpCurve->setCurve(*count, keys, start, end);
            }
            else
            {
                mType = eHermite;
            }
        }
    }
}

// Unlike set3d, this keeps the type as given: tickQuaternion plays cubic as Hermite and holds each
// key for types 1 and 5.
void ClBrxInterpolator::set4d(int type, const int32_t* count, const ClKey4d* keys)
{
    mType = int16_t(type);
    mRemaining = remainingOf(*count);
    mpFrom = nullptr;
    mpTo = keys;
    mpReported = nullptr;
    mTime = 0.0f;
}

// The count is converted into a local first; the called overload reads it during the call and does
// not keep its address.
void ClBrxInterpolator::set1d(const QzBE<int32_t>& count, const ClKey1d* keys)
{
    const int32_t n = count;
    set1d(&n, keys);
}

void ClBrxInterpolator::set3d(int type, const QzBE<int32_t>& count, const ClKey3d* keys)
{
    const int32_t n = count;
    set3d(type, &n, keys);
}

void ClBrxInterpolator::set4d(int type, const QzBE<int32_t>& count, const ClKey4d* keys)
{
    const int32_t n = count;
    set4d(type, &n, keys);
}

void ClBrxInterpolator::tick1d(float milliseconds)
{
    // The order matters: a finished track gains no time, step() may end the track, and a null
    // mpFrom afterwards means the first key is still ahead, so there is nothing to blend from.
    if (!mpTo || !step<ClKey1d>(*this, milliseconds, [this](const ClKey1d& key) { mValue = key.mValue; }) || !mpFrom)
    {
        return;
    }
    const float t = segmentTime<ClKey1d>(*this);
    const float from = static_cast<const ClKey1d*>(mpFrom)->mValue;
    const float to = static_cast<const ClKey1d*>(mpTo)->mValue;
    mValue = from + (to - from) * t;
}

void ClBrxInterpolator::tick3d(float milliseconds)
{
    if (!mpTo)
    {
        return;
    }
    if (mType == eCubic && mpCurve && mpCurve->getKeyCount() >= 2)
    {
        // Here mTime covers the whole track and is not reduced per key. mpTo therefore stays on
        // the first key and mRemaining at its initial value, and their sum is the last key. mpFrom
        // stays null, so getKeyValue3d reports nothing on this path.
        mTime += milliseconds;
        if (mTime >= mTotal)
        {
            mValue3d = (static_cast<const ClKey3d*>(mpTo) + mRemaining)->value();
            mpFrom = nullptr;
            mpTo = nullptr;
        }
        else
        {
            mValue3d = mpCurve->getPointAtTime(mTime);
        }
        return;
    }
    if (!step<ClKey3d>(*this, milliseconds, [this](const ClKey3d& key) { mValue3d = key.value(); }) || !mpFrom)
    {
        return;
    }
    const float t = segmentTime<ClKey3d>(*this);
    const ClKey3d& from = *static_cast<const ClKey3d*>(mpFrom);
    const ClKey3d& to = *static_cast<const ClKey3d*>(mpTo);
    const ClVector3d a = from.value();
    const ClVector3d b = to.value();
    // Points treat spherical as linear. A type that matches no branch keeps the value step() took
    // from the last key passed.
    if (mType == eLinear || mType == eSpherical)
    {
        mValue3d = ClVector3d(a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    }
    else if (mType == eHermite)
    {
        const ClHermite h(t);
        const ClVector3d ta = from.tangent();
        const ClVector3d tb = to.tangent();
        mValue3d = ClVector3d(a.x * h.h00 + ta.x * h.h10 + b.x * h.h01 + tb.x * h.h11,
                              a.y * h.h00 + ta.y * h.h10 + b.y * h.h01 + tb.y * h.h11,
                              a.z * h.h00 + ta.z * h.h10 + b.z * h.h01 + tb.z * h.h11);
    }
}

void ClBrxInterpolator::tickQuaternion(float milliseconds)
{
    if (!mpTo ||
        !step<ClKey4d>(*this, milliseconds,
                       [this](const ClKey4d& key) { mValueQuaternion = quaternion(key.maValue); }) ||
        !mpFrom)
    {
        return;
    }
    const float t = segmentTime<ClKey4d>(*this);
    const ClKey4d& from = *static_cast<const ClKey4d*>(mpFrom);
    const ClKey4d& to = *static_cast<const ClKey4d*>(mpTo);
    const ClQuaternion a = quaternion(from.maValue);
    const ClQuaternion b = quaternion(to.maValue);
    if (mType == eLinear)
    {
        ClQuaternion::lerp(a, b, t, mValueQuaternion);
    }
    else if (mType == eSpherical)
    {
        ClQuaternion::slerp(a, b, t, mValueQuaternion);
    }
    else if (mType == eHermite || mType == eCubic)
    {
        const ClHermite h(t);
        for (int i = 0; i < 4; ++i)
        {
            mValueQuaternion.maQuaternion[i] = a.maQuaternion[i] * h.h00 + from.maTangent[i] * h.h10 +
                                               b.maQuaternion[i] * h.h01 + to.maTangent[i] * h.h11;
        }
    }
}

// If one tick passed several keys, only the latest is returned. At the end of a track mpFrom is
// null and mpReported holds the last key, which is delivered once before both are null.
bool ClBrxInterpolator::getKeyValue3d(ClVector3d& value)
{
    if (mpFrom == mpReported)
    {
        return false;
    }
    const void* key = mpFrom ? mpFrom : mpReported;
    value = static_cast<const ClKey3d*>(key)->value();
    mpReported = mpFrom;
    return true;
}

bool ClBrxInterpolator::getKeyValueQuaternion(ClQuaternion& value)
{
    if (mpFrom == mpReported)
    {
        return false;
    }
    const void* key = mpFrom ? mpFrom : mpReported;
    value = quaternion(static_cast<const ClKey4d*>(key)->maValue);
    mpReported = mpFrom;
    return true;
}

// The clamp comes first so the easing functions get a value from 0 to 1; easings other than 2, 3
// and 4 stay linear.
void ClBrxInterpolator::interpolateTime(int easing, float& t)
{
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    switch (easing)
    {
    case 2:
        t = QzSmoothStep(t);
        break;
    case 3:
        t = QzEaseIn(t);
        break;
    case 4:
        t = QzEaseOut(t);
        break;
    default:
        break;
    }
}
