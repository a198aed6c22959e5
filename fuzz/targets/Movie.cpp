// Movie files: the input is a movie on the disc, opened, sized, prepared and
// played by the movie player with its track in the mixer, a few of its
// pictures brought on screen over console time, then closed.
#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/THP/THPPlayer.h"
#include "QzMachine/Memory/ClMemory.h"
#include "fuzz/FuzzTarget.h"
#include "support/MovieWriter.h"

#include <cstdlib>

namespace
{
constexpr uint32_t scBufferSize = 0x400000;

void setUp()
{
    QzFuzz::startMemory();
    QzFuzz::startFileLayer();
    OSHostSetManualTime(true);
    AXHostSetOffline(true);
    THPHostSetLog([](const char*) {});
    if (!THPPlayerInit())
    {
        std::abort();
    }
}

void run(const uint8_t* data, size_t size)
{
    QzFuzz::writeDiscFile("fuzz.thp", data, size);
    if (!THPPlayerOpen("fuzz.thp", false))
    {
        return;
    }
    uint8_t* buffer = static_cast<uint8_t*>(ClMemory::allocate(scBufferSize, 32));
    THPAudioInfo audio;
    THPPlayerGetAudioInfo(&audio);
    if (buffer && THPPlayerCalcNeedMemory() <= scBufferSize && THPPlayerSetBuffer(buffer) &&
        THPPlayerPrepare(0, size % 2 == 1, 0) && THPPlayerPlay())
    {
        for (int i = 0; i < 4; ++i)
        {
            THPHostShowFrame();
            THPPlayerDrawDone();
            AXHostStepFrames(7);
            OSHostAdvanceTicks(OS_TIMER_CLOCK / 30);
        }
        THPPlayerGetFrame();
        THPPlayerGetState();
    }
    THPPlayerClose();
}

std::vector<std::vector<uint8_t>> seeds()
{
    MovieContent plain;
    plain.mWidth = 16;
    plain.mHeight = 16;
    plain.mFrames = 3;
    MovieContent tracks = plain;
    tracks.mTracks = 2;
    tracks.mWidth = 24;
    tracks.mFrameRate = 25.0f;
    MovieContent silent = plain;
    silent.mTracks = 0;
    return {MovieWriter::build(plain), MovieWriter::build(tracks), MovieWriter::build(silent)};
}
} // namespace

TARVO_FUZZ_TARGET(Movie, setUp, run, seeds)
