// Segment files: the input is a segment file on the disc, streamed by a
// reporting segment cue: header, tracks and markers read, blocks fed to a
// streaming mixer voice for some mixer frames, then freed.
#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSTime.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzMachine/File/ClFile.h"
#include "fuzz/FuzzTarget.h"
#include "support/AudioResults.h"
#include "support/SegmentWriter.h"

namespace
{
RecordingResultHandler sHandler;

void setUp()
{
    QzFuzz::startMemory();
    QzFuzz::startFileLayer();
    ClFile::hostSetLoadsSettle(true);
    OSHostSetManualTime(true);
    AXHostSetOffline(true);
    if (!ClAudioVirtualMachine::initialize(&sHandler))
    {
        std::abort();
    }
    ClAudioVirtualMachine::setLanguage("us");
}

void frames(int count)
{
    for (int i = 0; i < count; ++i)
    {
        AXHostStepFrames(1);
        ClAudioVirtualMachine::tick();
    }
}

void run(const uint8_t* data, size_t size)
{
    ClAudioVirtualMachine::reset();
    QzFuzz::writeDiscFile("us/audio/fuzz.seg", data, size);
    sHandler.mLastCue = 0;
    ClAudioVirtualMachine::allocateSegment("fuzz.seg", 1, 1, false);
    const int cue = sHandler.mLastCue;
    frames(3);
    ClAudioVirtualMachine::pauseCue(cue, 1, false);
    ClAudioVirtualMachine::muteCue(cue, 1, false);
    frames(2);
    ClAudioVirtualMachine::keyOnCue(cue, 1);
    frames(12);
    ClAudioVirtualMachine::getSegmentStatus(cue, 1);
    ClAudioVirtualMachine::freeCue(cue, 1);
    ClAudioVirtualMachine::reset();
}

std::vector<std::vector<uint8_t>> seeds()
{
    SegmentOptions mono;
    mono.mBlocks = 1;
    mono.mTrackCategories = {2, 5};
    mono.mLoopLength = 4000;
    mono.mMarkers = {{2, 1, 1.0f, 10, {1, 2, 3}}, {0, 0, 0.0f, 900, {}}};
    SegmentOptions stereo;
    stereo.mChannels = 2;
    stereo.mBlocks = 2;
    stereo.mbLoop = true;
    stereo.mSampleRate = 48000;
    return {writeSegment(mono), writeSegment(stereo)};
}
} // namespace

TARVO_FUZZ_TARGET(Segment, setUp, run, seeds)
