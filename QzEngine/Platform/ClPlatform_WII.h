#pragma once
#include <cstdint>

#include "QzMachine/Signals/Callbacks/ClValidator.h"

// The console's system duties, served at any time, loads included: the reset
// and power buttons, the HOME-button menu (the game clock frozen meanwhile),
// the icon that tells the menu is not available, and the disc-error screens
// that hold the game until the drive recovers.
class ClPlatform_WII
{
public:
    enum eBanIconMode
    {
        BAN_ICON_FADE_IN = 0,
        BAN_ICON_HOLD = 1,
        BAN_ICON_FADE_OUT = 2,
    };
    static constexpr int scLanguageCount = 6;

    static void initialize();
    // Input devices (the HOME edge), power and reset, then the menu when it is to run.
    static void tick();
    // Holds the game while the drive reports an error, drawing its message;
    // returns once the drive is idle again.
    static void trapIO();
    // The ban icon's step, once a frame at the display's end.
    static void banIconLogic();

    static int soundCallback(int event, int id);
    static void setHBMEnabled(bool enabled) { mbHBMEnabled = enabled; }
    static void setBanIconEnabled(bool enabled) { mbBanIconEnabled = enabled; }
    static bool addHBMValidator(ClValidator<void>& validator) { return mHBMValidators.add(&validator); }
    static bool removeHBMValidator(ClValidator<void>& validator) { return mHBMValidators.remove(&validator); }
    // Leaves for the system menu after the shutdown sequence; does not return.
    [[noreturn]] static void shutdownToMenu();
    // Storage stopped, sound silenced, picture black, settings written, remotes quiet.
    static void basicShutdown();

    // The disc messages: the language is the sound's, by its first two letters
    // ("us", "uk", "de", "fr", "es", "it"); any other gives "us".
    static int getLanguageIndex(const char* code);
    static const char* getInsertDiscText(int language);
    static const char* getReadErrorText(int language);

    static bool isBanIconShowing() { return mbBanIconSwitch; }
    static int getBanIconMode() { return miBanIconMode; }
    static bool isHBMRunning() { return mbRunHBM; }
    // Host tests: back to the state at start (menu disabled, icon enabled).
    static void hostReset();

    static bool mbResetPressed;
    static bool mbPowerPressed;
    static ClValidatorList<void> mHBMValidators;
    static bool mbRunHBM;
    static uint32_t mFreezeId;
    static bool mbHBMEnabled;
    static bool mbBanIconEnabled;
    static bool mbBanIconSwitch;
    static int miBanIconMode;
    static float mfBanIconTime;

private:
    static void resetCallback();
    static void powerCallback();
    static void tickInputDevices();
    static void doPowerReset();
    static void runHomeButtonMenu();
    static void initProjection(bool wide);
    static void drawHomeButtonMenu();
    static void drawBanIcon(unsigned char alpha);
    static void drawDiscMessage(int32_t status);
};
