#pragma once
#include <cstdint>

#include "Tarvo/AI/ClTargetList.h"
#include "Tarvo/StateMachine/ClAiInputs.h"
#include "Tarvo/StateMachine/ClBehaviorStackMachine.h"

class ClActionStateMachine;
class ClAiScriptObj;
class ClAttributeObj;
class ClCharacterObj;
class ClGroupAiScriptObj;
class ClObjectiveObj;
class ClScriptObj;
struct ClVector3d;
struct ClObjHeader;

// The percents of one behavior state's action states (rows, by state index)
// against attacks (columns).
struct ClAiTable
{
    int mNumRows;
    int mNumCols;
    const uint8_t* mpData; // row-major
};

// Link time-outs: one row per enemy record id, columns by number.
struct ClLinkTimeoutTable
{
    int mNumRows;
    int mNumCols;
    const unsigned int* mpRowLookup;
    const float* mpRowData; // row-major
};

// The AI of one character: its inputs, its behavior stack machine, one action
// machine per behavior state, and what turns objectives, tethers and the
// conversation target into inputs. Everything comes from the level memory; a
// character whose inputs or machines cannot be made has no AI, with a log line.
class ClAIObj
{
public:
    enum AiTargetListType
    {
        TARGET_LIST_TYPE_CONSIDER = 0,
        TARGET_LIST_TYPE_IGNORE = 1,
        TARGET_LIST_TYPE_ALL = 2,
        NUM_TARGET_LIST_TYPES = 3,
    };
    static constexpr int scMaxTargets = 8;

    explicit ClAIObj(ClCharacterObj* pCharacter = nullptr);
    ClAIObj(const ClAIObj&) = delete;
    ClAIObj& operator=(const ClAIObj&) = delete;

    void reset();
    // The machines from the character's collection: its "ai_smt" behavior
    // blob and an action blob per behavior type.
    void setup();
    void tick(float dt);
    // Enters the pending behavior.
    void frameInit(float dt);
    // The inputs' latch (the argument is not used by the AI's inputs).
    void clearInputs(const bool* values)
    {
        if (mpInputs)
        {
            mpInputs->clearInputs(values);
        }
    }
    void tickCondition(float dt);
    void tickDecision(float dt);
    // The behavior state's action machine, reset to the character's initial
    // action state, becomes the character's (null when it has none).
    void switchActionStateMachines(int behaviorStateIndex);

    // Always true.
    bool setObjective(ClObjectiveObj* objective);
    void setTetherObj(const ClScriptObj* tether, float closeDist, float farDist, bool affectsTargeting);
    void prepForDestroy();

    // Draws rand() % 100 against the current action state's percent for the
    // attack column; false whenever a table, state or cell is missing.
    bool checkBlockTable(int iAction);
    bool checkEvadeTable(int iAction);
    // 0 never passes; above 100 answers `passed` unchanged.
    bool checkCombatTable(int iAction, bool passed);
    // -1.0 without a row for the id or a column.
    float getLinkTimeout(int id, int column) const;

    bool canTargetThisObj(const ClAttributeObj* pObj) const;

    bool addToTargetList(ClObjHeader* pObjHeader, AiTargetListType type);
    void removeFromTargetList(ClObjHeader* pObjHeader, AiTargetListType type);
    void clearTargetList(AiTargetListType type);
    bool isInTargetList(AiTargetListType type, const ClObjHeader* pObjHeader) const;
    int getNumTargetListEntries(AiTargetListType type) const;
    ClObjHeader* getTargetListEntry(AiTargetListType type, int index) const;

    // The ring inputs of a point around the character, on the horizontal
    // distance and strictly inside each radius.
    static void setRingInputs(ClCharacterObj* character, const ClVector3d& centre, float closeDist, int closeInput,
                              float farDist, int farInput);

    // The type id of the behavior on top of the stack; 0 without one.
    int getCurBehaviorType() const;
    ClActionStateMachine* getActionStateMachine(int behaviorStateIndex) const;
    void drawDebugText() {}

    ClCharacterObj* mpCharacter;
    ClAiScriptObj* mpScriptObj = nullptr;
    ClGroupAiScriptObj* mpGroupScriptObj = nullptr;
    ClScriptObj* mpHeadshotGroupObj = nullptr;
    // More members than a group script can sensibly hold mean its data is bad.
    static constexpr int scMaxHeadshotGroupMembers = 64;
    // The headshot group's members from its script data (a count, then that
    // many object references), each as the object its reference names (null
    // for none); how many were read. A negative count gives none, a larger
    // one than 64 the first 64, and a list running past the script image
    // ends there, each with a line.
    int getHeadshotGroupMembers(ClScriptObj* (&members)[scMaxHeadshotGroupMembers]) const;
    ClObjectiveObj* mpObjective = nullptr;
    float mObjectiveTimer = 0.0f;
    int mObjectiveCounter = 0;
    const ClScriptObj* mpTetherObj = nullptr;
    float mCloseTetherDist = 0.0f;
    float mFarTetherDist = 0.0f;
    bool mTetherAffectsTargeting = false;
    ClAttributeObj* mpConversationTarget = nullptr;
    ClBehaviorStackMachine mBehaviorStackMachine;
    ClActionStateMachine** mapActionStateMachines = nullptr;
    ClAiInputs* mpInputs = nullptr;
    // Set from the character manager's tables of the character's collection.
    ClAiTable** mapBlockTables = nullptr;
    ClAiTable** mapEvadeTables = nullptr;
    ClAiTable** mapCombatTables = nullptr;
    const ClLinkTimeoutTable* mpLinkTimeoutTable = nullptr;
    bool mPaused = false;
    ClTargetList<scMaxTargets> mConsiderTargetList;
    ClTargetList<scMaxTargets> mIgnoreTargetList;

private:
    // The percent of the current action state and attack, or -1.
    int tableValue(ClAiTable* const* tables, int iAction) const;
};
