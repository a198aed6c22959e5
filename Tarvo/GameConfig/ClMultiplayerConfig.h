#pragma once

// The two-player arena configuration.
// It joins with the arena work; until then it records its calls.
class ClMultiplayerConfig
{
public:
    static void resetConfiguration();
};
