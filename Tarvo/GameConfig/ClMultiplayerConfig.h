#pragma once

// The two-player arena configuration.
// It joins with the arena work; until then it records its calls.
class ClMultiplayerConfig
{
public:
    static ClMultiplayerConfig& instance();

    static void resetConfiguration();
    // Slot 0 always takes part; slot 1 unless "/Level/MGArenas/Player1Only" is true.
    bool getPlayerActive(unsigned int slot) const;
};
