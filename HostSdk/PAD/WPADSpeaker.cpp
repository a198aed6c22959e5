/*
 * Keeps, per port, the connection and attachment callbacks, the data format and counts of the
 * stream data sent, plus one volume, all in a single object behind one mutex. The setters store,
 * the WPADHost calls fire the callbacks or read the counts back, and the reset returns everything
 * to its starting value. A port outside 0 to 3 is ignored or answered with null, false or 0.
 */
#include "HostSdk/PAD/WPADSpeaker.h"

#include <mutex>

namespace
{
constexpr int scPorts = 4;

struct ClSpeakers
{
    std::mutex mLock;
    WPADCallback mapConnect[scPorts] = {};
    WPADExtensionCallback mapExtension[scPorts] = {};
    uint32_t maFormat[scPorts] = {};
    uint32_t maBytes[scPorts] = {};
    uint32_t maSends[scPorts] = {};
    uint8_t mVolume = 64;
};

// Built on the first call, which C++ makes thread-safe, so no start-up order matters.
ClSpeakers& speakers()
{
    static ClSpeakers sSpeakers;
    return sSpeakers;
}

bool valid(int32_t chan)
{
    return chan >= 0 && chan < scPorts;
}
} // namespace

WPADCallback WPADSetConnectCallback(int32_t chan, WPADCallback callback)
{
    std::lock_guard<std::mutex> lock(speakers().mLock);
    if (!valid(chan))
    {
        return nullptr;
    }
    const WPADCallback previous = speakers().mapConnect[chan];
    speakers().mapConnect[chan] = callback;
    return previous;
}

WPADExtensionCallback WPADSetExtensionCallback(int32_t chan, WPADExtensionCallback callback)
{
    std::lock_guard<std::mutex> lock(speakers().mLock);
    if (!valid(chan))
    {
        return nullptr;
    }
    const WPADExtensionCallback previous = speakers().mapExtension[chan];
    speakers().mapExtension[chan] = callback;
    return previous;
}

void WPADSetDataFormat(int32_t chan, uint32_t format)
{
    std::lock_guard<std::mutex> lock(speakers().mLock);
    if (valid(chan))
    {
        speakers().maFormat[chan] = format;
    }
}

uint8_t WPADGetSpeakerVolume()
{
    std::lock_guard<std::mutex> lock(speakers().mLock);
    return speakers().mVolume;
}

bool WPADCanSendStreamData(int32_t chan)
{
    // No lock is taken, as the answer depends on the port number alone.
    return valid(chan);
}

bool WPADSendStreamData(int32_t chan, const void* data, uint32_t length)
{
    std::lock_guard<std::mutex> lock(speakers().mLock);
    // A block over 20 bytes is refused whole and counts nowhere. Sends of 20 and 8 bytes give 28
    // bytes and 2 sends; the data itself is not kept.
    if (!valid(chan) || !data || length > 20)
    {
        return false;
    }
    speakers().maBytes[chan] += length;
    ++speakers().maSends[chan];
    return true;
}

void WPADHostConnect(int32_t chan, int32_t result)
{
    // The pointer is copied under the lock and called after the lock is released. std::mutex is
    // not recursive, so a callback that calls WPADSetConnectCallback would otherwise lock up.
    WPADCallback callback = nullptr;
    {
        std::lock_guard<std::mutex> lock(speakers().mLock);
        callback = valid(chan) ? speakers().mapConnect[chan] : nullptr;
    }
    if (callback)
    {
        callback(chan, result);
    }
}

void WPADHostExtension(int32_t chan, int32_t type)
{
    WPADExtensionCallback callback = nullptr;
    {
        std::lock_guard<std::mutex> lock(speakers().mLock);
        callback = valid(chan) ? speakers().mapExtension[chan] : nullptr;
    }
    if (callback)
    {
        callback(chan, type);
    }
}

void WPADHostSetSpeakerVolume(uint8_t volume)
{
    std::lock_guard<std::mutex> lock(speakers().mLock);
    speakers().mVolume = volume;
}

uint32_t WPADHostGetStreamBytes(int32_t chan)
{
    std::lock_guard<std::mutex> lock(speakers().mLock);
    return valid(chan) ? speakers().maBytes[chan] : 0;
}

uint32_t WPADHostGetStreamSends(int32_t chan)
{
    std::lock_guard<std::mutex> lock(speakers().mLock);
    return valid(chan) ? speakers().maSends[chan] : 0;
}

uint32_t WPADHostGetDataFormat(int32_t chan)
{
    std::lock_guard<std::mutex> lock(speakers().mLock);
    return valid(chan) ? speakers().maFormat[chan] : 0;
}

void WPADHostResetSpeakers()
{
    std::lock_guard<std::mutex> lock(speakers().mLock);
    // Cleared field by field, since the mutex makes the struct impossible to assign.
    ClSpeakers& s = speakers();
    for (int i = 0; i < scPorts; ++i)
    {
        s.mapConnect[i] = nullptr;
        s.mapExtension[i] = nullptr;
        s.maFormat[i] = 0;
        s.maBytes[i] = 0;
        s.maSends[i] = 0;
    }
    // Must match the initial value in ClSpeakers.
    s.mVolume = 64;
}
