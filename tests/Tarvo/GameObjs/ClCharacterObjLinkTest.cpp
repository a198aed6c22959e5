/*
 * Checks linked animations, in which an attacker and a victim play matching moves together, from
 * the table rows to the blow that lands. The pair search picks an attacker row and its victim row,
 * decides where both stand and writes that to the two actors' linked data. The damage call then
 * finds its victim through that data, so it does nothing until a search has succeeded. Other tests
 * cover the check of a single record against inputs and the playing animation, and the inputs that
 * a started link sets.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigure.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputKeyframe.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClLinkedAnimDB.h"
#include "support/CharacterScene.h"
#include "support/ExpectVector.h"

namespace
{
constexpr float scPi = 3.14159265f;

class ClCharacterObjLinkTest : public CharacterSceneTest
{
protected:
    void SetUp() override
    {
        CharacterSceneTest::SetUp();
        // A skip or fatal failure in the base SetUp returns here just like a success, so it has to
        // be asked about before the scene is used.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        // The order gives the inputs their numbers, which table rows use as text: \"2\" is INP_A,
        // and \"3 4\" are INP_B and INP_C.
        startScene({"INP_LINK_ATTACK", "INP_A", "INP_B", "INP_C"});
        EnemyRow hero;
        hero.mName = "Hero";
        loadEnemies({hero, EnemyRow{}});
    }

    // The attacker's row and the victim's of one pair: the attacker moves by
    // half its 0-1 range back from 2 apart, the victim likewise.
    static LinkedAnimRow mine()
    {
        LinkedAnimRow r;
        r.mMy = "Hero";
        r.mVictim = "Goblin";
        r.mAttacker = "Hero";
        r.mIdealDist = 3.0f;
        r.mMaxDist = 1.0f;
        r.mMinFacing = -10.0f;
        r.mMaxFacing = 10.0f;
        return r;
    }
    static LinkedAnimRow theirs()
    {
        LinkedAnimRow r = mine();
        r.mMy = "Goblin";
        // The victim's ideal distance is zero, yet the pair ends 3 apart: the distance is taken
        // from the attacker's row.
        r.mIdealDist = 0.0f;
        return r;
    }
};

TEST_F(ClCharacterObjLinkTest, ThePairSearchDecidesBothSidesAndWritesOnlyOnSuccess)
{
    using Setup = std::function<void(ClCharacterObj&, ClCharacterObj&)>;
    struct Case
    {
        const char* mName;
        std::vector<LinkedAnimRow> mRows;
        Setup mSetup;
        bool mLinks;
        float mMyFinalX = 0.0f, mVictimFinalX = 0.0f;
    };
    // Changes one side of an otherwise fitting pair, the attacker's by default, and keeps the
    // attacker's row directly before its victim's.
    const auto with = [](std::function<void(LinkedAnimRow&)> change, bool attackerRow = true)
    {
        LinkedAnimRow a = mine(), v = theirs();
        change(attackerRow ? a : v);
        return std::vector<LinkedAnimRow>{a, v};
    };
    const Setup none = [](ClCharacterObj&, ClCharacterObj&) {};
    // An ideal distance equal to the least reach of 2 fits and leaves both in place, while one
    // equal to the greatest reach of 4 is refused. The facing window, by contrast, includes both
    // of its ends.
    const std::vector<Case> cases = {
        {"halfway between the ranges", {mine(), theirs()}, none, true, -0.5f, 2.5f},
        {"the ideal at the least reach", with([](LinkedAnimRow& r) { r.mIdealDist = 2.0f; }), none, true, 0.0f, 2.0f},
        {"the ideal at the greatest reach", with([](LinkedAnimRow& r) { r.mIdealDist = 4.0f; }), none, false},
        {"facing exactly along both ends", with([](LinkedAnimRow& r) { r.mMinFacing = r.mMaxFacing = 0.0f; }), none,
         true, -0.5f, 2.5f},
        {"the attacker turned away", {mine(), theirs()},
         [](ClCharacterObj& a, ClCharacterObj&) { a.setHeading(-scPi / 2.0f); }, false},
        {"the victim turned away", {mine(), theirs()},
         [](ClCharacterObj&, ClCharacterObj& v) { v.setHeading(scPi / 2.0f); }, false},
        {"the attacker on a cliff", {mine(), theirs()}, [](ClCharacterObj& a, ClCharacterObj&) { a.mbCliffing = true; },
         false},
        {"the victim on a walkable object", {mine(), theirs()},
         [](ClCharacterObj& a, ClCharacterObj& v) { v.mpWalkableObject = &a; }, false},
        {"the victim dead", {mine(), theirs()},
         [](ClCharacterObj&, ClCharacterObj& v) { v.mCharacterStats.mHP = 0; }, false},
        {"the victim inactive", {mine(), theirs()}, [](ClCharacterObj&, ClCharacterObj& v) { v.mActive = false; },
         false},
        // Pushed 5.5 back, past the floor's edge: no ground, unless it needs none.
        {"no ground under the attacker",
         with(
             [](LinkedAnimRow& r)
             {
                 // The reach now runs from 2 + 5 + 0 = 7 to 2 + 6 + 1 = 9, and 8 is halfway again.
                 // The attacker therefore moves 5.5, to x = -5.5, and the victim 0.5, to x = 2.5.
                 r.mMinDist = 5.0f;
                 r.mMaxDist = 6.0f;
                 r.mIdealDist = 8.0f;
             }),
         none, false},
        {"anchored, it needs no ground",
         with(
             [](LinkedAnimRow& r)
             {
                 r.mMinDist = 5.0f;
                 r.mMaxDist = 6.0f;
                 r.mIdealDist = 8.0f;
                 r.mAnchored = true;
             }),
         none, true, -5.5f, 2.5f},
        {"the second pair when the first refuses",
         {[] {
              LinkedAnimRow r = mine();
              // No input is set in this test, so requiring input 2 makes the first pair refuse and
              // the search go on.
              r.mRequired = "2";
              return r;
          }(),
          theirs(),
          [] {
              LinkedAnimRow r = mine();
              r.mIdealDist = 2.0f;
              return r;
          }(),
          theirs()},
         none, true, 0.0f, 2.0f},
        {"the first missing victim row ends the search",
         {[] {
              LinkedAnimRow r = mine();
              r.mRequired = "2";
              return r;
          }(),
          theirs(), mine()},
         none, false},
        {"another link type", with([](LinkedAnimRow& r) { r.mType = 2; }, false), none, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mName);
        loadTable("LinkedAnimDB", writeLinkedAnimRows(k.mRows));
        ClCharacterObj attacker, victim;
        place(attacker, "Hero", ClVector3d(0, 0, 0), scPi / 2.0f);   // facing +x
        place(victim, "Goblin", ClVector3d(2, 0, 0), -scPi / 2.0f); // facing -x
        k.mSetup(attacker, victim);
        // A marker value: a refused search must leave the 7, a successful one overwrites it.
        attacker.mLinkTimeout = 7.0f;
        ASSERT_NE(victim.getRuvoActor(), nullptr);
        EXPECT_EQ(attacker.canPlayLinkedAnim(&victim, 1), k.mLinks);
        const ClRuvoActor::ClLinkedData& mineData = attacker.getRuvoActor()->mLinkedData;
        const ClRuvoActor::ClLinkedData& theirData = victim.getRuvoActor()->mLinkedData;
        if (k.mLinks)
        {
            EXPECT_EQ(attacker.mLinkTimeout, -1.0f) << "no timeout table";
            EXPECT_EQ(mineData.mpPartner, &victim);
            EXPECT_FALSE(mineData.mbVictim);
            EXPECT_EQ(theirData.mpPartner, &attacker);
            EXPECT_TRUE(theirData.mbVictim);
            EXPECT_NEAR(mineData.mFinalPosition.x, k.mMyFinalX, 1e-4f);
            EXPECT_NEAR(theirData.mFinalPosition.x, k.mVictimFinalX, 1e-4f);
            expectVector(mineData.mStartPosition, ClVector3d(0, 0, 0), "start");
            EXPECT_NEAR(mineData.mFacing, scPi / 2.0f, 1e-4f);
            // The victim faces -pi/2, and the stored facing is the same direction brought into the
            // range from 0 to 2 pi.
            EXPECT_NEAR(theirData.mFacing, 3.0f * scPi / 2.0f, 1e-4f);
            const auto* record = static_cast<const ClLinkedAnimRecord*>(mineData.mpRecord);
            ASSERT_NE(record, nullptr);
            // The refusing row in the two-pair case has one required input, so zero shows that the
            // record came from the pair that fits.
            EXPECT_EQ(record->mNumRequiredInputs, 0) << "the pair that fitted";
        }
        else
        {
            EXPECT_EQ(attacker.mLinkTimeout, 7.0f);
            EXPECT_EQ(mineData.mpPartner, nullptr);
            EXPECT_EQ(theirData.mpPartner, nullptr);
        }
        // Both characters are locals of this loop body and must leave the scene before they are
        // destroyed.
        remove(victim);
        remove(attacker);
        ClDB::unload(QzMakeSymbol("LinkedAnimDB"));
        // The table was just unloaded by hand, so its entry has to go from mTables too; the next
        // case loads a table of its own under the same name.
        mTables.pop_back();
    }
}

TEST_F(ClCharacterObjLinkTest, TheLinkedBlowReachesTheDecidedPartnerUnlessItWasFreed)
{
    loadTable("LinkedAnimDB", writeLinkedAnimRows({mine(), theirs()}));
    // The row gives attack 7 a damage of 3, the amount the victim must lose below.
    loadTable("AttackDB", writeAttackRows({{7, "Throw", 3, "1"}}));
    ClCharacterObj attacker, victim;
    place(attacker, "Hero", ClVector3d(0, 0, 0), scPi / 2.0f);
    place(victim, "Goblin", ClVector3d(2, 0, 0), -scPi / 2.0f);
    const int hp = victim.mCharacterStats.mHP;
    attacker.linkDamage(7);
    EXPECT_EQ(victim.mCharacterStats.mHP, hp) << "no partner before the link is decided";
    ASSERT_TRUE(attacker.canPlayLinkedAnim(&victim, 1));
    // The link is decided by now, so only the unknown attack number can stop this blow.
    attacker.linkDamage(99);
    EXPECT_EQ(victim.mCharacterStats.mHP, hp) << "an attack no row has";
    attacker.linkDamage(7);
    EXPECT_EQ(victim.mCharacterStats.mHP, hp - 3);
    // A partner made at run time that the manager no longer holds is not struck.
    attacker.getRuvoActor()->mLinkedData.mbPartnerIsDynamic = true;
    EXPECT_EQ(attacker.getLinkPartner(), nullptr);
    attacker.linkDamage(7);
    EXPECT_EQ(victim.mCharacterStats.mHP, hp - 3);
    remove(victim);
    remove(attacker);
}

TEST_F(ClCharacterObjLinkTest, FacingStraightAtEachOtherFitsANarrowWindowAtAnyHeading)
{
    LinkedAnimRow a = mine(), v = theirs();
    // The default window of -10 to 10 would hide small errors. At 0.1 to either side, an angle
    // that is slightly off shows up as a refusal.
    a.mMinFacing = v.mMinFacing = -0.1f;
    a.mMaxFacing = v.mMaxFacing = 0.1f;
    a.mAnchored = v.mAnchored = true; // anywhere on the floor or off it
    loadTable("LinkedAnimDB", writeLinkedAnimRows({a, v}));
    ClCharacterObj attacker, victim;
    place(attacker, "Hero", ClVector3d(0, 0, 0));
    place(victim, "Goblin", ClVector3d(0, -2, 0));
    int refused = 0;
    for (int i = 0; i < 64; ++i)
    {
        // The product of the two unit directions can come out a hair above 1.
        const float h = float(i) * (2.0f * scPi / 64.0f) + 0.001f;
        attacker.setHeading(h);
        victim.setHeading(h + scPi);
        // Heading h points along (sin h, -cos h), so this puts the victim 2 straight ahead of the
        // attacker, and h + pi turns it back towards him.
        victim.setPosition(ClVector3d(2.0f * std::sin(h), -2.0f * std::cos(h), 0));
        // The partners from the previous heading are cleared, so that each search starts from an
        // unlinked pair.
        attacker.getRuvoActor()->mLinkedData.mpPartner = nullptr;
        victim.getRuvoActor()->mLinkedData.mpPartner = nullptr;
        refused += attacker.canPlayLinkedAnim(&victim, 1) ? 0 : 1;
    }
    EXPECT_EQ(refused, 0);
    remove(victim);
    remove(attacker);
}

TEST_F(ClCharacterObjLinkTest, TheRecordTestReadsInputsThenTheAnimationsPlaying)
{
    ClCharacterObj c;
    place(c, "Goblin", ClVector3d(0, 0, 0));
    ClRuvoFigure* figure = c.getRuvoActor()->mpThisFramesRuvoFigure;
    ASSERT_NE(figure, nullptr);
    ClMixerInputKeyframe* primary = figure->getPrimaryAnim();
    ASSERT_NE(primary, nullptr);
    // The cases use animation number 0 for the one playing and 3 for one that isn't, so the test
    // makes no sense with another figure.
    ASSERT_EQ(primary->mUnresolvedIndex, 0) << "the figure plays animation 0";
    const int a = input("INP_A");
    const int b = input("INP_B");
    struct Case
    {
        const char* mName;
        std::vector<int> mRequired, mProhibited, mExcluded, mFrom;
        float mMin, mMax;
        bool mLooped;
        bool mFits;
    };
    // The animation stands at time 100 and -1 in the from list accepts any animation. The window
    // includes its start and not its end: 100 to 150 fits, 50 to 100 doesn't. A maximum of -1
    // leaves the end open; with both at -1 the record fits just in a frame where the animation
    // looped.
    const std::vector<Case> cases = {
        {"any animation", {}, {}, {}, {-1}, 0, -1, false, true},
        {"the required input set", {a}, {}, {}, {-1}, 0, -1, false, true},
        {"a required input missing", {a, b}, {}, {}, {-1}, 0, -1, false, false},
        {"a prohibited input set", {}, {a}, {}, {-1}, 0, -1, false, false},
        {"excluded before any", {}, {}, {-1, 0}, {-1}, 0, -1, false, false},
        {"another animation", {}, {}, {}, {3}, 0, -1, false, false},
        {"inside the window", {}, {}, {}, {3, 0}, 50, 150, false, true},
        {"at its start", {}, {}, {}, {0}, 100, 150, false, true},
        {"at its end", {}, {}, {}, {0}, 50, 100, false, false},
        {"an open end", {}, {}, {}, {0}, 100, -1, false, true},
        {"no window, not looped", {}, {}, {}, {0}, -1, -1, false, false},
        {"no window, looped this frame", {}, {}, {}, {0}, -1, -1, true, true},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mName);
        ClLinkedAnimRecord r{};
        // The record keeps fixed arrays with a count beside them, so both must be written
        // together; entries past the count mean nothing.
        const auto fill = [](const std::vector<int>& from, int* to, int& count)
        {
            count = int(from.size());
            std::copy(from.begin(), from.end(), to);
        };
        fill(k.mRequired, r.mRequiredInputs, r.mNumRequiredInputs);
        fill(k.mProhibited, r.mProhibitedInputs, r.mNumProhibitedInputs);
        fill(k.mExcluded, r.mExcludeAnimId, r.mNumExcludeAnimIds);
        fill(k.mFrom, r.mFromAnimId, r.mNumFromAnimIds);
        r.mMinWindow = k.mMin;
        r.mMaxWindow = k.mMax;
        c.clearInputs();
        // INP_A is the one input set, so a case that also needs INP_B must fail.
        c.setInput(a);
        primary->mTime = 100;
        primary->mLoopedThisFrame = k.mLooped;
        EXPECT_EQ(c.canPlayLinkedAnim(&r), k.mFits);
    }
    remove(c);
}

TEST_F(ClCharacterObjLinkTest, AStartedLinkSetsTheAttackInputAndTheRecordsInputs)
{
    LinkedAnimRow row = mine();
    row.mInputs = "3 4";
    loadTable("LinkedAnimDB", writeLinkedAnimRows({row, theirs()}));
    ClCharacterObj attacker, victim;
    place(attacker, "Hero", ClVector3d(0, 0, 0), scPi / 2.0f);
    place(victim, "Goblin", ClVector3d(2, 0, 0), -scPi / 2.0f);
    attacker.tickAction(0.1f); // opens the later phases
    attacker.mpTargeting->mpCurTarget = &victim;
    // Cleared after the tick above, so the inputs found below come from the link alone.
    attacker.clearInputs();
    // The attempt is merely queued here; the search and the setting of inputs happen in the action
    // machine's tick that follows, against the current target.
    attacker.queueLinkAttempt(0.0f, 1);
    attacker.tickActionMachine(0.1f);
    EXPECT_TRUE(attacker.isInputSet(input("INP_LINK_ATTACK")));
    EXPECT_TRUE(attacker.isInputSet(input("INP_B")));
    EXPECT_TRUE(attacker.isInputSet(input("INP_C")));
    // INP_A is not among the row's inputs, so it shows that the link sets the listed ones and not
    // the whole range.
    EXPECT_FALSE(attacker.isInputSet(input("INP_A")));
    // The victim is about to be removed, so the attacker must stop targeting it first.
    attacker.mpTargeting->mpCurTarget = nullptr;
    remove(victim);
    remove(attacker);
}
} // namespace
