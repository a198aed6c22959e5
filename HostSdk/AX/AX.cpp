/*
 * Mixes ADPCM voices in software, one fixed-length frame at a time, and hands the stereo result to
 * the output and an optional capture. The setters write voice state under the interrupt lock.
 * runFrame takes the same lock, calls the frame callback, decodes the running voices, converts and
 * mixes them, then publishes their state and fires alarms. Frames are made by the mixer thread, by
 * a caller of AXHostSettle, or by AXHostStepFrames when offline. AXInit comes first, and the frame
 * count since then, set against the clock, says how many frames are due.
 */
#include "HostSdk/AX/AX.h"

#include "HostSdk/AX/AXAdpcm.h"
#include "HostSdk/AX/AXOutput.h"
#include "HostSdk/AX/AXVoiceDsp.h"
#include "HostSdk/OS/OSAlarm.h"
#include "HostSdk/OS/OSInterrupt.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdarg>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <deque>
#include <immintrin.h>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Alarm times are the origin plus a frame count times this, so a rounded value would drift further
// with every frame.
constexpr OSTime scTicksPerFrame = OS_TIMER_CLOCK / AX_FRAMES_PER_SECOND;
static_assert(OS_TIMER_CLOCK % AX_FRAMES_PER_SECOND == 0, "a mixer frame is a whole number of ticks");
constexpr uint32_t scRemoteFrameSamples = AX_REMOTE_SAMPLE_RATE / AX_FRAMES_PER_SECOND; // 30
// Samples kept for each remote. At 30 a frame it holds 68 whole frames before the oldest samples
// are overwritten.
constexpr uint32_t scRemoteRing = 2048;
// At most eight input samples for each output sample. This bounds what samplesWanted can ask of a
// run: a ratio of 8.0 gives 8 * AX_FRAME_SAMPLES, even with the largest fraction carried over.
constexpr uint32_t scMaxRatio = 8u << 16;
// Counts left/right pairs, sixty seconds of them; the deque holds two values for each.
constexpr size_t scCaptureLimit = size_t(AX_SAMPLE_RATE) * 60;

// One slot of the pool. clearVoice resets it with memset, so its fields must stay plain data.
struct ClVoice
{
    AXVPB mPublic;
    AXVoiceCallback mpCallback;
    uint16_t mState;
    uint16_t mType;
    AXPBADDR mAddr;
    // Set by validateAddr alone. runFrame skips a voice without it, and AXSetVoiceState will not
    // start one.
    bool mbAddrValid;
    AXPBADPCM mAdpcm;
    bool mbWidePairs; // a pair of mAdpcm is -1.0, -1.0
    AXPBADPCMLOOP mLoop;
    uint32_t mSrcType;
    uint32_t mRatio; // 16.16
    // The part of an input sample left over from the last frame, 0 to 0xFFFF, so that pitch stays
    // exact across frames.
    uint32_t mFrac;
    int16_t maHistory[4]; // converter taps, oldest first
    // The predictor/scale byte in force at the current address. A voice that goes on in the middle
    // of an ADPCM frame does not read the frame's header again, so it has to be kept here.
    uint8_t mPredScale;
    // The checked region's host bytes, from physical byte mRegionStart on.
    const uint8_t* mpRegion;
    uint32_t mRegionStart;
    AXHostVoiceGains mGains;
    bool mbRemote;
    // Two gains for each remote, with 0x8000 as 1.0. The mix reads the first of each two.
    uint16_t maRemoteMix[2 * AX_REMOTE_COUNT];
    // As the last frame left them.
    uint16_t mPublishedState;
    uint32_t mPublishedAddr;
};

struct ClAX
{
    ClVoice maVoices[AX_MAX_VOICES];
    AXUserCallback mpFrameCallback = nullptr;
    AXExceedCallback mpExceedCallback = nullptr;
    AXAuxCallback mpAuxA = nullptr;
    void* mpAuxAContext = nullptr;
    // 0x8000 is 1.0. AXInit leaves this value alone; AXHostReset restores it.
    uint16_t mMasterVolume = 0x8000;
    uint32_t mMode = AX_MODE_STEREO;
    int16_t maRemote[AX_REMOTE_COUNT][scRemoteRing];
    // These two counts only grow between resets. Written less read is what waits in the ring, and
    // a count modulo scRemoteRing is the slot.
    uint64_t mRemoteWritten = 0;
    uint64_t mRemoteRead = 0;
    bool mbInitialized = false;
    bool mbQuit = false;
    bool mbOffline = false;
    // The clock at frame zero. It is set together with a frame count of 0, as framesReached and
    // the alarm times rely on the two matching.
    OSTime mOrigin = 0;
    // Decoding room for every voice, and a silent one to fill a row.
    AXDspRun maRuns[AX_MAX_VOICES + 1];
    // The stretches after a loop, decoded apart and then put in place.
    static constexpr int scLoopTails = 8;
    AXDspRun maLoopTails[scLoopTails];
};

ClAX& ax()
{
    static ClAX sAX;
    return sAX;
}

// The mixer thread, and what it shares with the settling thread.
struct ClMixerThread
{
    std::thread mThread;
    std::mutex mLock;
    std::condition_variable mWake;
    std::condition_variable mCaughtUp;
    // True from the start of the thread until stopThread has joined it.
    bool mbRunning = false;
    bool mbStop = false;
    // A thread is making frames (the mixer, or a settling caller): one at a time.
    bool mbMixing = false;
    // Frames made since AXInit. Atomic, as AXHostGetFrameCount reads it without a lock.
    std::atomic<uint64_t> mFrames{0};
    // The most voices that played in one frame.
    std::atomic<int> mMostVoices{0};
};

ClMixerThread& mixer()
{
    static ClMixerThread sMixer;
    return sMixer;
}

// Interleaved left/right samples for AXHostReadOutput. It has its own lock, so reading them does
// not hold up a frame being mixed.
struct ClCapture
{
    std::mutex mLock;
    bool mbOn = false;
    std::deque<int16_t> mSamples;
};

ClCapture& capture()
{
    static ClCapture sCapture;
    return sCapture;
}

// A log of setter calls as text. Setters take its lock while they hold the interrupt lock, so code
// under this lock must not ask for the interrupt lock.
struct ClRecorder
{
    std::mutex mLock;
    bool mbOn = false;
    std::vector<std::string> mCalls;
};

ClRecorder& recorder()
{
    static ClRecorder sRecorder;
    return sRecorder;
}

using ClInterruptLock = std::lock_guard<std::recursive_mutex>;

// Accepts only the address of a slot's own public part. A copied AXVPB with a valid index gives
// null, and so does an index out of range, which is tested before it is used.
ClVoice* voiceOf(const AXVPB* vpb)
{
    if (!vpb || vpb->index >= uint32_t(AX_MAX_VOICES) || &ax().maVoices[vpb->index].mPublic != vpb)
    {
        return nullptr;
    }
    return &ax().maVoices[vpb->index];
}

// Host bytes of a physical byte range, null when it leaves console memory.
const uint8_t* physicalBytes(uint32_t physical, uint32_t bytes)
{
    for (const OSHostRegion& region : {OSHostGetMEM1Region(), OSHostGetMEM2Region()})
    {
        const uint32_t start = region.mAddress - OS_MEM1_ADDRESS;
        // The tests run in this order so that neither subtraction can wrap. In a region of 0x100
        // bytes, 8 bytes at offset 0xF8 fit, since 0xF8 <= 0x100 - 8, while 9 bytes there do not.
        if (region.mpBase && physical >= start && bytes <= region.mSize && physical - start <= region.mSize - bytes)
        {
            return region.mpBase + (physical - start);
        }
    }
    return nullptr;
}

// The decoder reads only between the lowest address it may start from and the
// end: that whole span must be console memory.
void validateAddr(ClVoice& voice)
{
    const AXPBADDR& a = voice.mAddr;
    uint32_t low = a.currentAddress;
    if (a.loopFlag && a.loopAddress < low)
    {
        low = a.loopAddress;
    }
    // Addresses count nibbles, 16 to an ADPCM frame. The span starts at the header of the frame
    // that holds the lowest address: 0x25 rounds down to 0x20, which is byte 0x10. With an end
    // address of 0x5F the span is 0x2F - 0x10 + 1 = 0x20 bytes.
    const uint32_t start = (low & ~15u) / 2;
    // Current and loop addresses past the end are refused first, as the byte count below would
    // wrap for them.
    voice.mpRegion = a.format == AX_PB_FORMAT_ADPCM && a.currentAddress <= a.endAddress &&
                             (!a.loopFlag || a.loopAddress <= a.endAddress)
                         ? physicalBytes(start, a.endAddress / 2 - start + 1)
                         : nullptr;
    voice.mRegionStart = start;
    voice.mbAddrValid = voice.mpRegion != nullptr;
    if (!voice.mbAddrValid)
    {
        // The voice stays stopped when a later call makes the addresses valid again; it needs a
        // new AXSetVoiceState. So on a looping voice, moving the loop address past the old end
        // before moving the end stops it.
        voice.mState = AX_PB_STATE_STOP;
    }
}

// Lays out `count` samples from the current address on, a frame at a time (the
// predictor, scale and region are fixed within one), and moves the voice on as
// decoding them will; it stops at its end unless it loops.
void planRun(ClVoice& voice, AXDspRun& run, uint32_t count)
{
    // Locals, not the voice's fields: the stores of the layout would make every
    // one of them a reload. The scale byte is held as a full word for the same reason.
    const AXPBADDR& a = voice.mAddr;
    const uint32_t end = a.endAddress;
    uint32_t current = a.currentAddress;
    uint32_t ps = voice.mPredScale;
    // Shifted back by the region's start, so that a nibble address divided by two is the index.
    const uint8_t* region = voice.mpRegion - voice.mRegionStart;
    // The decoder reads only inside the checked region, up to the end address's byte.
    const uint32_t regionEnd = end / 2 + 1;
    bool running = voice.mState == AX_PB_STATE_RUN;
    // The usual place of the samples in a run. Lanes use another one, so it is set again for each
    // frame.
    run.mValuesAt = AX_DSP_FRONT;
    uint32_t resets = 0;
    uint32_t widePair = 0;
    uint32_t i = 0;
    while (i < count && running)
    {
        if ((current & 15) == 0)
        {
            // A stretch of whole frames before the end goes in one call.
            i += AXDspLayWholeFrames(region, voice.mAdpcm.a, end, current, ps, widePair, run.maScaled + i,
                                     run.maPair + i, count - i);
            if (i == count)
            {
                // The count can be used up exactly at a frame's edge. Leaving here keeps the next
                // header unread until the next mixer frame needs it.
                break;
            }
        }
        if ((current & 15) < 2)
        {
            // A frame's first nibbles hold its predictor/scale byte.
            const uint32_t frame = current & ~15u;
            // An end address inside the header leaves no sample to decode. With the end at 0x41
            // and the frame at 0x40, the first sample would be 0x42, so the voice stops.
            if (frame + 2 > end)
            {
                running = false;
                break;
            }
            ps = region[frame / 2];
            current = frame + 2;
        }
        // Samples are taken up to the frame's last nibble, the end address or the count, whichever
        // comes first. From 0x25 with a far end, last is 0x2F and n is 11.
        const uint32_t last = (current | 15u) < end ? (current | 15u) : end;
        const uint32_t n = last - current + 1 < count - i ? last - current + 1 : count - i;
        // The predictor index has three bits: a stray high bit cannot reach past the eight pairs.
        const int16_t* coefs = voice.mAdpcm.a[(ps >> 4) & 7];
        const int32_t pair = int32_t(uint32_t(uint16_t(coefs[0])) | uint32_t(uint16_t(coefs[1])) << 16);
        // Remembered for the whole run, as runFrame decodes such a run by itself and not in a row.
        widePair |= uint32_t(pair == int32_t(0x80008000u));
        const uint32_t frameByte = (current & ~15u) / 2;
        // Index of the sample within its frame, 0 to 13. The header step above has made sure that
        // the low bits are at least 2.
        const uint32_t first = (current & 15) - 2;
        // The whole-block path takes all eight bytes of the frame, so it is used only when they
        // all lie in the checked region.
        if (first == 0 && frameByte + AX_ADPCM_FRAME_BYTES <= regionEnd)
        {
            // Whole blocks: what runs past this frame's samples the next one overwrites.
            AXDspLayFrame(region + frameByte, ps & 15u, pair, run.maScaled + i, run.maPair + i);
        }
        else
        {
            // Into a frame, or the region ends inside it.
            for (uint32_t k = 0; k < n; ++k)
            {
                const uint32_t nibble = first + k + 2;
                const uint8_t byte = region[frameByte + nibble / 2];
                // An even nibble is the high half of its byte. The xor and subtraction extend the
                // sign: 15 becomes 7 - 8 = -1, and 7 becomes 15 - 8 = 7. With a scale of 3, -1
                // gives -8. Multiplying avoids shifting a negative number.
                run.maScaled[i + k] =
                    (int32_t(((nibble & 1) ? (byte & 15) : (byte >> 4)) ^ 8) - 8) * (int32_t(1) << (ps & 15));
                run.maPair[i + k] = pair;
            }
        }
        i += n;
        current += n;
        // The end address is itself played, so the end is reached once current is one past it.
        if (current - 1 == end)
        {
            if (a.loopFlag)
            {
                current = a.loopAddress;
                // The loop may start inside a frame, where no header is read, so its
                // predictor/scale byte comes from the loop data.
                ps = uint8_t(voice.mLoop.loop_pred_scale);
                if (voice.mType != AX_PB_TYPE_STREAM)
                {
                    // Marks the sample index at which the decoder must swap its history for the
                    // loop's. A streaming voice goes on with the history it has, so it records
                    // none.
                    run.maResets[resets++] = AXDspReset{i, voice.mLoop.loop_yn1, voice.mLoop.loop_yn2};
                }
            }
            else
            {
                // A voice that has run out rests on its end address, not one past it.
                current = end;
                running = false;
            }
        }
    }
    voice.mAddr.currentAddress = current;
    if (!running)
    {
        voice.mState = AX_PB_STATE_STOP;
    }
    // The history from before this run. Decoding replaces it in the run, and convertRun copies the
    // result back to the voice.
    run.mYn1 = voice.mAdpcm.yn1;
    run.mYn2 = voice.mAdpcm.yn2;
    // Less than the count asked for when the voice stopped on the way.
    run.mDecoded = i;
    run.mResets = resets;
    run.mbWidePair = widePair != 0;
    voice.mPredScale = uint8_t(ps);
    voice.mAdpcm.pred_scale = uint16_t(ps);
}

// A stretch of `count` samples from `current` (its predictor/scale byte and
// history as given) as a lane, when its samples stay before the end address
// (with `toEnd`, when its last is the end itself) and its frames lie whole in
// the checked region. Gives the address after it and the byte it leaves.
bool laneStretch(const ClVoice& voice, uint32_t current, uint32_t predScale, int16_t yn1, int16_t yn2,
                 uint32_t count, bool toEnd, AXDspRun& run, AXDspLane& lane, uint32_t& next, uint32_t& lastPredScale)
{
    const uint32_t end = voice.mAddr.endAddress;
    const uint64_t start = current & ~15u;
    // Samples into the first frame. An address on the header counts as the frame's first sample.
    const uint64_t offset = (current & 15) < 2 ? 0 : (current & 15) - 2;
    const uint64_t last = offset + count - 1;
    const uint64_t frames = last / AX_ADPCM_FRAME_SAMPLES + 1;
    // From 0x25 with a count of 20: start is 0x20, offset 3, last 22, so there are two frames and
    // the last nibble is 0x20 + 16 + 8 + 2 = 0x3A. The 64-bit values keep a high address from
    // wrapping past the tests below.
    const uint64_t lastNibble = start + 16 * (last / AX_ADPCM_FRAME_SAMPLES) + last % AX_ADPCM_FRAME_SAMPLES + 2;
    const uint64_t firstByte = start / 2;
    // Reaching the end means looping or stopping, which a lane cannot do, so such a stretch is
    // refused unless it ends exactly there by request. Whole frames must fit, even where only part
    // of the last one is played.
    if (count == 0 || (toEnd ? lastNibble != end : lastNibble >= end) || firstByte < voice.mRegionStart ||
        firstByte + AX_ADPCM_FRAME_BYTES * frames > end / 2 + 1)
    {
        return false;
    }
    const uint8_t* bytes = voice.mpRegion + (firstByte - voice.mRegionStart);
    // Inside a frame the header may no longer apply, for instance after a loop, so the caller's
    // byte is used.
    const uint32_t first = (current & 15) < 2 ? bytes[0] : predScale;
    const auto wide = [&voice](uint32_t ps)
    {
        const int16_t* c = voice.mAdpcm.a[(ps >> 4) & 7];
        return c[0] == -32768 && c[1] == -32768;
    };
    // Only a voice that has the pair at all needs its frames looked at.
    if (voice.mbWidePairs)
    {
        if (wide(first))
        {
            return false;
        }
        // The first frame was judged by the byte in force; the later ones are judged by their own
        // headers.
        for (uint64_t f = 1; f < frames; ++f)
        {
            if (wide(bytes[AX_ADPCM_FRAME_BYTES * f]))
            {
                return false;
            }
        }
    }
    // Step 0 on a whole vector: sample 0 comes mOffset + 2 after it.
    run.mValuesAt = uint32_t(offset) + 2 + 8 - 4;
    lane = AXDspLane{bytes, voice.mAdpcm.a, uint32_t(offset), uint32_t(frames), first, yn1, yn2, run.maSpace + 8};
    // May be the start of a frame, such as 0x40 after 0x3F. The next stretch then takes its byte
    // from that header.
    next = uint32_t(lastNibble + 1);
    lastPredScale = frames == 1 ? first : bytes[AX_ADPCM_FRAME_BYTES * (frames - 1)];
    return true;
}

// The voice's frame is `count` decoded samples, and the voice moves on as decoding them will.
void laneDone(ClVoice& voice, AXDspRun& run, uint32_t count, uint32_t next, uint32_t predScale)
{
    voice.mAddr.currentAddress = next;
    voice.mPredScale = uint8_t(predScale);
    voice.mAdpcm.pred_scale = uint16_t(predScale);
    run.mYn1 = voice.mAdpcm.yn1;
    run.mYn2 = voice.mAdpcm.yn2;
    run.mDecoded = count;
    // A loop split over two lanes needs no reset either, as its second lane starts on the loop's
    // own history.
    run.mResets = 0;
    run.mbWidePair = false;
}

// Sets up a voice whose `count` samples stay before its end as a lane.
// False leaves the voice as it was.
bool planLane(ClVoice& voice, AXDspRun& run, uint32_t count, AXDspLane& lane)
{
    uint32_t next = 0;
    uint32_t ps = 0;
    // Fewer than two samples, as at a very low ratio, are left to planRun.
    if (count < 2 || !laneStretch(voice, voice.mAddr.currentAddress, voice.mPredScale, voice.mAdpcm.yn1,
                                  voice.mAdpcm.yn2, count, false, run, lane, next, ps))
    {
        return false;
    }
    laneDone(voice, run, count, next, ps);
    return true;
}

// A normal voice that loops once in this frame as two lanes: up to its end
// into its own run, then from the loop address on its loop history into
// `tail`. Gives how many samples come before the loop; 0 leaves the voice as it was.
uint32_t planLoopLanes(ClVoice& voice, AXDspRun& run, AXDspRun& tail, uint32_t count, AXDspLane lanes[2])
{
    const AXPBADDR& a = voice.mAddr;
    // Steps over the header, so that the count below starts from a real sample.
    const uint32_t current = (a.currentAddress & 15) < 2 ? (a.currentAddress & ~15u) + 2 : a.currentAddress;
    if (!a.loopFlag || voice.mType == AX_PB_TYPE_STREAM || (a.endAddress & 15) < 2 || a.endAddress < current)
    {
        return 0;
    }
    // Samples up to and including the end. From 0x25 to 0x4A: two frames on gives 28, plus 10 - 5
    // + 1, so 34. That is 11 in the first frame, 14 in the second and 9 in the third.
    const uint64_t toEnd = uint64_t(a.endAddress - (current & ~15u)) / 16 * AX_ADPCM_FRAME_SAMPLES +
                           (a.endAddress & 15) - (current & 15) + 1;
    // At least two samples must follow the loop, the same least length that planLane asks for.
    if (toEnd + 2 > count)
    {
        return 0;
    }
    const uint32_t before = uint32_t(toEnd);
    uint32_t loopAt = 0;
    uint32_t next = 0;
    uint32_t unused = 0;
    uint32_t ps = 0;
    // The second stretch must stay before the end, so a loop short enough to come round twice in
    // one frame is refused. By then the run and the first lane may be filled in, which does no
    // harm: the caller has not counted the lanes, and planRun lays the run out anew.
    if (!laneStretch(voice, a.currentAddress, voice.mPredScale, voice.mAdpcm.yn1, voice.mAdpcm.yn2, before, true,
                     run, lanes[0], loopAt, unused) ||
        !laneStretch(voice, a.loopAddress, uint8_t(voice.mLoop.loop_pred_scale), voice.mLoop.loop_yn1,
                     voice.mLoop.loop_yn2, count - before, false, tail, lanes[1], next, ps))
    {
        return 0;
    }
    laneDone(voice, run, count, next, ps);
    return before;
}

// How many samples the voice's converter takes in this frame.
uint32_t samplesWanted(const ClVoice& voice)
{
    // At a ratio of 0x10000 this is AX_FRAME_SAMPLES whatever the fraction. At a ratio of 0 it is
    // none, and the converter works from the stored taps. Other converter types take one input for
    // each output.
    return voice.mSrcType == AX_SRC_TYPE_4TAP ? (voice.mFrac + AX_FRAME_SAMPLES * voice.mRatio) >> 16
                                              : AX_FRAME_SAMPLES;
}

// The voice's frame after its converter, from its decoded run; true when the
// converter has mixed it in already.
bool convertRun(ClVoice& voice, AXDspRun& run, float* out, float* left, float* right)
{
    // Only right after decoding, as until then the run still holds the history it started from.
    voice.mAdpcm.yn1 = run.mYn1;
    voice.mAdpcm.yn2 = run.mYn2;
    if (voice.mSrcType != AX_SRC_TYPE_4TAP)
    {
        // The first four values are room for the taps, which this path does not use.
        std::memcpy(out, run.values() + 4, AX_FRAME_SAMPLES * sizeof(float));
        return false;
    }
    const uint32_t shifted = samplesWanted(voice);
    for (int k = 0; k < 4; ++k)
    {
        // The last four inputs of the previous frame go in front of the new ones, so that the
        // filter runs on across the frame's edge without a click.
        run.values()[k] = voice.maHistory[k];
    }
    const AXHostVoiceGains& g = voice.mGains;
    // The last field is true when the aux bus or a remote still needs the converted samples after
    // the main mix.
    const AXDspMix mix{left, right, g.mLeft, g.mRight, g.mAuxLeft != 0.0f || g.mAuxRight != 0.0f || voice.mbRemote};
    const bool mixed = AXDspConvert(run.values(), voice.mRatio, voice.mFrac, out, &mix);
    for (int k = 0; k < 4; ++k)
    {
        // The four newest inputs, counting the taps in front. When no sample was taken in, this
        // gives back the same four.
        voice.maHistory[k] = int16_t(run.values()[shifted + uint32_t(k)]);
    }
    // The whole samples were taken in above; only the fraction goes on to the next frame.
    voice.mFrac = (voice.mFrac + AX_FRAME_SAMPLES * voice.mRatio) & 0xFFFF;
    return mixed;
}

// Rounded to nearest (even on a tie), as the mix is always finite.
int16_t clamp16(float value)
{
    return int16_t(_mm_cvtss_si32(_mm_set_ss(value > 32767.0f ? 32767.0f : value < -32768.0f ? -32768.0f : value)));
}

// One mixer frame, in interrupt context.
void runFrame(int16_t* pairs)
{
    ClAX& a = ax();
    // Held for the whole frame, so setters on other threads wait and a voice cannot change
    // halfway. The lock is recursive, so callbacks run from here may call the AX functions.
    ClInterruptLock lock(OSHostInterruptLock());
    if (a.mpFrameCallback)
    {
        // Runs before the voices are gathered, so what it starts, stops or changes counts in this
        // same frame.
        a.mpFrameCallback();
    }
    float left[AX_FRAME_SAMPLES] = {};
    float right[AX_FRAME_SAMPLES] = {};
    float auxLeft[AX_FRAME_SAMPLES] = {};
    float auxRight[AX_FRAME_SAMPLES] = {};
    float remote[AX_REMOTE_COUNT][scRemoteFrameSamples] = {};
    float samples[AX_FRAME_SAMPLES];
    ClVoice* playing[AX_MAX_VOICES];
    int count = 0;
    for (ClVoice& voice : a.maVoices)
    {
        if (voice.mPublic.priority != AX_PRIORITY_FREE && voice.mState == AX_PB_STATE_RUN && voice.mbAddrValid)
        {
            playing[count++] = &voice;
        }
    }
    if (count > mixer().mMostVoices.load())
    {
        mixer().mMostVoices.store(count);
    }
    const bool portable = AXDspPortable();
    // Voices are decoded in one of three ways: as lanes, several at once in a row, or one by one.
    // The portable mode uses only the last.
    const bool wholeFrames = !portable && AXDspLanesAvailable();
    // A looping voice takes two lanes, and at most scLoopTails voices may do so, hence the extra
    // room.
    AXDspLane lanes[AX_MAX_VOICES + ClAX::scLoopTails];
    AXDspRun* laneRuns[AX_MAX_VOICES + ClAX::scLoopTails];
    int laneCount = 0;
    AXDspRun* tailOf[ClAX::scLoopTails];
    uint32_t tailAt[ClAX::scLoopTails];
    int tails = 0;
    AXDspRun* row[AX_DSP_ROW];
    int inRow = 0;
    uint32_t rowSamples = 0;
    const auto decodeRow = [&]
    {
        // A row is decoded at full width only, so empty places get the spare run, with nothing
        // decoded and a history of zero.
        AXDspRun& silent = a.maRuns[AX_MAX_VOICES];
        silent.mDecoded = 0;
        silent.mYn1 = silent.mYn2 = 0;
        while (inRow < AX_DSP_ROW)
        {
            row[inRow++] = &silent;
        }
        AXDspDecodeRow(row, rowSamples);
        inRow = 0;
        rowSamples = 0;
    };
    for (int v = 0; v < count; ++v)
    {
        ClVoice& voice = *playing[v];
        // Tied to the place in playing, not to the voice's index. The mixing loop below finds the
        // run by the same number.
        AXDspRun& run = a.maRuns[v];
        const uint32_t wanted = samplesWanted(voice);
        // The lane is written straight into the next free slot, which counts as used only on
        // success.
        if (wholeFrames && planLane(voice, run, wanted, lanes[laneCount]))
        {
            laneRuns[laneCount++] = &run;
            continue;
        }
        if (wholeFrames && tails < ClAX::scLoopTails)
        {
            AXDspRun& tail = a.maLoopTails[tails];
            if (const uint32_t before = planLoopLanes(voice, run, tail, wanted, lanes + laneCount))
            {
                laneRuns[laneCount++] = &run;
                // The tail's lane has no run of its own to keep history for; the voice's run gets
                // it once the two are joined.
                laneRuns[laneCount++] = nullptr;
                tailOf[tails] = &run;
                tailAt[tails++] = before;
                continue;
            }
        }
        planRun(voice, run, wanted);
        // Loop resets and the -1.0, -1.0 pair are kept out of the rows.
        if (portable || run.mResets > 0 || run.mbWidePair)
        {
            AXDspDecode(run, wanted);
            continue;
        }
        row[inRow++] = &run;
        // A row is decoded to the length of its longest run.
        rowSamples = wanted > rowSamples ? wanted : rowSamples;
        if (inRow == AX_DSP_ROW)
        {
            decodeRow();
        }
    }
    if (inRow > 0)
    {
        decodeRow();
    }
    AXDspDecodeLanes(lanes, laneCount);
    for (int t = 0; t < tails; ++t)
    {
        AXDspRun& run = *tailOf[t];
        // Joins the stretch after the loop to the one before it. With 34 samples before the loop
        // and 96 in all, 62 are copied in from sample 34 on. This must come after the lanes are
        // decoded and before the history is kept, as the newest samples are the tail's.
        std::memcpy(run.values() + 4 + tailAt[t], a.maLoopTails[t].values() + 4,
                    (run.mDecoded - tailAt[t]) * sizeof(float));
    }
    for (int l = 0; l < laneCount; ++l)
    {
        if (laneRuns[l])
        {
            AXDspKeepHistory(*laneRuns[l]);
        }
    }
    for (int v = 0; v < count; ++v)
    {
        ClVoice& voice = *playing[v];
        const AXHostVoiceGains& g = voice.mGains;
        // False means that the samples are converted but not yet in the main mix.
        if (!convertRun(voice, a.maRuns[v], samples, left, right))
        {
            for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i)
            {
                left[i] += samples[i] * g.mLeft;
                right[i] += samples[i] * g.mRight;
            }
        }
        if (g.mAuxLeft != 0.0f || g.mAuxRight != 0.0f)
        {
            for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i)
            {
                auxLeft[i] += samples[i] * g.mAuxLeft;
                auxRight[i] += samples[i] * g.mAuxRight;
            }
        }
        if (voice.mbRemote)
        {
            for (int c = 0; c < AX_REMOTE_COUNT; ++c)
            {
                // Both factors must be above zero for the remote to get anything; 0x8000 in the
                // voice's mix leaves the other gain as it is.
                const float gain = g.maRemote[c] * voice.maRemoteMix[2 * c] / 32768.0f;
                if (gain == 0.0f)
                {
                    continue;
                }
                for (uint32_t k = 0; k < scRemoteFrameSamples; ++k)
                {
                    // Picks samples at even steps to get down to the remote's 30 a frame, with no
                    // filter. Position k * AX_FRAME_SAMPLES / 30 is rounded down.
                    remote[c][k] += samples[k * AX_FRAME_SAMPLES / scRemoteFrameSamples] * gain;
                }
            }
        }
    }
    // Every frame, so that an effect's tail goes on after its voices end.
    if (a.mpAuxA)
    {
        int32_t busLeft[AX_FRAME_SAMPLES];
        int32_t busRight[AX_FRAME_SAMPLES];
        int32_t busSurround[AX_FRAME_SAMPLES] = {};
        for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i)
        {
            // The callback works on whole numbers and in place. The fraction is dropped toward
            // zero.
            busLeft[i] = int32_t(auxLeft[i]);
            busRight[i] = int32_t(auxRight[i]);
        }
        int32_t* buses[3] = {busLeft, busRight, busSurround};
        a.mpAuxA(buses, a.mpAuxAContext);
        for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i)
        {
            // Only left and right come back into the mix; the surround bus is there for the
            // callback's use.
            left[i] += float(busLeft[i]);
            right[i] += float(busRight[i]);
        }
    }
    // Applied after the effect's return, so it scales that too. The remotes are not scaled by it.
    const float master = a.mMasterVolume / 32768.0f;
    const __m128 scale = _mm_set1_ps(master);
    const __m128 top = _mm_set1_ps(32767.0f);
    const __m128 bottom = _mm_set1_ps(-32768.0f);
    // Steps by four with full vector loads and stores, so AX_FRAME_SAMPLES must be a multiple of
    // four.
    for (uint32_t i = 0; i < AX_FRAME_SAMPLES; i += 4)
    {
        // Limited before the conversion to integers: a value such as 3e9 would otherwise convert
        // to 0x80000000 and be packed as -32768, turning a loud peak upside down.
        const __m128 l = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(left + i), scale), bottom), top);
        const __m128 r = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_loadu_ps(right + i), scale), bottom), top);
        // Interleaves to left, right, left, right, the order in which the output and the capture
        // take them.
        const __m128i lr =
            _mm_packs_epi32(_mm_cvtps_epi32(_mm_unpacklo_ps(l, r)), _mm_cvtps_epi32(_mm_unpackhi_ps(l, r)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pairs + 2 * i), lr);
    }
    for (uint32_t k = 0; k < scRemoteFrameSamples; ++k)
    {
        for (int c = 0; c < AX_REMOTE_COUNT; ++c)
        {
            // All remotes share one write position, so it moves on only after each has its sample.
            a.maRemote[c][a.mRemoteWritten % scRemoteRing] = clamp16(remote[c][k]);
        }
        ++a.mRemoteWritten;
    }
    if (a.mRemoteWritten - a.mRemoteRead > scRemoteRing)
    {
        // Nobody read in time: the reader is moved to the oldest sample still there. With 2070
        // written and none read, it goes on from 22.
        a.mRemoteRead = a.mRemoteWritten - scRemoteRing;
    }
    for (ClVoice& voice : a.maVoices)
    {
        // Callers see these copies, so what they read changes at a frame's edge and not in the
        // middle of mixing.
        voice.mPublishedState = voice.mState;
        voice.mPublishedAddr = voice.mAddr.currentAddress;
    }
    const uint64_t frames = mixer().mFrames.fetch_add(1) + 1;
    // Alarms get the time of the frame's end counted in frames, not the real clock, so they keep
    // step with the audio even when several frames are made in one go.
    OSHostFireAlarms(a.mOrigin + OSTime(frames) * scTicksPerFrame);
}

// Called after runFrame has let go of the interrupt lock. The capture's lock is also released
// before the output is called.
void deliver(const int16_t* pairs)
{
    {
        ClCapture& c = capture();
        std::lock_guard<std::mutex> lock(c.mLock);
        if (c.mbOn)
        {
            c.mSamples.insert(c.mSamples.end(), pairs, pairs + 2 * AX_FRAME_SAMPLES);
            // Samples come in even numbers and the limit is even, so dropping from the front keeps
            // left and right in their places.
            while (c.mSamples.size() > 2 * scCaptureLimit)
            {
                c.mSamples.pop_front();
            }
        }
    }
    AXHostOutputFrame(pairs, AX_FRAME_SAMPLES);
}

// The target is a total since AXInit, not a number to add. Callers see to it that only one thread
// is in here at a time.
void makeFrames(uint64_t target)
{
    int16_t pairs[2 * AX_FRAME_SAMPLES];
    while (mixer().mFrames.load() < target)
    {
        runFrame(pairs);
        deliver(pairs);
    }
}

uint64_t framesReached()
{
    const OSTime elapsed = OSGetTime() - ax().mOrigin;
    // Only finished frames count, and a clock that is not past the origin gives none.
    return elapsed > 0 ? uint64_t(elapsed / scTicksPerFrame) : 0;
}

// Makes the frames up to `target` and flushes them when no other thread is
// making frames; false when there is nothing to make or another thread is at
// it. `lock` holds the mixer's lock, let go while mixing.
bool mixOnThisThread(std::unique_lock<std::mutex>& lock, uint64_t target)
{
    ClMixerThread& m = mixer();
    if (m.mbMixing || m.mFrames.load() >= target)
    {
        return false;
    }
    // Claims the work before the lock is let go, so a second caller gets false and no frame is
    // made twice.
    m.mbMixing = true;
    lock.unlock();
    makeFrames(target);
    AXHostFlushOutput();
    lock.lock();
    m.mbMixing = false;
    // Sent after the claim is dropped and the lock is held again, so a woken thread sees both the
    // new count and the free claim.
    m.mCaughtUp.notify_all();
    return true;
}

void mixerLoop()
{
    ClMixerThread& m = mixer();
    std::unique_lock<std::mutex> lock(m.mLock);
    while (!m.mbStop)
    {
        const uint64_t target = framesReached();
        if (mixOnThisThread(lock, target))
        {
            // Time went by while mixing, so the clock is read again before any sleep.
            continue;
        }
        m.mCaughtUp.notify_all();
        // The clock wakes nobody, so it is polled. A notify from stopThread or AXHostSettle cuts
        // the wait short.
        m.mWake.wait_for(lock, std::chrono::milliseconds(2));
    }
}

// Must not be called with the interrupt lock held: the mixer may be waiting for it in runFrame,
// and the join would then never end. AXInit, AXQuit and AXHostReset all call it before they lock.
void stopThread()
{
    ClMixerThread& m = mixer();
    {
        std::lock_guard<std::mutex> lock(m.mLock);
        if (!m.mbRunning)
        {
            return;
        }
        m.mbStop = true;
        m.mWake.notify_all();
    }
    // Joined with the mixer's lock free, as the loop needs that lock to see mbStop and leave.
    m.mThread.join();
    std::lock_guard<std::mutex> lock(m.mLock);
    m.mbRunning = false;
    m.mbStop = false;
}

void clearVoice(ClVoice& voice, uint32_t index)
{
    // This is also how AXFreeVoice gives a slot back, so a zero priority has to read as
    // AX_PRIORITY_FREE. The index is put back at once because voiceOf checks pointers with it.
    std::memset(&voice, 0, sizeof(voice));
    voice.mPublic.index = index;
}

} // namespace

void AXInit()
{
    // Everything the thread touches exists before the exit handler that stops
    // it, so it is stopped before any of it is destroyed.
    ax();
    mixer();
    capture();
    recorder();
    AXHostOutputFrame(nullptr, 0);
    // A static, so the handler is registered once however often AXInit is called.
    static const bool sbExitHandler = std::atexit(stopThread) == 0;
    (void)sbExitHandler;
    // A second AXInit must end the old thread before the state it uses is cleared.
    stopThread();
    ClAX& a = ax();
    {
        ClInterruptLock lock(OSHostInterruptLock());
        for (int i = 0; i < AX_MAX_VOICES; ++i)
        {
            clearVoice(a.maVoices[i], uint32_t(i));
        }
        a.mpFrameCallback = nullptr;
        a.mpExceedCallback = nullptr;
        a.mpAuxA = nullptr;
        a.mpAuxAContext = nullptr;
        a.mMode = AX_MODE_STEREO;
        std::memset(a.maRemote, 0, sizeof(a.maRemote));
        a.mRemoteWritten = 0;
        a.mRemoteRead = 0;
        a.mbQuit = false;
        a.mbInitialized = true;
        // Taken last, so that the time spent on clearing does not count as frames due.
        a.mOrigin = OSGetTime();
        mixer().mFrames = 0;
        mixer().mMostVoices = 0;
    }
    if (!a.mbOffline)
    {
        ClMixerThread& m = mixer();
        // The new thread begins by taking this lock, so it waits until mThread has been assigned.
        std::lock_guard<std::mutex> lock(m.mLock);
        m.mbStop = false;
        m.mbRunning = true;
        m.mThread = std::thread(mixerLoop);
    }
}

void AXQuit()
{
    // Stopped first, so no frame is in progress on the mixer thread when the callbacks are taken
    // away.
    stopThread();
    ClInterruptLock lock(OSHostInterruptLock());
    ClAX& a = ax();
    a.mbQuit = true;
    a.mbInitialized = false;
    a.mpFrameCallback = nullptr;
    a.mpAuxA = nullptr;
    for (ClVoice& voice : a.maVoices)
    {
        voice.mState = AX_PB_STATE_STOP;
    }
}

bool AXHostIsQuit()
{
    ClInterruptLock lock(OSHostInterruptLock());
    return ax().mbQuit;
}

// Gives back the callback it replaces, so that a caller can restore it. Null turns the callback
// off.
AXUserCallback AXRegisterCallback(AXUserCallback callback)
{
    ClInterruptLock lock(OSHostInterruptLock());
    const AXUserCallback previous = ax().mpFrameCallback;
    ax().mpFrameCallback = callback;
    return previous;
}

AXExceedCallback AXRegisterExceedCallback(AXExceedCallback callback)
{
    ClInterruptLock lock(OSHostInterruptLock());
    // The software mixer always finishes its frame: it is kept, never called.
    const AXExceedCallback previous = ax().mpExceedCallback;
    ax().mpExceedCallback = callback;
    return previous;
}

void AXRegisterAuxACallback(AXAuxCallback callback, void* context)
{
    ClInterruptLock lock(OSHostInterruptLock());
    ax().mpAuxA = callback;
    ax().mpAuxAContext = context;
}

void AXGetAuxACallback(AXAuxCallback* callback, void** context)
{
    // Both are read under one lock, so the context always belongs to the callback.
    ClInterruptLock lock(OSHostInterruptLock());
    *callback = ax().mpAuxA;
    *context = ax().mpAuxAContext;
}

AXVPB* AXAcquireVoice(uint32_t priority, AXVoiceCallback callback, void* userContext)
{
    if (priority == AX_PRIORITY_FREE || priority > AX_PRIORITY_MAX)
    {
        return nullptr;
    }
    ClInterruptLock lock(OSHostInterruptLock());
    ClAX& a = ax();
    ClVoice* chosen = nullptr;
    // A free slot is taken first; nobody loses a voice while one is left.
    for (ClVoice& voice : a.maVoices)
    {
        if (voice.mPublic.priority == AX_PRIORITY_FREE)
        {
            chosen = &voice;
            break;
        }
    }
    if (!chosen)
    {
        for (ClVoice& voice : a.maVoices)
        {
            // Only a voice of strictly lower priority may be taken, the lowest first and the
            // earliest slot on a tie. With voices at 3, 2 and 2, a request of 5 takes the first 2,
            // and a request of 2 gets null.
            if (voice.mPublic.priority < priority && (!chosen || voice.mPublic.priority < chosen->mPublic.priority))
            {
                chosen = &voice;
            }
        }
        if (!chosen)
        {
            return nullptr;
        }
        // Tells the old owner before the slot is wiped, while its callback and userContext are
        // still there.
        AXHostDropVoice(&chosen->mPublic);
    }
    const uint32_t index = chosen->mPublic.index;
    clearVoice(*chosen, index);
    chosen->mPublic.priority = priority;
    chosen->mPublic.userContext = userContext;
    chosen->mpCallback = callback;
    // 1.0, as the zero left by clearing would take in no samples. The gains stay zero, so the
    // voice is silent until AXHostSetVoiceGains is called.
    chosen->mRatio = 0x10000;
    return &chosen->mPublic;
}

void AXHostDropVoice(AXVPB* vpb)
{
    ClInterruptLock lock(OSHostInterruptLock());
    ClVoice* voice = voiceOf(vpb);
    if (!voice || voice->mPublic.priority == AX_PRIORITY_FREE)
    {
        return;
    }
    // Copied out and the slot marked free first, so the callback sees a voice that is already
    // stopped and a second drop does not call it again.
    const AXVoiceCallback callback = voice->mpCallback;
    voice->mState = AX_PB_STATE_STOP;
    voice->mPublishedState = AX_PB_STATE_STOP;
    voice->mPublic.priority = AX_PRIORITY_FREE;
    voice->mpCallback = nullptr;
    if (callback)
    {
        callback(vpb);
    }
}

void AXFreeVoice(AXVPB* vpb)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        // The owner frees the voice itself, so its callback is not called, unlike in
        // AXHostDropVoice.
        clearVoice(*voice, voice->mPublic.index);
    }
}

void AXSetVoicePriority(AXVPB* vpb, uint32_t priority)
{
    ClInterruptLock lock(OSHostInterruptLock());
    ClVoice* voice = voiceOf(vpb);
    // Setting the free priority is refused, as it would leave the slot free with its old state in
    // place.
    if (voice && voice->mPublic.priority != AX_PRIORITY_FREE && priority != AX_PRIORITY_FREE &&
        priority <= AX_PRIORITY_MAX)
    {
        voice->mPublic.priority = priority;
    }
}

void AXSetVoiceState(AXVPB* vpb, uint16_t state)
{
    ClInterruptLock lock(OSHostInterruptLock());
    ClVoice* voice = voiceOf(vpb);
    if (!voice)
    {
        return;
    }
    AXHostRecordCall("AXSetVoiceState %u %u", vpb->index, unsigned(state));
    // The address has to be set before the voice is started: without a valid one, a request to run
    // leaves it stopped.
    voice->mState = (state == AX_PB_STATE_RUN && voice->mbAddrValid) ? AX_PB_STATE_RUN : AX_PB_STATE_STOP;
    // Read back as set until the mixer's next frame says otherwise.
    voice->mPublishedState = voice->mState;
}

uint16_t AXGetVoiceState(const AXVPB* vpb)
{
    ClInterruptLock lock(OSHostInterruptLock());
    const ClVoice* voice = voiceOf(vpb);
    return voice ? voice->mPublishedState : AX_PB_STATE_STOP;
}

void AXSetVoiceType(AXVPB* vpb, uint16_t type)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        voice->mType = type;
    }
}

void AXSetVoiceAddr(AXVPB* vpb, const AXPBADDR* addr)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        voice->mAddr = *addr;
        // Reads back as set at once, without waiting for the next frame.
        voice->mPublishedAddr = addr->currentAddress;
        AXHostRecordCall("AXSetVoiceAddr %u %u %08x %08x %08x", vpb->index, unsigned(addr->loopFlag), addr->loopAddress,
                         addr->endAddress, addr->currentAddress);
        validateAddr(*voice);
    }
}

void AXSetVoiceLoop(AXVPB* vpb, uint16_t loopFlag)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        voice->mAddr.loopFlag = loopFlag;
        // The flag decides whether the loop address counts in the check, so changing it can make
        // the span valid or not.
        validateAddr(*voice);
    }
}

void AXSetVoiceLoopAddr(AXVPB* vpb, uint32_t address)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        voice->mAddr.loopAddress = address;
        validateAddr(*voice);
    }
}

void AXSetVoiceEndAddr(AXVPB* vpb, uint32_t address)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        voice->mAddr.endAddress = address;
        validateAddr(*voice);
    }
}

uint32_t AXGetVoiceCurrentAddr(const AXVPB* vpb)
{
    ClInterruptLock lock(OSHostInterruptLock());
    const ClVoice* voice = voiceOf(vpb);
    return voice ? voice->mPublishedAddr : 0;
}

void AXSetVoiceAdpcm(AXVPB* vpb, const AXPBADPCM* adpcm)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        voice->mAdpcm = *adpcm;
        voice->mPredScale = uint8_t(adpcm->pred_scale);
        // Worked out once here, so that laneStretch can skip looking at frame headers for voices
        // without such a pair.
        voice->mbWidePairs = false;
        for (const int16_t* pair : adpcm->a)
        {
            voice->mbWidePairs |= pair[0] == -32768 && pair[1] == -32768;
        }
    }
}

void AXSetVoiceAdpcmLoop(AXVPB* vpb, const AXPBADPCMLOOP* loop)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        voice->mLoop = *loop;
        AXHostRecordCall("AXSetVoiceAdpcmLoop %u %02x", vpb->index, unsigned(loop->loop_pred_scale));
    }
}

void AXSetVoiceSrcType(AXVPB* vpb, uint32_t type)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        voice->mSrcType = type;
    }
}

void AXSetVoiceSrc(AXVPB* vpb, const AXPBSRC* src)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        // Two halves of a 16.16 number: 1 and 0x8000 give 0x18000, which is 1.5.
        const uint32_t ratio = (uint32_t(src->ratioHi) << 16) | src->ratioLo;
        voice->mRatio = ratio > scMaxRatio ? scMaxRatio : ratio;
        voice->mFrac = src->currentAddressFrac;
        // Replaces the converter's taps, so the voice goes on from the caller's samples and not
        // its own.
        std::memcpy(voice->maHistory, src->last_samples, sizeof(voice->maHistory));
        AXHostRecordCall("AXSetVoiceSrc %u %u", vpb->index, voice->mRatio);
    }
}

void AXSetVoiceSrcRatio(AXVPB* vpb, float ratio)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        const float fixed = ratio * 65536.0f;
        // Written so that NaN, like a negative ratio, gives 0. The limit is tested before the
        // cast, as a float too large for the integer has no defined result. A ratio of 1.5 gives
        // 98304.
        voice->mRatio = !(fixed > 0.0f) ? 0u : fixed >= float(scMaxRatio) ? scMaxRatio : uint32_t(fixed);
        AXHostRecordCall("AXSetVoiceSrcRatio %u %u", vpb->index, voice->mRatio);
    }
}

void AXSetVoiceRmtOn(AXVPB* vpb, uint16_t on)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        voice->mbRemote = on != 0;
        AXHostRecordCall("AXSetVoiceRmtOn %u %u", vpb->index, unsigned(on != 0));
    }
}

void AXSetVoiceRmtMix(AXVPB* vpb, const uint16_t gains[2 * AX_REMOTE_COUNT])
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        std::memcpy(voice->maRemoteMix, gains, sizeof(voice->maRemoteMix));
    }
}

void AXSetMasterVolume(uint16_t volume)
{
    ClInterruptLock lock(OSHostInterruptLock());
    ax().mMasterVolume = volume;
    AXHostRecordCall("AXSetMasterVolume %u", unsigned(volume));
}

uint16_t AXGetMasterVolume()
{
    ClInterruptLock lock(OSHostInterruptLock());
    return ax().mMasterVolume;
}

void AXSetMode(uint32_t mode)
{
    ClInterruptLock lock(OSHostInterruptLock());
    // Kept for AXGetMode; runFrame does not look at it.
    ax().mMode = mode;
    AXHostRecordCall("AXSetMode %u", mode);
}

uint32_t AXGetMode()
{
    ClInterruptLock lock(OSHostInterruptLock());
    return ax().mMode;
}

// Copies without consuming. The channels share one read position, so read each of them first and
// then call AXRmtAdvancePtr once.
uint32_t AXRmtGetSamples(int32_t chan, int16_t* buffer, uint32_t count)
{
    ClInterruptLock lock(OSHostInterruptLock());
    ClAX& a = ax();
    if (chan < 0 || chan >= AX_REMOTE_COUNT)
    {
        return 0;
    }
    const uint64_t available = a.mRemoteWritten - a.mRemoteRead;
    const uint32_t n = available < count ? uint32_t(available) : count;
    for (uint32_t i = 0; i < n; ++i)
    {
        buffer[i] = a.maRemote[chan][(a.mRemoteRead + i) % scRemoteRing];
    }
    return n;
}

void AXRmtAdvancePtr(uint32_t count)
{
    ClInterruptLock lock(OSHostInterruptLock());
    ClAX& a = ax();
    const uint64_t available = a.mRemoteWritten - a.mRemoteRead;
    // Cut to what is there, so the read count cannot pass the written one and make the difference
    // wrap.
    a.mRemoteRead += count < available ? count : available;
}

void AXHostSetVoiceGains(AXVPB* vpb, const AXHostVoiceGains& gains)
{
    ClInterruptLock lock(OSHostInterruptLock());
    if (ClVoice* voice = voiceOf(vpb))
    {
        voice->mGains = gains;
    }
}

AXVPB* AXHostGetVoice(int index)
{
    return index >= 0 && index < AX_MAX_VOICES ? &ax().maVoices[index].mPublic : nullptr;
}

void AXHostSetOffline(bool offline)
{
    // AXInit decides by this whether to start the thread, so set it before that call.
    ax().mbOffline = offline;
}

void AXHostStepFrames(uint32_t frames)
{
    // Offline only, when AXInit has started no thread that could be making frames as well. The
    // callbacks and alarms run on the caller's thread.
    if (!ax().mbInitialized || !ax().mbOffline)
    {
        return;
    }
    makeFrames(mixer().mFrames.load() + frames);
}

uint64_t AXHostGetFrameCount()
{
    return mixer().mFrames.load();
}

int AXHostGetMostVoices()
{
    return mixer().mMostVoices.load();
}

void AXHostSettle()
{
    ClMixerThread& m = mixer();
    std::unique_lock<std::mutex> lock(m.mLock);
    if (!m.mbRunning)
    {
        // With no thread, as when offline, settling does not make frames.
        return;
    }
    const uint64_t target = framesReached();
    // Made here rather than handed to the thread: waking it and being woken
    // again costs the caller more than the mixing, most of all while the
    // rasterizer's threads hold every core.
    if (mixOnThisThread(lock, target))
    {
        return;
    }
    m.mWake.notify_all();
    // Reached when another thread is mixing or when nothing is due; in the second case the test
    // holds at once. A stop also ends the wait, as the target may then never be reached.
    m.mCaughtUp.wait(lock, [&m, target] { return m.mFrames.load() >= target || m.mbStop; });
}

void AXHostCaptureOutput(bool on)
{
    ClCapture& c = capture();
    std::lock_guard<std::mutex> lock(c.mLock);
    c.mbOn = on;
    // Turning it on or off both start from an empty buffer, so read the samples before turning it
    // off.
    c.mSamples.clear();
}

uint32_t AXHostReadOutput(int16_t* pairs, uint32_t maxPairs)
{
    ClCapture& c = capture();
    std::lock_guard<std::mutex> lock(c.mLock);
    // Counted in pairs: two values are copied and removed for each, and n may be 0.
    const uint32_t n = uint32_t(c.mSamples.size() / 2) < maxPairs ? uint32_t(c.mSamples.size() / 2) : maxPairs;
    std::copy(c.mSamples.begin(), c.mSamples.begin() + 2 * n, pairs);
    c.mSamples.erase(c.mSamples.begin(), c.mSamples.begin() + 2 * n);
    return n;
}

void AXHostRecordCalls(bool record)
{
    ClRecorder& r = recorder();
    std::lock_guard<std::mutex> lock(r.mLock);
    r.mbOn = record;
    r.mCalls.clear();
}

void AXHostRecordCall(const char* format, ...)
{
    ClRecorder& r = recorder();
    std::lock_guard<std::mutex> lock(r.mLock);
    // Tested before formatting, so that calls cost little while recording is off.
    if (!r.mbOn)
    {
        return;
    }
    char line[160];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 159 characters and the closing zero.
    std::vsnprintf(line, sizeof(line), format, args);
    va_end(args);
    r.mCalls.emplace_back(line);
}

int AXHostGetCallCount()
{
    ClRecorder& r = recorder();
    std::lock_guard<std::mutex> lock(r.mLock);
    return int(r.mCalls.size());
}

const char* AXHostGetCall(int index)
{
    ClRecorder& r = recorder();
    std::lock_guard<std::mutex> lock(r.mLock);
    // The text belongs to the recorder. Copy it before another call is recorded or the list is
    // cleared, as either may end its life.
    return index >= 0 && index < int(r.mCalls.size()) ? r.mCalls[size_t(index)].c_str() : "";
}

void AXHostClearCalls()
{
    ClRecorder& r = recorder();
    std::lock_guard<std::mutex> lock(r.mLock);
    r.mCalls.clear();
}

void AXHostReset()
{
    stopThread();
    {
        ClInterruptLock lock(OSHostInterruptLock());
        ClAX& a = ax();
        for (int i = 0; i < AX_MAX_VOICES; ++i)
        {
            clearVoice(a.maVoices[i], uint32_t(i));
        }
        a.mpFrameCallback = nullptr;
        a.mpExceedCallback = nullptr;
        a.mpAuxA = nullptr;
        // AXInit does not touch the volume, so it has to go back to 1.0 here.
        a.mMasterVolume = 0x8000;
        a.mMode = AX_MODE_STEREO;
        a.mbQuit = false;
        a.mbInitialized = false;
        a.mbOffline = false;
        mixer().mFrames = 0;
        mixer().mMostVoices = 0;
    }
    // Done after the interrupt lock is let go. Both calls also empty what was collected.
    AXHostCaptureOutput(false);
    AXHostRecordCalls(false);
}
