#pragma once
#include <cstdint>

// A console system event handed to the game's platform-event handler: what
// happened and one word about it.
struct ClPlatformEvent
{
    uint32_t mType;
    uint32_t mData;
};
