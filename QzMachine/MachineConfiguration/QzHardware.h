#pragma once
#include <cstdint>

// The console's picture and sound settings as the configuration files store them.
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
enum eSpeakerMode : int32_t
{
    eSpeakerModeMono = 1,
    eSpeakerModeStereo = 2,
    eSpeakerModeSurround = 3,
};
// Kept as stored; the options screens give them their meaning.
enum eDateFormat : int32_t
{
    eDateFormatDefault = 3,
};
enum eTimeFormat : int32_t
{
    eTimeFormatDefault = 1,
};
enum eFilteringMode : int32_t
{
    eFilteringModeDefault = 1,
};
} // namespace QzHardware
