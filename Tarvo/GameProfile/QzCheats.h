#pragma once

// The cheats: one-shot and loadout cheats, the hidden HUD.
// They join with the profile work; until then the class records its calls.
class QzCheats
{
public:
    enum eValue
    {
        NOHUD = 2
    };

    static void initialize();
    static void clearAll();
    static void enableLoadoutCheats(bool enable);
    static void tick(float physicalDt, float dt);
    static bool isEnabled(eValue value);
};
