#pragma once
#include <cstdint>

#include "QzMath/ClSymbol.h"

class ClAiConstantsAsset;

// The AI's named id tables, each bound per level to the "ai_constants" asset
// of its collection. Every user takes getMaxId as the number of ids.
class ClAiConstants
{
public:
    enum eType
    {
        eAnimations = 0,           // "animId"
        eMoods = 1,                // "moodId"
        eInputs = 2,               // "ai_inputs"
        eAnalogInputs = 3,         // "ai_analog_inputs"
        eActionTypes = 4,          // "action_types"
        eBehaviorTypes = 5,        // "behavior_types"
        eNavTargets = 6,           // "nav_types"
        eNoteTrackTypes = 7,       // "note_track_types"
        eVoiceLogicCharacters = 8, // "voice_logic_characters"
        eVoiceLogicLines = 9,      // "voice_logic_lines"
        eProjectileTypes = 10,     // "projectile_types"
        eTypeCount = 11
    };

    // One table's binding.
    struct ClConstantType
    {
        const char* mstrContainerName;
        const ClAiConstantsAsset* mpAsset;
    };

    // Binds every table from its collection; a table left unbound logs a line.
    static void staticInitialize();
    // Unbinds every table and drops every kept id.
    static void staticTerminate();
    // Null unbinds the table.
    static void manualInitialize(eType type, const ClAiConstantsAsset* asset);

    // 0 when the table is unbound or lacks the name.
    static int stringToId(eType type, const char* name);
    static int symbolToId(eType type, SYMBOL name);
    // -1 when the table is unbound or lacks the name (unlike stringToId).
    static int findId(eType type, const char* name);
    // Null for an unbound table, "NOT_FOUND!" for an id it does not hold.
    static const char* idToString(eType type, int id);
    // 0 for an unbound table or an id it does not hold.
    static SYMBOL idToSymbol(eType type, int id);
    // The highest id, taken as the number of ids; 0 when unbound.
    static int getMaxId(eType type);
    static bool isBound(eType type);
    static const char* getContainerName(eType type);

    // Drops every kept id (ClAiConstantId) without unbinding anything.
    static void resetIds();
    static unsigned int getIdGeneration();
    // Remembers a kept id, so that a rebinding that changes it can say so.
    static void noteKeptId(eType type, const char* name, int id);
};

// An id of a constants table by name, looked up on first use and kept until
// staticTerminate drops it. A lookup while the table is unbound is not kept.
class ClAiConstantId
{
public:
    constexpr ClAiConstantId(ClAiConstants::eType type, const char* name) : mType(type), mpName(name) {}

    int get()
    {
        if (mGeneration != ClAiConstants::getIdGeneration())
        {
            const int found = ClAiConstants::findId(mType, mpName);
            mId = found < 0 ? 0 : found;
            mbHeld = found >= 0;
            if (ClAiConstants::isBound(mType))
            {
                mGeneration = ClAiConstants::getIdGeneration();
                ClAiConstants::noteKeptId(mType, mpName, mId);
            }
            else
            {
                mGeneration = 0;
            }
        }
        return mId;
    }
    unsigned int getUnsigned() { return static_cast<unsigned int>(get()); }
    // Whether the table holds the name (get() is then its own id, not the 0 of a miss).
    bool isHeld()
    {
        get();
        return mbHeld;
    }
    const char* getName() const { return mpName; }

private:
    ClAiConstants::eType mType;
    const char* mpName;
    int mId = 0;
    bool mbHeld = false;
    unsigned int mGeneration = 0; // 0: not kept
};
