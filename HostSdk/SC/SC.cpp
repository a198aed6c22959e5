#include "HostSdk/SC/SC.h"

#include <atomic>

namespace
{
std::atomic<uint8_t> sLanguage{SC_LANG_ENGLISH};
std::atomic<uint8_t> sAspectRatio{SC_ASPECT_RATIO_4x3};
} // namespace

uint8_t SCGetLanguage()
{
    return sLanguage;
}

uint8_t SCGetAspectRatio()
{
    return sAspectRatio;
}

void SCHostSetLanguage(uint8_t language)
{
    sLanguage = language;
}

void SCHostSetAspectRatio(uint8_t aspect)
{
    sAspectRatio = aspect;
}

void SCHostReset()
{
    sLanguage = SC_LANG_ENGLISH;
    sAspectRatio = SC_ASPECT_RATIO_4x3;
}
