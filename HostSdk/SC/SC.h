#pragma once
#include <cstdint>

// The console's system settings stand-in: language and picture aspect. The host
// sets them; a fresh run has the console's defaults (English, 4:3).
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

uint8_t SCGetLanguage();
uint8_t SCGetAspectRatio();

// Host settings.
void SCHostSetLanguage(uint8_t language);
void SCHostSetAspectRatio(uint8_t aspect);
// Back to the console's defaults.
void SCHostReset();
