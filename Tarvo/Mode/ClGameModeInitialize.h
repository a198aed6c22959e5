#pragma once
#include <cstdint>

#include "Tarvo/Mode/ClGameMode.h"

// One-time set-up of the game: the level facade, the language of data, speech
// and movies, and the common wad, which stays loaded below memory frame 0 for
// the whole run.
class ClGameModeInitialize : public ClGameMode
{
public:
    struct ClLocaleChoice
    {
        const char* mpLocales;
        const char* mpAudioLanguage;
        uint8_t mFmvAudioTrack;
    };

    void getDependencies(const eMode*& modes, unsigned int& count) override;
    void initialize() override;
    void enter() override;
    bool tick() override;

    // The data folders, speech language and movie sound track for a console
    // language code on a PAL or an NTSC console.
    static ClLocaleChoice chooseLocales(uint8_t language, bool isPal);
    // The choice for this console's video standard, unless the development
    // variable "LOCALES" names the folders.
    static ClLocaleChoice localeChoice(uint8_t language);
    // The locale folders of the console's language, for modes that run without
    // this one (viewers).
    static void setLocales();
};
