#pragma once
#include <cstdint>

#include "Tarvo/GameCharacter/ClGameCharacter.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"

class ClAIObj;
class ClActionStateMachine;
class ClActor;
class ClAttackRecord;
class ClControlState;
class ClEnemyRecord;
class ClWeaponObj;

// The audio ground material of a world surface type (0-24); any other type
// gets surface 0's, so a bad surface never reads past the table.
int QzGetAudioGroundMaterial(int surface);

// A character of the level: the object a player or the AI drives. Players bind
// it through its character interface. Its actor, actions and behaviours join
// with the characters' work; until then it keeps the inputs it is given, its
// behaviour type and its linked-move partner as plain fields.
class ClCharacterObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scWeaponCount = 6;
    static constexpr int scMaxPersistentInputs = 16;
    // Input ids and sources share one 16-bit word of a persistent entry.
    static constexpr int scInputIdBits = 9;
    static constexpr int scMaxInputId = (1 << scInputIdBits) - 1;
    static constexpr int scMaxInputSource = (1 << (16 - scInputIdBits)) - 1;

    // Where a persistent input comes from; each source has its own lifetime.
    enum eInputSource
    {
        eSourceActionResult = 0, // until the next frame's update
        eSourceAnimTrigger = 1,  // until the action's animation starts again
        eSourceBehaviorScript = 2,
        eSourceActionScript = 3,
        eSourceTimed = 4,     // only through startPersistentTimedInput
        eSourcePermanent = 5, // only when stopped by name
        eSourceCount = 6
    };

    // Alert bits of the one-shot script flags.
    static constexpr unsigned int scAlertedFlag = 1;
    static constexpr unsigned int scUnalertedFlag = 2;

    struct ClPersistentInput
    {
        int getType() const { return mTypeInput >> scInputIdBits; }
        int getInput() const { return mTypeInput & scMaxInputId; }

        uint16_t mTypeInput; // source in the high 7 bits, input id in the low 9
        uint16_t mData;      // milliseconds left for a timed input
    };

    ClCharacterObj();

    // The character behind an engine character when that one is playable, else null.
    static ClCharacterObj* dynamicCast(const InCharacter& character);

    // Inputs live in the AI controller's set: without one they do nothing and read false.
    virtual void setInput(int id);
    virtual void clearInput(int id);
    virtual bool isInputSet(int id) const;
    virtual void clearInputs();

    // Ignored for the timed source, for a pair already held, when 16 are held
    // and for an input id or source that does not fit its field.
    void startPersistentInput(int type, int input);
    // Only for 0 < seconds < 65; a held timed input keeps the longer time.
    void startPersistentTimedInput(int input, float seconds);
    void stopPersistentInput(int type, int input);
    void stopAllPersistentInputs(int type);
    // Forgets the entries without clearing their inputs.
    void stopAllPersistentInputs() { mNumPersistentInputs = 0; }
    void stopAllNonPermanentPersistentInputs();
    // Sets every held input again (the start of a frame).
    void setPersistentInputs();
    void updatePersistentInputs(float deltaSec);
    bool isPersistentInputStarted(int type, int input) const;

    // A cinematic takes the character over: false for a level character,
    // true for one the cinematic made for itself (cinematic-only).
    virtual void possess(bool pureRudiCharacter);
    virtual void dispossess();
    bool isPossessed() const { return mbPossessed; }
    // A script event on its own script object; nothing while possessed.
    bool sendEventToMe(const char* event);

    // Called each frame while a script wants it destroyed; its stages join with dying.
    virtual void prepForDestroy() {}

    // Behaviour and link state, neutral until the AI's machines join.
    bool isInPlayerBehavior() const { return false; }
    void abortLink() { mpLinkedMovePartner = nullptr; }
    void resetBehaviorStackMachine() {}

    // This frame's alert bits; each fires once per change of state.
    void raiseAlerted();
    void raiseUnalerted();
    // Sends the alert events of the bits not already raised.
    void processOneShotScriptFlags();

    int getCurBehaviorType() const { return mCurBehaviorType; }
    bool isInLinkedMove() const { return mpLinkedMovePartner != nullptr; }
    ClCharacterObj* getLinkedMovePartner() const { return mpLinkedMovePartner; }
    // State changes of the current action machine; 0 without one.
    uint32_t getNumActionStateChanges() const { return 0; }

    // Player characters override these.
    virtual bool isPlayable() const { return false; }
    virtual bool isHumanControlled() const { return false; }
    const ClVector3d& getPosition() const { return mLocation.mPosition; }
    // The point the head looks from: the world matrix raised by the enemy
    // record's targeting offset until the figure's collision boxes join.
    ClMatrix getHeadTarget() const;
    // The control map's inputs of a player character; nothing until its translator joins.
    void updateControlInputs(const ClControlState&) {}

    // What the engine's players bind.
    ClGameCharacter* getEngineCharacter() { return &mEngineAdapter; }
    const ClGameCharacter* getEngineCharacter() const { return &mEngineAdapter; }

    ClAIObj* mpAI;
    ClScriptObj* mpSpawner;
    ClScriptObj* mpCreator; // told of its alert events too
    const ClEnemyRecord* mpEnemyRecord;
    ClWeaponObj* mpWeapon[scWeaponCount];
    ClCharacterObj* mpLinkedMovePartner;
    int mCurBehaviorType;
    int mLoopTimes;
    ClVector3d mCurVelocity;
    float mTimeInAir;
    bool mbPossessed;
    bool mbPureRudiCharacter;
    ClGameCharacter mEngineAdapter;
    // Set up by the character manager. Created at run time: it may be freed
    // while others still point at it.
    bool mIsDynamic;
    int mCharacterManagerHandle; // the slot's handle, the same width (no wrap before 2^31 creations)
    ClCharacterObj* mpNextActiveCharacter;
    ClCharacterObj* mpNextDeadCharacter;
    bool mbIsInActiveCharacterList;
    bool mbIsInDeadCharacterList;
    ClPersistentInput maPersistentInputs[scMaxPersistentInputs];
    int mNumPersistentInputs;
    unsigned int mNewOneShotScriptFlags;
    unsigned int mOldOneShotScriptFlags;
    // Attack turns: one that ignores a target's limit, or gave up its turn,
    // takes no part in them.
    bool mIgnoreMaxAttackers = false;
    bool mbGiveUpAttackCookie = false;
    // Set by the AI controller.
    ClActionStateMachine* mpCurActionStateMachine = nullptr;
    // Where the next action machine starts (null: its first state); cleared at every action exit.
    const char* mpInitialActionState = nullptr;
    // The asset collection of the character's data (its "ai_smt" among them).
    SYMBOL mCollectionName = SYMBOL_NULL;

    // What a held weapon asks of its wielder.
    int getCurActionType() const;
    // The slot 0-5 that holds the weapon; -1 for null or one not held.
    int getWeaponSlot(const ClWeaponObj* weapon) const;
    virtual float getWeaponDamageModifier(int) const { return 1.0f; }
    virtual float getJumpDamageModifier() const { return 1.0f; }
    // The figure whose bones hold the weapons, or null.
    ClActor* mpActor{};
    // The attack of the current action state, or null.
    const ClAttackRecord* mpAttackRecord{};
    // Movement state that the actions set.
    bool mAirborne = false;
    bool mbWalking = false;
    bool mbRunning = false;
};
