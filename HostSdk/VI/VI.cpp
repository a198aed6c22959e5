#include "HostSdk/VI/VI.h"
#include "HostSdk/AX/AX.h"

#include "HostSdk/GX/GX.h"
#include "HostSdk/GX/GXTexel.h"
#include "HostSdk/OS/OSTime.h"

#include <png.h>

#include <cstdio>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
struct VIData
{
    uint32_t mTvFormat = VI_TVFORMAT_NTSC;
    uint32_t mScanMode = VI_SCAN_INTERLACED;
    VIHostState mState{};
    std::atomic<uint32_t> mRetraces{0};
    VIRetraceCallback mpPreRetrace = nullptr;
    VIRetraceCallback mpPostRetrace = nullptr;
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
    std::atomic<bool> mbOneTimeKeeper{false};
    // Paced console time: the host-clock moment the next field may end at.
    bool mbPaced = false;
    std::chrono::steady_clock::time_point mPaceNext{};
    std::atomic<std::thread::id> mTimeKeeper{};
    // Console time with one keeper: another thread's wait ends only at the
    // keeper's next field, and the keeper's wait returns once every follower
    // has drawn its frame for that field and waits again.
    std::mutex mFieldLock;
    std::condition_variable mFieldChanged;
    uint64_t mField = 0; // fields the keeper has handed out
    int mFollowers = 0;  // threads that draw between the keeper's fields
    int mArrived = 0;    // followers (or other threads) waiting for the next field
};

VIData& vi()
{
    static VIData sData;
    return sData;
}

bool isFiftyHertz()
{
    const VIData& data = vi();
    if (data.mState.mConfigured)
    {
        return data.mState.mMode.viTVmode / 4 == GX_TV_PAL;
    }
    return data.mTvFormat == VI_TVFORMAT_PAL || data.mTvFormat == VI_TVFORMAT_DEBUG_PAL;
}
} // namespace

void VIInit()
{
    VIData& data = vi();
    data.mState.mInitialized = true;
    data.mState.mBlack = true;
    data.mState.mNextBlack = true;
    data.mStart = std::chrono::steady_clock::now();
}

uint32_t VIGetTvFormat()
{
    return vi().mTvFormat;
}
uint32_t VIGetScanMode()
{
    return vi().mScanMode;
}

void VIConfigure(const GXRenderModeObj* mode)
{
    if (mode)
    {
        vi().mState.mMode = *mode;
        vi().mState.mConfigured = true;
    }
}

void VISetNextFrameBuffer(void* frameBuffer)
{
    vi().mState.mpNextFrameBuffer = frameBuffer;
}
void VISetBlack(bool black)
{
    vi().mState.mNextBlack = black;
}

void VIFlush()
{
    VIHostState& state = vi().mState;
    state.mpFrameBuffer = state.mpNextFrameBuffer;
    state.mBlack = state.mNextBlack;
    ++state.mFlushCount;
}

namespace
{
bool isFollowing()
{
    const VIData& data = vi();
    return OSHostIsManualTime() && data.mbOneTimeKeeper.load() && data.mTimeKeeper.load() != std::this_thread::get_id();
}

// Another thread's retrace: it has drawn its frame; the field ends when the keeper's does.
void followField()
{
    VIData& data = vi();
    std::unique_lock<std::mutex> lock(data.mFieldLock);
    ++data.mArrived;
    data.mFieldChanged.notify_all();
    const uint64_t field = data.mField;
    // Checked again now and then, so that leaving the mode never strands a waiter.
    while (data.mField == field && isFollowing())
    {
        data.mFieldChanged.wait_for(lock, std::chrono::milliseconds(50));
    }
}

void waitForFollowers(std::unique_lock<std::mutex>& lock)
{
    VIData& data = vi();
    data.mFieldChanged.wait(lock, [&data] { return data.mArrived >= data.mFollowers; });
}
} // namespace

void VIWaitForRetrace()
{
    VIData& data = vi();
    if (isFollowing())
    {
        followField();
        // A follower's frame is shown too (the loading screen drawn on its own
        // thread, headless on console time).
        if (data.mpPostRetrace)
        {
            data.mpPostRetrace(data.mRetraces.load());
        }
        return;
    }
    const bool keeper = OSHostIsManualTime() && data.mbOneTimeKeeper.load();
    if (keeper)
    {
        std::unique_lock<std::mutex> lock(data.mFieldLock);
        waitForFollowers(lock);
    }
    // One field: 1/50 s, or 1001/60000 s.
    const int64_t fieldNs = isFiftyHertz() ? 20000000 : 16683333;
    if (OSHostIsManualTime())
    {
        if (data.mbPaced)
        {
            // A late field starts the count again rather than hurrying the next ones.
            const auto now = std::chrono::steady_clock::now();
            if (data.mPaceNext > now)
            {
                std::this_thread::sleep_until(data.mPaceNext);
            }
            else
            {
                data.mPaceNext = now;
            }
            data.mPaceNext += std::chrono::nanoseconds(fieldNs);
        }
        OSHostAdvanceTicks(isFiftyHertz() ? OS_TIMER_CLOCK / 50 : OSTime(OS_TIMER_CLOCK) * 1001 / 60000);
        // The sound of the field that passed is made before the wait returns.
        AXHostSettle();
    }
    else
    {
        const auto elapsed = std::chrono::steady_clock::now() - data.mStart;
        const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
        std::this_thread::sleep_until(data.mStart + std::chrono::nanoseconds((ns / fieldNs + 1) * fieldNs));
    }
    if (data.mpPreRetrace)
    {
        data.mpPreRetrace(data.mRetraces.load());
    }
    const uint32_t count = data.mRetraces.fetch_add(1) + 1;
    if (data.mpPostRetrace)
    {
        data.mpPostRetrace(count);
    }
    if (keeper)
    {
        // The followers draw the next field's frames while the keeper waits.
        std::unique_lock<std::mutex> lock(data.mFieldLock);
        ++data.mField;
        data.mArrived = 0;
        data.mFieldChanged.notify_all();
        waitForFollowers(lock);
    }
}

bool VIEnableDimming(bool enable)
{
    const bool previous = vi().mState.mDimming;
    vi().mState.mDimming = enable;
    return previous;
}

VIRetraceCallback VISetPreRetraceCallback(VIRetraceCallback callback)
{
    VIRetraceCallback previous = vi().mpPreRetrace;
    vi().mpPreRetrace = callback;
    return previous;
}

VIRetraceCallback VISetPostRetraceCallback(VIRetraceCallback callback)
{
    VIRetraceCallback previous = vi().mpPostRetrace;
    vi().mpPostRetrace = callback;
    return previous;
}

void VIHostReadFrame(std::vector<uint8_t>& rgba, uint32_t* width, uint32_t* height)
{
    const VIHostState& state = vi().mState;
    const uint32_t w = state.mConfigured ? state.mMode.fbWidth : 640;
    const uint32_t h = state.mConfigured ? state.mMode.xfbHeight : 480;
    if (!state.mBlack && state.mpFrameBuffer)
    {
        // Decoding writes every pixel.
        rgba.resize(size_t(w) * h * 4);
        GXHostFlushCopies(state.mpFrameBuffer, GXHostXfbStride(w) * 2 * h);
        GXHostDecodeXfb(static_cast<const uint8_t*>(state.mpFrameBuffer), w, h, rgba.data());
    }
    else
    {
        rgba.assign(size_t(w) * h * 4, 0);
        for (size_t i = 3; i < rgba.size(); i += 4)
        {
            rgba[i] = 255;
        }
    }
    *width = w;
    *height = h;
}

bool VIHostWriteFrame(const char* path)
{
    std::vector<uint8_t> rgba;
    uint32_t width = 0, height = 0;
    VIHostReadFrame(rgba, &width, &height);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    if (!png_image_write_to_file(&image, path, 0, rgba.data(), 0, nullptr))
    {
        std::fprintf(stderr, "VI: cannot write the frame to %s: %s\n", path, image.message);
        return false;
    }
    return true;
}

uint64_t VIHostHashFrame()
{
    constexpr uint64_t scPrime = 0x100000001b3ull;
    uint64_t hash = 0xcbf29ce484222325ull;
    const auto mix = [&hash](const uint8_t* bytes, size_t size)
    {
        for (size_t i = 0; i < size; ++i)
        {
            hash = (hash ^ bytes[i]) * scPrime;
        }
    };
    const VIHostState& state = vi().mState;
    const uint32_t size[2] = {state.mConfigured ? state.mMode.fbWidth : 640u,
                              state.mConfigured ? state.mMode.xfbHeight : 480u};
    mix(reinterpret_cast<const uint8_t*>(size), sizeof(size));
    if (!state.mBlack && state.mpFrameBuffer)
    {
        // Two bytes a pixel; a row's padding up to its stride is not part of the picture.
        const uint8_t* xfb = static_cast<const uint8_t*>(state.mpFrameBuffer);
        const size_t stride = size_t(GXHostXfbStride(size[0])) * 2;
        GXHostFlushCopies(xfb, uint32_t(stride * size[1]));
        for (uint32_t y = 0; y < size[1]; ++y)
        {
            mix(xfb + y * stride, size_t(size[0]) * 2);
        }
    }
    return hash;
}

uint32_t VIGetRetraceCount()
{
    return vi().mRetraces.load();
}

void VIHostSetTvFormat(uint32_t format)
{
    vi().mTvFormat = format;
}
void VIHostSetScanMode(uint32_t scanMode)
{
    vi().mScanMode = scanMode;
}

void VIHostKeepTimeOnThisThread()
{
    vi().mTimeKeeper.store(std::this_thread::get_id());
    vi().mbOneTimeKeeper.store(true);
}

bool VIHostIsTimeKeeper()
{
    const VIData& data = vi();
    return OSHostIsManualTime() && data.mbOneTimeKeeper.load() && data.mTimeKeeper.load() == std::this_thread::get_id();
}

void VIHostPaceConsoleTime(bool paced)
{
    VIData& data = vi();
    data.mbPaced = paced;
    data.mPaceNext = std::chrono::steady_clock::now();
}

void VIHostFollowTime(bool follow)
{
    VIData& data = vi();
    std::lock_guard<std::mutex> lock(data.mFieldLock);
    data.mFollowers += follow ? 1 : -1;
    data.mFieldChanged.notify_all();
}

const VIHostState& VIHostGetState()
{
    return vi().mState;
}

void VIHostReset()
{
    VIData& data = vi();
    data.mState = VIHostState{};
    data.mState.mDimming = true;
    data.mRetraces.store(0);
    data.mpPreRetrace = nullptr;
    data.mpPostRetrace = nullptr;
    data.mTvFormat = VI_TVFORMAT_NTSC;
    data.mScanMode = VI_SCAN_INTERLACED;
    data.mbPaced = false;
    {
        std::lock_guard<std::mutex> lock(data.mFieldLock);
        data.mbOneTimeKeeper.store(false);
        data.mFieldChanged.notify_all();
    }
}

namespace
{
std::atomic<int> sGamma{10};
} // namespace

void VISetGamma(int level)
{
    sGamma.store(level);
}

int VIHostGetGamma()
{
    return sGamma.load();
}

uint32_t VIGetNextField()
{
    return (vi().mRetraces.load() + 1) & 1;
}
