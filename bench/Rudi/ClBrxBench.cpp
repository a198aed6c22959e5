// Cinematic streams: checking a 1 MB mixed stream whole (`ClBrx::verify`),
// against the least walk of it (reading only each record's size up to the end
// record). Goal: verify at most 3x the walk.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "../BenchMemory.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/Rudi/ClBrx.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/BrxWriter.h"

namespace
{
// Camera paths, prop and light tracks, events and waits, to about 1 MB.
ClBrx* mixedStream(uint32_t& size)
{
    // Both benchmarks share this stream, built on the first call and never freed. A failed start
    // leaves it null, so the caller's size stays 0 and the next call tries again.
    static ClBrx* sStream = nullptr;
    static uint32_t sSize = 0;
    if (!sStream)
    {
        QzBenchOSInit();
        if (!ClMemory::initialize())
        {
            return nullptr;
        }
        const float at[3] = {1, 2, 3};
        const std::vector<BrxWriter::Key3d> path = {{0, {0, 0, 0}}, {400, {1, 0, 0}}, {400, {2, 1, 0}}};
        BrxWriter writer;
        writer.lockout(true, true);
        // Each round appends seven records, so the walk meets many small records of differing
        // kinds.
        for (int i = 0; i < 2300; ++i)
        {
            writer.cameraTranslate("Hall", 6, path)
                .propCreate(uint32_t(i), "crate", "Crate", at, "Hall")
                .propTranslate(uint32_t(i), "Hall", 2, path)
                .lightColor(1, 2, {{0, {1, 1, 1}}, {200, {1, 0, 0}}})
                .screenTrack(1792, {{0, 1}, {300, 0}})
                .gameEvent(i)
                .wait(33);
        }
        const std::vector<uint8_t> bytes = writer.write();
        void* memory = ClMemory::allocate(uint32_t(bytes.size()), 16);
        std::memcpy(memory, bytes.data(), bytes.size());
        // The written bytes are used in place as the object. Nothing here corrects their offsets,
        // so verify sees the stream just as the writer laid it out.
        sStream = static_cast<ClBrx*>(memory);
        sSize = uint32_t(bytes.size());
    }
    size = sSize;
    return sStream;
}

void BM_BrxVerify(benchmark::State& state)
{
    uint32_t size = 0;
    const ClBrx* brx = mixedStream(size);
    if (!brx)
    {
        state.SkipWithError("no memory");
        return;
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(brx->verify(size));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_BrxVerify);

void BM_BrxRecordSizesOnly(benchmark::State& state)
{
    uint32_t size = 0;
    const ClBrx* brx = mixedStream(size);
    if (!brx)
    {
        state.SkipWithError("no memory");
        return;
    }
    const auto* base = reinterpret_cast<const uint8_t*>(brx);
    for (auto _ : state)
    {
        uint32_t at = BrxWriter::scHeaderSize;
        uint32_t records = 0;
        // A record's size and opcode take four bytes, so they are read only while four are left.
        while (at + 4 <= size)
        {
            // Both fields are big-endian 16-bit values: the bytes 01 00 read as 256 on any host.
            const uint32_t recordSize = uint32_t(base[at]) << 8 | base[at + 1];
            const uint32_t opcode = uint32_t(base[at + 2]) << 8 | base[at + 3];
            ++records;
            // A size below 4 would not get past the record's own header, and 0 would keep the walk
            // in place for good.
            if (opcode == 256 || recordSize < 4)
            {
                break;
            }
            at += recordSize;
        }
        benchmark::DoNotOptimize(records);
    }
    // The walk reads four bytes a record but is credited with the whole stream, so its bytes per
    // second compare directly with verify's.
    state.SetBytesProcessed(int64_t(state.iterations()) * size);
}
BENCHMARK(BM_BrxRecordSizesOnly);
} // namespace
