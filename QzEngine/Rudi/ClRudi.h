#pragma once
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMath/ClSymbol.h"

// The cinematic player, set up for each loaded level.
class ClRudi
{
public:
    static void initialize(bool flag);
    // Set up switched off.
    static void initializeDisabled();

    static bool isEnabled();
    // Whether an in-game cinematic plays; none plays until the player runs them.
    static bool isIGC() { return false; }
    static void tick(float milliseconds);
    static void drawUI();
    static void reset();
    static void resetForRespawn();

    // Told the string id of each subtitle cue of a playing cinematic; a null
    // listener, or one already listed, is refused.
    static bool addSubtitleListener(ClListener<SYMBOL>* listener);
    // A cinematic's subtitle record: every listener in list order.
    static void subtitleHook(SYMBOL id);
};
