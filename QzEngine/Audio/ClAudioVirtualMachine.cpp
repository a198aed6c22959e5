/*
 * Turns audio commands that carry a cue handle and an owner handle into calls on cues, the master
 * output and wave memory. Allocation requests and queries mostly answer through the result handler
 * given to initialize, which is kept in sMachine beside the flag that gates tick, reset, terminate
 * and cue allocation. Commands on a cue pass through findCue, so one with the wrong owner ends
 * there. The distance stage turns positions into a gain, the gain into a priority and decibels,
 * and hands these to the cue; batches run through an SSE2 path that has to match the scalar one.
 */
#include "QzEngine/Audio/ClAudioVirtualMachine.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <emmintrin.h>

#include "HostSdk/SC/SC.h"
#include "QzEngine/Audio/ClAudioCue.h"
#include "QzEngine/Audio/ClAudioMachineMaster.h"
#include "QzEngine/Audio/ClAudioMachineMemory.h"
#include "QzEngine/Audio/ClAudioMachineVoice.h"
#include "QzEngine/Audio/ClAudioMachine_Wii_AX.h"
#include "QzEngine/Audio/ClAudioSegmentCue.h"
#include "QzEngine/Audio/ClAudioVoice.h"
#include "QzEngine/Audio/ClAudioWaveCue.h"
#include "QzEngine/Audio/ClCategory.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMath/QzString.h"

namespace
{
// The chosen language code with its terminator; a zero first byte means none is chosen. It lies
// outside sMachine and terminate leaves it alone, so a choice made before initialize, or before a
// restart, still holds.
char saLanguage[4] = {};

struct ClMachine
{
    // Not owned: terminate only drops the pointer. It is null before initialize and after
    // terminate, which is why replies and segment callbacks test it before use.
    InResultHandler* mpHandler = nullptr;
    // True only once the whole chain in initialize has succeeded.
    bool mbInitialized = false;
    int mPrintLevel = 0;
    int mVerbosePrintLevel = 0;
};
ClMachine sMachine;

// The audio console's print levels (nothing the machine does depends on them).
void startConsole()
{
    // Both levels go back to 0 first, so a restart does not keep a level whose configuration entry
    // is gone.
    sMachine.mPrintLevel = 0;
    sMachine.mVerbosePrintLevel = 0;
}

void devStartConsole()
{
    // The entry is read through a pointer to int, so it has to hold an int. A null result leaves
    // the level at the 0 set by startConsole.
    if (const int* level = static_cast<const int*>(ClDevConfiguration::get("AUDIO_PRINT_LEVEL")))
    {
        sMachine.mPrintLevel = *level;
    }
    if (const int* level = static_cast<const int*>(ClDevConfiguration::get("AUDIO_VERBOSE_PRINT_LEVEL")))
    {
        sMachine.mVerbosePrintLevel = *level;
    }
}

// A reporting segment's header: its track count, then each track's category.
void segmentTypeCallback(int handle, const uint8_t* header)
{
    const int tracks = ClAudioSegmentType::getTrackCount(header);
    if (!sMachine.mpHandler)
    {
        return;
    }
    // Reported without tracks too: the segment's own pause and mute must still
    // reach its cue, which waits for them before it buffers.
    sMachine.mpHandler->setSegmentTrackCount(handle, tracks < 0 ? 0 : tracks);
    // The count has gone out before the first category. A negative count makes no pass here, which
    // agrees with the 0 reported above.
    for (int i = 0; i < tracks; ++i)
    {
        sMachine.mpHandler->setSegmentTrackCategoryId(handle, i, ClAudioSegmentType::getTrackCategoryId(header, i));
    }
}

void segmentMarkerCallback(int handle, const ClAudioSegmentType::ClMarker& m)
{
    // Markers are handed on as they arrive and not stored, so one that comes while no handler is
    // set is lost.
    if (sMachine.mpHandler)
    {
        sMachine.mpHandler->setSegmentMarker(handle, m.mValue, m.mType, m.mSubtype, m.maParameters[0],
                                             m.maParameters[1], m.maParameters[2]);
    }
}
} // namespace

bool ClAudioVirtualMachine::initialize(InResultHandler* handler)
{
    // Stored before anything starts and kept if the start fails: allocateCueWave and its siblings
    // can then still answer with cue 0.
    sMachine.mpHandler = handler;
    startConsole();
    devStartConsole();
    // Started from the bottom up: back end and wave memory, then mixer voices and master output,
    // then voices, then the cues that use them. The && chain stops at the first failure, so the
    // later parts are not started and the flag stays false.
    sMachine.mbInitialized = ClAudioMachine_Wii_AX::initialize() && ClAudioMachineMemory::initialize() &&
                             ClAudioMachineVoice::initialize() && ClAudioMachineMaster::initialize() &&
                             ClAudioVoice::initialize(scVoices) && ClAudioWaveCue::initialize() &&
                             ClAudioSegmentCue::initialize(scSegmentCues) && ClAudioCue::initialize();
    // Runs after a failed start too. It passes the resolved code, which is either the one set
    // earlier or the console's.
    ClAudioSegmentCue::setLanguage(getLanguage());
    return sMachine.mbInitialized;
}

bool ClAudioVirtualMachine::isInitialized()
{
    return sMachine.mbInitialized;
}

void ClAudioVirtualMachine::reset()
{
    if (!sMachine.mbInitialized)
    {
        return;
    }
    // Runs against the order of initialize, cues first and wave memory last, so a user is cleared
    // before what it uses. The back end has no reset step here.
    ClAudioCue::reset();
    ClAudioSegmentCue::reset();
    ClAudioWaveCue::reset();
    ClAudioVoice::reset();
    ClAudioMachineMaster::reset();
    ClAudioMachineVoice::reset();
    ClAudioMachineMemory::reset();
}

void ClAudioVirtualMachine::postReset()
{
    // A separate step that reset does not make by itself. It has no initialized test, so the call
    // reaches the master output in any state.
    ClAudioMachineMaster::postReset();
}

void ClAudioVirtualMachine::terminate()
{
    if (!sMachine.mbInitialized)
    {
        return;
    }
    // The back end is stopped first although it was also started first; the remaining parts then
    // go in reverse order of their start. Moving it to the end would leave it running while voices
    // and memory are taken down.
    ClAudioMachine_Wii_AX::terminate();
    ClAudioCue::terminate();
    ClAudioSegmentCue::terminate();
    ClAudioWaveCue::terminate();
    ClAudioVoice::terminate();
    ClAudioMachineMaster::terminate();
    ClAudioMachineVoice::terminate();
    ClAudioMachineMemory::terminate();
    // From here tick, reset and a second terminate return at once.
    sMachine.mbInitialized = false;
    sMachine.mpHandler = nullptr;
}

void ClAudioVirtualMachine::tick()
{
    if (!sMachine.mbInitialized)
    {
        return;
    }
    // Cues tick before voices and voices before mixer voices, so what a cue changes in its tick is
    // there for its voice's tick in the same call.
    ClAudioMachine_Wii_AX::tick();
    ClAudioWaveCue::tick();
    // The two callbacks carry segment headers and markers to the handler; the segment cues
    // themselves need not know about it.
    ClAudioSegmentCue::tick(segmentTypeCallback, segmentMarkerCallback);
    ClAudioVoice::tick();
    ClAudioMachineVoice::tick();
}

void ClAudioVirtualMachine::setMasterVolume(float left, float right)
{
    ClAudioMachineMaster::setVolume(ClVector2d(left, right));
}

void ClAudioVirtualMachine::setSpeakerMode(int mode)
{
    switch (mode)
    {
    case 0:
        ClAudioMachineMaster::setSpeakerMode(ClAudioMachineMaster::SPEAKER_MONO);
        break;
    case 1:
        ClAudioMachineMaster::setSpeakerMode(ClAudioMachineMaster::SPEAKER_STEREO);
        break;
    case 2:
        ClAudioMachineMaster::setSpeakerMode(ClAudioMachineMaster::SPEAKER_SURROUND);
        break;
    // Values other than 0, 1 and 2, negative ones included, select the default mode instead of
    // being refused.
    default:
        ClAudioMachineMaster::setSpeakerMode(ClAudioMachineMaster::SPEAKER_DEFAULT);
        break;
    }
}

void ClAudioVirtualMachine::setListener(const float* position, const float* up, const float* forward)
{
    // Each pointer must lead to three readable floats; none is tested for null.
    ClAudioMachineMaster::setListener(ClVector3d(position[0], position[1], position[2]),
                                      ClVector3d(up[0], up[1], up[2]), ClVector3d(forward[0], forward[1], forward[2]));
}

void ClAudioVirtualMachine::setReverb(const ClAudioEffectsAssetWii* asset, int presetId)
{
    ClAudioMachineMaster::setReverb(asset, presetId);
}

bool ClAudioVirtualMachine::allocateWaveMem(int size, int& offset)
{
    // On success the wave is known by its offset, not by an address. ClAudioVoice turns such an
    // offset into a pointer with ClAudioMachineMemory::get when it is keyed on.
    return ClAudioMachineMemory::allocate(size, offset);
}

void ClAudioVirtualMachine::resetWaveMemOffset(int offset)
{
    ClAudioMachineMemory::resetOffset(offset);
}

void ClAudioVirtualMachine::allocateCueWave(int handle, int channels, int sampleRate, int dataSize, int, int, int,
                                            int waveOffset, int priority, bool positional, bool looping)
{
    // An uninitialized machine counts as a refusal, so the requester gets the same answer, cue 0,
    // as when no cue could be had. The three unnamed ints are ignored.
    ClAudioCue* cue = sMachine.mbInitialized ? ClAudioCue::allocateWave(handle, priority, channels, sampleRate,
                                                                        dataSize, waveOffset, positional, looping)
                                             : nullptr;
    if (sMachine.mpHandler)
    {
        sMachine.mpHandler->setCueHandle(handle, cue ? cue->toHandle() : 0);
    }
}

void ClAudioVirtualMachine::allocateCueSegment(int handle, const char* name, int priority, bool positional)
{
    // The false passed here, against the true in allocateSegment, is what separates the two
    // requests. This one also reports a status, so a refusal shows both as cue 0 and as
    // scSegmentRefused.
    ClAudioCue* cue =
        sMachine.mbInitialized ? ClAudioCue::allocateSegment(handle, priority, name, false, positional) : nullptr;
    if (sMachine.mpHandler)
    {
        sMachine.mpHandler->setCueSegmentHandle(handle, cue ? cue->toHandle() : 0,
                                                cue ? scSegmentAllocated : scSegmentRefused);
    }
}

void ClAudioVirtualMachine::allocateSegment(const char* name, int handle, int priority, bool positional)
{
    ClAudioCue* cue =
        sMachine.mbInitialized ? ClAudioCue::allocateSegment(handle, priority, name, true, positional) : nullptr;
    if (sMachine.mpHandler)
    {
        sMachine.mpHandler->setSegmentSegmentHandle(handle, cue ? cue->toHandle() : 0);
    }
}

void ClAudioVirtualMachine::getSegmentStatus(int cueHandle, int handle)
{
    ClAudioCue* cue = findCue(cueHandle, handle);
    // The kind test has to come before the cast below, since a wave cue's implementation is
    // another type. A failed test sends no reply at all.
    if (!cue || cue->mKind != ClAudioCue::KIND_SEGMENT || !sMachine.mpHandler)
    {
        return;
    }
    auto* segment = static_cast<ClAudioSegmentCue*>(cue->getImplementation());
    const int rate = segment->getCurrentSampleRate();
    if (rate > 0)
    {
        sMachine.mpHandler->setCueSegmentStatus(handle, segment->getStatusCode(), segment->getCurrentLocalSampleCount(),
                                                rate, segment->getCurrentSampleCount());
    }
    else
    {
        // The status code is still reported while no rate is known. A rate of 1 with counts of 0
        // lets a receiver divide count by rate and get 0 instead of dividing by zero.
        sMachine.mpHandler->setCueSegmentStatus(handle, segment->getStatusCode(), 0, 1, 0);
    }
}

ClAudioCue* ClAudioVirtualMachine::findCue(int cue, int handle)
{
    ClAudioCue* found = ClAudioCue::fromHandle(cue);
    // The owner must match as well: if cue handle c now belongs to owner 15, a request from owner
    // 12 gets null, so it cannot touch a cue that has passed to someone else.
    return found && found->getOwner() == handle ? found : nullptr;
}

void ClAudioVirtualMachine::setPath(const char* path)
{
    ClAudioSegmentCue::setPathname(path);
}

void ClAudioVirtualMachine::keyOnCue(int cue, int handle)
{
    // The commands from here to setPlayOnRemote share this form: look the cue up afresh, act on
    // it, and do nothing without a report when findCue gives null. No cue pointer is kept between
    // calls.
    if (ClAudioCue* c = findCue(cue, handle))
    {
        c->keyOn();
    }
}

void ClAudioVirtualMachine::keyOffCue(int cue, int handle)
{
    if (ClAudioCue* c = findCue(cue, handle))
    {
        c->keyOff();
    }
}

void ClAudioVirtualMachine::stopCue(int cue, int handle)
{
    if (ClAudioCue* c = findCue(cue, handle))
    {
        c->stop();
    }
}

void ClAudioVirtualMachine::freeCue(int cue, int handle)
{
    if (ClAudioCue* c = findCue(cue, handle))
    {
        c->free();
    }
}

void ClAudioVirtualMachine::pauseCue(int cue, int handle, bool pause)
{
    if (ClAudioCue* c = findCue(cue, handle))
    {
        c->setPause(pause);
    }
}

void ClAudioVirtualMachine::muteCue(int cue, int handle, bool mute)
{
    if (ClAudioCue* c = findCue(cue, handle))
    {
        c->setMute(mute);
    }
}

void ClAudioVirtualMachine::setCueReverb(int cue, int handle, bool reverb)
{
    if (ClAudioCue* c = findCue(cue, handle))
    {
        c->setReverb(reverb);
    }
}

void ClAudioVirtualMachine::setCueEnvelope(int cue, int handle, const ClAudioEnvelope* envelope)
{
    if (ClAudioCue* c = findCue(cue, handle))
    {
        c->setEnvelope(envelope);
    }
}

void ClAudioVirtualMachine::setCueSampleRate(int cue, int handle, float rate)
{
    // The float is bounded before it becomes an int, because converting NaN or a value outside
    // int's range is undefined. For example 22050.5 becomes 22050, while NaN and -5 become 0.
    if (ClAudioCue* c = findCue(cue, handle))
    {
        // The mixer voice bounds it further.
        c->setSampleRate(boundSampleRate(rate));
    }
}

void ClAudioVirtualMachine::setCueVolume(int cue, int handle, float left, float right)
{
    if (ClAudioCue* c = findCue(cue, handle))
    {
        c->setVolume(ClVector2d(left, right));
    }
}

void ClAudioVirtualMachine::setPlayOnRemote(int cue, int handle, int mask)
{
    if (ClAudioCue* c = findCue(cue, handle))
    {
        c->setPlayOnRemote(mask);
    }
}

void ClAudioVirtualMachine::getCuePlayTime(int cue, int handle)
{
    ClAudioCue* c = findCue(cue, handle);
    if (!c || !sMachine.mpHandler)
    {
        return;
    }
    const int rate = c->getCurrentSampleRate();
    // Without a rate the time is reported as 0 samples at rate 1, a fraction that still has a
    // value.
    if (rate == 0)
    {
        sMachine.mpHandler->setCuePlayTime(handle, 0, 1);
        return;
    }
    sMachine.mpHandler->setCuePlayTime(handle, c->getCurrentSampleCount(), rate);
}

void ClAudioVirtualMachine::getCueIsIdle(int cue, int handle)
{
    ClAudioCue* c = findCue(cue, handle);
    // No reply goes out for a cue that is not found, so silence must not be read as "idle" or
    // "busy".
    if (c && sMachine.mpHandler)
    {
        sMachine.mpHandler->setCueIsIdle(handle, c->isIdle());
    }
}

// Gain is 1 up to the inner radius, then falls in a straight line to 0 over the falloff distance.
// With inner 10 and falloff 40, a distance of 30 gives 1 - 20 / 40 = 0.5, and 50 or more gives 0.
// Any change here must be made in distanceGains4 too, or a cue's gain would depend on its place in
// a batch.
float ClAudioVirtualMachine::distanceGain(const ClTickCue3dParams& p)
{
    const float dist = (p.mPosition - p.mListenerPosition).magnitude3d();
    float inner = p.mInnerRadius;
    float fall = p.mFalloff;
    // Scaling comes before both the cut-off and the ramp, so both use the scaled radii.
    if (p.mbScale)
    {
        inner *= p.maAttenuationScale[0];
        fall *= p.maAttenuationScale[1];
    }
    float gain = 1.0f;
    // The cut-off can silence a sound before its ramp ends. With inner 10, falloff 20 and a limit
    // of 5, a distance of 27 leaves 7 beyond the falloff, so the gain is 0, although the ramp
    // would give 1 - 17 / 20 = 0.15.
    const float beyond = dist - fall > 0.0f ? dist - fall : 0.0f;
    if (beyond > p.maListenerAttenuation[1])
    {
        gain = 0.0f;
    }
    else if (dist > inner)
    {
        // A falloff of 0 ends the sound at the inner radius.
        gain = fall > 0.0f ? 1.0f - (dist - inner) / fall : 0.0f;
        gain = gain < 0.0f ? 0.0f : gain;
    }
    // Inversion is last and applies to the cut-off as well: an inverted sound is silent inside the
    // inner radius and full beyond the limit.
    return p.mbInverted ? 1.0f - gain : gain;
}

namespace
{
// Lanes where `mask` is set take a, the others b.
inline __m128 select(__m128 mask, __m128 a, __m128 b)
{
    // Works bit by bit, so each mask lane must be all ones or all zeros, as the SSE compares
    // produce.
    return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

using Params = ClAudioVirtualMachine::ClTickCue3dParams;
// Three reads depend on this layout: inner radius and falloff load as one pair, the flags load as
// one four-byte word, and a vector loads as four floats. Reordering or resizing those fields stops
// the build here instead of giving wrong gains.
static_assert(offsetof(Params, mFalloff) == offsetof(Params, mInnerRadius) + 4 &&
                  offsetof(Params, mbInverted) == offsetof(Params, mbScale) + 2 &&
                  offsetof(Params, mbScale) + 4 <= sizeof(Params) && sizeof(ClVector3d) == 16,
              "the record's fields as distanceGains4 reads them");

// Two adjacent floats of each of four records: the first of each in one
// vector, the second in another.
inline void loadPairs(const Params* p, size_t offset, __m128& first, __m128& second)
{
    // Loads exactly eight bytes, so nothing past the pair is read, even in the last record of an
    // array.
    const auto pair = [p, offset](int i)
    {
        return _mm_castsi128_ps(
            _mm_loadl_epi64(reinterpret_cast<const __m128i*>(reinterpret_cast<const char*>(p + i) + offset)));
    };
    const __m128 low = _mm_movelh_ps(pair(0), pair(1));  // a0 b0 a1 b1
    const __m128 high = _mm_movelh_ps(pair(2), pair(3)); // a2 b2 a3 b3
    // Lanes 0 and 2 of both halves give a0 a1 a2 a3; lanes 1 and 3 give b0 b1 b2 b3.
    first = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
    second = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
}

// distanceGain at four records.
void distanceGains4(const Params* p, float* gains)
{
    // Each record's offset to the listener as a row (its fourth lane unused), turned to columns.
    __m128 d[4];
    for (int i = 0; i < 4; ++i)
    {
        d[i] = _mm_sub_ps(_mm_loadu_ps(p[i].mPosition.v), _mm_loadu_ps(p[i].mListenerPosition.v));
    }
    // After this d[0], d[1] and d[2] hold the x, y and z differences of the four records. d[3]
    // holds the unused lanes and stays out of the sum.
    _MM_TRANSPOSE4_PS(d[0], d[1], d[2], d[3]);
    const __m128 dist =
        _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(d[0], d[0]), _mm_mul_ps(d[1], d[1])), _mm_mul_ps(d[2], d[2])));
    __m128 inner;
    __m128 fall;
    __m128 innerScale;
    __m128 fallScale;
    loadPairs(p, offsetof(Params, mInnerRadius), inner, fall);
    loadPairs(p, offsetof(Params, maAttenuationScale), innerScale, fallScale);
    __m128 unused;
    __m128 farCut;
    loadPairs(p, offsetof(Params, maListenerAttenuation), unused, farCut);
    // mbScale and mbInverted (bytes 0 and 2 of a word) as lane masks.
    uint32_t words[4];
    for (int i = 0; i < 4; ++i)
    {
        std::memcpy(&words[i], &p[i].mbScale, sizeof(uint32_t));
    }
    // On a little-endian machine the byte at the lowest address is the word's low byte, so mbScale
    // is under 0xFF and mbInverted under 0xFF0000. The two bytes between and above them, mbSpare
    // and mbSilent, are masked out.
    const __m128i flags = _mm_loadu_si128(reinterpret_cast<const __m128i*>(words));
    const __m128i none = _mm_setzero_si128();
    // The compare marks lanes whose flag is zero, and the XOR with all ones turns that into lanes
    // whose flag is set.
    const __m128 scaled = _mm_castsi128_ps(
        _mm_xor_si128(_mm_cmpeq_epi32(_mm_and_si128(flags, _mm_set1_epi32(0xFF)), none), _mm_set1_epi32(-1)));
    const __m128 inverted = _mm_castsi128_ps(
        _mm_xor_si128(_mm_cmpeq_epi32(_mm_and_si128(flags, _mm_set1_epi32(0xFF0000)), none), _mm_set1_epi32(-1)));
    inner = select(scaled, _mm_mul_ps(inner, innerScale), inner);
    fall = select(scaled, _mm_mul_ps(fall, fallScale), fall);
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 past = _mm_sub_ps(dist, fall);
    // Clearing the lanes that fail the compare gives the scalar code's "positive or 0", including
    // 0 for a NaN.
    const __m128 beyond = _mm_and_ps(_mm_cmpgt_ps(past, zero), past);
    const __m128 cutOff = _mm_cmpgt_ps(beyond, farCut);
    // Lanes whose falloff is 0 or less divide by it too; they are masked off.
    __m128 ramp = _mm_sub_ps(one, _mm_div_ps(_mm_sub_ps(dist, inner), fall));
    // Negative lanes become 0, the scalar clamp. The next step also clears lanes without a
    // positive falloff, where the division may have given infinity or NaN.
    ramp = _mm_andnot_ps(_mm_cmplt_ps(ramp, zero), ramp);
    ramp = _mm_and_ps(_mm_cmpgt_ps(fall, zero), ramp);
    // The nesting keeps the scalar order of tests: cut-off first, then the ramp beyond the inner
    // radius, else 1.
    __m128 gain = select(cutOff, zero, select(_mm_cmpgt_ps(dist, inner), ramp, one));
    gain = select(inverted, _mm_sub_ps(one, gain), gain);
    _mm_storeu_ps(gains, gain);
}
} // namespace

void ClAudioVirtualMachine::distanceGains(const ClTickCue3dParams* params, int count, float* gains)
{
    int i = 0;
    // With a count of 11, two passes handle records 0 to 7 and the scalar loop handles 8 to 10. A
    // count of 0 or less writes nothing.
    for (; i + 4 <= count; i += 4)
    {
        distanceGains4(params + i, gains + i);
    }
    for (; i < count; ++i)
    {
        gains[i] = distanceGain(params[i]);
    }
}

int ClAudioVirtualMachine::distancePriority(int priorityClass, float gain)
{
    // A lower number means more important, since ClAudioVoice takes mixer voices from higher ones.
    // Within a class the number grows as the gain drops: class 1 at gain 0.5 is int(1000 + 499.5)
    // = 1499. The factor 999 keeps class 1 within 1000 to 1999, so even its faintest cue stays
    // ahead of class 2. Class 0 ignores distance.
    const float far = 999.0f * (1.0f - gain);
    switch (priorityClass)
    {
    case 0:
        return 1;
    case 1:
        return int(1000.0f + far);
    case 2:
        return int(2000.0f + far);
    default:
        return int(3000.0f + far);
    }
}

namespace
{
float distanceDb(float gain)
{
    // Inside the inner radius the gain is 1, whose logarithm is exactly 0.
    if (gain == 1.0f)
    {
        return 0.0f;
    }
    // 20 log10 as a multiple of the natural logarithm: the cheaper call, as exact.
    constexpr float scDbPerNeper = 8.68588963806503655f;
    // The negated test also sends NaN to -96 and keeps zero and negative gains away from the
    // logarithm. A gain of 0.5 gives about -6.02 dB, and 0.0001, the smallest gain still computed,
    // gives -80.
    return !(gain >= 0.0001f) ? -96.0f : std::log(gain) * scDbPerNeper;
}

void apply3d(ClAudioCue& cue, const ClAudioVirtualMachine::ClTickCue3dParams& p, float gain, float dB)
{
    const int priority = ClAudioVirtualMachine::distancePriority(p.mPriorityClass, gain);
    // Volumes are in decibels, so the gain is applied by adding: -3 dB at gain 0.5 becomes about
    // -9.02 before the clamp.
    const ClVector2d volume(QzClampVolume(p.maVolume[0] + dB), QzClampVolume(p.maVolume[1] + dB));
    // A wave cue only forwards to its voice: straight there, past both forwarding layers.
    if (cue.mKind == ClAudioCue::KIND_WAVE)
    {
        static_cast<ClAudioWaveCue*>(cue.getImplementation())->getVoice()->set3d(priority, volume, p.mPosition);
        return;
    }
    cue.set3d(priority, volume, p.mPosition);
}
} // namespace

void ClAudioVirtualMachine::tickCue3d(ClTickCue3dParams& p)
{
    // A silent record leaves the cue's last volume, priority and position in place; it does not
    // turn the volume down.
    if (p.mbSilent)
    {
        return;
    }
    ClAudioCue* cue = findCue(p.mCue, p.mHandle);
    if (!cue)
    {
        return;
    }
    const float gain = distanceGain(p);
    apply3d(*cue, p, gain, distanceDb(gain));
}

void ClAudioVirtualMachine::tickCues3d(const ClTickCue3dParams* params, int count)
{
    // Nothing a cue's setting changes is read by a gain.
    float gain[scTickBatch];
    float dB[scTickBatch];
    for (int from = 0; from < count; from += scTickBatch)
    {
        const ClTickCue3dParams* p = params + from;
        // For 19 records the batches are 8, 8 and 3.
        const int n = count - from < scTickBatch ? count - from : scTickBatch;
        distanceGains(p, n, gain);
        for (int i = 0; i < n; ++i)
        {
            dB[i] = distanceDb(gain[i]);
        }
        for (int i = 0; i < n; ++i)
        {
            // Gains are computed for silent records too, which keeps the batch contiguous; they
            // are dropped here.
            if (p[i].mbSilent)
            {
                continue;
            }
            if (ClAudioCue* cue = findCue(p[i].mCue, p[i].mHandle))
            {
                apply3d(*cue, p[i], gain[i], dB[i]);
            }
        }
    }
}

void ClAudioVirtualMachine::manualPan(int cue, int handle, float angle, float left, float right)
{
    ClAudioCue* c = findCue(cue, handle);
    if (!c)
    {
        return;
    }
    // The volumes are taken as given, with no distance gain added.
    c->setVolume(ClVector2d(left, right));
    // One unit from the listener in the angle's direction (heard only by positional voices).
    const ClVector3d& listener = ClAudioMachineMaster::getListenerPosition();
    // The angle is in radians and measured from +y towards +x: 0 puts the cue at y + 1 and pi / 2
    // at x + 1. The position is fixed at the time of the call and does not follow a listener that
    // moves later.
    c->setPosition(ClVector3d(listener.x + std::sin(angle), listener.y + std::cos(angle), listener.z));
}

const char* ClAudioVirtualMachine::getLanguage()
{
    if (saLanguage[0])
    {
        return saLanguage;
    }
    // Asked anew on each call while no code is set. The pointer returned is either a literal or
    // saLanguage, whose text changes with the next setLanguage.
    switch (SCGetLanguage())
    {
    case SC_LANG_GERMAN:
        return "de";
    case SC_LANG_FRENCH:
        return "fr";
    case SC_LANG_SPANISH:
        return "es";
    case SC_LANG_ITALIAN:
        return "it";
    default:
        return "us";
    }
}

void ClAudioVirtualMachine::setLanguage(const char* code)
{
    // The store must come first, because getLanguage reads saLanguage to decide what the segment
    // cues are told.
    QzStrcpy(saLanguage, sizeof(saLanguage), code ? code : "");
    ClAudioSegmentCue::setLanguage(getLanguage());
}
