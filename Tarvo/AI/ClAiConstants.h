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
    static bool isBound(eType type);

    // Every cached id (ClAiConstantId) is looked up again after this; binding
    // or unbinding a table does it too, so a level's ids never outlive it.
    static void resetIds();
    static unsigned int getIdGeneration();
};

// An id of a constants table by name, looked up on first use and kept until
// the ids are reset. A lookup while the table is unbound is not kept.
class ClAiConstantId
{
public:
    constexpr ClAiConstantId(ClAiConstants::eType type, const char* name) : mType(type), mpName(name) {}

    int get()
    {
        if (mGeneration != ClAiConstants::getIdGeneration())
        {
            mId = ClAiConstants::stringToId(mType, mpName);
            mGeneration = ClAiConstants::isBound(mType) ? ClAiConstants::getIdGeneration() : 0;
        }
        return mId;
    }

private:
    ClAiConstants::eType mType;
    const char* mpName;
    int mId = 0;
    unsigned int mGeneration = 0; // 0: not cached
};
