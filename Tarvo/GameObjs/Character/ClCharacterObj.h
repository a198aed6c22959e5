#pragma once
#include <cstdint>

#include "QzEngine/EngineCharacter/InCharacter.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"

class ClAIObj;
class ClEnemyRecord;
class ClWeaponObj;

// A character of the level: the object a player or the AI drives. Players bind
// it through its character interface. Its actor, actions and behaviours join
// with the characters' work; until then it keeps the inputs it is given, its
// behaviour type and its linked-move partner as plain fields.
class ClCharacterObj : public ClScriptObj, public InCharacter
{
public:
    static const ClRTTI msRTTI;
    static constexpr int scWeaponCount = 6;
    static constexpr int scMaxPersistentInputs = 16;
    static constexpr int scMaxInputs = 16;
    // Input sources that startPersistentInput ignores.
    static constexpr int scIgnoredInputSource = 4;

    struct ClPersistentInput
    {
        int mSource;
        int mInput;
    };

    ClCharacterObj();

    // The game character behind a player's character interface, or null.
    static ClCharacterObj* dynamicCast(const InCharacter& character);

    // An input for this frame; the first scMaxInputs of a frame are kept.
    void setInput(int input);
    void clearInputs() { mInputCount = 0; }
    bool hasInput(int input) const;
    // Ignored for source 4, for a pair already held and when 16 are held.
    void startPersistentInput(int source, int input);
    int getCurBehaviorType() const { return mCurBehaviorType; }
    bool isInLinkedMove() const { return mpLinkedMovePartner != nullptr; }
    ClCharacterObj* getLinkedMovePartner() const { return mpLinkedMovePartner; }
    // State changes of the current action machine; 0 without one.
    uint32_t getNumActionStateChanges() const { return 0; }

    // InCharacter.
    bool isPlayable() const override { return true; }
    uint32_t getId() const override { return mUniqueID; }
    const ClVector3d& getPosition() const override { return mLocation.mPosition; }
    const ClVector3d& getRotation() const override { return mLocation.mRotation; }
    const ClVector3d& getVelocity() const override { return mVelocity; }
    const ClMatrix& getMatrix() const override { return mLocation.mMatrix; }
    void updateInputs(const ClControlState&) override {}

    ClAIObj* mpAI;
    ClScriptObj* mpSpawner;
    const ClEnemyRecord* mpEnemyRecord;
    ClWeaponObj* mpWeapon[scWeaponCount];
    ClCharacterObj* mpLinkedMovePartner;
    int mCurBehaviorType;
    int mLoopTimes;
    ClVector3d mVelocity;
    int maInputs[scMaxInputs];
    int mInputCount;
    ClPersistentInput maPersistentInputs[scMaxPersistentInputs];
    int mPersistentInputCount;
    // Created at run time: it may be freed while others still point at it.
    bool mIsDynamic = false;
    // Attack turns: one that ignores a target's limit, or gave up its turn,
    // takes no part in them.
    bool mIgnoreMaxAttackers = false;
    bool mbGiveUpAttackCookie = false;
};
