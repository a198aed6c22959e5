#pragma once

class ClAiConstantsAsset;

// The AI's named id tables, bound per level to their constants assets.
// Binding to the collections' assets joins with the AI work; until then
// staticInitialize records its call and tables are bound by manualInitialize.
class ClAiConstants
{
public:
    enum eType
    {
        eActionTypes = 0,
        eBehaviorStates = 1,
        eInputs = 2,
        eAnalogInputs = 3,
        eNavTargets = 4,
        eBehaviorTypes = 5,
        eMoods = 6,
        eVoiceLogicLines = 7,
        eVoiceLogicCharacters = 8,
        eAnimations = 9,
        eMisc = 10,
        eTypeCount = 11
    };

    static void staticInitialize();
    // Unbinds every table.
    static void staticTerminate();
    // Null unbinds the table.
    static void manualInitialize(eType type, const ClAiConstantsAsset* asset);

    // 0 when the table is unbound or lacks the name.
    static int stringToId(eType type, const char* name);
    // Null for an unbound table or an unknown id.
    static const char* idToString(eType type, int id);
    static int getMaxId(eType type);
};
