#pragma once
#include <cstdint>

// Per-player switches entered as button sequences through each port's cheat
// map. The first cheat of a game marks it as cheated: from then on it neither
// autosaves nor writes profile settings through the safe setters. Going back
// to the front end clears everything.
class QzCheats
{
public:
    // Ids come from scripts and profiles: every int is a value, so the range
    // checks see it.
    enum eValue : int
    {
        INVULNERABLE = 1,
        NOHUD = 2,
        NOMUSIC = 3,
        DISPLAY_GAMESTATE = 4,
        ALL_COMBAT = 5,
        HEAL_PLAYER = 6,
        FAST_RUN = 7,
        SPRITE_LOADOUT_A = 8,
        SPRITE_LOADOUT_B = 9,
        SPRITE_LOADOUT_C = 10,
        UNLIMITED_AMMO = 11,
        KILL_ALL_ENEMIES = 12,
        LOREBOOK_UNLOCKED = 13
    };

    static void initialize();
    static void tick(float physicalDt, float dt);
    // On for any player.
    static bool isEnabled(eValue value);
    // Players are numbered from 1.
    static bool isEnabled(unsigned char player, eValue value);
    static void setEnabled(unsigned char player, eValue value, bool enabled);
    static void toggleEnabled(unsigned char player, eValue value);
    static void clearAll();
    static bool isPersistent(eValue value);
    // The display text; the id itself when the string tables lack it.
    static const char* getName(eValue value);
    static void enableLoadoutCheats(bool enable);
    static bool loadoutCheatsEnabled();
    static bool hasCheated();
    static bool isGuardHigh(unsigned int player);
};
