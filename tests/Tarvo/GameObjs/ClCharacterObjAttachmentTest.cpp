/*
 * Covers what hangs on a character: armour pieces, mounted operators, held projectiles and objects
 * attached to it. The character keeps them in arrays with a count, and the tests follow them from
 * being added, through being dropped, held or teleported, to teardown. Random choices are made
 * repeatable in two ways: the armour draw goes through a function pointer that the fixture
 * replaces, and the tumbling of a fallen piece is replayed from a fixed seed. A second fixture
 * adds the constants tables, because a shield reports to its wearer by input id.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/GameObjs/Character/ClArmorPieceObj.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClHeldProjectileObj.h"
#include "Tarvo/GameObjs/Character/ClMountedOperatorObj.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/AiConstantsOnDisc.h"

namespace
{
const ClVector3d scZero(0.0f, 0.0f, 0.0f);

// A test sets this before the blow; fixedDraw() hands it out as the next armour draw.
int sDraw = 0;
int fixedDraw()
{
    return sDraw;
}

class ClCharacterObjAttachmentTest : public ScriptTest
{
protected:
    // The draw function is a static shared by all characters, so the one in place is kept and
    // TearDown puts it back for later tests.
    void SetUp() override
    {
        ScriptTest::SetUp();
        mpCharacter = QzMakeScriptObject<ClCharacterObj>();
        mpRandom = ClCharacterObj::smpArmorRandom;
        ClCharacterObj::smpArmorRandom = &fixedDraw;
    }
    void TearDown() override
    {
        ClCharacterObj::smpArmorRandom = mpRandom;
        ScriptTest::TearDown();
    }

    // Adds to what is already worn, so a second call continues at the next index. Types beyond the
    // character's limit are dropped by addArmorPiece.
    void wear(const std::vector<int>& types)
    {
        for (int type : types)
        {
            mpCharacter->addArmorPiece("Helmet", 0, type, scZero, scZero, -1, -1);
        }
    }
    // Reads the counted pieces in the order they were added: 0 for one still worn, 1 for one just
    // knocked off.
    std::vector<int> states() const
    {
        std::vector<int> out;
        for (int i = 0; i < mpCharacter->mNumArmorPieces; ++i)
        {
            out.push_back(mpCharacter->mapArmorPieces[i]->mState);
        }
        return out;
    }

    ClCharacterObj* mpCharacter = nullptr;
    // The draw function found in SetUp, held for TearDown.
    int (*mpRandom)() = nullptr;
};

// The draw picks among the reachable pieces, wrapped to their number. In the last row no mask
// reaches just the two AT_ANY pieces, so a draw of 3 gives 3 % 2 = 1 and the second of them, at
// index 2, falls. If nothing is reachable, nothing drops and the result is false.
TEST_F(ClCharacterObjAttachmentTest, ABlowKnocksOffOnlyArmourItsMaskReachesChosenByTheDraw)
{
    struct Case
    {
        const char* mpName;
        std::vector<int> mTypes;
        int mMask;
        int mDraw;
        bool mDropped;
        std::vector<int> mStates;
    } const cases[] = {
        {"+2 pieces against 0x20000", {AT_PLUS_2, AT_PLUS_2}, 0x20000, 0, false, {0, 0}},
        {"+2 pieces against 0x80000", {AT_PLUS_2, AT_PLUS_2}, 0x80000, 1, true, {0, 1}},
        {"any piece against no mask", {AT_INVUL, AT_ANY}, 0, 5, true, {0, 1}},
        {"+1 against 0x40000", {AT_PLUS_1, AT_PLUS_3}, 0x40000, 7, true, {1, 0}},
        {"never invulnerable or shields", {AT_INVUL, AT_SHIELD}, 0xE0000, 0, false, {0, 0}},
        {"the draw among the candidates", {AT_ANY, AT_PLUS_3, AT_ANY}, 0, 3, true, {0, 0, 1}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        // Setting the count back is enough to start over: new pieces fill the array from index 0
        // again.
        mpCharacter->mNumArmorPieces = 0;
        wear(k.mTypes);
        sDraw = k.mDraw;
        EXPECT_EQ(mpCharacter->dropArmor(k.mMask), k.mDropped);
        EXPECT_EQ(states(), k.mStates);
    }

    // A dropped piece counts for nothing and cannot drop again.
    mpCharacter->mNumArmorPieces = 0;
    EXPECT_FALSE(mpCharacter->hasAnyArmor());
    wear({AT_ANY});
    EXPECT_TRUE(mpCharacter->hasAnyArmor());
    EXPECT_TRUE(mpCharacter->dropArmor(0));
    // The fallen piece still has its place in the array and in the count, so the answer has to
    // come from its state and not from the count.
    EXPECT_FALSE(mpCharacter->hasAnyArmor());
    EXPECT_FALSE(mpCharacter->dropArmor(0));
    EXPECT_FALSE(mpCharacter->mapArmorPieces[0]->drop());
    // Invisible or invulnerable pieces do not protect.
    wear({AT_INVUL, AT_PLUS_1});
    // Index 0 is the fallen piece, 1 the invulnerable one and 2 the +1 piece. Just the last
    // protects, which is why hiding it alone turns the answer to false.
    EXPECT_TRUE(mpCharacter->hasAnyArmor());
    mpCharacter->mapArmorPieces[2]->mbVisible = false;
    EXPECT_FALSE(mpCharacter->hasAnyArmor());
}

// The limits are eight armour pieces, two operators and three held projectiles; an addition past
// them is ignored and leaves the count as it was. For holding, an index below the count means that
// one projectile, -1 means all of them, and anything past the end does nothing.
TEST_F(ClCharacterObjAttachmentTest, AttachmentsStopAtTheirCountsAndHeldProjectilesFollowTheIndexRules)
{
    wear({0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(mpCharacter->mNumArmorPieces, 8);
    wear({6}); // no such kind
    EXPECT_EQ(mpCharacter->mNumArmorPieces, 8);
    // One more than fits, so the third is turned away.
    for (int i = 0; i < 3; ++i)
    {
        mpCharacter->addMountedOperator("", "Rider", 0, scZero, scZero);
    }
    EXPECT_EQ(mpCharacter->mNumMountedOperators, 2);
    EXPECT_EQ(mpCharacter->mapMountedOperators[1]->mCollection, QzMakeSymbol("Rider"));
    EXPECT_STREQ(mpCharacter->mapMountedOperators[0]->mpObjName, "mountedOperator");

    // Different effect ids show below that the second entry kept its own values and didn't take
    // over the first one's.
    for (int pfx : {11, 12})
    {
        mpCharacter->addHeldProjectile("", "Stone", pfx, 34, ClVector3d(1, 2, 3), scZero);
    }
    ASSERT_EQ(mpCharacter->mNumHeldProjectiles, 2);
    const ClHeldProjectileObj& second = *mpCharacter->mapHeldProjectiles[1];
    EXPECT_EQ(second.mPfxID, 12);
    EXPECT_EQ(second.mBoneId, 34);
    EXPECT_EQ(second.mRelPos.z, 3.0f);
    EXPECT_STREQ(second.mpObjName, "heldProjectile");

    // Reads both flags afresh at each call, so one helper serves after every change.
    auto held = [&] {
        return std::vector<bool>{mpCharacter->mapHeldProjectiles[0]->mbHeld,
                                 mpCharacter->mapHeldProjectiles[1]->mbHeld};
    };
    mpCharacter->holdProjectiles(true, 2); // past the count
    EXPECT_EQ(held(), (std::vector<bool>{false, false}));
    EXPECT_FALSE(mpCharacter->isHoldingProjectile());
    // Index 1 touches the second projectile alone, and one held projectile is enough for the
    // character to count as holding.
    mpCharacter->holdProjectiles(true, 1);
    EXPECT_EQ(held(), (std::vector<bool>{false, true}));
    EXPECT_TRUE(mpCharacter->isHoldingProjectile());
    mpCharacter->holdProjectiles(true, -1);
    EXPECT_EQ(held(), (std::vector<bool>{true, true}));
    mpCharacter->holdProjectiles(false, -1);
    EXPECT_EQ(held(), (std::vector<bool>{false, false}));
    // Two are there already, so of these two the first fits and the second is refused.
    for (int i = 0; i < 2; ++i)
    {
        mpCharacter->addHeldProjectile("", nullptr, 0, 0, scZero, scZero);
    }
    EXPECT_EQ(mpCharacter->mNumHeldProjectiles, 3);

    // Without a figure no particle is attached.
    EXPECT_EQ(mpCharacter->attachParticleToBone(1, 34, -1.0f), 0u);
}

TEST_F(ClCharacterObjAttachmentTest, TeardownDestroysWhatTheCharacterHoldsAndWearsButNotFallenArmour)
{
    wear({0, 0});
    mpCharacter->addMountedOperator("", "Rider", 0, scZero, scZero);
    mpCharacter->addHeldProjectile("", "Stone", 11, 34, scZero, scZero);
    // The pointers are kept because the character's counts go to zero and its arrays can't be
    // relied on afterwards.
    ClAttributeObj* const worn = mpCharacter->mapArmorPieces[0];
    ClAttributeObj* const fallen = mpCharacter->mapArmorPieces[1];
    ClAttributeObj* const rider = mpCharacter->mapMountedOperators[0];
    ClAttributeObj* const stone = mpCharacter->mapHeldProjectiles[0];
    for (ClAttributeObj* o : {worn, fallen, rider, stone})
    {
        // Each object gets a transform node first; otherwise a null node after teardown would
        // prove nothing.
        ASSERT_TRUE(o->createTransforms());
    }
    ASSERT_TRUE(mpCharacter->mapArmorPieces[1]->drop());

    mpCharacter->prepForDestroy();
    EXPECT_EQ(worn->mpTransformNode, nullptr);
    EXPECT_EQ(rider->mpTransformNode, nullptr);
    EXPECT_EQ(stone->mpTransformNode, nullptr);
    // A dropped piece no longer belongs to its wearer, so it outlives the character's teardown.
    EXPECT_NE(fallen->mpTransformNode, nullptr) << "it lies where it fell";
    EXPECT_EQ(mpCharacter->mNumArmorPieces, 0);
    EXPECT_EQ(mpCharacter->mNumMountedOperators, 0);
    EXPECT_EQ(mpCharacter->mNumHeldProjectiles, 0);
    mpCharacter->prepForDestroy(); // again next frame: nothing left to release
    // With the character's hold on it gone, the test has to destroy the fallen piece itself.
    fallen->destroy();
}
} // namespace

namespace
{
// Follows one piece from the blow to its end: drop() fixes velocity, spin and axis, and tick()
// then moves and fades it until it is gone.
TEST_F(ClCharacterObjAttachmentTest, ADroppedPieceTumblesWithItsSevenDrawsFadesAndIsGoneAtOneSecond)
{
    wear({AT_ANY});
    ClArmorPieceObj& piece = *mpCharacter->mapArmorPieces[0];
    piece.setPosition(ClVector3d(1.0f, 2.0f, 3.0f));
    // The seed is set twice: once to learn the seven draws, and again so that drop() meets the
    // same ones. This holds as long as nothing else draws in between.
    QzSetRandomSeed(7);
    float r[7];
    for (float& v : r)
    {
        v = QzRandf();
    }
    QzSetRandomSeed(7);
    ASSERT_TRUE(piece.drop());
    EXPECT_FALSE(piece.drop()) << "only a worn piece drops";
    // The draws are used from z back to x: r[0] is z, r[1] y, r[2] x, then r[3] the spin and r[4]
    // to r[6] the axis, again from z to x. Changing that order breaks these checks. A draw of 0.5
    // gives no sideways speed, 12 upward and a spin of about 6.28.
    EXPECT_FLOAT_EQ(piece.mLinearVelocity.x, 6.0f * (2.0f * r[2] - 1.0f));
    EXPECT_FLOAT_EQ(piece.mLinearVelocity.y, 6.0f * (2.0f * r[1] - 1.0f));
    EXPECT_FLOAT_EQ(piece.mLinearVelocity.z, 6.0f * (1.0f + 2.0f * r[0]));
    EXPECT_FLOAT_EQ(piece.mAngularVelocity, 12.566371f * r[3]);
    ClVector3d axis(2.0f * r[6] - 1.0f, 2.0f * r[5] - 1.0f, 2.0f * r[4] - 1.0f);
    // The three draws give a direction of any length, so it is brought to length one before it is
    // compared.
    normalize3d(axis);
    EXPECT_FLOAT_EQ(piece.mRotationAxis.x, axis.x);
    EXPECT_FLOAT_EQ(piece.mRotationAxis.z, axis.z);
    EXPECT_NEAR(piece.mLocation.mPosition.z, 3.0f, 1e-5f) << "it falls from where it was worn";

    // Copied first, as each tick changes the piece's velocity.
    const ClVector3d v0 = piece.mLinearVelocity;
    piece.tick(0.25f);
    EXPECT_EQ(piece.mState, ClArmorPieceObj::TUMBLING);
    EXPECT_FLOAT_EQ(piece.mAlpha, 0.75f);
    EXPECT_NEAR(piece.mLocation.mPosition.x, 1.0f + 0.25f * v0.x, 1e-4f);
    // A quarter second takes 8 off the upward speed, a fall of 32 per second squared.
    EXPECT_FLOAT_EQ(piece.mLinearVelocity.z, v0.z - 8.0f);
    piece.tick(0.25f);
    piece.tick(0.25f);
    EXPECT_EQ(piece.mState, ClArmorPieceObj::TUMBLING);
    // Quarters add up without rounding, so the fourth tick lands exactly on 1.0. That tests the
    // boundary itself: at 0.75 the piece still tumbles, at 1.0 it is gone.
    piece.tick(0.25f);
    EXPECT_EQ(piece.mState, ClArmorPieceObj::GONE) << "exactly one second";
    EXPECT_FLOAT_EQ(piece.mAlpha, 0.0f);
    const ClVector3d at = piece.mLocation.mPosition;
    piece.tick(0.25f);
    EXPECT_EQ(piece.mLocation.mPosition, at) << "gone: it no longer moves";
}

// Counts the teleports it is told of.
class TeleportPassenger final : public ClAttributeObj
{
public:
    void teleported() override { ++mTeleports; }
    int mTeleports = 0;
};

// What hangs on the character, and what hangs on that, hears of the jump once
// and is already where the character went.
TEST_F(ClCharacterObjAttachmentTest, ATeleportReachesEverythingHangingOnTheCharacterOnce)
{
    TeleportPassenger held;
    TeleportPassenger onHeld;
    held.attachToObject(mpCharacter);
    onHeld.attachToObject(&held);
    ClMatrix there;
    there.loadIdentity();
    there._41 = 5.0f;
    // Two links deep, the passengers show that the news is passed down the whole chain, and the
    // counts that neither hears it twice.
    mpCharacter->teleport(there);
    EXPECT_EQ(held.mTeleports, 1);
    EXPECT_EQ(onHeld.mTeleports, 1);
    EXPECT_EQ(held.mLocation.mPosition.x, 5.0f);
    // The last valid position has to jump too, or it would still name the place the character
    // left.
    EXPECT_EQ(mpCharacter->mLastValidPosition.x, 5.0f);
    // Taken down from the far end, so nothing is still attached to an object when that object
    // goes.
    onHeld.destroy();
    held.destroy();
}

TEST_F(ClCharacterObjAttachmentTest, HoldingTwiceHoldsOnceAndHidingANeverAttachedProjectileOnlyClearsTheFlag)
{
    mpCharacter->addHeldProjectile("", "Stone", 0, 34, ClVector3d(1, 2, 3), scZero);
    ClHeldProjectileObj& stone = *mpCharacter->mapHeldProjectiles[0];
    stone.hold(mpCharacter);
    ASSERT_TRUE(stone.mbHeld);
    EXPECT_EQ(stone.getOwner(), mpCharacter) << "no such bone: kept at the holder's place";
    // The second hold must not make another node, so the one from the first is remembered and
    // compared.
    ClTransformNode* const node = stone.mpTransformNode;
    stone.hold(mpCharacter);
    EXPECT_EQ(stone.mpTransformNode, node);
    stone.hide();
    EXPECT_FALSE(stone.mbHeld);
    EXPECT_EQ(stone.getOwner(), nullptr);

    ClHeldProjectileObj loose;
    // Set by hand, so hide() meets a projectile that says it is held but has no holder to be
    // detached from.
    loose.mbHeld = true;
    loose.hide();
    EXPECT_FALSE(loose.mbHeld);
}
} // namespace

namespace
{
// Notes the inputs set on it (in console memory, so plain counts).
class Wearer final : public ClCharacterObj
{
public:
    // Notes the call and doesn't pass it on to the base class, so the input has no other effect in
    // the test.
    void setInput(int id) override
    {
        ++mInputs;
        mLastInput = id;
    }
    int mInputs = 0;
    // Stays at -1 until an input arrives, so "none set" can be told from any id the tables give.
    int mLastInput = -1;
};

// The constants tables bound, so the inputs have their ids.
class ClCharacterObjShieldTest : public ClCharacterObjAttachmentTest
{
protected:
    // The file layer comes before the tables, which are loaded through the disc. TearDown goes the
    // other way round.
    void SetUp() override
    {
        ClCharacterObjAttachmentTest::SetUp();
        ASSERT_TRUE(mDisc.startFileLayer());
        mTables.load(mConstants, mDisc);
    }
    void TearDown() override
    {
        mTables.unload();
        TestDisc::stopFileLayer();
        ClCharacterObjAttachmentTest::TearDown();
    }

    AiConstantsWriter mConstants = AiConstantsWriter::full();
    AiConstantsOnDisc mTables;
    TestDisc mDisc{testing::TempDir()};
};

TEST_F(ClCharacterObjShieldTest, OnlyAWornShieldTellsItsWearerEveryTick)
{
    // The id is looked up in the constants the test itself wrote, so no number has to be repeated
    // here.
    const int hasShield = mConstants.id(ClAiConstants::eInputs, "INP_HAS_SHIELD");
    struct Case
    {
        const char* mpName;
        int mType;
        bool mWorn;
        bool mSays;
    } const cases[] = {
        {"a worn shield", AT_SHIELD, true, true},
        {"other armour", AT_PLUS_1, true, false},
        {"a shield no longer worn", AT_SHIELD, false, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        // A fresh wearer for each row starts with no inputs counted.
        Wearer* const wearer = QzMakeScriptObject<Wearer>();
        wearer->addArmorPiece("Shield", 0, k.mType, scZero, scZero, -1, -1);
        ASSERT_EQ(wearer->mNumArmorPieces, 1);
        ClArmorPieceObj* const piece = wearer->mapArmorPieces[0];
        if (!k.mWorn)
        {
            // Puts the piece past its fall without ticking it there, so the ticks below are the
            // only ones that could report.
            piece->mState = ClArmorPieceObj::GONE;
        }
        piece->tick(0.1f);
        // Two ticks and two reports show that the shield speaks up on every tick and not just on
        // the first.
        piece->tick(0.1f);
        EXPECT_EQ(wearer->mInputs, k.mSays ? 2 : 0);
        EXPECT_EQ(wearer->mLastInput, k.mSays ? hasShield : -1);
    }
}
} // namespace
