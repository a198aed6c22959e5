/*
 * Lets a test run a single AI action by hand, with no game loop. SetUp binds the inputs, readies
 * the collision manager and builds a machine with one zeroed state and one record slot. A test
 * then puts its record in that slot with use(), adds characters with other(), sets the controls
 * with stick() and calls the action's enter, tick and exit itself. The test character lists what
 * the action asks of it, and the test reads those lists and the raised inputs afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Tarvo/AI/AiInputsOnDisc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/StateMachine/ClStateMachine.h"
#include "Tarvo/StateMachine/ClStateMachineData.h"
#include "support/MachineFixtures.h"

// A character that notes the animations asked of it, the struck messages it
// gets and the look-aheads run on it; its inputs are its own AI's.
class ActionCharacter final : public ClCharacterObj
{
public:
    struct Anim
    {
        int mId;
        int mBlend;
        int mCycleType;
        float mSpeed;
        bool mLooping;
    };
    // Notes the request and plays nothing, since the base class is not called. The last two
    // arguments are dropped and cannot be checked by a test.
    void setAnim(int animId, int transitionTime, char cycleType, float timeFactor, bool looping, unsigned int,
                 int) override
    {
        mAnims.push_back({animId, transitionTime, cycleType, timeFactor, looping});
    }
    // What a struck message carried.
    struct Struck
    {
        int mType;
        const ClAttributeObj* mpInstigator;
        int mFactionId;
        int mDamage;
        const ClAttackRecord* mpAttackRecord;
        int mAttackMask;
    };
    // Notes a struck message, then passes every message on to the real handler and returns its
    // answer. The fields are copied, so they stay readable once the sender's message object is
    // gone.
    bool handleMessage(const ClMsg* msg) override
    {
        if (msg->mType == MSG_STRUCK)
        {
            const auto* m = static_cast<const ClMsgStruck*>(msg);
            mStruck.push_back(
                {m->mType, m->mpInstigator, m->mFactionId, m->mDamage, m->mpAttackRecord, m->mAttackMask});
        }
        return ClCharacterObj::handleMessage(msg);
    }
    bool isHumanControlled() const override { return mbHuman; }
    bool isPlayable() const override { return mbPlayable; }
    ClAttributeObj* getTarget() override { return mpTarget; }
    // Notes that the look-ahead ran and at which gait, then reports that it found nothing.
    bool checkForJump(bool walking) override
    {
        mLookAheads.push_back(walking ? "jump walking" : "jump running");
        return false;
    }
    bool checkForAutoTraverse(bool walking) override
    {
        mLookAheads.push_back(walking ? "traverse walking" : "traverse running");
        return false;
    }
    void handleRumble(float intensity, float duration) override { mRumbles.push_back({intensity, duration}); }
    bool checkForLadder() override
    {
        mLookAheads.push_back("ladder");
        return false;
    }

    ClLadderObj* getLadderObj() const override { return mpLadder; }

    std::vector<Anim> mAnims;
    std::vector<Struck> mStruck;
    std::vector<std::string> mLookAheads;
    std::vector<std::pair<float, float>> mRumbles; // intensity, seconds
    ClAttributeObj* mpTarget = nullptr;
    ClLadderObj* mpLadder = nullptr;
    bool mbHuman = false;
    bool mbPlayable = false;
    // Owns the AI. The inherited mpAI is a plain pointer to the same object and has to be cleared
    // before this one is reset.
    std::unique_ptr<ClAIObj> mAI;
    ClEnemyRecord mRecord{};
};

// Characters with bound inputs, in the collision manager's find queries, and
// a machine whose current state's record the test gives.
class ActionTest : public HeapTest
{
protected:
    // The position in this list is the input's id: id() returns it and raised() passes it to
    // isInputSet. New names go at the end or through mExtraInputs, because raised() counts on the
    // first three being the ones it skips.
    static inline const std::vector<std::string> scInputs = {"NONE",
                                                             "INP_MOVING",
                                                             "INP_RUN",
                                                             "INP_EVADE",
                                                             "INP_EVADE_FRONT",
                                                             "INP_EVADE_BACK",
                                                             "INP_EVADE_LEFT",
                                                             "INP_EVADE_RIGHT",
                                                             "INP_BLOCK_TIMEOUT",
                                                             "INP_BLOCK_MIN_TIME_EXPIRED",
                                                             "INP_BLOCK_DEPLETED",
                                                             "INP_KILLMOVE_VICTIM"};

    void SetUp() override
    {
        HeapTest::SetUp();
        std::vector<std::string> names = scInputs;
        names.insert(names.end(), mExtraInputs.begin(), mExtraInputs.end());
        // The shared names come first, so their ids stay the same whatever a suite adds. The order
        // of the two analog names matters too: stick() writes control as 0 and camera as 1.
        mInputs.bind(names, {"AINP_CONTROL_HEADING", "AINP_CAMERA_HEADING"}, mActionTypes, {}, {}, mBehaviorTypes);
        mCollision.reset();
        mCollision.removeAll();
        mCollision.initializePool(16);
        mCollision.initAll();
        std::memset(mStateBytes, 0, sizeof(mStateBytes));
        // The current state is a block of zero bytes viewed as state data, which spares the test
        // from building a real state machine file.
        mMachine.mpCurState = reinterpret_cast<const ClStateData*>(mStateBytes);
        mMachine.mappStateInstanceData = mRecords;
        mMachine.mpCharacterObj = &mMe;
        setUpCharacter(mMe, ClVector3d(0.0f, 0.0f, 0.0f), 0);
    }
    void TearDown() override
    {
        mCollision.reset();
        mCollision.removeAll();
        // The pool's memory goes with the heap: none is left for later suites.
        mCollision.initializePool(0);
        // The raw AI pointers are cleared before the characters and their AIs are destroyed, so no
        // character is left pointing at a freed AI.
        for (auto& c : mOthers)
        {
            c->mpAI = nullptr;
        }
        mMe.mpAI = nullptr;
        mOthers.clear();
        mMe.mAI.reset();
        mInputs.unbind();
    }

    // Alive, on the ground, with a record turning 90 degrees a second, in
    // the find queries by its faction's class bit.
    void setUpCharacter(ActionCharacter& c, const ClVector3d& at, int faction)
    {
        c.mAI = std::make_unique<ClAIObj>(&c);
        c.mpAI = c.mAI.get();
        c.mRecord.initialize();
        c.mRecord.mStandardTurnRate = 90.0f;
        c.mpEnemyRecord = &c.mRecord;
        c.setPosition(at);
        c.mCharacterStats.mHP = 10;
        c.mCharacterStats.mFaction = faction;
        c.mOnGround = true;
        // With the pool of 16 used up there is no volume, and the character then stays out of the
        // find queries without an error. One volume goes to mMe, which leaves 15 for others.
        if (ClCollisionAttrib* volume = mCollision.allocateFromPool())
        {
            volume->setSphere(0.5f);
            // Faction 0 gets bit 1, faction 1 gets bit 2 and every other faction gets bit 4, so
            // factions 2 and 3 share a bit and a query by mask cannot tell them apart.
            volume->mMask = faction == 0 ? 1u : faction == 1 ? 2u : 4u;
            mCollision.addAttribute(volume, &c, false);
        }
    }
    // The reference stays valid when more characters are added: the vector moves its unique_ptrs,
    // not the characters they hold.
    ActionCharacter& other(const ClVector3d& at, int faction)
    {
        mOthers.push_back(std::make_unique<ActionCharacter>());
        setUpCharacter(*mOthers.back(), at, faction);
        return *mOthers.back();
    }
    // Keeps the plain pointer, so the record has to outlive the calls made on the action, and
    // later changes to it are seen by the next tick.
    void use(ClStateInstanceData* data) { mRecords[0] = data; }

    // Knows the shared names alone; for a suite's extra inputs, as for a misspelt name, it gives
    // -1.
    static int id(const std::string& name)
    {
        for (size_t i = 0; i < scInputs.size(); ++i)
        {
            if (scInputs[i] == name)
            {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    // The evade and block inputs set, by name.
    static std::vector<std::string> raised(const ClCharacterObj& c)
    {
        std::vector<std::string> out;
        // Starts past NONE, INP_MOVING and INP_RUN, which stick() sets itself, so the list holds
        // what the action raised.
        for (size_t i = 3; i < scInputs.size(); ++i)
        {
            if (c.isInputSet(static_cast<int>(i)))
            {
                out.push_back(scInputs[i]);
            }
        }
        return out;
    }
    // Clears all inputs first, so anything an earlier tick raised is gone as well. The two angles
    // are in radians and add up: control 0.6 with camera 0.4 points at heading 1.0.
    void stick(ActionCharacter& c, bool moving, float control, float camera, bool run = false)
    {
        c.mpAI->mpInputs->ClInputs::clearInputs(nullptr);
        c.mpAI->mpInputs->setInput(static_cast<unsigned int>(id("INP_MOVING")), moving);
        c.mpAI->mpInputs->setInput(static_cast<unsigned int>(id("INP_RUN")), run);
        c.mpAI->mpInputs->setAnalogInput(0, control);
        c.mpAI->mpInputs->setAnalogInput(1, camera);
    }

    // A suite's own inputs, bound after the shared ones (set before SetUp).
    std::vector<std::string> mExtraInputs;
    // The action and behavior type tables (set before SetUp).
    std::vector<std::string> mActionTypes = {"ACTION_USER_LOCO", "ACTION_FALL"};
    std::vector<std::string> mBehaviorTypes;
    AiInputsOnDisc mInputs;
    ClCollisionManager& mCollision = ClCollisionManager::smManager;
    // Aligned by hand, because a plain byte array has no alignment that would suit being read as
    // ClStateData.
    alignas(16) unsigned char mStateBytes[sizeof(ClStateData)];
    ClStateInstanceData* mRecords[1] = {};
    ClStateMachine mMachine;
    ActionCharacter mMe;
    std::vector<std::unique_ptr<ActionCharacter>> mOthers;
};
