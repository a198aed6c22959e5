#pragma once
#include <cstdint>

// The console's picture settings as the configuration files store them.
namespace QzHardware
{
enum eScanMode : int32_t
{
    eScanModeNonInterlaced = 1,
    eScanModeInterlaced = 2,
};
enum eDisplayType : int32_t
{
    eDisplayTypeNtsc = 0,
    eDisplayTypePal = 2,
};
enum eAspectRatio : int32_t
{
    eAspectRatio4x3 = 1,
    eAspectRatio16x9 = 2,
};
} // namespace QzHardware
