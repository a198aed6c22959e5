#include "HostSdk/AX/AX.h"

#include <atomic>

namespace
{
std::atomic<uint16_t> sVolume{0x8000};
std::atomic<bool> sQuit{false};
} // namespace

void AXInit()
{
    sQuit = false;
}

void AXSetMasterVolume(uint16_t volume)
{
    sVolume = volume;
}

uint16_t AXGetMasterVolume()
{
    return sVolume;
}

void AXQuit()
{
    sQuit = true;
}

bool AXHostIsQuit()
{
    return sQuit;
}

void AXHostReset()
{
    sVolume = 0x8000;
    sQuit = false;
}
