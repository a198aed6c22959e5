#pragma once

// The adaptive music table and its threat levels.
// Its rows join with the game data tables; until then it records its calls.
class ClAdaptiveMusicDB
{
public:
    static void flushThreats();
    static void setLevel(const char* level);
};
