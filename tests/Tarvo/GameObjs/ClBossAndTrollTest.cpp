/*
 * Checks rules in which the boss and the river troll differ from an ordinary character: what the
 * boss deflects, whom the troll picks as a target, who may target it, how it holds its anchor and
 * how it steers in a linked move. Candidates for the troll are made by at(), which gives a
 * character a collision volume with a class mask and, if asked, an entry in the targetable
 * manager. Both managers are shared between tests, so clear() has to empty them before the next
 * group is placed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/Actions/ClActionLink.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameObjs/Character/ClBogMawObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClRiverTrollObj.h"
#include "Tarvo/GameObjs/Weapon/ClPropWeaponObj.h"
#include "support/DbWriter.h"
#include "support/ExpectVector.h"

namespace
{
class Human final : public ClCharacterObj
{
public:
    // The one thing that sets this class apart from a plain character, so a preference for it in
    // the target search comes from this answer.
    bool isHumanControlled() const override { return true; }
};

// A troll at the origin with anchor heading 0: it guards -y (the heading
// half a turn from its anchor's); characters of the class masks given round it.
class ClBossAndTrollTest : public ScriptTest
{
protected:
    // The pool and both managers are made ready before the troll is created. Eight volumes are
    // ample, since a case places two characters at most.
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.initializePool(8);
        ClCollisionManager::smManager.initAll();
        ClTargetableManager::smManager.reset();
        mpTroll = QzMakeScriptObject<ClRiverTrollObj>();
    }
    // The volumes are handed back while the collision manager still knows them; the reset comes
    // after.
    void TearDown() override
    {
        clear();
        ClTargetableManager::smManager.reset();
        ClCollisionManager::smManager.reset();
        ClDB::unload(QzMakeSymbol("WeaponDB"));
        ScriptTest::TearDown();
    }
    // Takes the placed characters out of the search by removing their volumes and targetable
    // entries. The objects themselves are not destroyed here.
    void clear()
    {
        for (ClCollisionAttrib*& volume : mVolumes)
        {
            ClCollisionManager::smManager.giveBack(volume, true);
        }
        mVolumes.clear();
        ClTargetableManager::smManager.reset();
    }
    // Places a character that the troll's search can meet. The position is set before the volume
    // is added, and the mask decides which class the search takes it for. It needs a free volume
    // in the pool, so clear() has to run between groups.
    template <typename T = ClCharacterObj> T* at(const ClVector3d& where, uint32_t mask, bool targetable = true)
    {
        auto* c = QzMakeScriptObject<T>();
        c->setPosition(where);
        ClCollisionAttrib* volume = ClCollisionManager::smManager.allocateFromPool();
        volume->setSphere(0.5f);
        volume->mMask = mask;
        ClCollisionManager::smManager.addAttribute(volume, c, false);
        mVolumes.push_back(volume);
        // Left out on request, to show that a volume by itself doesn't make a character a target.
        if (targetable)
        {
            ClTargetableManager::smManager.addAttribute(&c->mTargetableAttrib, c, false);
        }
        return c;
    }

    ClRiverTrollObj* mpTroll = nullptr;
    // Remembers the volumes lent to the characters, so that clear() can give them back.
    std::vector<ClCollisionAttrib*> mVolumes;
};

// Kind twenty-seven is bit 27 of the attack mask, 0x08000000. An armed boss refuses a mask as soon
// as that bit is in it, so 0x08000001 fails although 0x1 passes, and an empty mask is deflected.
TEST_F(ClBossAndTrollTest, ArmedTheBossDeflectsAllButKindTwentySevenUnarmedOnlyWhatAnyoneDeflects)
{
    WeaponRow sword;
    sword.mName = "Sword";
    WeaponRow sling = sword;
    sling.mName = "Sling";
    // The sling differs from the sword in this flag alone, so its row shows that a weapon which is
    // not melee leaves the boss as good as unarmed.
    sling.mIsMeleeWeapon = false;
    // Loaded before the weapon is given a name, since the names are looked up in this table.
    ASSERT_TRUE(loadDbImage("WeaponDB", writeWeaponRows({sword, sling})));
    auto* boss = QzMakeScriptObject<ClBogMawObj>();
    auto* weapon = QzMakeScriptObject<ClInvisibleWeaponObj>();
    weapon->mActive = true;
    struct Case
    {
        const char* mWeapon; // null: none
        int mMask;
        bool mDeflects;
    };
    const Case cases[] = {
        {"Sword", 0x1, true},         {"Sword", 0, true},    {"Sword", 0x08000000, false},
        {"Sword", 0x08000001, false}, {"Sling", 0x1, false}, {nullptr, 0x1, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.mWeapon ? c.mWeapon : "unarmed") + " " + std::to_string(c.mMask));
        if (c.mWeapon)
        {
            weapon->setWeaponDBName(c.mWeapon);
        }
        boss->mpWeapon[0] = c.mWeapon ? weapon : nullptr;
        EXPECT_EQ(boss->isDeflecting(c.mMask), c.mDeflects);
    }
    // What any character deflects it still deflects, armed or not.
    boss->mbDeflectAttack = true;
    // The same bit 27 that the boss's own rule turns down is now in the general include mask.
    // Deflecting it with and without the sword shows that the boss's rule adds to the general one
    // and doesn't override it.
    boss->mDeflectIncludeAttackMask = 0x08000000;
    weapon->setWeaponDBName("Sword");
    for (ClWeaponObj* held : {static_cast<ClWeaponObj*>(nullptr), static_cast<ClWeaponObj*>(weapon)})
    {
        boss->mpWeapon[0] = held;
        EXPECT_TRUE(boss->isDeflecting(0x08000000));
    }
    boss->mpWeapon[0] = nullptr;
}

// Outside the cone a human's distance counts five more: at 3 it makes 8 and loses to 7, at 1 it
// makes 6 and wins. The human at (20, -45) is about 24 degrees off -y and wins from some 49 away
// against a character at 2.
TEST_F(ClBossAndTrollTest, TheTrollPrefersAHumanInFrontAndCountsOneOutsideTheConeFiveFarther)
{
    struct Case
    {
        const char* mName;
        ClVector3d mHuman; // far away: none
        ClVector3d mOther;
        uint32_t mOtherMask;
        bool mOtherTargetable;
        int mExpected; // 0 none, 1 the human, 2 the other
    };
    // Marks a row without a human. Just its z of 500 is compared below, so a real position must
    // not use that height.
    const ClVector3d none(0.0f, 0.0f, 500.0f);
    const Case cases[] = {
        {"outside the cone at 3 loses to another at 7", {3.0f, 0.0f, 0.0f}, {0.0f, -7.0f, 0.0f}, 4, true, 2},
        {"outside the cone at 1 beats another at 7", {1.0f, 0.0f, 0.0f}, {0.0f, -7.0f, 0.0f}, 4, true, 1},
        {"inside the cone at 50 beats another at 2", {20.0f, -45.0f, 0.0f}, {0.0f, -2.0f, 0.0f}, 4, true, 1},
        {"another player character counts too", none, {0.0f, 5.0f, 0.0f}, 1, true, 2},
        {"faction 1 is never found", none, {0.0f, 5.0f, 0.0f}, 2, true, 0},
        {"nothing without a targetable attribute", none, {0.0f, 5.0f, 0.0f}, 4, false, 0},
        {"beyond the cylinder", none, {0.0f, 101.0f, 0.0f}, 4, true, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Without this the characters of the row before would still be found.
        clear();
        ClCharacterObj* const other = at(c.mOther, c.mOtherMask, c.mOtherTargetable);
        ClCharacterObj* const human = c.mHuman.z == none.z ? nullptr : at<Human>(c.mHuman, 1);
        // Comparing pointers tells the two candidates apart, which a mere "found something" would
        // not.
        ClAttributeObj* const expected = c.mExpected == 1 ? human : c.mExpected == 2 ? other : nullptr;
        EXPECT_EQ(mpTroll->findTargetCustom(), expected);
    }
}

TEST_F(ClBossAndTrollTest, OnlyPlayablesTargetTheTrollAndItStaysOnItsAnchorWithoutAVelocity)
{
    auto* goblin = QzMakeScriptObject<ClCharacterObj>();
    auto* child = QzMakeScriptObject<ClPlayerObj>();
    // Both flags are on, so a refusal below can come from who is asking and from nothing else.
    // Asking on behalf of nobody is refused as well.
    mpTroll->mbIsTargetable = true;
    mpTroll->mbTargetableByPlayers = true;
    EXPECT_FALSE(mpTroll->isTargetable(goblin));
    EXPECT_FALSE(mpTroll->isTargetable(nullptr));
    EXPECT_TRUE(mpTroll->isTargetable(child));

    mpTroll->mAnchor.mAnchorPos = ClVector3d(4.0f, 5.0f, 0.0f);
    mpTroll->mAnchor.mAnchorHeading = 0.5f;
    mpTroll->setPosition(ClVector3d(1.0f, 1.0f, 0.0f));
    // Differs from the anchor's 0.5 on purpose: the collision tick restores the position but must
    // leave the heading at 1.0.
    mpTroll->setHeading(1.0f);
    mpTroll->mCurVelocity = ClVector3d(2.0f, 0.0f, 0.0f);
    // Position and velocity are both off. A velocity of 2 over 0.1 would carry the troll 0.2 along
    // x, yet it has to end exactly on its anchor and at rest.
    mpTroll->tickCollision(0.1f);
    expectVector(mpTroll->mLocation.mPosition, ClVector3d(4.0f, 5.0f, 0.0f), "back on its anchor");
    EXPECT_FLOAT_EQ(mpTroll->mLocation.getRotation().z, 1.0f) << "its heading is its own";
    expectVector(mpTroll->mCurVelocity, ClVector3d(0.0f, 0.0f, 0.0f), "no velocity");
    // Possession lifts the pull to the anchor, so (9, 9) is kept, while the velocity is still
    // cleared.
    mpTroll->mbPossessed = true;
    mpTroll->setPosition(ClVector3d(9.0f, 9.0f, 0.0f));
    mpTroll->mCurVelocity = ClVector3d(2.0f, 0.0f, 0.0f);
    mpTroll->tickCollision(0.1f);
    expectVector(mpTroll->mLocation.mPosition, ClVector3d(9.0f, 9.0f, 0.0f), "possessed it moves");
    expectVector(mpTroll->mCurVelocity, ClVector3d(0.0f, 0.0f, 0.0f), "still no velocity");
}

// The partner's side sets the sign and the anchor heading is the base: an anchor of 0.5 with a
// partner on the positive side gives 0.5 + 1.396 = 1.896. A partner dead ahead counts as negative,
// because the side has to be above 0.
TEST_F(ClBossAndTrollTest, InALinkedMoveTheTrollSteersEightyDegreesOffItsAnchorTowardThePartnersSide)
{
    // The troll guards half a turn from its anchor heading: with heading 0,
    // -y, so +x is on its positive side.
    const float eighty = 1.3962634f;
    const struct
    {
        const char* mName;
        float mAnchorHeading;
        ClVector3d mPartner;
        float mSteer;
    } cases[] = {
        {"partner on the positive side", 0.0f, {3.0f, -3.0f, 0.0f}, eighty},
        {"partner on the negative side", 0.0f, {-3.0f, -3.0f, 0.0f}, -eighty},
        {"straight ahead is not above 0", 0.0f, {0.0f, -3.0f, 0.0f}, -eighty},
        {"behind, on the positive side", 0.0f, {3.0f, 3.0f, 0.0f}, eighty},
        {"a turned anchor", 0.5f, {3.0f, -3.0f, 0.0f}, 0.5f + eighty},
        {"a turned anchor, the other side", 0.5f, {-1.0f, -3.0f, 0.0f}, 0.5f - eighty},
    };
    // With the anchor turned by 0.5 the side is judged from the turned direction. The partner at
    // (3, -3) is 0.785 off -y, which is past 0.5, so it still counts as positive.
    for (const auto& c : cases)
    {
        mpTroll->mAnchor.mAnchorHeading = c.mAnchorHeading;
        // A new link for each row, so the flag seen afterwards was set by this call.
        ClActionLinkInstanceData link;
        ASSERT_FALSE(link.mbAISteerHeadingCalculated);
        mpTroll->steerLink(link, c.mPartner);
        EXPECT_TRUE(link.mbAISteerHeadingCalculated) << c.mName;
        EXPECT_NEAR(link.mAISteerHeading, c.mSteer, 1e-5f) << c.mName;
    }
}
} // namespace
