#pragma once
#include <atomic>
#include "QzMachine/MachineConfiguration/QzHardware.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

class InHardwareConfiguration;
class InVideoConfiguration;

// The screen: the metrics every drawing part reads, the frame brackets
// (begin starts a frame's commands, end shows the previous frame once the
// graphics processor has run it, flip draws the letter-box bars), the gamma of
// the video configuration and the optional 30 fps cap.
class ClDisplay
{
public:
    enum EnAspectRatioMode
    {
        ASPECT_RATIO_4X3 = 0,
        ASPECT_RATIO_CROPPED_16X9 = 1,
        ASPECT_RATIO_LETTERBOXED_16X9 = 2,
        ASPECT_RATIO_16X9 = 3,
        ASPECT_RATIO_CROPPED_4X3 = 4,
    };

    static void initializeMetrics(InHardwareConfiguration& hardware, InVideoConfiguration& video);
    static void initialize();
    static void resurrection();
    // Neutral gamma, one shown retrace; initialized but not shown.
    static void death();
    // Metrics again from the configurations, then initialize.
    static void reset();
    static void devInitialize() {}
    static void flush() {}

    static void begin();
    static void end();
    static void flip();
    static bool isInsideBeginEnd();
    static void waitForVSync();

    // The colour (opaque) and depth the next frame copy clears to.
    static void clearScreen(unsigned char red, unsigned char green, unsigned char blue, unsigned int depth,
                            unsigned int unused);
    static void forceClearToBlack();

    static void capTo30FPS(bool cap);
    static bool isCappedTo30FPS();
    // Host: forgets what a run asked of the display (the frame-rate cap, the
    // level's gamma, gamma forced off), for a second start in one process; a
    // run that quits through a failed level load leaves the level's cap on.
    static void hostReset();
    // False while the console thread draws: frames then run at the full rate.
    static void allowCapTo30FPS(bool allow);

    // Hardware 4:3 selects the cropped 16:9 mode and 16:9 the full one; any other
    // value changes nothing.
    static void setAspectRatioMode(QzHardware::eAspectRatio ratio);
    static void setAspectRatioMode(EnAspectRatioMode mode);
    static bool is16x9();

    // The first value modifies the gamma; the others are not used here.
    static void setLevelModifiers(float gamma, float contrast, float brightness, float mipBias);
    static void clearLevelModifiers() {}
    static void setForceNoGamma(bool force);
    // The gamma level end applies: 1 to 30, 10 neutral.
    static int getGammaLevel();

    static int smWidthInt;
    static int smHeightInt;
    static float smWidth;
    static float smHeight;
    static int smHalfWidthInt;
    static float smRefreshRate;
    static float smHalfInverseRefreshRate;
    static int smBorderSizeX;
    static int smBorderSizeY;
    static bool smIsPal;
    static EnAspectRatioMode smAspectRatioMode;
    static float smAspectRatioX;
    static float smAspectRatioY;
    static int smInsetInt;
    static ClListenerList<void> smAspectRatioModeChangeListeners;
    // Set on the main thread, called from whichever thread ends the frame
    // (the loading console's too).
    static std::atomic<void (*)()> smFmvCallback;
    static std::atomic<void (*)()> smBanIconCallback;
};
