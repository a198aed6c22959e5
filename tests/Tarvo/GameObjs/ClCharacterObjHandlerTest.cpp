/*
 * Sends a character the messages that hits, shots and swings produce, then checks its hit points,
 * damage over time, heading, inputs and script notes. The fixture builds ten-point characters that
 * share one AI object and one attack record, and binds a short input list so that inputs can be
 * tested by number. The first tests go through blows, turning and damage over time. The later ones
 * load a small script image whose handlers note a number, so the notes in sNotes show which
 * handlers ran and in what order. The last test runs the other way round: a character's area
 * attack sends messages to objects registered with the global collision manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/AiInputsOnDisc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClAiScriptObj.h"
#include "Tarvo/AI/ClTarget.h"
#include "Tarvo/DB/ClWeaponDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/GameObjs/Projectile/ClPointProjectile.h"
#include "support/LogLines.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/GameObjs/Character/ClCapturableObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
using C = ClCharacterObj;

// The position in this list is the input's number once SetUp binds it, so an entry inserted before
// INP_WEAPON_SWUNG_AT would make scSwungAt wrong.
const std::vector<std::string> scNames = {"NONE", "INP_TAKEDAMAGE", "INP_WEAPON_SWUNG_AT", "INP_PROJECTILE_SHOT_AT",
                                          "INP_DOT_APPLIED"};
constexpr int scSwungAt = 2;

// Characters hold a bare pointer to mAI, which the fixture owns. What a test sets through one
// character's mpAI is therefore seen by the others that make() built, unless the test gives them
// an AI object of their own.
class ClCharacterObjHandlerTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mInputs.bind(scNames);
        mAI = std::make_unique<ClAIObj>();
        // The record hurts enemies and carries a damage over time of 3 x 1 at one-second
        // intervals. A blow that uses it and gets through can thus be told from a refused one by
        // mbDotActive as well as by hit points.
        mHurts.mDamagesEnemies = 1;
        mHurts.mDotCount = 3;
        mHurts.mDotInterval = 1.0f;
        mHurts.mDotAmount = 1;
    }
    void TearDown() override
    {
        // The inputs are unbound before the base class tears down, the reverse of the order in
        // SetUp.
        mInputs.unbind();
        ScriptTest::TearDown();
    }

    // Ten hit points, standing at the origin facing -y.
    template <typename T = ClCharacterObj> T* make(int faction = 2)
    {
        // Faction 2 is the usual victim here and faction 1 the usual attacker, so the two count as
        // enemies unless a test passes something else.
        T* c = QzMakeScriptObject<T>();
        c->mCharacterStats.mHP = c->mCharacterStats.mMaxHP = 10;
        c->mCharacterStats.mFaction = faction;
        c->mpAI = mAI.get();
        return c;
    }

    AiInputsOnDisc mInputs;
    ScriptImageBuilder mB;
    std::unique_ptr<ClAIObj> mAI;
    // Value-initialized, so the fields SetUp doesn't fill are zero; mDamage is one of them, which
    // is why the bite case below sets it in a copy.
    ClAttackRecord mHurts{};
};

TEST_F(ClCharacterObjHandlerTest, EachBlowKindGoesThroughItsOwnGateAndFollowUps)
{
    // Faction 1 against the victims' faction 2, so blows that carry mFactionId 1 come from an
    // enemy.
    C* attacker = make(1);
    attacker->setPosition(ClVector3d(3, 0, 0)); // due +x: heading pi/2 from the victim
    ClScriptObj* device = QzMakeScriptObject();
    // Straight behind a victim that faces -y. A device on the -y side would need no turn, and the
    // rotation test in the loop could not tell a turn from none.
    device->setPosition(ClVector3d(0, 4, 0));
    // This record has mDamagesFriends set and mDamagesEnemies clear, the opposite of mHurts.
    ClAttackRecord friendly{};
    friendly.mDamagesFriends = 1;

    // One blow and what it must leave behind: the remaining hit points, whether damage over time
    // has started, and whether the heading has left zero. The sender builds its message on the
    // stack, so the message lives just as long as the handleMessage call.
    struct Case
    {
        const char* mpName;
        std::function<bool(C*)> mSend;
        int mHP;
        bool mDot;
        bool mTurned;
    };
    const auto send = [](C* victim, const ClMsg& msg) { return victim->handleMessage(&msg); };
    const std::vector<Case> cases = {
        {"explosion in reach",
         [&](C* v)
         {
             // The centre is exactly 2.0 from the victim and the reach is 1.5 + 0.5 = 2.0, so the
             // edge itself counts as a hit: 10 - 4 = 6. Even with mHurts as the record, an
             // explosion starts no damage over time and turns nobody.
             ClMsgExplosion m;
             m.mpAttacker = attacker;
             m.mPosition = ClVector3d(2, 0, 0);
             m.mRadius = 1.5f; // plus the body's 0.5: 2.0
             m.mpAttackRecord = &mHurts;
             m.mDamage = 4;
             m.mFactionID = 1;
             return send(v, m);
         },
         6, false, false},
        {"explosion out of reach",
         [&](C* v)
         {
             // A centre at 2.1 lies just past the same reach of 2.0, so the four points are not
             // taken.
             ClMsgExplosion m;
             m.mpAttacker = attacker;
             m.mPosition = ClVector3d(2.1f, 0, 0);
             m.mRadius = 1.5f;
             m.mpAttackRecord = &mHurts;
             m.mDamage = 4;
             m.mFactionID = 1;
             return send(v, m);
         },
         10, false, false},
        {"explosion of an attack for friends only",
         [&](C* v)
         {
             // The attacker's faction 1 is not the victim's 2, and the record spares enemies, so
             // the victim keeps its ten points.
             ClMsgExplosion m;
             m.mpAttacker = attacker;
             m.mpAttackRecord = &friendly;
             m.mDamage = 4;
             m.mFactionID = 1;
             return send(v, m);
         },
         10, false, false},
        {"kill move of an enemy",
         [&](C* v)
         {
             // An enemy's kill move costs 10 - 3 = 7 and starts the damage over time, but leaves
             // the victim's heading alone.
             ClMsgStruck m;
             m.mpInstigator = attacker;
             m.mFactionId = 1;
             m.mDamage = 3;
             m.mpAttackRecord = &mHurts;
             return send(v, m);
         },
         7, true, false},
        {"kill move of a friend",
         [&](C* v)
         {
             // Same blow and same attacker object, with the faction in the message now equal to
             // the victim's 2. The gate goes by mFactionId in the message, not by the attacker's
             // own faction, which is still 1.
             ClMsgStruck m;
             m.mpInstigator = attacker;
             m.mFactionId = 2;
             m.mDamage = 3;
             m.mpAttackRecord = &mHurts;
             return send(v, m);
         },
         10, false, false},
        {"splash",
         [&](C* v)
         {
             ClMsgStruckBySplashDamage m;
             m.mpAttacker = attacker;
             m.mFactionId = 1;
             m.mDamage = 2;
             m.mpAttackRecord = &mHurts;
             return send(v, m);
         },
         8, true, true},
        {"shoulder charge",
         [&](C* v)
         {
             ClMsgStruckByShoulderCharge m;
             m.mpAttacker = attacker;
             m.mFactionId = 1;
             m.mDamage = 5;
             m.mpAttackRecord = &mHurts;
             return send(v, m);
         },
         5, true, true},
        {"shoulder charge without a record",
         [&](C* v)
         {
             // Without an attack record the charge does nothing at all, although mDamage is 5; the
             // message still counts as handled.
             ClMsgStruckByShoulderCharge m;
             m.mpAttacker = attacker;
             m.mFactionId = 1;
             m.mDamage = 5;
             return send(v, m);
         },
         10, false, false},
        {"bite: the record's damage",
         [&](C* v)
         {
             // The bite message is given no damage of its own, so the 1 lost must come from the
             // record. Working on a copy keeps mHurts unchanged for the cases that follow.
             ClAttackRecord bite = mHurts;
             bite.mDamage = 1;
             ClMsgStruckByCockroach m;
             m.mpAttacker = attacker;
             m.mpAttackRecord = &bite;
             return send(v, m);
         },
         9, true, true},
        {"device: no attacker, faces the device",
         [&](C* v)
         {
             // The sender goes in mpInstigator and there is no mpAttacker. The victim still turns,
             // here towards the device at (0, 4, 0).
             ClMsgStruckByDevice m;
             m.mpInstigator = device;
             m.mDamage = 2;
             m.mpAttackRecord = &mHurts;
             return send(v, m);
         },
         8, true, true},
        {"linked attack: damage straight away",
         [&](C* v)
         {
             // The linked blow takes 10 - 6 = 4 and starts the damage over time, but does not turn
             // the victim.
             ClMsgStruckByLinkAttack m;
             m.mpAttacker = attacker;
             m.mDamage = 6;
             m.mpAttackRecord = &mHurts;
             return send(v, m);
         },
         4, true, false},
        {"health, never past the maximum",
         [&](C* v)
         {
             // Starting at 7, five more points would make 12; the result must stop at mMaxHP,
             // which is 10.
             v->mCharacterStats.mHP = 7;
             ClMsgHealthByObj m;
             m.mpInstigator = device;
             m.mHealth = 5;
             return send(v, m);
         },
         10, false, false},
    };
    for (const Case& k : cases)
    {
        // A new victim for each case, since hit points, damage over time and heading would
        // otherwise carry over into the next one.
        C* victim = make(2);
        ClCollisionAttrib body;
        // The radius of 0.5 is the body's share of the explosion reach worked out in the cases
        // above.
        body.setSphere(0.5f);
        victim->mpCollisionAttrib = &body;
        // Refused blows must return true as well: the result says that the message was handled,
        // not that it hurt.
        EXPECT_TRUE(k.mSend(victim)) << k.mpName;
        EXPECT_EQ(victim->mCharacterStats.mHP, k.mHP) << k.mpName;
        EXPECT_EQ(victim->mbDotActive, k.mDot) << k.mpName;
        EXPECT_EQ(victim->mLocation.getRotation().z != 0.0f, k.mTurned) << k.mpName;
        // The sphere is a local of this loop body, so the victim must let go of it before it goes
        // out of scope.
        victim->mpCollisionAttrib = nullptr;
    }
    // The device's blow leaves no last striker; the linked attack no history.
    C* victim = make(2);
    ClMsgStruckByDevice fromDevice;
    fromDevice.mpInstigator = device;
    fromDevice.mDamage = 1;
    fromDevice.mpAttackRecord = &mHurts;
    victim->handleMessage(&fromDevice);
    // mpAttacker was never set in this message, so neither the last striker nor the damage over
    // time has a character to remember.
    EXPECT_EQ(victim->getLastCharacterToStrikeMe(), nullptr);
    EXPECT_EQ(victim->mpDotAttacker, nullptr);
    ClMsgStruckByLinkAttack linked;
    linked.mpAttacker = attacker;
    linked.mDamage = 1;
    // This message carries no attack record, and it does name an attacker; even so, the last
    // striker must stay empty.
    victim->handleMessage(&linked);
    EXPECT_EQ(victim->getLastCharacterToStrikeMe(), nullptr);

    // A dead character takes no health.
    victim->mCharacterStats.mHP = 0;
    ClMsgHealthByObj health;
    health.mHealth = 5;
    // With room for ten points, five would fit under the maximum, so it is the zero hit points
    // that must stop the gain.
    victim->handleMessage(&health);
    EXPECT_EQ(victim->mCharacterStats.mHP, 0);
}

TEST_F(ClCharacterObjHandlerTest, CapturableCreaturesIgnoreSplash)
{
    C* attacker = make(1);
    ClCapturableObj* creature = make<ClCapturableObj>(2);
    // The same splash costs a plain character two points in the table above. Here it must be
    // reported as handled and still leave all ten.
    ClMsgStruckBySplashDamage m;
    m.mpAttacker = attacker;
    m.mFactionId = 1;
    m.mDamage = 2;
    m.mpAttackRecord = &mHurts;
    EXPECT_TRUE(creature->handleMessage(&m));
    EXPECT_EQ(creature->mCharacterStats.mHP, 10);
}

TEST_F(ClCharacterObjHandlerTest, AStruckCharacterTurnsToItsAttackerOnlyWhenItCan)
{
    C* attacker = make(1);
    attacker->setPosition(ClVector3d(3, 0, 0));
    // Each setter changes one condition on a fresh character that could otherwise turn, so a
    // failure names the condition at fault.
    struct Case
    {
        const char* mpName;
        std::function<void(C*)> mSet;
        bool mTurns;
    };
    const std::vector<Case> cases = {
        {"free", [](C*) {}, true},
        {"immobilized", [](C* c) { c->mImmobilizedType = 1; }, false},
        {"lying on the ground", [](C* c) { c->mOnGround = true; }, false},
        {"on a ledge", [](C* c) { c->mbOnLedge = true; }, false},
        {"invulnerable", [](C* c) { c->mbSauceInvulnerable = true; }, false},
        {"unstrikeable", [](C* c) { c->mbUnstrikeable = true; }, false},
        {"of the other NPC faction", [](C* c) { c->mCharacterStats.mFaction = 0; }, false},
    };
    for (const Case& k : cases)
    {
        C* c = make(2);
        k.mSet(c);
        // The attacker stands due +x, so a character that may turn goes from heading 0 to pi/2.
        c->handleFaceAttacker(attacker, 0);
        if (k.mTurns)
        {
            EXPECT_NEAR(c->mLocation.getRotation().z, 1.5707964f, 1e-5f) << k.mpName;
        }
        else
        {
            // Compared exactly, because a refused turn must leave the rotation untouched rather
            // than close to zero.
            EXPECT_EQ(c->mLocation.getRotation().z, 0.0f) << k.mpName;
        }
    }
    C* c = make(2);
    c->handleFaceAttacker(nullptr, 0);
    EXPECT_EQ(c->mLocation.getRotation().z, 0.0f) << "no attacker";
}

TEST_F(ClCharacterObjHandlerTest, AStrongerDamageOverTimeReplacesAWeakerOne)
{
    C* c = make(2);
    // The arguments are attacker, count, interval, amount, particle and jitter. This one is worth
    // 5 x 2 = 10 points, the total that the first step has to match.
    c->startDamageOverTime(nullptr, 5, 1.0f, 2, 7, 0);
    ASSERT_TRUE(c->mbDotActive);
    EXPECT_EQ(c->mfDotInterval, 1.0f) << "no jitter";
    // The steps depend on their order, as each is weighed against what the one before left
    // running. After 3 x 3 = 9 is dropped the count is still 5; 2 x 5 = 10 equals the running
    // total and is taken; 4 x 3 = 12 then beats 10.
    struct Step
    {
        int mCount, mAmount, mPfx;
        int mWantCount;
    } const steps[] = {
        {3, 3, 7, 5},  // 9 below 10: dropped
        {2, 5, 7, 2},  // 10: taken
        {4, 3, 9, 4},  // stronger, another particle: started again
    };
    for (const Step& s : steps)
    {
        c->startDamageOverTime(nullptr, s.mCount, 1.0f, s.mAmount, s.mPfx, 0);
        EXPECT_EQ(c->miDotCount, s.mWantCount) << s.mCount << "x" << s.mAmount;
    }
    // Jitter of 50: within 0.75 and 1.25 of the base.
    c->stopDamageOverTime();
    EXPECT_FALSE(c->mbDotActive);
    // The interval is drawn at random, so it is tried twenty times. For a base of 2.0 the bounds
    // are 2.0 x 0.75 = 1.5 and 2.0 x 1.25 = 2.5: a jitter of 50 is the width of the whole range in
    // percent, not the distance to either side.
    for (int i = 0; i < 20; ++i)
    {
        c->startDamageOverTime(nullptr, 1, 2.0f, 1, 7, 50);
        EXPECT_GE(c->mfDotInterval, 1.5f);
        EXPECT_LE(c->mfDotInterval, 2.5f);
        c->stopDamageOverTime();
    }
    // An enemy's record the character's ticks count down to the end.
    c->startDamageOverTime(make(1), &mHurts);
    EXPECT_EQ(c->mpDotAttacker, nullptr) << "only a playable attacker is kept";
    for (int i = 0; i < 3; ++i)
    {
        // A step of one second equals the record's interval, so each call takes one point. Three
        // calls use up the count of 3, giving 10 - 3 = 7 and ending the damage over time.
        c->tickAction(1.0f);
    }
    EXPECT_EQ(c->mCharacterStats.mHP, 7);
    EXPECT_FALSE(c->mbDotActive);
}

TEST_F(ClCharacterObjHandlerTest, ASwingInReachWarnsTheScriptAndActionChangesAreNamed)
{
    mB.addNative("Note");
    const int cls = mB.addClass("Goblin");
    // Each handler notes a number of its own, so sNotes tells which of the three ran. The action
    // handlers carry the state name at the end of theirs, and \"Swing\" in the messages below has
    // to match it.
    mB.addHandler(cls, 0, "OnWeaponSwungAt", ScriptCode().pushInt(1).native("Note", 1).ret(2, 0));
    mB.addHandler(cls, 0, "OnEnterActionSwing", ScriptCode().pushInt(2).native("Note", 1).ret(1, 0));
    mB.addHandler(cls, 0, "OnExitActionSwing", ScriptCode().pushInt(3).native("Note", 1).ret(1, 0));
    const int self = mB.addObject(cls, "goblin");
    // The classes, handlers and objects must be in the builder by now; header(self) is used after
    // this load.
    loadWithNote(mB);
    C* c = make(2);
    ClScript::initializeObject(header(self), c);
    // Both characters point to this local record, so it has to outlive the messages sent below.
    ClEnemyRecord record{};
    record.mSeparationCollisionRadiusXY = 0.5f;
    record.mFarMeleeRange = 2.0f;
    c->mpEnemyRecord = &record;
    C* swinger = make(1);
    swinger->mpEnemyRecord = &record;

    // The reach is both separation radii plus the far melee range: 0.5 + 0.5 + 2.0 = 3.0. A
    // swinger at exactly 3.0 still triggers the warning, one at 3.1 doesn't.
    struct Case
    {
        float mDistance;
        bool mWarned;
    } const cases[] = {{2.9f, true}, {3.0f, true}, {3.1f, false}};
    for (const Case& k : cases)
    {
        sNotes.clear();
        // Inputs and notes stay set until cleared, so both are emptied; otherwise a leftover from
        // the case before could pass for this one's result.
        c->clearInputs();
        swinger->setPosition(ClVector3d(k.mDistance, 0, 0));
        ClMsgWeaponSwungAt m;
        m.mpSwinger = swinger;
        m.mpAttackRecord = &mHurts;
        EXPECT_TRUE(c->handleMessage(&m));
        EXPECT_TRUE(c->isInputSet(scSwungAt)) << "set even out of reach";
        EXPECT_EQ(sNotes, k.mWarned ? std::vector<int>{1} : std::vector<int>{}) << k.mDistance;
    }

    sNotes.clear();
    ClMsgOnEnterAction enter;
    enter.mpStateName = "Swing";
    ClMsgOnExitAction leave;
    leave.mpStateName = "Swing";
    c->handleMessage(&enter);
    c->handleMessage(&leave);
    // Order counts here: entering notes 2 and leaving notes 3.
    EXPECT_EQ(sNotes, (std::vector<int>{2, 3}));
    // Takes the character off the script object again before the test ends.
    ClScript::initializeObject(header(self), nullptr);
}

TEST_F(ClCharacterObjHandlerTest, AShotAtAHeadshotGroupMemberWarnsWhoeverTargetsTheMembers)
{
    mB.addNative("Note");
    const int brainCls = mB.addClass("Brain");
    mB.addHandler(brainCls, 0, "OnAiSignalHeadshot", ScriptCode().pushInt(7).native("Note", 1).ret(1, 0));
    const int groupCls = mB.addClass("HeadshotGroup");
    const int plainCls = mB.addClass("Plain");
    const int brains[2] = {mB.addObject(brainCls, "brain0"), mB.addObject(brainCls, "brain1")};
    // The group's data is a count followed by references to its members. The cases below fill four
    // words: the count and up to three references.
    const int group = mB.addObject(groupCls, "group", "", 4);
    const int members[2] = {mB.addObject(plainCls, "member0"), mB.addObject(plainCls, "member1")};
    const int stranger = mB.addObject(plainCls, "stranger");
    loadWithNote(mB);
    ClTarget::initializePools();

    ClScriptObj* groupObj = QzMakeScriptObject();
    ClScript::initializeObject(header(group), groupObj);
    C* shot = make(2);
    // The group hangs on the AI object, and this is the shared mAI. The watchers below get AI
    // objects of their own.
    shot->mpAI->mpHeadshotGroupObj = groupObj;
    // Each member is targeted by one watcher with an AI script.
    std::vector<std::unique_ptr<ClAIObj>> ais;
    for (int i = 0; i < 2; ++i)
    {
        C* member = make(2);
        ClScript::initializeObject(header(members[i]), member);
        member->mTargetableAttrib.mTargetMeList.initialize(member);
        C* watcher = make(1);
        // With the shared AI object, the second brain would replace the first in mpScriptObj, and
        // two watchers could not be told apart from one.
        ais.push_back(std::make_unique<ClAIObj>());
        watcher->mpAI = ais.back().get();
        auto* brain = QzMakeScriptObject<ClAiScriptObj>();
        brain->mpOwner = watcher;
        watcher->mpAI->mpScriptObj = brain;
        ClScript::initializeObject(header(brains[i]), brain);
        // The warning travels from the group to a member, from the member's target list to its
        // watcher, and from the watcher's AI to the brain script that notes 7.
        ASSERT_TRUE(member->mTargetableAttrib.mTargetMeList.addToTargetMeList(watcher));
    }
    ClScript::initializeObject(header(stranger), QzMakeScriptObject());
    // The data words start right after the object header. They are stored big-endian, and QzBE
    // converts on assignment, so the cases can use plain integers.
    auto* data = static_cast<QzBE<int32_t>*>(ClScript::refToPtr(group + int(sizeof(ClObjHeader))));
    ASSERT_NE(data, nullptr);

    ClPointProjectile stone;
    stone.mpAttackRecord = &mHurts;
    // The stranger is backed by a plain script object and 12345 is no object's reference; both
    // must be skipped without ending the walk, so members[1] still gets its warning. The counts -1
    // and 1000000 must be refused as a whole, with a log line and no warning.
    struct Case
    {
        const char* mpName;
        std::vector<int32_t> mWords; // count, then references
        size_t mWarnings;
        bool mLogged;
    };
    const std::vector<Case> cases = {
        {"both members", {2, members[0], members[1]}, 2, false},
        {"a stranger and a bad reference are passed over", {3, stranger, 12345, members[1]}, 1, false},
        {"a negative count", {-1}, 0, true},
        {"a count past what a group holds", {1000000}, 0, true},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        for (size_t i = 0; i < 4; ++i)
        {
            // Words the case doesn't give are zeroed, so no reference from an earlier case is left
            // behind.
            data[i] = i < k.mWords.size() ? k.mWords[i] : 0;
        }
        sNotes.clear();
        // Emptied for each case, so that logCount sees just the lines of this one.
        ClDevConsole::reset();
        ClMsgProjectileShotAt m;
        m.mpProjectile = &stone;
        shot->handleMessage(&m);
        // The parentheses matter: this is mWarnings copies of 7, whereas braces would make a list
        // of the two numbers.
        EXPECT_EQ(sNotes, std::vector<int>(k.mWarnings, 7));
        EXPECT_EQ(logCount("headshot group") > 0, k.mLogged);
    }
    // Without a projectile there is nothing to warn of.
    data[0] = 1;
    data[1] = members[0];
    sNotes.clear();
    ClMsgProjectileShotAt bare;
    shot->handleMessage(&bare);
    EXPECT_TRUE(sNotes.empty());
    ClScript::initializeObject(header(group), nullptr);
}

// A script object that keeps the splash blows and warnings it is sent.
class Catcher final : public ClScriptObj
{
public:
    bool handleMessage(const ClMsg* msg) override
    {
        if (msg->mType == MSG_STRUCK_BY_SPLASH_DAMAGE)
        {
            const auto* splash = static_cast<const ClMsgStruckBySplashDamage*>(msg);
            mDamage = splash->mDamage;
            mMask = splash->mAttackMask;
        }
        // Once set, the flag stays set, whatever messages come later.
        mWarned = mWarned || msg->mType == MSG_WEAPON_SWUNG_AT;
        return true;
    }
    // -1 stands for no splash received, which keeps it apart from a splash of zero damage.
    int mDamage = -1;
    int mMask = 0;
    bool mWarned = false;
};

// A weapon whose record and sweep the test sets.
class SwungWeapon final : public ClWeaponObj
{
public:
    void swing(const ClWeaponRecord* record, bool on)
    {
        mpRecord = record;
        mbWeaponCollisionOn = on;
    }
};

TEST_F(ClCharacterObjHandlerTest, AnAreaAttackWarnsOrSplashesWhatStandsInItsWedge)
{
    // The manager is global, so it is emptied here and again at the end; volumes left in it would
    // be found by whatever uses it next.
    ClCollisionManager& collision = ClCollisionManager::smManager;
    collision.reset();
    collision.removeAll();
    collision.initializePool(8);
    collision.initAll();
    C* attacker = make(1); // at the origin facing -y
    ClAttackRecord wide{};
    wide.mAOERadius = 5.0f;
    // 90 degrees is the whole wedge, 45 to either side of the attacker's -y heading. The target at
    // (1, -3) is about 18 degrees off that line and well inside.
    wide.mAOEFOV = 90.0f;
    wide.mAOEDamage = 4;
    wide.mAOEAttackMask = 0x10;
    // Two weapons sweeping, one idle: the sweeping ones' bits and multipliers in slot order.
    ClWeaponRecord sword{};
    sword.mDamageMultiplier = 1.5f;
    sword.mAttackMaskModifier = 0x100;
    ClWeaponRecord club{};
    club.mDamageMultiplier = 2.0f;
    club.mAttackMaskModifier = 0x200;
    ClWeaponRecord idle{};
    // The idle weapon has a large multiplier on purpose: counted by mistake, it would turn 12 into
    // 120.
    idle.mDamageMultiplier = 10.0f;
    SwungWeapon* weapons[3] = {QzMakeScriptObject<SwungWeapon>(), QzMakeScriptObject<SwungWeapon>(),
                               QzMakeScriptObject<SwungWeapon>()};
    weapons[0]->swing(&sword, true);
    weapons[1]->swing(&idle, false);
    weapons[2]->swing(&club, true);
    for (int i = 0; i < 3; ++i)
    {
        // Slots 0, 2 and 4 are filled, so the search for sweeping weapons must get past the slots
        // in between.
        attacker->mpWeapon[i * 2] = weapons[i];
    }

    // The mask joins the attack's 0x10 with the sweeping weapons' 0x100 and 0x200. A target at
    // heading 0 faces -y like the attacker, so it is struck from behind and gets 0x400 as well;
    // one at heading pi faces the attacker and doesn't.
    struct Target
    {
        const char* mpName;
        ClVector3d mAt;
        float mHeading;
        bool mReached;
        int mMask;
    } const targets[] = {
        {"in front, facing away", {0, -3, 0}, 0.0f, true, 0x10 | 0x100 | 0x200 | 0x400},
        {"in front, facing it", {1, -3, 0}, 3.1415927f, true, 0x10 | 0x100 | 0x200},
        {"behind the attacker", {0, 3, 0}, 0.0f, false, 0},
        {"out of reach", {0, -7, 0}, 0.0f, false, 0},
    };
    std::vector<Catcher*> catchers;
    for (const Target& t : targets)
    {
        Catcher* c = QzMakeScriptObject<Catcher>();
        c->setPosition(t.mAt);
        c->mLocation.setRotation(ClVector3d(0.0f, 0.0f, t.mHeading));
        ClCollisionAttrib* volume = collision.allocateFromPool();
        ASSERT_NE(volume, nullptr);
        volume->setSphere(0.5f);
        volume->mMask = 1;
        collision.addAttribute(volume, c, false);
        catchers.push_back(c);
    }
    // With true the attack just announces itself: what stands in the wedge gets the swing warning
    // and no splash. The call with false further down reuses the same targets for the real blow.
    attacker->handleAoeDamage(&wide, true);
    for (size_t i = 0; i < catchers.size(); ++i)
    {
        EXPECT_EQ(catchers[i]->mWarned, targets[i].mReached) << targets[i].mpName;
        EXPECT_EQ(catchers[i]->mDamage, -1) << "a warning never hurts";
    }
    attacker->handleAoeDamage(&wide, false);
    for (size_t i = 0; i < catchers.size(); ++i)
    {
        SCOPED_TRACE(targets[i].mpName);
        // 4 x 1.5 rounds to 6, x 2.0 to 12.
        EXPECT_EQ(catchers[i]->mDamage, targets[i].mReached ? 12 : -1);
        // Targets that were not reached keep the mask of 0 they started with.
        EXPECT_EQ(catchers[i]->mMask, targets[i].mMask);
    }
    // No radius, no area.
    catchers[0]->mDamage = -1;
    // The first target was hit a moment ago with this same record, so the zero radius alone must
    // account for the miss.
    wide.mAOERadius = 0.0f;
    attacker->handleAoeDamage(&wide, false);
    EXPECT_EQ(catchers[0]->mDamage, -1);
    collision.removeAll();
    collision.reset();
}
} // namespace
