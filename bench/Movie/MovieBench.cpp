#include <benchmark/benchmark.h>

#include "../BenchMemory.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/GX/GX.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/THP/THPPlayer.h"
#include "support/GXScreen.h"
#include "support/MovieWriter.h"
#include "support/TestDisc.h"

#include <cstdio>
#include <memory>
#include <vector>

#include <jpeglib.h>

// The movie player decoding and presenting a movie's frames (each drawn as it
// comes due and waited for) against libjpeg-turbo decoding the same pictures
// alone. Compare BM_MoviePlayerFrames with BM_JpegDecodeFrames. The CPU
// column is the whole process's (the player's thread and GL's too), which
// holds on a loaded machine where wall times swing; there, run with
// --benchmark_enable_random_interleaving=true and repetitions.

namespace
{
constexpr uint32_t scFrames = 30;

MovieContent benchMovie()
{
    MovieContent s;
    s.mWidth = 640;
    s.mHeight = 448;
    s.mFrames = scFrames;
    s.mTracks = 0;
    return s;
}

const std::vector<std::vector<uint8_t>>& pictures()
{
    static std::vector<std::vector<uint8_t>> sPictures;
    if (sPictures.empty())
    {
        const MovieContent s = benchMovie();
        for (uint32_t f = 0; f < scFrames; ++f)
        {
            const std::vector<uint8_t> rgb = MovieWriter::picture(s, f);
            sPictures.push_back(MovieWriter::encodeJpeg(rgb.data(), s.mWidth, s.mHeight, s.mQuality));
        }
    }
    return sPictures;
}

void BM_JpegDecodeFrames(benchmark::State& state)
{
    const MovieContent s = benchMovie();
    std::vector<uint8_t> rgb(size_t(s.mWidth) * s.mHeight * 3);
    for (auto _ : state)
    {
        for (const std::vector<uint8_t>& jpeg : pictures())
        {
            jpeg_decompress_struct info;
            jpeg_error_mgr error;
            info.err = jpeg_std_error(&error);
            jpeg_create_decompress(&info);
            jpeg_mem_src(&info, jpeg.data(), jpeg.size());
            jpeg_read_header(&info, TRUE);
            info.out_color_space = JCS_RGB;
            jpeg_start_decompress(&info);
            while (info.output_scanline < info.output_height)
            {
                JSAMPROW row = &rgb[size_t(info.output_scanline) * s.mWidth * 3];
                jpeg_read_scanlines(&info, &row, 1);
            }
            jpeg_finish_decompress(&info);
            jpeg_destroy_decompress(&info);
        }
        benchmark::DoNotOptimize(rgb.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * scFrames);
}
BENCHMARK(BM_JpegDecodeFrames)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The movie opened and playing over console time; false when it did not open.
bool startMovie(TestDisc& disc)
{
    static uint8_t sFifo[4096];
    QzBenchOSInit();
    GXInit(sFifo, sizeof(sFifo));
    GXTestScreenState();
    OSHostSetManualTime(true);
    disc.addFile("bench.thp", MovieWriter::build(benchMovie()));
    DVDHostSetRoot(disc.root().c_str());
    THPPlayerInit();
    if (!THPPlayerOpen("bench.thp", false))
    {
        return false;
    }
    uint8_t* buffer = static_cast<uint8_t*>(OSAllocFromMEM2ArenaLo(THPPlayerCalcNeedMemory(), 32));
    return THPPlayerSetBuffer(buffer) && THPPlayerPrepare(0, true, 0) && THPPlayerPlay();
}

void stopMovie()
{
    THPHostReset();
    OSHostSetManualTime(false);
}

void BM_MoviePlayerFrames(benchmark::State& state)
{
    TestDisc disc("/tmp");
    if (!startMovie(disc))
    {
        state.SkipWithError("the movie did not open");
        return;
    }
    GXRenderModeObj mode = GXNtsc480IntDf;
    for (auto _ : state)
    {
        for (uint32_t f = 0; f < scFrames; ++f)
        {
            THPPlayerDrawCurrentFrame(&mode, 0, 16, 640, 448);
            GXSetDrawDone();
            GXWaitDrawDone();
            THPPlayerDrawDone();
            OSHostAdvanceTicks(OS_TIMER_CLOCK / 30);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * scFrames);
    stopMovie();
}
BENCHMARK(BM_MoviePlayerFrames)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The player's part alone: each frame decoded and made the shown one, not drawn.
void BM_MoviePlayerDecodeOnly(benchmark::State& state)
{
    TestDisc disc("/tmp");
    if (!startMovie(disc))
    {
        state.SkipWithError("the movie did not open");
        return;
    }
    for (auto _ : state)
    {
        for (uint32_t f = 0; f < scFrames; ++f)
        {
            THPHostShowFrame();
            THPPlayerDrawDone();
            OSHostAdvanceTicks(OS_TIMER_CLOCK / 30);
        }
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * scFrames);
    stopMovie();
}
BENCHMARK(BM_MoviePlayerDecodeOnly)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
} // namespace
