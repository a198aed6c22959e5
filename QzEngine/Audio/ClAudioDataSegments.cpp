/*
 * Keeps a fixed pool of segments and works each one through a cue of the audio machine. Callers
 * hold handles that go stale on release, while the machine reports back under machine handles.
 * Most calls only set flags, volumes or ramps; tickSegments then runs the ramps, stops cues after
 * a fade, asks for their status and gives finished slots back. What a cue is sent combines the
 * segment's own settings with the categories of its tracks, so it is sent again when either
 * changes. Stopping, releasing or freeing takes the handle from the caller, and the tick finishes
 * the work.
 */
#include <cstdio>

#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzEngine/Audio/ClCategory.h"
#include "QzEngine/Audio/QzAudioList.h"

namespace
{
// Segment flags, apart from the cue flags of the same names.
namespace Flag
{
// Set by stopSegment; the cue itself is stopped once no ramp is active.
constexpr uint32_t scStopAfterRamp = 1u << 31;
// The segment's own pause request. The pause last sent has a flag of its own, so resuming a
// category doesn't resume a segment that was paused by itself.
constexpr uint32_t scPaused = 1u << 30;
// The owner has let go, but the slot stays in use until the status is a finished one.
constexpr uint32_t scFreeRequested = 1u << 28;
constexpr uint32_t scFreeNow = 1u << 27;
constexpr uint32_t scOutputPaused = 1u << 26;
constexpr uint32_t scOutputMuted = 1u << 25;
constexpr uint32_t scRampActive = 1u << 20;
constexpr uint32_t scPositional = 1u << 19;
constexpr uint32_t scReverb = 1u << 18;
} // namespace Flag

constexpr int scTracks = 4;
// Three bits hold the slot number plus 1, so at most 7 slots can be told apart, and 0 in them
// means no segment.
constexpr int scIndexBits = 3;
constexpr int scSegmentBit = 1 << 29;

struct ClSegment
{
    ClVector3d mPosition{0.0f, 0.0f, 0.0f};
    // The place in mapList; a slot is active while this is below mActive.
    int mListIndex = 0;
    // Names the segment in calls to the machine and in its reports. It is not the handle that
    // callers hold.
    int mMachineHandle = 0;
    uint32_t mFlags = 0;
    int mMachineCue = 0;
    int mStatus = 0;
    float mVolume = 0.0f;
    ClTargetVolume mRamp;
    int mLocalPosition = 0;
    int mTotalPosition = 0;
    int mTrackCount = 0;
    ClCategory* mapTracks[scTracks] = {};
    char maName[24] = {};
    // Goes up at a release, so that a handle from an earlier use of the slot no longer matches.
    uint32_t mGeneration = 0;
    bool mbReported = false;
};

struct ClSegments
{
    bool mbStarted = false;
    int mActive = 0;
    // The first mActive entries are in use, the rest are free.
    ClSegment* mapList[ClAudioData::scSegments];
    ClSegment maSegments[ClAudioData::scSegments];
};

ClSegments sSegments;

// Fills the list on first use, so no set-up call has to come before the others.
ClSegments& segments()
{
    if (!sSegments.mbStarted)
    {
        sSegments.mbStarted = true;
        for (int i = 0; i < ClAudioData::scSegments; ++i)
        {
            sSegments.mapList[i] = &sSegments.maSegments[i];
            sSegments.maSegments[i].mListIndex = i;
        }
    }
    return sSegments;
}

// Slot 0 at generation 0 gives 0x20000001, and after one release 0x20000009.
int handleOf(const ClSegment& segment)
{
    return scSegmentBit | int(segment.mGeneration << scIndexBits) | int(&segment - sSegments.maSegments + 1);
}

ClSegment* translate(int handle)
{
    ClSegments& s = segments();
    const int index = (handle & ((1 << scIndexBits) - 1)) - 1;
    if (handle <= 0 || !(handle & scSegmentBit) || index < 0 || index >= ClAudioData::scSegments)
    {
        return nullptr;
    }
    ClSegment& segment = s.maSegments[index];
    // Rebuilding the whole handle checks the generation too, so a stale handle is refused even
    // when its slot is active again.
    return segment.mListIndex < s.mActive && handleOf(segment) == handle ? &segment : nullptr;
}

// Only active slots are searched, so a released segment takes no more reports.
ClSegment* ofMachineHandle(int handle)
{
    ClSegments& s = segments();
    for (int i = 0; i < s.mActive; ++i)
    {
        if (s.mapList[i]->mMachineHandle == handle)
        {
            return s.mapList[i];
        }
    }
    return nullptr;
}

void release(ClSegment& segment)
{
    ClSegments& s = segments();
    QzAudioListRelease(s.mapList, s.mActive, segment);
    // Keeps 26 bits, the room between the slot bits and the segment bit, so the count wraps to 0
    // without touching either.
    segment.mGeneration = (segment.mGeneration + 1) & ((1u << (29 - scIndexBits)) - 1);
}

// The segment's volume and its first track category's left volume, the same
// on both sides.
void sendVolume(ClSegment& segment)
{
    const bool tracked = segment.mTrackCount > 0 && segment.mapTracks[0];
    // Volumes are added: a segment at -6 with a category at -3 gives -9 before the clamp. Without
    // a category the segment's volume goes out alone.
    const float left = tracked ? segment.mapTracks[0]->getVolume(0) : 0.0f;
    const float category[2] = {left, left};
    if (segment.mFlags & Flag::scPositional)
    {
        const float volume[2] = {segment.mVolume, segment.mVolume};
        ClAudioData::tickSegment3d(segment.mPosition, volume, tracked ? category : nullptr, segment.mMachineCue,
                                   segment.mMachineHandle);
        return;
    }
    const float v = QzClampVolume(segment.mVolume + left);
    ClAudioVirtualMachine::setCueVolume(segment.mMachineCue, segment.mMachineHandle, v, v);
}

void sendPause(ClSegment& segment)
{
    // One paused category among the tracks is enough, while volume and mute follow the first track
    // only.
    bool paused = (segment.mFlags & Flag::scPaused) || ClAudioData::isMasterPaused();
    for (int t = 0; t < segment.mTrackCount && !paused; ++t)
    {
        paused = segment.mapTracks[t] && segment.mapTracks[t]->isPaused();
    }
    segment.mFlags = paused ? segment.mFlags | Flag::scOutputPaused : segment.mFlags & ~Flag::scOutputPaused;
    ClAudioVirtualMachine::pauseCue(segment.mMachineCue, segment.mMachineHandle, paused);
}

void sendMute(ClSegment& segment)
{
    const bool muted =
        segment.mTrackCount > 0 && segment.mapTracks[0] && (segment.mapTracks[0]->mFlags & ClCategory::scMuted);
    segment.mFlags = muted ? segment.mFlags | Flag::scOutputMuted : segment.mFlags & ~Flag::scOutputMuted;
    ClAudioVirtualMachine::muteCue(segment.mMachineCue, segment.mMachineHandle, muted);
}

// Starts from the present volume, so replacing a running ramp makes no jump.
void startRamp(ClSegment& segment, float time, float delay, float volume)
{
    segment.mRamp.set(ClTargetVolume::eLinear, time, delay, segment.mVolume, volume);
    if (segment.mRamp.isSet())
    {
        segment.mFlags |= Flag::scRampActive;
    }
}

// States in which a cue can be freed. Ready counts, since a segment that was preloaded but not
// keyed on has nothing to play out; loading doesn't, so a free asked for then has to wait.
bool finished(int status)
{
    return status == 0 || status == ClAudioData::eSegmentNotFound || status == ClAudioData::eSegmentBadHeader ||
           status == ClAudioData::eSegmentReady || status == ClAudioData::eSegmentStopped;
}
} // namespace

int ClAudioData::allocateSegment(const char* name, bool positional)
{
    ClSegments& s = segments();
    // Segments and cues share the one limit of scCues.
    if (!name || s.mActive == scSegments || getCueCount() + s.mActive >= scCues)
    {
        return 0;
    }
    // Made active before the machine is called, because its reports look for the machine handle
    // among the active slots.
    ClSegment& segment = *s.mapList[s.mActive++];
    const uint32_t generation = segment.mGeneration;
    const int listIndex = segment.mListIndex;
    // Clears the whole slot, so the generation and the list index are put back after it; without
    // them old handles could match again and the list would lose its order.
    segment = ClSegment{};
    segment.mGeneration = generation;
    segment.mListIndex = listIndex;
    segment.mMachineHandle = takeMachineHandle();
    segment.mFlags = positional ? Flag::scPositional : 0;
    segment.mStatus = eSegmentLoading;
    std::snprintf(segment.maName, sizeof(segment.maName), "%s", name);
    ClAudioVirtualMachine::allocateSegment(segment.maName, segment.mMachineHandle, 1, positional);
    // Refused, or never reported: nothing will stream.
    if (!segment.mbReported || segment.mMachineCue == 0)
    {
        // The slot stays active and the handle is still returned, so the owner sees the failed
        // status and has to let the segment go.
        segment.mStatus = eSegmentNotFound;
    }
    return handleOf(segment);
}

int ClAudioData::getSegmentStatus(int handle)
{
    const ClSegment* segment = translate(handle);
    return segment ? segment->mStatus : 0;
}

void ClAudioData::setSegmentVolume(int handle, float volume)
{
    if (ClSegment* segment = translate(handle))
    {
        // This doesn't cancel a running ramp, which sets its own volume again at the next tick.
        segment->mVolume = QzClampVolume(volume);
        sendVolume(*segment);
    }
}

void ClAudioData::setSegmentTargetVolume(int handle, int, float time, float delay, float volume)
{
    if (ClSegment* segment = translate(handle))
    {
        startRamp(*segment, time, delay, volume);
    }
}

void ClAudioData::keyOnSegment(int handle)
{
    if (ClSegment* segment = translate(handle))
    {
        ClAudioVirtualMachine::keyOnCue(segment->mMachineCue, segment->mMachineHandle);
    }
}

// A segment already stopping or being freed keeps its course, and the caller's handle is left as
// it is. Otherwise the handle becomes 0 and tickSegments takes over: ramp, stop, then free. The
// curve argument is unused, as ramps are linear.
void ClAudioData::stopSegment(int& handle, int, float time, float delay, float volume)
{
    ClSegment* segment = translate(handle);
    if (!segment || (segment->mFlags & (Flag::scStopAfterRamp | Flag::scFreeRequested | Flag::scFreeNow)))
    {
        return;
    }
    startRamp(*segment, time, delay, volume);
    segment->mFlags |= Flag::scStopAfterRamp;
    handle = 0;
}

void ClAudioData::pauseSegment(int handle, bool pause)
{
    ClSegment* segment = translate(handle);
    if (segment && ((segment->mFlags & Flag::scPaused) != 0) != pause)
    {
        segment->mFlags = pause ? segment->mFlags | Flag::scPaused : segment->mFlags & ~Flag::scPaused;
        sendPause(*segment);
    }
}

// Sends no stop: the slot is given back once the segment's status is a finished one.
void ClAudioData::releaseSegment(int& handle)
{
    if (ClSegment* segment = translate(handle))
    {
        segment->mFlags |= Flag::scFreeRequested;
    }
    handle = 0;
}

// Stops the cue at once, without a fade, and leaves the slot to tickSegments.
void ClAudioData::freeSegment(int& handle)
{
    if (ClSegment* segment = translate(handle))
    {
        segment->mFlags |= Flag::scFreeRequested;
        ClAudioVirtualMachine::stopCue(segment->mMachineCue, segment->mMachineHandle);
    }
    handle = 0;
}

int ClAudioData::getSegmentLocalPosition(int handle)
{
    const ClSegment* segment = translate(handle);
    return segment ? segment->mLocalPosition : 0;
}

bool ClAudioData::isSegmentStopping(int handle)
{
    const ClSegment* segment = translate(handle);
    return segment && (segment->mFlags & (Flag::scStopAfterRamp | Flag::scFreeRequested | Flag::scFreeNow));
}

bool ClAudioData::getSegmentVolume(int handle, float& volume, float& target)
{
    const ClSegment* segment = translate(handle);
    if (!segment)
    {
        return false;
    }
    volume = segment->mVolume;
    // Without an active ramp the target is the volume itself, so a caller comparing the two sees
    // the ramp as done.
    target = (segment->mFlags & Flag::scRampActive) ? segment->mRamp.getTarget() : segment->mVolume;
    return true;
}

int ClAudioData::findSegment(int machineHandle)
{
    const ClSegment* segment = ofMachineHandle(machineHandle);
    return segment ? handleOf(*segment) : 0;
}

void ClAudioData::setSegmentPosition(int handle, const ClVector3d& position)
{
    ClSegment* segment = translate(handle);
    if (segment && (segment->mFlags & Flag::scPositional))
    {
        segment->mPosition = position;
        sendVolume(*segment);
    }
}

void ClAudioData::setSegmentReverb(int handle, bool reverb)
{
    ClSegment* segment = translate(handle);
    if (segment && ((segment->mFlags & Flag::scReverb) != 0) != reverb)
    {
        segment->mFlags = reverb ? segment->mFlags | Flag::scReverb : segment->mFlags & ~Flag::scReverb;
        ClAudioVirtualMachine::setCueReverb(segment->mMachineCue, segment->mMachineHandle, reverb);
    }
}

void ClAudioData::resetSegments()
{
    ClSegments& s = segments();
    // Relies on each release lowering mActive, or the loop would not end.
    while (s.mActive > 0)
    {
        release(*s.mapList[0]);
    }
}

int ClAudioData::getSegmentCount()
{
    return segments().mActive;
}

void ClAudioData::tickSegments(float milliseconds)
{
    ClSegments& s = segments();
    // The index isn't moved on after a release, since another segment may have taken this place
    // and has to be visited too.
    for (int i = 0; i < s.mActive;)
    {
        ClSegment& segment = *s.mapList[i];
        if (segment.mFlags & Flag::scRampActive)
        {
            // A stopped segment's ramp ends on a tick of no time.
            segment.mRamp.tick(milliseconds, segment.mStatus == eSegmentStopped && milliseconds == 0.0f);
            segment.mVolume = segment.mRamp.get();
            if (!segment.mRamp.isSet())
            {
                segment.mFlags &= ~Flag::scRampActive;
            }
            sendVolume(segment);
        }
        else if (segment.mFlags & Flag::scStopAfterRamp)
        {
            // Reached only on a tick that begins with no active ramp, so a fade has sent its last
            // volume before the cue stops.
            ClAudioVirtualMachine::stopCue(segment.mMachineCue, segment.mMachineHandle);
            segment.mFlags = (segment.mFlags & ~Flag::scStopAfterRamp) | Flag::scFreeRequested;
        }
        // This is the status last reported, so a playing segment stopped just above is freed on a
        // later tick, after the machine has reported it finished.
        if ((segment.mFlags & Flag::scFreeRequested) && finished(segment.mStatus))
        {
            segment.mFlags |= Flag::scFreeNow;
        }
        else if (segment.mStatus != eSegmentNotFound && segment.mStatus != eSegmentBadHeader)
        {
            // A segment cue gone free without a word never reports again: failed.
            if (!ClAudioVirtualMachine::findCue(segment.mMachineCue, segment.mMachineHandle))
            {
                segment.mStatus = eSegmentNotFound;
            }
            else
            {
                // The result comes in through reportSegmentStatus, not as a return value.
                ClAudioVirtualMachine::getSegmentStatus(segment.mMachineCue, segment.mMachineHandle);
            }
        }
        if (segment.mFlags & Flag::scFreeNow)
        {
            ClAudioVirtualMachine::freeCue(segment.mMachineCue, segment.mMachineHandle);
            release(segment);
            continue;
        }
        ++i;
    }
}

void ClAudioData::setSegmentOutputVolume(int categoryId)
{
    ClSegments& s = segments();
    for (int i = 0; i < s.mActive; ++i)
    {
        ClSegment& segment = *s.mapList[i];
        // Only the first track is compared, as sendVolume uses no other.
        if (segment.mTrackCount > 0 && segment.mapTracks[0] && segment.mapTracks[0]->mId == categoryId)
        {
            sendVolume(segment);
        }
    }
}

void ClAudioData::setSegmentOutputPause(int categoryId)
{
    ClSegments& s = segments();
    for (int i = 0; i < s.mActive; ++i)
    {
        ClSegment& segment = *s.mapList[i];
        for (int t = 0; t < segment.mTrackCount; ++t)
        {
            if (segment.mapTracks[t] && segment.mapTracks[t]->mId == categoryId)
            {
                sendPause(segment);
                // One match is enough, since sendPause looks through the tracks itself.
                break;
            }
        }
    }
}

void ClAudioData::setAllSegmentOutputPauses()
{
    ClSegments& s = segments();
    for (int i = 0; i < s.mActive; ++i)
    {
        sendPause(*s.mapList[i]);
    }
}

// Has to arrive before the machine's allocate call returns, because allocateSegment checks for it
// straight after. A cue of 0 counts as refused.
void ClAudioData::reportSegmentCue(int handle, int cue)
{
    if (ClSegment* segment = ofMachineHandle(handle))
    {
        segment->mMachineCue = cue;
        segment->mbReported = true;
    }
}

void ClAudioData::reportSegmentTrackCount(int handle, int count)
{
    if (ClSegment* segment = ofMachineHandle(handle))
    {
        // Tracks past the fourth have no room: they are left out.
        segment->mTrackCount = count < 0 ? 0 : count > scTracks ? scTracks : count;
        for (ClCategory*& track : segment->mapTracks)
        {
            track = nullptr;
        }
        // Without tracks no category report is accepted, so the output is sent here; otherwise the
        // report of a track sends it.
        if (segment->mTrackCount == 0)
        {
            sendVolume(*segment);
            sendMute(*segment);
            sendPause(*segment);
        }
    }
}

void ClAudioData::reportSegmentTrackCategory(int handle, int track, int categoryId)
{
    ClSegment* segment = ofMachineHandle(handle);
    if (!segment || track < 0 || track >= segment->mTrackCount)
    {
        return;
    }
    segment->mapTracks[track] = categories().getCategory(categoryId);
    sendVolume(*segment);
    sendMute(*segment);
    sendPause(*segment);
}

void ClAudioData::reportSegmentStatus(int handle, int code, int local, int rate, int count)
{
    ClSegment* segment = ofMachineHandle(handle);
    if (!segment)
    {
        return;
    }
    // The low 16 bits less 4 give the status: 0x10005 becomes 1, and 4 becomes 0, which counts as
    // finished.
    segment->mStatus = (code & 0xFFFF) - 4;
    if (local != 0 && rate > 0)
    {
        // The product needs 64 bits: 3000000 at a rate of 48000 passes through 3000000000, too
        // large for a 32-bit int, and gives 62500.
        segment->mLocalPosition = int(int64_t(local) * 1000 / rate);
        segment->mTotalPosition = int(int64_t(count) * 1000 / rate);
    }
    else
    {
        // A local position of 0 clears the total as well. A rate of 0 also ends here, so nothing
        // is divided by it.
        segment->mLocalPosition = 0;
        segment->mTotalPosition = 0;
    }
}
