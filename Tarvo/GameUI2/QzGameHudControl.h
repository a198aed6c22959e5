#pragma once
#include "QzMath/ClSymbol.h"

class ClItemRecord;
class ClLevelRecord;

// Builds and drives the game's HUD around level loads.
// The HUD joins with the game interface work; until then it records its calls.
class QzGameHudControl
{
public:
    static void onLevelPostInit(const ClLevelRecord* record);
    static void onEngineInitializeAfterLoad();
    // Whether a movie is playing: dialog buttons do nothing meanwhile.
    static bool isFmvPlaying();
    static void notifyFmvStarted(const char* name);
    static void notifyFmvEnded();
    // A player picked an item up: the count it has now, and whether it is the first.
    static void notifyPickupItem(const ClItemRecord* item, int count, bool first);
    // The title screen runs between the two; leaving it builds the main menu.
    static void onProfileCheckEnter();
    static void onProfileCheckExit();
    static bool isInProfileCheck();
    // A cinematic's subtitle cue: the line shows for its automatic time when
    // player 1 wants subtitles and the string exists.
    static void triggerSubtitle(const SYMBOL& id);
    // A skipped cinematic leaves no line behind.
    static void notifyRudiCinematicSkipped();
    // The indicator that asks the player to shake the controller free.
    static void showWiggleIndicator(bool show);
    static void hideWiggleIndicator();
};
