/*
 * Sends the mixer's 16-bit stereo frames to a WAV file, a sound device, or both, whichever is
 * open. One static record under one mutex serves opening, writing, flushing and closing, so these
 * can come from different threads. The file starts with a header for zero pairs, samples are
 * appended after it, and a flush goes back to correct the sizes. Device audio passes through an
 * SDL stream that converts its rate, then into SDL's queue.
 */
#include "HostSdk/AX/AXOutput.h"

#include "HostSdk/AX/AX.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <mutex>

namespace
{
constexpr uint32_t scWavHeaderBytes = 44;
// More than this queued for the device is dropped, so a run that outpaces the
// device (free-running) does not build up latency without bound.
constexpr uint32_t scDeviceQueueLimit = AX_SAMPLE_RATE / 5 * 4;

struct ClOutput
{
    std::mutex mLock;
    FILE* mpFile = nullptr;
    bool mbFileError = false;
    uint64_t mPairs = 0;
    // All ones matches no real pair count, so the first flush writes the header even with no
    // samples.
    uint64_t mFlushedPairs = ~0ull;
    SDL_AudioDeviceID mDevice = 0;
    SDL_AudioStream* mpStream = nullptr;
};

ClOutput& output()
{
    static ClOutput sOutput;
    return sOutput;
}

void put16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

// Low byte first on any host: 32000 (0x7D00) becomes 00 7D 00 00.
void put32(uint8_t* p, uint32_t v)
{
    put16(p, v & 0xFFFF);
    put16(p + 2, v >> 16);
}

// The RIFF header of a 16-bit stereo 32 kHz file with this many pairs.
void wavHeader(uint8_t* h, uint64_t pairs)
{
    // The sizes are 32-bit fields, so a longer file's are capped, leaving room for the 36 header
    // bytes the RIFF size also counts. One second is 32000 pairs: data 128000, RIFF size 128036.
    const uint32_t data = uint32_t(pairs * 4 > 0xFFFFFFFFull - 36 ? 0xFFFFFFFFull - 36 : pairs * 4);
    std::memcpy(h, "RIFF", 4);
    put32(h + 4, 36 + data);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1); // PCM
    put16(h + 22, 2);
    put32(h + 24, AX_SAMPLE_RATE);
    put32(h + 28, AX_SAMPLE_RATE * 4);
    put16(h + 32, 4);
    put16(h + 34, 16);
    std::memcpy(h + 36, "data", 4);
    put32(h + 40, data);
}

// The caller holds mLock, which is not recursive, so this must not take it again.
void flushLocked(ClOutput& o)
{
    if (!o.mpFile || o.mFlushedPairs == o.mPairs)
    {
        return;
    }
    uint8_t header[scWavHeaderBytes];
    wavHeader(header, o.mPairs);
    // The position goes back to the end after the header is rewritten, or the next frame would
    // overwrite the first samples.
    const long end = long(scWavHeaderBytes + o.mPairs * 4);
    if (std::fseek(o.mpFile, 0, SEEK_SET) != 0 || std::fwrite(header, 1, sizeof(header), o.mpFile) != sizeof(header) ||
        std::fseek(o.mpFile, end, SEEK_SET) != 0 || std::fflush(o.mpFile) != 0)
    {
        // The error stays set until another file is opened; frames stop going to the file and
        // closing reports failure.
        o.mbFileError = true;
    }
    o.mFlushedPairs = o.mPairs;
}
} // namespace

bool AXHostOpenOutputFile(const char* path)
{
    ClOutput& o = output();
    std::lock_guard<std::mutex> lock(o.mLock);
    if (o.mpFile)
    {
        std::fclose(o.mpFile);
    }
    o.mpFile = std::fopen(path, "wb");
    o.mPairs = 0;
    o.mbFileError = false;
    o.mFlushedPairs = ~0ull;
    if (!o.mpFile)
    {
        return false;
    }
    // Puts down the 44 header bytes now, so the first samples land behind them.
    flushLocked(o);
    return !o.mbFileError;
}

bool AXHostOpenDevice(int* deviceRate)
{
    ClOutput& o = output();
    std::lock_guard<std::mutex> lock(o.mLock);
    if (o.mDevice)
    {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = int(AX_SAMPLE_RATE);
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request. With no callback given, the device plays
    // what is queued.
    o.mDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!o.mDevice)
    {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // The device's own rate; SDL's stream converts the mix to it.
    o.mpStream = SDL_NewAudioStream(AUDIO_S16SYS, 2, int(AX_SAMPLE_RATE), have.format, have.channels, have.freq);
    if (!o.mpStream)
    {
        // Each failure after SDL_InitSubSystem undoes the steps before it, so a later call can
        // start afresh.
        SDL_CloseAudioDevice(o.mDevice);
        o.mDevice = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // SDL opens devices paused; zero starts playback.
    SDL_PauseAudioDevice(o.mDevice, 0);
    if (deviceRate)
    {
        *deviceRate = have.freq;
    }
    return true;
}

void AXHostOutputFrame(const int16_t* pairs, uint32_t count)
{
    ClOutput& o = output();
    std::lock_guard<std::mutex> lock(o.mLock);
    if (count == 0)
    {
        return;
    }
    if (o.mpFile && !o.mbFileError)
    {
        // The file is little-endian whatever the host.
        uint8_t bytes[4 * AX_FRAME_SAMPLES];
        for (uint32_t i = 0; i < 2 * count && i < 2 * AX_FRAME_SAMPLES; ++i)
        {
            put16(bytes + 2 * i, uint16_t(pairs[i]));
        }
        if (std::fwrite(bytes, 4, count, o.mpFile) != count)
        {
            o.mbFileError = true;
        }
        o.mPairs += count;
    }
    if (o.mpStream && SDL_AudioStreamPut(o.mpStream, pairs, int(count * 4)) == 0)
    {
        uint8_t converted[8192];
        int got;
        // Drained even while the queue is full, so unplayed audio does not pile up in the stream
        // instead.
        while ((got = SDL_AudioStreamGet(o.mpStream, converted, sizeof(converted))) > 0)
        {
            // The limit is 25600 bytes, 6400 pairs: 0.2 s at 32 kHz, about 0.13 s at 48 kHz. It is
            // tested before queueing, so one chunk may go past it.
            if (SDL_GetQueuedAudioSize(o.mDevice) < scDeviceQueueLimit)
            {
                SDL_QueueAudio(o.mDevice, converted, uint32_t(got));
            }
        }
    }
}

void AXHostFlushOutput()
{
    ClOutput& o = output();
    std::lock_guard<std::mutex> lock(o.mLock);
    flushLocked(o);
}

bool AXHostCloseOutput(uint64_t* pairsWritten)
{
    ClOutput& o = output();
    std::lock_guard<std::mutex> lock(o.mLock);
    bool ok = true;
    if (o.mpFile)
    {
        flushLocked(o);
        ok = !o.mbFileError;
        // fclose stands first so that an earlier error cannot skip it.
        ok = std::fclose(o.mpFile) == 0 && ok;
        o.mpFile = nullptr;
    }
    // Closing keeps the count; opening a file resets it.
    if (pairsWritten)
    {
        *pairsWritten = o.mPairs;
    }
    if (o.mpStream)
    {
        SDL_FreeAudioStream(o.mpStream);
        o.mpStream = nullptr;
    }
    if (o.mDevice)
    {
        SDL_CloseAudioDevice(o.mDevice);
        o.mDevice = 0;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    return ok;
}
