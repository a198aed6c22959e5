#pragma once

// The storage flows: load, new game and autosave.
// They join with the save-game work; until then it records its calls.
class QzLoadGameManagement
{
public:
    class ClSaveSlot
    {
    public:
        static void reset();
    };
    enum eSaveReason
    {
        SAVE_REASON_RESPAWN_CHANGED = 2
    };

    static void tick();
    static void setLevelLoadDisableAutosave(bool disable);
    static void autoSave(int reason);
    static void resetAutoSave();
};
