#pragma once
#include <cstdint>

#include "HostSdk/HBM/HBM.h"

// The driver of the HOME-button menu: prepares the menu's start-up record and
// memory, feeds it the four remotes every frame (a Classic Controller's pad and
// stick steer the cursor too), silences the game while it is open and carries
// out the choice. The platform services open it, run its loop and draw it.
class ClHBM
{
public:
    static constexpr uint32_t scWorkMemorySize = 0x80000;
    static constexpr uint32_t scSoundMemorySize = 0x1D000;
    static constexpr float scPadStep = 0.03515625f;
    static constexpr float scPadDiagonalStep = 0.024858983f;
    static constexpr float scStickScale = 28.444445f;

    static void initialize();
    // The menu's data items, in the order "csw", "csw_nosave", "arc_button",
    // "arc_speaker", "brs_speaker", "txt_menu" ("csw_nosave" is not used).
    static void initAssets(void* csw, void* cswNoSave, void* arcButton, void* arcSpeaker, void* brsSpeaker,
                           void* txtMenu);
    static void start();
    // True while the menu stays open; a system-menu or reset choice does not return.
    static bool tick();
    static void stop();

    // One channel's cursor step from the Classic Controller's held pad bits and
    // left stick; false when neither moves it.
    static bool moveCursor(uint32_t classicHeld, float stickX, float stickY, float& x, float& y);

    static const HBMDataInfo& getInfo();
    static const HBMControllerData& getControllerData();
    static bool isAudioPausedByMenu();

private:
    static void updateControllerData();
};
