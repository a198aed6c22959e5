#pragma once

// The voice-line table.
// Its rows join with the game data tables; until then it records its calls.
class ClVoiceLogicDB
{
public:
    static void postLoad();
};
