#pragma once
#include <cstdint>

#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMath/ClSymbol.h"

// The two-player arena's set-up: arena, play style, objective, each slot's
// character, whether the second player takes part, and the arena scores. All
// but the arena live in the current game-state store, so scripts see the same
// values; this is the typed access to them and the tables that name them.
// Slots count from 0, players (for scores) from 1.
class ClMultiplayerConfig
{
public:
    static constexpr int scCharacterCount = 4;
    static constexpr int scNoCharacter = 3;
    static constexpr int scArenaCount = 4;
    static constexpr int scPlayStyleCount = 2;
    static constexpr int scObjectiveCount = 4;

    // Resolves the store keys while they are unresolved, and resets the
    // configuration and scores the first time they resolve.
    static ClMultiplayerConfig& instance();

    // How far the arena mode is unlocked, 0 to 4, from the players' profiles.
    int getUnlockLevel() const;
    bool getMultiplayerAvailable() const;
    unsigned int getArenaCount() const;
    unsigned int getArenaIndex() const { return mArenaIndex; }
    const char* getLevelName() const;
    const char* getArenaImage() const;
    const char* getArenaName() const;

    unsigned int getPlayStyleCount() const;
    // The stored index, -1 when never written.
    int getPlayStyleIndex() const;
    // Text of the play style; null when none is chosen.
    const char* getPlayStyle() const;
    bool getPlayStyleUsesSprites() const;
    bool getPlayStyleUsesGoblins() const;
    int getObjectiveIndex() const;
    // Text of the objective; null when none is chosen.
    const char* getObjective() const;

    bool getPlayerActive(unsigned int slot) const;
    // 0 to 3; an inactive slot, or one never written, reads 3 (none).
    int getCharacterIndex(unsigned int slot) const;
    const char* getCharacterName(unsigned int slot) const;
    const char* getCharacterPortrait(unsigned int slot) const;
    int getPlayerScore(unsigned int player) const;
    int getPlayerSpriteCount(unsigned int player) const;
    int getPlayerGoblinCount(unsigned int player) const;

    void resetConfiguration();
    void nextLevel();
    void prevLevel();
    void nextCharacter(unsigned int slot);
    void prevCharacter(unsigned int slot);
    void nextPlayStyle();
    void prevPlayStyle();
    void nextObjective();
    void prevObjective();
    void resetScores();

    void addConfigurationChangeListener(ClListener<void>* listener);
    void removeConfigurationChangeListener(ClListener<void>* listener);
    void addScoreResetListener(ClListener<void>* listener);
    void removeScoreResetListener(ClListener<void>* listener);

    // Host: forgets the keys and listeners (tests load store definitions anew).
    static void hostReset();

private:
    enum eKey
    {
        eSessionType,
        eEndCondition,
        ePlayer1Only,
        ePlayer1Character,
        ePlayer2Character,
        ePlayer1Score,
        ePlayer2Score,
        ePlayer1Sprites,
        ePlayer2Sprites,
        ePlayer1Goblins,
        ePlayer2Goblins,
        eKeyCount
    };

    bool resolveKeys();
    int readPlusOne(eKey key) const;
    void writePlusOne(eKey key, int value);
    int readRaw(eKey key) const;
    void writeRaw(eKey key, int value);
    void setCharacter(unsigned int slot, int index);
    void setPlayStyle(int index);
    void setObjective(int index);
    void configurationChanged() { mConfigurationListeners.notify(); }

    unsigned int mArenaIndex = 0;
    int maKeyIndex[eKeyCount] = {};
    bool mbResolved = false;
    ClListenerList<void> mConfigurationListeners;
    ClListenerList<void> mScoreListeners;
};
