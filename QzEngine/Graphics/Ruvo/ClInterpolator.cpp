#include "QzEngine/Graphics/Ruvo/ClInterpolator.h"

#include <cmath>

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInput.h"

namespace
{
// Where a sample lies: keys past and future (indices) and the factor.
struct ClKeySpan
{
    unsigned int mPast;
    unsigned int mFuture;
    float mFactor;
};

inline unsigned int keyTime(const ClAnimQuatNode& key)
{
    return key.mQuatInfo.get() & 0x7FFF;
}
inline unsigned int keyTime(const ClAnimTransNode& key)
{
    return key.mTime.get();
}

inline float clampUnit(float f)
{
    return f < 0.0f ? 0.0f : f > 1.0f ? 1.0f : f;
}

// Finds the keys around t in a stream of n >= 2 keys. A rotation key follows t
// when its time is greater, a translation key when it is not smaller. Past the
// last key (in either direction) lies the wrap to the first key, which blends
// only in looping animations; before the first key the first key holds. No
// sample leaves the keys it lies between: a reversed animation starts at its
// end, and an unclamped tail would throw its bones outward.
template <typename Key, bool rotation>
ClKeySpan findSpan(const Key* keys, unsigned int n, unsigned int t, int endTime, bool looping, bool reverse,
                   uint8_t& position)
{
    const unsigned int last = keyTime(keys[n - 1]);
    unsigned int i = position;
    bool wrapped = false;
    if (!reverse)
    {
        if (i < 1 || i > n || t < keyTime(keys[i - 1]))
        {
            i = 1;
        }
        while (i < n && !(rotation ? keyTime(keys[i]) > t : keyTime(keys[i]) >= t))
        {
            ++i;
        }
        wrapped = i == n;
    }
    else if (t > last)
    {
        wrapped = true;
    }
    else
    {
        if (i >= n - 1 || t > keyTime(keys[i]))
        {
            i = n - 1;
        }
        while (i > 0 && t < keyTime(keys[i - 1]))
        {
            --i;
        }
        if (i == 0)
        {
            position = static_cast<uint8_t>(n - 1);
            return {0, 1, 0.0f};
        }
    }
    if (!wrapped)
    {
        position = static_cast<uint8_t>(i);
        const float span = float(keyTime(keys[i])) - float(keyTime(keys[i - 1]));
        return {i - 1, i, span > 0.0f ? clampUnit((float(t) - float(keyTime(keys[i - 1]))) / span) : 0.0f};
    }
    position = static_cast<uint8_t>(reverse ? n - 1 : 1);
    const unsigned int end =
        rotation ? static_cast<unsigned int>(endTime) : static_cast<unsigned int>(endTime) & 0xFFFF;
    if (!looping || end <= last)
    {
        return {n - 1, 0, 0.0f};
    }
    return {n - 1, 0, clampUnit((float(t) - float(last)) / (float(end) - float(last)))};
}
} // namespace

ClQuaternion QzDecodeQuatKey(const ClAnimQuatNode& key)
{
    const float s = (key.mQuatInfo.get() & 0x8000) ? -1.0f : 1.0f;
    const float scale = s / 32768.0f;
    const float x = key.mQuatX.get() * scale;
    const float y = key.mQuatY.get() * scale;
    const float z = key.mQuatZ.get() * scale;
    // A key past the unit sphere (bad data) decodes with w = 0 rather than NaN.
    const float rest = 1.0f - (x * x + y * y + z * z);
    return {{x, y, z, s * std::sqrt(rest > 0.0f ? rest : 0.0f)}};
}

void QzDecodeTransKey(const ClAnimTransNode& key, SampledTranslation& out)
{
    out.x = key.mPosX.get() * 0.0078125f;
    out.y = key.mPosY.get() * 0.0078125f;
    out.z = key.mPosZ.get() * 0.0078125f;
}

void ClInterpolator::SetInterpolator(const ClAnimBoneHeader* header, bool reverse)
{
    if (!header)
    {
        mLastTransFrame = mNumTransFrames = 0;
        mpTransStream = nullptr;
        mRotQuat = {nullptr, 0, 0, 0};
        return;
    }
    const ClAnimBoneQuatHeader* keys = static_cast<const ClAnimBoneQuatHeader*>(header);
    mRotQuat.mpQuatStream = keys->getQuaternionStream();
    mRotQuat.mNumQuatFrames = header->mNumQuatFrames;
    mRotQuat.mLastQuatFrame = reverse ? header->mNumQuatFrames : 1;
    mpTransStream = keys->getTranslationStream();
    mNumTransFrames = header->mNumTransFrames;
    mLastTransFrame = reverse ? header->mNumTransFrames : 1;
}

void ClInterpolator::ClRotQuat::getQuaternion(MixerInputResult* result, unsigned short time, int endTime, int looping,
                                              int reverse)
{
    const unsigned int n = mpQuatStream ? mNumQuatFrames : 0;
    if (n == 0)
    {
        result->quatPast = result->quatFuture = ClQuaternion::scmIdentity;
        result->quatSlerpFactor = 0.0f;
        result->bSkipQuatDecompression = 1;
        return;
    }
    if (n == 1)
    {
        result->quatPast = QzDecodeQuatKey(mpQuatStream[0]);
        result->quatFuture = ClQuaternion::scmIdentity;
        result->quatSlerpFactor = 0.0f;
        return;
    }
    const ClKeySpan span =
        findSpan<ClAnimQuatNode, true>(mpQuatStream, n, time, endTime, looping, reverse, mLastQuatFrame);
    result->quatPast = QzDecodeQuatKey(mpQuatStream[span.mPast]);
    result->quatFuture = QzDecodeQuatKey(mpQuatStream[span.mFuture]);
    result->quatSlerpFactor = span.mFactor;
}

void SampleTranslationStream(MixerInputResult* result, unsigned short time, int endTime, const ClAnimTransNode* stream,
                             unsigned char count, int looping, unsigned char& position, int reverse)
{
    const unsigned int n = stream ? count : 0;
    if (n == 0)
    {
        result->transPast = result->transFuture = {0.0f, 0.0f, 0.0f};
        result->transLerpFactor = 0.0f;
        return;
    }
    if (n == 1)
    {
        QzDecodeTransKey(stream[0], result->transPast);
        result->transFuture = {0.0f, 0.0f, 0.0f};
        result->transLerpFactor = 0.0f;
        return;
    }
    const ClKeySpan span = findSpan<ClAnimTransNode, false>(stream, n, time, endTime, looping, reverse, position);
    QzDecodeTransKey(stream[span.mPast], result->transPast);
    QzDecodeTransKey(stream[span.mFuture], result->transFuture);
    result->transLerpFactor = span.mFactor;
}
