#pragma once

// The targeting statics: the enemies-on-NPCs flag and the active target markers.
// Targeting joins with the AI work; until then the class records its calls.
class ClTargeting
{
public:
    static void staticInitialize();
    static void staticReset();
    static void resetDebugCounters(bool reset);
};
