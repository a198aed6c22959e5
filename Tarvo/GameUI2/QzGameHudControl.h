#pragma once
#include "QzMath/ClSymbol.h"

class ClGameModePlay;
class ClItemRecord;
class ClLevelRecord;

// The game's way into the in-level HUD: activates what the level's record
// built at their layers, binds meters and rings to their players, and routes
// pickups, respawn requests, movies and subtitles to their widgets. A widget
// the level lacks is skipped.
class QzGameHudControl
{
public:
    static void onLevelPostInit(const ClLevelRecord* record);
    static void onEngineInitializeAfterLoad();
    // "cursor1", "cursor2", ... for the controllers with a screen pointer, in
    // controller order.
    static void initializeCursorWidgets();
    // The play mode's pending exit fades the screen to black.
    static void onLevelExitRequest(ClGameModePlay* mode);
    // Freezes, fades and asks the player through "respawn"; without that
    // widget the mode respawns at once.
    static void onRespawnRequest(ClGameModePlay* mode);
    static void notifyRespawnIdChanged();
    static void notifyRudiCinematicStarted();
    static void hideRangedReticle();
    // Whether a movie is playing: dialog buttons do nothing meanwhile.
    static bool isFmvPlaying();
    // A chapter movie ("nf" and two digits) raises player 1's "HighestChapterSeen".
    static void notifyFmvStarted(const char* name);
    static void notifyFmvEnded();
    // A player picked an item up: the count it has now, and whether it is the first.
    static void notifyPickupItem(const ClItemRecord* item, int count, bool first);
    // The title screen runs between the two; leaving it builds the main menu
    // anew and gives it the focus.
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
