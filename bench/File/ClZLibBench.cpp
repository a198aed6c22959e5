// Loading a compressed file through the file layer against inflating the same
// bytes in memory with plain zlib: the ratio is the cost of the chunked,
// threaded disc path.
#include <benchmark/benchmark.h>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClZLib.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/CompressedFile.h"
#include "support/TestDisc.h"

#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>
#include <zlib.h>

namespace
{
// The inflated size, which both paths must produce in full. The 4.0 in the throughput counters is
// this size in MiB, so the two change together.
constexpr uint32_t scDataSize = 4u * 1024u * 1024u;
// Far smaller than the compressed file, so the file layer cannot hold all of it here at once.
constexpr uint32_t scWorkSize = 64u * 1024u;

struct Setup
{
    std::unique_ptr<TestDisc> mpDisc;
    std::vector<uint8_t> mFile;
    uint8_t* mpWork = nullptr;
    uint8_t* mpOut = nullptr;

    Setup()
    {
        std::vector<uint8_t> data(scDataSize);
        uint32_t seed = 12345;
        for (uint32_t i = 0; i < scDataSize; ++i)
        {
            // The fixed seed and the wrapping 32-bit arithmetic give the same bytes on every run.
            seed = seed * 1664525u + 1013904223u;
            // Runs of 64 bytes share a base value, and two of the generator's high bits disturb
            // its lowest two. At i = 200 the base is 3, and bits of 2 make it 1.
            data[i] = uint8_t((i / 64) ^ ((seed >> 28) & 3)); // compresses about 3:1
        }
        mFile = writeCompressedFile(0x5A574144, data);
        const char* tmp = std::getenv("TMPDIR");
        mpDisc = std::make_unique<TestDisc>(tmp ? tmp : "/tmp");
        mpDisc->addFile("Wads/bench.zwd", mFile);

        ClDevConsole::setMirrorToStderr(false);
        QzBenchOSInit();
        ClMemory::initialize();
        ClMemoryArena1::initialize();
        mpDisc->startFileLayer();
        // ClMemory must be initialized by now. Disc reads on the console need buffers aligned to
        // 32 bytes.
        mpWork = static_cast<uint8_t*>(ClMemory::allocate(scWorkSize, 32));
        mpOut = static_cast<uint8_t*>(ClMemory::allocate(scDataSize, 32));
    }
};

// Built on the first call and kept for the whole run, so repeated calls of the benchmark reuse the
// same file and buffers.
Setup& setup()
{
    static Setup sSetup;
    return sSetup;
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

bool plainInflate(Setup& s)
{
    // In and out: the room in the buffer going in, the bytes written coming out. A stream that
    // inflates to fewer bytes therefore fails the size check below.
    uLongf size = scDataSize;
    // The zlib stream starts after a 12-byte header.
    return uncompress(s.mpOut, &size, s.mFile.data() + 12, uLong(s.mFile.size() - 12)) == Z_OK && size == scDataSize;
}

bool viaFileLayer(Setup& s)
{
    return ClZLib::loadCompressedFile("Wads/bench.zwd", s.mpOut, scDataSize, s.mpWork, scWorkSize) == int(scDataSize);
}

void BM_CompressedLoadVsInflate(benchmark::State& state)
{
    Setup& s = setup();
    double fileLayer = 0.0;
    double inMemory = 0.0;
    for (auto _ : state)
    {
        auto t0 = std::chrono::steady_clock::now();
        if (!viaFileLayer(s))
        {
            state.SkipWithError("ClZLib load failed");
            break;
        }
        // Ends the first span and starts the second. The benchmark's own time covers both loads,
        // and only the counters tell them apart.
        auto t1 = std::chrono::steady_clock::now();
        if (!plainInflate(s))
        {
            state.SkipWithError("inflate failed");
            break;
        }
        auto t2 = std::chrono::steady_clock::now();
        fileLayer += seconds(t1 - t0);
        inMemory += seconds(t2 - t1);
    }
    if (inMemory > 0.0)
    {
        state.counters["ratio"] = fileLayer / inMemory;
        // Counts inflated bytes, not those read: 10 iterations in 0.2 s give 200 MiB/s.
        state.counters["ClZLib_MiBps"] = double(state.iterations()) * 4.0 / fileLayer;
        state.counters["inflate_MiBps"] = double(state.iterations()) * 4.0 / inMemory;
    }
}
BENCHMARK(BM_CompressedLoadVsInflate)->Unit(benchmark::kMillisecond);
} // namespace
