#pragma once

class ClLevelRecord;

// Builds and drives the game's HUD around level loads.
// The HUD joins with the game interface work; until then it records its calls.
class QzGameHudControl
{
public:
    static void onLevelPostInit(const ClLevelRecord* record);
    static void onEngineInitializeAfterLoad();
};
