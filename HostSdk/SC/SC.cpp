/*
 * Holds the language, aspect, sound mode and a flush count in one static object of atomics, so
 * that threads can read and write them without a lock. Each value is atomic by itself, not the
 * group. The parsers turn option text into codes through small name tables and leave storing the
 * code to the caller.
 */
#include "HostSdk/SC/SC.h"

#include <atomic>
#include <cstring>

namespace
{
struct SCHostSettings
{
    std::atomic<uint8_t> mLanguage{SC_LANG_ENGLISH};
    std::atomic<uint8_t> mAspect{SC_ASPECT_RATIO_4x3};
    std::atomic<uint8_t> mSound{SC_SOUND_MODE_STEREO};
    std::atomic<uint32_t> mFlushes{0};
};
SCHostSettings sSettings;

template <typename T> struct Name
{
    const char* mpText;
    T mValue;
};

// Stops at the first exact, case-sensitive match; null or unknown text gives false and leaves
// `value` as it was.
template <typename T, size_t N> bool parse(const Name<T> (&names)[N], const char* text, uint8_t& value)
{
    for (const Name<T>& name : names)
    {
        if (text && std::strcmp(text, name.mpText) == 0)
        {
            value = name.mValue;
            return true;
        }
    }
    return false;
}
} // namespace

void SCInit()
{
}

int32_t SCCheckStatus()
{
    return SC_STATUS_READY;
}

uint8_t SCGetLanguage()
{
    return sSettings.mLanguage;
}

uint8_t SCGetAspectRatio()
{
    return sSettings.mAspect;
}

uint8_t SCGetSoundMode()
{
    return sSettings.mSound;
}

void SCFlush()
{
    ++sSettings.mFlushes;
}

void SCHostSetLanguage(uint8_t language)
{
    sSettings.mLanguage = language;
}

void SCHostSetAspectRatio(uint8_t aspect)
{
    sSettings.mAspect = aspect;
}

void SCHostSetSoundMode(uint8_t mode)
{
    sSettings.mSound = mode;
}

// Read both ways, text to code and code to text, so an entry added here serves both functions.
const Name<SCLanguage> scaLanguageNames[] = {
    {"ja", SC_LANG_JAPANESE}, {"en", SC_LANG_ENGLISH}, {"de", SC_LANG_GERMAN}, {"fr", SC_LANG_FRENCH},
    {"es", SC_LANG_SPANISH},  {"it", SC_LANG_ITALIAN}, {"nl", SC_LANG_DUTCH},
};

bool SCHostParseLanguage(const char* text, uint8_t& language)
{
    return parse(scaLanguageNames, text, language);
}

const char* SCHostLanguageName(uint8_t language)
{
    for (const Name<SCLanguage>& name : scaLanguageNames)
    {
        if (name.mValue == language)
        {
            return name.mpText;
        }
    }
    // Reached for codes outside the table, such as 9, which SCHostSetLanguage stores like any
    // other.
    return nullptr;
}

bool SCHostParseAspectRatio(const char* text, uint8_t& aspect)
{
    static const Name<SCAspectRatio> scNames[] = {{"4:3", SC_ASPECT_RATIO_4x3}, {"16:9", SC_ASPECT_RATIO_16x9}};
    return parse(scNames, text, aspect);
}

bool SCHostParseSoundMode(const char* text, uint8_t& mode)
{
    static const Name<SCSoundMode> scNames[] = {
        {"mono", SC_SOUND_MODE_MONO}, {"stereo", SC_SOUND_MODE_STEREO}, {"surround", SC_SOUND_MODE_SURROUND}};
    return parse(scNames, text, mode);
}

void SCHostReset()
{
    // The same defaults as the initializers of SCHostSettings; the two have to be changed
    // together.
    sSettings.mLanguage = SC_LANG_ENGLISH;
    sSettings.mAspect = SC_ASPECT_RATIO_4x3;
    sSettings.mSound = SC_SOUND_MODE_STEREO;
    sSettings.mFlushes = 0;
}

uint32_t SCHostGetFlushCount()
{
    return sSettings.mFlushes;
}
