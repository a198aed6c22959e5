#pragma once
#include <cstdint>

#include "Tarvo/Mode/ClGameMode.h"

// The console's start-up screens: two strap pictures shown twice, then three
// notices, each between fades, 42 seconds in all unless a button skips where
// the sequence allows it. Drawn by the main thread with the loading console off.
class ClGameModePlatformInit : public ClGameMode
{
public:
    enum ePhaseType
    {
        PHASE_FADE_IN = 0,
        PHASE_FADE_OUT = 1,
        PHASE_STRAP_A = 2,
        PHASE_STRAP_B = 3,
        PHASE_NOTICE_1 = 4,
        PHASE_NOTICE_3 = 5,
        PHASE_NOTICE_2 = 6,
        PHASE_END = 7
    };
    struct phase_type
    {
        int mType;
        float mDuration;
        bool mbAllowSkip;
        bool mbSkipStop;
    };
    static constexpr int scPhaseCount = 16;
    enum eStep
    {
        STEP_DRAW,    // the frame shows the current phase
        STEP_CHANGED, // a new phase began: nothing is drawn this frame
        STEP_END
    };

    void getDependencies(const eMode*& modes, unsigned int& count) override;
    void enter() override;
    void exit() override;
    bool tick() override;
    static bool shouldUseBoot() { return true; }

    // The sequence without its drawing: the timer back to the start, and one
    // frame of dt seconds with the buttons pressed now.
    static void resetSequence();
    static eStep advance(float dt);

    static const phase_type& getPhase(int index);
    // Seconds from the start of the sequence to the start of the phase.
    static float startTime(int index);
    static float getTimer();
    static int getLastPhase();
    static int getDisplayPhase();
    // The console language's code ("US" for languages without their own screens).
    static const char* getLanguageCode();
    // The code of a console language in the wads' names ("US", "DE").
    static const char* getLanguageCode(uint8_t language);
};
