/*
 * Builds animation triggers by hand, passes them to a character's handleAnimTrigger and checks
 * what changed on the character, its target, the services, the HUD, the scripts, the camera or the
 * clock. The fixture supplies a state, an attack table and two trigger builders: one takes
 * big-endian words, the other takes the raw bytes of a record from TriggerParamWriter. Triggers
 * with short, missing or unknown data are sent as well, to show that they leave the state alone.
 * Several tests work on shared managers, so they set these up first and reset them at the end,
 * before their local objects go out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/QzBE.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "support/DbWriter.h"
#include "support/AnimWriter.h"
#include "support/LogLines.h"
#include "support/ScriptImageBuilder.h"
#include "Tarvo/GameObjs/Character/ClArmorPieceObj.h"
#include "Tarvo/GameObjs/Character/ClFireSalamanderObj.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/GameObjs/ClPlacedItemObj.h"
#include "Tarvo/GameServices/ClWiggleService.h"
#include "QzEngine/Game/Services/ClDisintegrationService.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/GameUI2/Widgets/ClReticleWidget.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "HostSdk/OS/OSTime.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "support/ExpectVector.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzEngine/Graphics/Effects/ClMotionBlur.h"
#include "QzMachine/Clock/ClClock.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_LerpedFovZoomEffect.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Shake.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"

namespace
{
// Fixture for the trigger tests. It adds an attack table to what AiTest sets up, and builds
// triggers whose parameters lie directly behind their header in one block.
class ClCharacterObjTriggerTest : public AiTest
{
protected:
    // The base must be set up first, because the state and the table are loaded on top of it.
    void SetUp() override
    {
        AiTest::SetUp();
        Writer behaviors;
        behaviors.addState("Loiter", beh("BEHAVIOR_LOITER"), {});
        load(behaviors);
        // The table has one row, with id 7. A trigger naming 7 therefore finds "Slash", while one
        // naming 99 finds nothing.
        ASSERT_TRUE(loadDbImage("AttackDB", writeAttackRows({{7, "Slash", 3, "1"}})));
    }
    // Undoes SetUp in reverse order: the table loaded last goes first, then the base. GoogleTest
    // also runs this when SetUp stops at its assertion.
    void TearDown() override
    {
        ClDB::unload(QzMakeSymbol("AttackDB"));
        AiTest::TearDown();
    }

    // A trigger of the kind in console memory, its parameters the words
    // given (big-endian), `size` the size it claims.
    ClAnimTriggerData* trigger(const char* kind, std::vector<int32_t> words, int size = -1)
    {
        // One block holds the header and 48 bytes of parameters, so a caller may pass at most 12
        // words.
        auto* t = static_cast<ClAnimTriggerData*>(ClMemory::allocate(sizeof(ClAnimTriggerData) + 48, 16));
        std::memset(static_cast<void*>(t), 0, sizeof(ClAnimTriggerData) + 48);
        // The kind is looked up by name in the loaded constants, so the tests don't depend on the
        // numeric ids.
        t->mTriggerType = static_cast<uint16_t>(mConstants.id(C::eNoteTrackTypes, kind));
        auto* params = reinterpret_cast<QzBE<int32_t>*>(t + 1);
        for (size_t i = 0; i < words.size(); ++i)
        {
            params[i] = words[i];
        }
        // A negative size means "count the words": {7} claims 4 bytes. An explicit size can claim
        // less than is there, so {7} with size 2 claims 2 bytes although 4 are written.
        t->mTriggerDataSize = static_cast<uint16_t>(size < 0 ? int(words.size() * 4) : size);
        // With no words and no positive size the parameter pointer keeps the zero bytes of the
        // memset, which is how a trigger without parameters is made.
        if (!words.empty() || size > 0)
        {
            t->mpTriggerParams.set(reinterpret_cast<const ClTriggerParams*>(params));
        }
        return t;
    }
    // A trigger of the kind whose record is the bytes given, their count its size.
    ClAnimTriggerData* triggerWith(const char* kind, const std::vector<uint8_t>& record)
    {
        auto* t = static_cast<ClAnimTriggerData*>(ClMemory::allocate(sizeof(ClAnimTriggerData) + 48, 16));
        // The fill covers the header too, so a header field not assigned below holds 0xEE bytes,
        // unlike in trigger(), where it holds zeros.
        std::memset(static_cast<void*>(t), 0xEE, sizeof(ClAnimTriggerData) + 48); // no terminator past the record
        t->mTriggerType = static_cast<uint16_t>(mConstants.id(C::eNoteTrackTypes, kind));
        std::memcpy(reinterpret_cast<uint8_t*>(t + 1), record.data(), record.size());
        // The size is exactly the record's length, without padding, so a record written for a
        // smaller kind reaches the handler as too short.
        t->mTriggerDataSize = static_cast<uint16_t>(record.size());
        t->mpTriggerParams.set(reinterpret_cast<const ClTriggerParams*>(t + 1));
        return t;
    }
};

using W = TriggerParamWriter;

// The argument after the trigger is the bone. Bone 0 stands for the character's own body and sets
// its weapon flag; another bone, such as 3 below, leaves that flag alone.
TEST_F(ClCharacterObjTriggerTest, CollisionOnAtTheBodyStrikesWithTheAttackItNames)
{
    TestCharacter* c = makeCharacter();
    ASSERT_TRUE(c->handleAnimTrigger(trigger("TRIG_TYPE_COLLISION_ON", {7}), 0, 0));
    EXPECT_TRUE(c->mbCharacterAsWeaponOn);
    ASSERT_NE(c->mpAttackRecord, nullptr);
    EXPECT_STREQ(c->mpAttackRecord->mName, "Slash");
    // An id naming no record keeps the attack it had.
    c->handleAnimTrigger(trigger("TRIG_TYPE_COLLISION_ON", {99}), 0, 0);
    // The handler replaces the record only when the lookup succeeds, so a bad id cannot leave a
    // null attack behind.
    EXPECT_STREQ(c->mpAttackRecord->mName, "Slash");
    c->handleAnimTrigger(trigger("TRIG_TYPE_COLLISION_OFF", {}), 0, 0);
    EXPECT_FALSE(c->mbCharacterAsWeaponOn);
    EXPECT_STREQ(c->mpAttackRecord->mName, "Slash") << "switching off keeps the attack";

    // A kind that reads parameters without them, or with fewer bytes than its record: skipped with a line.
    c->mpAttackRecord = nullptr;
    // The count is taken beforehand, so that earlier lines with the same text don't matter. The
    // attack record was cleared just above so that a refused trigger can be seen to set nothing.
    const int before = logCount("without its 4 parameter bytes");
    EXPECT_TRUE(c->handleAnimTrigger(trigger("TRIG_TYPE_COLLISION_ON", {}), 0, 0));
    // The id 7 is present in memory, but the claimed size of 2 is below the 4 bytes needed. The
    // size decides, not the pointer, and this adds the second log line.
    EXPECT_TRUE(c->handleAnimTrigger(trigger("TRIG_TYPE_COLLISION_ON", {7}, 2), 0, 0));
    EXPECT_FALSE(c->mbCharacterAsWeaponOn);
    EXPECT_EQ(c->mpAttackRecord, nullptr);
    EXPECT_EQ(logCount("without its 4 parameter bytes"), before + 2);
    // A null trigger returns true as well, like the skipped ones above.
    EXPECT_TRUE(c->handleAnimTrigger(nullptr, 0, 0));

    // Any other bone reaches only weapons held there; with none the attack type is 0.
    c->handleAnimTrigger(trigger("TRIG_TYPE_COLLISION_ON", {7}), 3, 0);
    EXPECT_FALSE(c->mbCharacterAsWeaponOn);
    EXPECT_EQ(c->getAttackTypeFromWeaponAtBone(3, 1), 0);
    EXPECT_EQ(c->getAttackTypeFromWeaponAtBone(3, 6), 0) << "a slot outside 0-5";
}

// An "on" trigger copies its record into fields of the character; the matching "off" clears the
// flag and leaves the masks. A mask that is still set therefore doesn't show that its window is
// open.
TEST_F(ClCharacterObjTriggerTest, WindowsOpenWithTheirRecordsAndEachOffClearsOnlyItsFlag)
{
    TestCharacter* c = makeCharacter();
    // The three values land in separate fields: true in the forced recoil, 0x10 in the include
    // mask and 0x20 in the exclude mask.
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_DEFLECT_ATTACK_ON", W::deflectAttackOn(true, 0x10, 0x20)), 0, 0);
    EXPECT_TRUE(c->mbDeflectAttack);
    EXPECT_TRUE(c->mbDeflectForceRecoil);
    EXPECT_EQ(c->mDeflectIncludeAttackMask, 0x10);
    EXPECT_EQ(c->mDeflectExcludeAttackMask, 0x20);
    c->handleAnimTrigger(trigger("TRIG_TYPE_DEFLECT_ATTACK_OFF", std::vector<int32_t>{}), 0, 0);
    EXPECT_FALSE(c->mbDeflectAttack);
    EXPECT_TRUE(c->mbDeflectForceRecoil) << "kept";
    EXPECT_EQ(c->mDeflectIncludeAttackMask, 0x10) << "kept";

    // The bone comes from the call, not from the record: 4 is stored as the bone index, while the
    // record supplies the exclude mask 2 and the override 9.
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_COUNTER_PROJECTILE_ON", W::counterProjectileOn(1, 2, 9)), 4, 0);
    EXPECT_TRUE(c->mbCounterProjectile);
    EXPECT_EQ(c->mCounterProjectileBoneIndex, 4);
    EXPECT_EQ(c->mCounterProjectileOverride, 9);
    c->handleAnimTrigger(trigger("TRIG_TYPE_COUNTER_PROJECTILE_OFF", std::vector<int32_t>{}), 0, 0);
    EXPECT_FALSE(c->mbCounterProjectile);
    EXPECT_EQ(c->mCounterProjectileExcludeMask, 2);

    // Both windows are opened before either is checked, with masks that share no bits, so a value
    // written to the other window's field would show up.
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_INVULNERABLE_ON", W::masks(0x4, 0x8)), 0, 0);
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_UNSTRIKEABLE_ON", W::masks(0x40, 0x80)), 0, 0);
    EXPECT_TRUE(c->mbNotetrackInvulnerable);
    EXPECT_TRUE(c->mbUnstrikeable);
    c->handleAnimTrigger(trigger("TRIG_TYPE_INVULNERABLE_OFF", std::vector<int32_t>{}), 0, 0);
    c->handleAnimTrigger(trigger("TRIG_TYPE_UNSTRIKEABLE_OFF", std::vector<int32_t>{}), 0, 0);
    EXPECT_FALSE(c->mbNotetrackInvulnerable);
    EXPECT_FALSE(c->mbUnstrikeable);
    EXPECT_EQ(c->mInvulIncludeAttackMask, 0x4);
    EXPECT_EQ(c->mUnstrikeableExcludeAttackMask, 0x80);

    // The flag mOnGround follows from the kind of trigger, while the record's 1 sets
    // mOnGroundBack. That is why the "off" trigger, which has no record, leaves mOnGroundBack
    // true.
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_ON_GROUND_ON", W::oneInt(1)), 0, 0);
    EXPECT_TRUE(c->mOnGround);
    EXPECT_TRUE(c->mOnGroundBack);
    c->handleAnimTrigger(trigger("TRIG_TYPE_ON_GROUND_OFF", std::vector<int32_t>{}), 0, 0);
    EXPECT_FALSE(c->mOnGround);
    EXPECT_TRUE(c->mOnGroundBack) << "kept";
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_REACT_TO_ATTACK", W::oneInt(0x300)), 0, 0);
    EXPECT_EQ(c->mReactToAttackMask, 0x300);

    // Plain switches, each kind setting or clearing its own flag.
    struct Switch
    {
        const char* mpOn;
        const char* mpOff;
        // Names the flag a pair of triggers switches. It is null for the heading lock, whose flag
        // belongs to the character's location and can't be reached by a pointer to a
        // ClCharacterObj member.
        bool ClCharacterObj::*mpFlag;
    } const switches[] = {
        {"TRIG_TYPE_UNMAGICKABLE_ON", "TRIG_TYPE_UNMAGICKABLE_OFF", &ClCharacterObj::mbUnmagickable},
        {"TRIG_TYPE_CHARACTER_SEPARATION_ON", "TRIG_TYPE_CHARACTER_SEPARATION_OFF",
         &ClCharacterObj::mCharacterSeparationEnabled},
        {"TRIG_TYPE_CRASH_MOVEMENT_ON", "TRIG_TYPE_CRASH_MOVEMENT_OFF", &ClCharacterObj::mCrashMovement},
        {"TRIG_TYPE_LINK_GRAVITY_ON", "TRIG_TYPE_LINK_GRAVITY_OFF", &ClCharacterObj::mLinkGravityEnabled},
        {"TRIG_TYPE_LOCK_HEADING_ON", "TRIG_TYPE_LOCK_HEADING_OFF", nullptr},
        {"TRIG_TYPE_CLIFFABLE_ON", "TRIG_TYPE_CLIFFABLE_OFF", &ClCharacterObj::mDieWhenCrossingCliffs},
    };
    for (const Switch& k : switches)
    {
        SCOPED_TRACE(k.mpOn);
        // Reads the flag afresh at each call, through the member pointer or, when that is null,
        // from mLocation.
        const auto flag = [&] { return k.mpFlag ? c->*k.mpFlag : c->mLocation.mbHeadingLocked; };
        // "On" comes first and "off" second, so both directions are seen to change the value
        // whatever the flag was at the start.
        c->handleAnimTrigger(trigger(k.mpOn, std::vector<int32_t>{}), 0, 0);
        EXPECT_TRUE(flag());
        c->handleAnimTrigger(trigger(k.mpOff, std::vector<int32_t>{}), 0, 0);
        EXPECT_FALSE(flag());
    }
    // The loop ended on the "off" trigger of this pair, so "on" is sent again to look at its
    // second effect.
    c->handleAnimTrigger(trigger("TRIG_TYPE_CLIFFABLE_ON", std::vector<int32_t>{}), 0, 0);
    EXPECT_FALSE(c->mCollideWithCliffs) << "a cliffable character no longer stops at cliffs";

    c->handleAnimTrigger(triggerWith("TRIG_TYPE_LINK_STEERING_ON", W::oneFloat(30.0f)), 0, 0);
    EXPECT_TRUE(c->mLinkSteeringEnabled);
    EXPECT_EQ(c->mLinkSteeringAngularOffsetDeg, 30.0f);
    c->handleAnimTrigger(trigger("TRIG_TYPE_LINK_STEERING_OFF", std::vector<int32_t>{}), 0, 0);
    EXPECT_FALSE(c->mLinkSteeringEnabled);
    // The record's 1 switches world collision off together with link collision. The 0 sent next
    // switches it back on, so the record's value is applied in both directions, not just when it
    // disables.
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_LINK_COLLISION_OFF", W::oneInt(1)), 0, 0);
    EXPECT_FALSE(c->mLinkCollisionEnabled);
    EXPECT_FALSE(c->mLinkWorldCollisionEnabled);
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_LINK_COLLISION_OFF", W::oneInt(0)), 0, 0);
    EXPECT_TRUE(c->mLinkWorldCollisionEnabled) << "world collision stays unless the record disables it";
    c->handleAnimTrigger(trigger("TRIG_TYPE_LINK_COLLISION_ON", std::vector<int32_t>{}), 0, 0);
    EXPECT_TRUE(c->mLinkCollisionEnabled);

    // A record too short for its kind changes nothing.
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_DEFLECT_ATTACK_ON", W::oneInt(1)), 0, 0);
    // The flag was already cleared near the top of the test, so a true here could come only from
    // the short record having been accepted.
    EXPECT_FALSE(c->mbDeflectAttack);
}

// The area attempt takes slot 0 with radius 3 and type 5. Types 1 to 3 then fill slots 1 to 3, and
// type 4 finds the queue full, so the last entry still holds type 3.
TEST_F(ClCharacterObjTriggerTest, LinkAttemptsQueueUpToFourAndAFifthIsDropped)
{
    TestCharacter* c = makeCharacter();
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_LINK_AOE_ATTEMPT", W::linkAOEAttempt(3.0f, 5)), 0, 0);
    for (int type = 1; type <= 4; ++type)
    {
        c->handleAnimTrigger(triggerWith("TRIG_TYPE_LINK_ATTEMPT", W::oneInt(type)), 0, 0);
    }
    ASSERT_EQ(c->mNumQueuedLinkedMoves, 4);
    EXPECT_EQ(c->maLinkedMoveQueue[0].mRadius, 3.0f);
    EXPECT_EQ(c->maLinkedMoveQueue[0].mLinkType, 5);
    EXPECT_EQ(c->maLinkedMoveQueue[1].mRadius, 0.0f) << "the current target";
    EXPECT_EQ(c->maLinkedMoveQueue[3].mLinkType, 3) << "the fifth attempt is dropped";
}

namespace
{
// The character's targeting, as its set-up makes it, aimed at the target.
void aimAt(ClCharacterObj* c, ClAttributeObj* target)
{
    // Placement new puts the object in engine memory, which is how the character's parts are made
    // in these tests; nothing here deletes it.
    c->mpTargeting = new (ClMemory::allocate(sizeof(ClTargeting), alignof(ClTargeting))) ClTargeting();
    c->mpTargeting->initialize(c);
    // The target is assigned directly, after initialize, so no target search has a say in the
    // test. Null is allowed and means there is no target.
    c->mpTargeting->mpCurTarget = target;
}
} // namespace

TEST_F(ClCharacterObjTriggerTest, FaceTargetTurnsOnlyWithinItsReachAndAngle)
{
    struct Case
    {
        const char* mName;
        ClVector3d mTarget;
        // The angle counts to either side of the current heading. The target at (1, -1) is about
        // 1.41 away and 45 degrees off, so reach 3 with 60 degrees turns, while reach 1 or 40
        // degrees doesn't. The target at (-0.1, 2) is about 177 degrees off, just inside 179.
        float mReach, mDegrees;
        bool mTurns;
    };
    // The character looks along -y (heading 0); headings grow towards +x.
    const Case cases[] = {
        {"ahead to the side", {1, -1, 0}, 3.0f, 60.0f, true},
        {"beyond the reach", {1, -1, 0}, 1.0f, 60.0f, false},
        {"outside the angle", {1, -1, 0}, 3.0f, 40.0f, false},
        {"behind, across the wrap", {-0.1f, 2, 0}, 3.0f, 179.0f, true},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mName);
        // New characters for each case, so a turn made in one case can't carry over to the next.
        TestCharacter* c = makeCharacter();
        TestCharacter* target = makeCharacter();
        target->setPosition(k.mTarget);
        aimAt(c, target);
        c->mLocation.mbHeadingLocked = true; // turned all the same, and left locked
        c->handleAnimTrigger(triggerWith("TRIG_TYPE_FACE_TARGET", W::faceTarget(k.mReach, k.mDegrees)), 0, 0);
        // Measured from the origin, where the character is expected to stand. A case that must not
        // turn expects the starting heading, 0.
        const float expected = k.mTurns ? ClMathUtil::computeHeading(ClVector3d(0, 0, 0), k.mTarget) : 0.0f;
        // The remainder folds the difference into half a turn either way, so two headings a full
        // turn apart, such as -177 and 183 degrees, count as equal.
        EXPECT_NEAR(std::remainder(c->mLocation.getRotation().z - expected, 6.28318531f), 0.0f, 1e-5f);
        EXPECT_TRUE(c->mLocation.mbHeadingLocked);
    }
    // Without a target nothing turns.
    TestCharacter* alone = makeCharacter();
    aimAt(alone, nullptr);
    // Reach 9 and 180 degrees would let practically any nearby target through, so the missing
    // target is what keeps the heading at 0.
    alone->handleAnimTrigger(triggerWith("TRIG_TYPE_FACE_TARGET", W::faceTarget(9.0f, 180.0f)), 0, 0);
    EXPECT_EQ(alone->mLocation.getRotation().z, 0.0f);
}

TEST_F(ClCharacterObjTriggerTest, TimedInputsHoldOnTheCharacterOrItsTargetForTheirTime)
{
    // Any valid input id would do here; the test is about who holds it and for how long.
    const int input = inp("INP_LOOP_LIMIT");
    struct Case
    {
        const char* mKind;
        bool mOnTarget;
    };
    for (const Case k : {Case{"TRIG_TYPE_SET_TIMED_INPUT", false}, Case{"TRIG_TYPE_SET_TIMED_INPUT_ON_TARGET", true}})
    {
        SCOPED_TRACE(k.mKind);
        TestCharacter* c = makeCharacter();
        TestCharacter* target = makeCharacter();
        aimAt(c, target);
        c->handleAnimTrigger(triggerWith(k.mKind, W::timedInput(input, 0.5f)), 0, 0);
        TestCharacter* holder = k.mOnTarget ? target : c;
        TestCharacter* other = k.mOnTarget ? c : target;
        // Checked on the character that should not have it, so an input started on both would
        // fail.
        EXPECT_FALSE(other->isPersistentInputStarted(ClCharacterObj::eSourceTimed, input));
        for (const float dt : {0.0f, 0.3f})
        {
            // The time left runs down through this call. After steps of 0 and 0.3 the total is 0.3
            // s, below 0.5, so the input holds; the further 0.3 below makes 0.6 and ends it.
            holder->updatePersistentInputs(dt);
            EXPECT_TRUE(holder->isPersistentInputStarted(ClCharacterObj::eSourceTimed, input)) << dt;
        }
        holder->updatePersistentInputs(0.3f);
        EXPECT_FALSE(holder->isPersistentInputStarted(ClCharacterObj::eSourceTimed, input)) << "over after 0.5 s";
    }
    // A record too short for its kind is refused.
    TestCharacter* c = makeCharacter();
    // The record holds the input id but no time, so the handler must not start the input with a
    // duration read from beyond it.
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_SET_TIMED_INPUT", W::oneInt(input)), 0, 0);
    EXPECT_FALSE(c->isPersistentInputStarted(ClCharacterObj::eSourceTimed, input));
}

namespace
{
// A character that counts the items it is given and keeps the last (it
// lives in level memory and is never destroyed).
class Collector final : public ClCharacterObj
{
public:
    // Takes the place of the real item handling, so the test sees which record was handed over and
    // how often, without an inventory.
    void giveItem(const ClItemRecord* item, bool, bool) override
    {
        mpLast = item;
        ++mCount;
    }
    // Borrowed: it points at a record owned by the test, and is valid only as long as that record.
    const ClItemRecord* mpLast = nullptr;
    int mCount = 0;
};
} // namespace

TEST_F(ClCharacterObjTriggerTest, PickUpItemTakesTheNearestAllowedItem)
{
    Collector* c = QzMakeScriptObject<Collector>();
    // This character isn't made by makeCharacter, so its AI object has to be attached by hand.
    c->mpAI = new (ClMemory::allocate(sizeof(ClAIObj), alignof(ClAIObj))) ClAIObj(c);
    ClItemRecord records[2]{};
    ClPlacedItemObj* items[2];
    for (int i = 0; i < 2; ++i)
    {
        items[i] = new (ClMemory::allocate(sizeof(ClPlacedItemObj), 16)) ClPlacedItemObj();
        items[i]->mpItemRecord = &records[i];
        // Places the items at x = 2 and x = 5, which makes items[0] the nearer one.
        items[i]->setPosition(ClVector3d(float(2 + 3 * i), 0, 0));
    }
    c->handleAnimTrigger(trigger("TRIG_TYPE_PICK_UP_ITEM", {}), 0, 0);
    EXPECT_EQ(c->mCount, 0) << "none allowed";
    // The farther item is allowed first, so picking the first one allowed would give the wrong
    // record.
    items[1]->allow();
    items[0]->allow();
    c->handleAnimTrigger(trigger("TRIG_TYPE_PICK_UP_ITEM", {}), 0, 0);
    // Both items were allowed, yet one trigger hands over a single item.
    EXPECT_EQ(c->mCount, 1);
    EXPECT_EQ(c->mpLast, &records[0]);
    // The placed items are never destroyed and point at the local records, so the class's shared
    // state is reset before those records go out of scope.
    ClPlacedItemObj::staticReset();
}

TEST_F(ClCharacterObjTriggerTest, TheReticleTriggerChargesTheHudsReticleOnTwoOnly)
{
    TestCharacter* c = makeCharacter();
    // Without a reticle on the HUD nothing happens.
    c->handleAnimTrigger(trigger("TRIG_TYPE_SHOW_RANGED_RETICLE", {2, 0}), 0, 0);
    // Starts from an empty HUD, so that the registration below can't collide with an element left
    // there.
    QzHudManagement::hostResetElements();
    ClReticleWidget reticle;
    ASSERT_TRUE(QzHudManagement::registerNamedElement("reticle", &reticle, QzHudManagement::eManager0));
    // The second 2 charges the reticle again between 1 and 0; without it the 0 would find the
    // charge already off and prove nothing.
    for (const auto& [state, charged] : {std::pair{2, true}, std::pair{1, false}, std::pair{2, true}, {0, false}})
    {
        c->handleAnimTrigger(trigger("TRIG_TYPE_SHOW_RANGED_RETICLE", {state, 0}), 0, 0);
        EXPECT_EQ(reticle.getChargeState(), charged) << state;
    }
    reticle.setChargeState(true);
    // One word is 4 bytes, too few for this kind. Had its 0 been read, it would have cleared the
    // charge set just before.
    c->handleAnimTrigger(trigger("TRIG_TYPE_SHOW_RANGED_RETICLE", {0}), 0, 0);
    EXPECT_TRUE(reticle.getChargeState()) << "a record too short is refused";
    // The registered reticle is a local variable, so the HUD must let go of it before the test
    // returns.
    QzHudManagement::hostResetElements();
}

namespace
{
// A character a player drives, or not.
class Driven final : public ClCharacterObj
{
public:
    bool isHumanControlled() const override { return mbHuman; }
    // Only playable characters are found through the players.
    bool isPlayable() const override { return true; }
    // Starts as false; tests change it while running to see the same character treated as a
    // player's or not.
    bool mbHuman = false;
};
} // namespace

TEST_F(ClCharacterObjTriggerTest, TheWiggleServiceAndItsIndicatorAreOnlyAPlayersAndStopEndsThem)
{
    ClServiceManager::initialize(4, 0);
    const int input = inp("INP_LOOP_LIMIT");
    for (const bool human : {false, true})
    {
        SCOPED_TRACE(human);
        Driven* c = QzMakeScriptObject<Driven>();
        c->mbHuman = human;
        // Cleared on every pass, so the counts below belong to this character alone.
        QzCallLog::clear();
        QzCallLog::enable(true);
        c->handleAnimTrigger(
            triggerWith("TRIG_TYPE_START_WIGGLE_SERVICE", W::startWiggle(2.0f, 0.5f, 0.2f, 0.1f, 1.0f, input, input)),
            0, 0);
        ClServiceManager::selfObjTickEnd(); // the add queue drains
        ClService* wiggle = nullptr;
        // Also fetches the service. For the character without a player the pointer stays null,
        // which the check further down relies on.
        ASSERT_EQ(ClServiceManager::hasServiceOfType(c, ClWiggleService::scType, &wiggle), human);
        EXPECT_EQ(QzCallLog::countOf("QzGameHudControl::showWiggleIndicator"), human ? 1u : 0u);
        // Sent in both passes: without a player there is no indicator to hide, so the count must
        // stay at 0 there.
        c->handleAnimTrigger(trigger("TRIG_TYPE_STOP_WIGGLE_SERVICE", {}), 0, 0);
        EXPECT_EQ(QzCallLog::countOf("QzGameHudControl::hideWiggleIndicator"), human ? 1u : 0u);
        if (wiggle)
        {
            // The stop trigger marks the service as done; the test doesn't wait for it to be
            // removed.
            EXPECT_TRUE(wiggle->isDone());
        }
        QzCallLog::enable(false);
    }
    ClServiceManager::initialize(0, 0);
}

TEST_F(ClCharacterObjTriggerTest, DisintegrationTakesAServiceSlotAndOnlyThenCallsOutTheGoo)
{
    for (const int slots : {0, 4})
    {
        SCOPED_TRACE(slots);
        // With 0 slots the service can't be added, which is the failing case; 4 leaves room for
        // it.
        ClServiceManager::initialize(slots, 0);
        TestCharacter* c = makeCharacter();
        // Requests from an earlier pass would otherwise be counted again below.
        ClVoiceLogic::clearRequests();
        c->handleAnimTrigger(triggerWith("TRIG_TYPE_DISINTEGRATE", W::oneFloat(1.5f)), 0, 0);
        ClServiceManager::selfObjTickEnd();
        ClService* goo = nullptr;
        EXPECT_EQ(ClServiceManager::hasServiceOfType(c, ClDisintegrationService::scType, &goo), slots > 0);
        if (goo)
        {
            // The float in the record becomes the service's duration unchanged.
            EXPECT_EQ(static_cast<const ClDisintegrationService*>(goo)->mDuration, 1.5f);
        }
        EXPECT_EQ(ClVoiceLogic::getNumRequests(), slots > 0 ? 1 : 0) << "no slot, no line";
    }
    ClServiceManager::initialize(0, 0);
}

TEST_F(ClCharacterObjTriggerTest, DropsTakeOnlyIndicesInsideTheirListsAndLoopsCountToTheLimit)
{
    TestCharacter* c = makeCharacter();
    const ClVector3d zero(0, 0, 0);
    // Two pieces make 0 and 1 the valid indices. Of -1, 2 and 1 below, just the last drops
    // something, so piece 0 must still be worn.
    c->addArmorPiece("Helmet", 0, 0, zero, zero, -1, -1);
    c->addArmorPiece("Helmet", 0, 0, zero, zero, -1, -1);
    for (const int piece : {-1, 2, 1})
    {
        c->handleAnimTrigger(triggerWith("TRIG_TYPE_DROP_ARMOR", W::oneInt(piece)), 0, 0);
    }
    EXPECT_EQ(c->mapArmorPieces[0]->mState, ClArmorPieceObj::WORN);
    EXPECT_NE(c->mapArmorPieces[1]->mState, ClArmorPieceObj::WORN);
    // Slot 0 is a valid index, but this character was given no weapon, so it covers the empty case
    // next to the two bad indices.
    for (const int slot : {-1, 6, 0}) // empty or outside the six: nothing
    {
        EXPECT_TRUE(c->handleAnimTrigger(triggerWith("TRIG_TYPE_DROP_WEAPON", W::oneInt(slot)), 0, 0));
        EXPECT_TRUE(c->handleAnimTrigger(triggerWith("TRIG_TYPE_DROP_WEAPON_AS_PICKUP", W::oneInt(slot)), 0, 0));
    }

    // With a limit of 2 the first loop trigger counts 1 and sets nothing, and the second reaches 2
    // and starts the permanent input. The begin trigger then sets the count to 0 and takes the
    // input away.
    c->mMaxLoops = 2;
    const int limit = inp("INP_LOOP_LIMIT");
    c->handleAnimTrigger(trigger("TRIG_TYPE_LOOP", std::vector<int32_t>{}), 0, 0);
    EXPECT_FALSE(c->isPersistentInputStarted(ClCharacterObj::eSourcePermanent, limit));
    c->handleAnimTrigger(trigger("TRIG_TYPE_LOOP", std::vector<int32_t>{}), 0, 0);
    EXPECT_TRUE(c->isPersistentInputStarted(ClCharacterObj::eSourcePermanent, limit));
    c->handleAnimTrigger(trigger("TRIG_TYPE_LOOP_BEGIN", std::vector<int32_t>{}), 0, 0);
    EXPECT_EQ(c->mLoopTimes, 0);
    EXPECT_FALSE(c->isPersistentInputStarted(ClCharacterObj::eSourcePermanent, limit));
}

// "TwentyCharacterEvent" is exactly 20 characters long, and triggerWith puts 0xEE bytes after the
// record. A reader that looked for a terminator would run on into those bytes and find no handler.
TEST_F(ClCharacterObjTriggerTest, EventNamesOfTwentyBytesWithoutTheirEndStillReachTheScriptAndTheBrain)
{
    ScriptImageBuilder b;
    b.addNative("Note");
    const int cls = b.addClass("Goblin");
    // Each handler passes its own number to Note, so the notes show which events arrived and in
    // what order: 1 for the character event, 2 for the brain event.
    b.addHandler(cls, 0, "TwentyCharacterEvent", ScriptCode().pushInt(1).native("Note", 1).ret(1, 0));
    b.addHandler(cls, 0, "OnAiSwing", ScriptCode().pushInt(2).native("Note", 1).ret(1, 0));
    const int self = b.addObject(cls, "goblin");
    const int brainRef = b.addObject(cls, "brain");
    loadWithNote(b);
    TestCharacter* c = makeCharacter();
    ClScript::initializeObject(header(self), c);
    auto* brain = QzMakeScriptObject<ClAiScriptObj>();
    brain->mpOwner = c;
    // The brain event goes to the script object held by the character's AI, so the brain must be
    // linked here before the trigger is sent.
    c->mpAI->mpScriptObj = brain;
    ClScript::initializeObject(header(brainRef), brain);

    // Drops notes made while the objects were set up, so that only the two triggers are counted.
    sNotes.clear();
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_CHAR_EVENT", W::eventName("TwentyCharacterEvent")), 0, 0);
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_BRAIN_EVENT", W::eventName("OnAiSwing")), 0, 0);
    EXPECT_EQ(sNotes, (std::vector<int>{1, 2}));
    // Passing null unties the script objects from the native ones before the test ends.
    ClScript::initializeObject(header(self), nullptr);
    ClScript::initializeObject(header(brainRef), nullptr);
}

TEST_F(ClCharacterObjTriggerTest, PickUpSalamanderTellsTheNearestDousedOneItWasPickedUp)
{
    ScriptImageBuilder b;
    b.addNative("Note");
    const int nearCls = b.addClass("NearSalamander");
    const int farCls = b.addClass("FarSalamander");
    // The two classes differ in the number they note, 1 for the near salamander and 2 for the far
    // one, which tells who was picked up.
    b.addHandler(nearCls, 0, "PickedUp", ScriptCode().pushInt(1).native("Note", 1).ret(1, 0));
    b.addHandler(farCls, 0, "PickedUp", ScriptCode().pushInt(2).native("Note", 1).ret(1, 0));
    const int nearRef = b.addObject(nearCls, "near");
    const int farRef = b.addObject(farCls, "far");
    loadWithNote(b);
    TestCharacter* c = makeCharacter();
    auto* nearOne = QzMakeScriptObject<ClFireSalamanderObj>();
    auto* farOne = QzMakeScriptObject<ClFireSalamanderObj>();
    nearOne->setPosition(ClVector3d(1, 0, 0));
    farOne->setPosition(ClVector3d(6, 0, 0));
    ClScript::initializeObject(header(nearRef), nearOne);
    ClScript::initializeObject(header(farRef), farOne);
    // The salamanders are entered in the repository by hand, so the test also has to take them out
    // again at the end.
    ClObjRepository::addObject(nearOne);
    ClObjRepository::addObject(farOne);

    sNotes.clear();
    c->handleAnimTrigger(trigger("TRIG_TYPE_PICK_UP_SALAMANDER", {}), 0, 0);
    EXPECT_TRUE(sNotes.empty()) << "none doused";
    // With just the far one doused the trigger notes 2, although the other is closer. Once the
    // near one is doused too, distance decides and the next note is 1.
    farOne->sauSetDoused();
    c->handleAnimTrigger(trigger("TRIG_TYPE_PICK_UP_SALAMANDER", {}), 0, 0);
    nearOne->sauSetDoused();
    c->handleAnimTrigger(trigger("TRIG_TYPE_PICK_UP_SALAMANDER", {}), 0, 0);
    EXPECT_EQ(sNotes, (std::vector<int>{2, 1}));
    ClObjRepository::removeObject(farOne);
    ClObjRepository::removeObject(nearOne);
    ClScript::initializeObject(header(nearRef), nullptr);
    ClScript::initializeObject(header(farRef), nullptr);
}

TEST_F(ClCharacterObjTriggerTest, AKindTheTableDoesNotHoldAndAnUnknownIdRunNothing)
{
    TestCharacter* c = makeCharacter();
    // The record itself is valid for a deflect trigger, so the flag would be set if the handler
    // went by anything other than the type.
    ClAnimTriggerData* unknown = triggerWith("TRIG_TYPE_DEFLECT_ATTACK_ON", W::deflectAttackOn(true, 1, 2));
    unknown->mTriggerType = 0; // the table's UNKNOWN
    EXPECT_TRUE(c->handleAnimTrigger(unknown, 0, 0));
    // Fits the 16-bit type field, so the handler sees this very number rather than a wrapped one.
    unknown->mTriggerType = 60000;
    EXPECT_TRUE(c->handleAnimTrigger(unknown, 0, 0));
    EXPECT_FALSE(c->mbDeflectAttack);
}
// The camera effect of that name queued or running on the stack, else null.
ClCamComponent* effectOn(ClCamComponentStack& stack, const char* name)
{
    const SYMBOL symbol = QzMakeSymbol(name);
    // The queue is searched as well, because a component that has just been added may not be on
    // the active stack yet. The result still belongs to the stack.
    for (const ClCamComponentArray* list : {&stack.mAddComponentQueue, &stack.mActiveComponentStack})
    {
        for (unsigned int i = 0; i < list->getCount(); ++i)
        {
            if ((*list)[i]->getSymbolicName() == symbol)
            {
                return (*list)[i];
            }
        }
    }
    return nullptr;
}

TEST_F(ClCharacterObjTriggerTest, CameraKindsStartTheSharedShakeZoomAndThePlayersBlur)
{
    ClFog::initialize();
    ClCameraMgr::reset();
    ClGameCamera& camera = *ClCameraMgr::getGameCamera();
    ClCamComponentStack stack;
    stack.addComponentToStackBottom(&stack.mComponenetExplicit);
    // The camera now refers to a local stack, so the reset at the end has to run before this
    // function returns.
    camera.pushComponentStack(&stack);
    Driven* c = QzMakeScriptObject<Driven>();
    // Away from the origin, so an epicenter left at zero would not pass for the character's
    // position.
    c->setPosition(ClVector3d(3.0f, 4.0f, 0.0f));

    c->handleAnimTrigger(triggerWith("TRIG_TYPE_CAMERA_SHAKE", W::cameraShake(ClVector3d(1, 2, 3), 0.5f, 4.0f, 20.0f)),
                         0, 0);
    // The cast relies on the name alone: a component called "Shake" must be of this type. The zoom
    // below is found the same way.
    auto* shake = static_cast<ClCamComponent_Shake*>(effectOn(stack, "Shake"));
    ASSERT_NE(shake, nullptr) << "any character shakes the camera";
    EXPECT_FLOAT_EQ(shake->mDuration, 0.5f) << "its lifetime is the shake's own";
    expectVector(shake->mvEpicenter[0], ClVector3d(3.0f, 4.0f, 0.0f), "at the character");
    EXPECT_FLOAT_EQ(shake->mfRadius[0], 20.0f);

    // The record holds 2 as the lifetime, 30 as the target field of view and 0.5 as the time to
    // reach it, and the three checks below keep these apart.
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_CAMERA_FOV_ZOOM", W::cameraFoVLerp(2.0f, 30.0f, 0.5f)), 0, 0);
    auto* zoom = static_cast<ClCamComponent_LerpedFovZoomEffect*>(effectOn(stack, "FoV Zoom"));
    ASSERT_NE(zoom, nullptr);
    EXPECT_FLOAT_EQ(zoom->mfTargetFoV, 30.0f);
    EXPECT_FLOAT_EQ(zoom->mfInterpolationDuration, 0.5f);
    EXPECT_FLOAT_EQ(zoom->mDuration, 2.0f);

    c->handleAnimTrigger(triggerWith("TRIG_TYPE_CAMERA_BLUR", W::cameraBlur(1.0f, 0.6f, 10.0f)), 0, 0);
    // The same character has just started a shake and a zoom without being a player's, so the
    // refusal concerns the blur and not camera effects in general.
    EXPECT_EQ(effectOn(stack, "Blur Effect"), nullptr) << "only a player's blows blur";
    c->mbHuman = true;
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_CAMERA_BLUR", W::cameraBlur(1.0f, 0.6f, 10.0f)), 0, 0);
    ASSERT_NE(effectOn(stack, "Blur Effect"), nullptr);
    // Lets the blur run for 0.1 of its 1 second first, so the trigger below ends an effect already
    // in progress.
    ClCameraMgr::tick(0.1f);
    c->handleAnimTrigger(triggerWith("TRIG_TYPE_CAMERA_BLUR", W::cameraBlur(0.0f, 0.6f, 10.0f)), 0, 0);
    EXPECT_EQ(effectOn(stack, "Blur Effect"), nullptr) << "a duration of 0 ends it";
    EXPECT_EQ(ClMotionBlur::getBlur(), 0.0f);
    ClCameraMgr::reset();
}

TEST_F(ClCharacterObjTriggerTest, HitPauseSlowsTheGameOnlyForASinglePlayersOwnBlows)
{
    // Time is switched to manual before the clock is initialized, so that the clock starts from
    // the time the test controls.
    OSHostSetManualTime(true);
    ClClock::initialize();
    // The 0.05 s step used below equals 20 frames a second, above this minimum, so it isn't cut
    // short and a smaller delta must come from the pause.
    ClClock::setMinimumFramerate(15);
    ClClock::setRetickThreshold(1.0f);
    ClCharacterManager::reset();
    Driven* player = QzMakeScriptObject<Driven>();
    player->mbHuman = true;
    Driven* other = QzMakeScriptObject<Driven>();
    ClCharacterManager::addToActiveList(player);
    ClCharacterManager::addToActiveList(other);
    // The manager counts the characters the human players are bound to.
    QzPlayerManagement::hostReset();
    QzPlayerManagement::initialize(2);
    QzPlayerManagement::findPlayer(1)->setHuman(true);
    QzPlayerManagement::findPlayer(1)->setCharacter(player->getEngineCharacter());
    QzPlayerManagement::findPlayer(2)->setCharacter(other->getEngineCharacter());
    const struct
    {
        const char* mWhat;
        bool mSecondPlayer;
        bool mOnPlayer;
        // The expected step after 0.05 s. The pause scales time by 0.5, giving 0.025; a refused
        // pause leaves 0.05.
        float mDelta;
    } cases[] = {
        {"the player's own pause", false, true, 0.025f},
        {"a blow not the player's", false, false, 0.05f},
        {"two players: no pause", true, true, 0.05f},
    };
    for (const auto& c : cases)
    {
        // The character's flag and its player's flag are changed together, so both views of who is
        // human agree in every case.
        other->mbHuman = c.mSecondPlayer;
        QzPlayerManagement::findPlayer(2)->setHuman(c.mSecondPlayer);
        // A pause of 0.2 s outlasts the single 0.05 s step, so it would still slow the next case
        // if it weren't cleared.
        ClClock::clearSlowRequests();
        Driven* carrier = c.mOnPlayer ? player : other;
        // Checks the starting condition itself: the pause depends on this count being 1, so a
        // wrong count would make the result below misleading.
        EXPECT_EQ(ClCharacterManager::getNumHumanControlledCharacters(), c.mSecondPlayer ? 2 : 1) << c.mWhat;
        carrier->handleAnimTrigger(triggerWith("TRIG_TYPE_HIT_PAUSE", W::hitPause(0.2f, 0.5f)), 0, 0);
        // Converts 0.05 s to whole timer ticks. Time stands still otherwise, so the clock's next
        // tick sees exactly this step.
        OSHostAdvanceTicks(std::llround(0.05 * OS_TIMER_CLOCK));
        ClClock::tick();
        EXPECT_NEAR(ClClock::getDeltaSec(), c.mDelta, 1e-5f) << c.mWhat;
    }
    ClClock::clearSlowRequests();
    ClCharacterManager::reset();
    QzPlayerManagement::hostReset();
    // Manual time is switched off first and the clock initialized after it, so later tests start
    // from the real time.
    OSHostSetManualTime(false);
    ClClock::initialize();
}
} // namespace
