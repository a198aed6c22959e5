#pragma once
#include <cstdint>

// The console's system settings stand-in: language, picture aspect and sound
// mode. The host sets them from the program's options; a fresh run has the
// console's defaults (English, 4:3, stereo).
enum SCLanguage : uint8_t
{
    SC_LANG_JAPANESE = 0,
    SC_LANG_ENGLISH = 1,
    SC_LANG_GERMAN = 2,
    SC_LANG_FRENCH = 3,
    SC_LANG_SPANISH = 4,
    SC_LANG_ITALIAN = 5,
    SC_LANG_DUTCH = 6,
};

enum SCAspectRatio : uint8_t
{
    SC_ASPECT_RATIO_4x3 = 0,
    SC_ASPECT_RATIO_16x9 = 1,
};

enum SCSoundMode : uint8_t
{
    SC_SOUND_MODE_MONO = 0,
    SC_SOUND_MODE_STEREO = 1,
    SC_SOUND_MODE_SURROUND = 2,
};

enum SCStatus : int32_t
{
    SC_STATUS_READY = 0,
    SC_STATUS_BUSY = 1,
};

void SCInit();
int32_t SCCheckStatus();
uint8_t SCGetLanguage();
uint8_t SCGetAspectRatio();
uint8_t SCGetSoundMode();
// Writes the settings back; the host keeps them in memory only.
void SCFlush();

// Host settings. The parsers take "en", "de", "fr", "es", "it", "nl", "ja";
// "4:3", "16:9"; "mono", "stereo", "surround"; false for anything else.
void SCHostSetLanguage(uint8_t language);
void SCHostSetAspectRatio(uint8_t aspect);
void SCHostSetSoundMode(uint8_t mode);
bool SCHostParseLanguage(const char* text, uint8_t& language);
// The option's name of a language ("en"); null for a code it has none for.
const char* SCHostLanguageName(uint8_t language);
bool SCHostParseAspectRatio(const char* text, uint8_t& aspect);
bool SCHostParseSoundMode(const char* text, uint8_t& mode);
// Back to the console's defaults.
void SCHostReset();
uint32_t SCHostGetFlushCount();
