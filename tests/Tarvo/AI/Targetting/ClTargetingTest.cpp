/*
 * Exercises how a character picks, holds and releases its target, on a small world of characters
 * placed by hand. The usual path is findTargets, which gathers what the searcher's view admits and
 * settles on the best of it; setBestTarget then records the choice and sends add and remove
 * messages, which keep the target's attacker list in step. That list feeds back into later
 * searches, since a target whose turns are taken sorts behind a free one. Several pieces are
 * static (the NPC flag, the marker list, the targetable manager), so tests set or empty them
 * themselves.
 */
#include "Tarvo/AI/Targetting/ClTargeting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tarvo/AI/AiWorldFixture.h"
#include "Tarvo/AI/ClTargetObj.h"
#include "Tarvo/DB/ClEnemyDB.h"

namespace
{
using Heard = AiCharacter::Heard;

class ClTargetingTest : public AiWorldTest
{
protected:
    // A goblin (faction 1) at the origin facing -y (heading 0).
    AiCharacter& goblin() { return character(ClVector3d(0, 0, 0), 1); }
};

TEST_F(ClTargetingTest, SearchesChooseByTypeAndKey)
{
    struct Case
    {
        const char* mName;
        TARGETING_TYPE mType;
        int mExpected; // index into the candidates below, -1 for none
    };
    // Candidates of the player faction: near behind, far ahead, and a
    // faction-1 friend nearest of all.
    const Case cases[] = {
        {"nearest enemy", TARGETING_NEAREST_ENEMY, 0},
        {"closest in front", TARGETING_CLOSEST_IN_FRONT_ENEMY, 1},
        {"nearest character, friends included", TARGETING_NEAREST_CHARACTER, 2},
        {"no targeting", TARGETING_NONE, -1},
        {"custom without a choice", TARGETING_CUSTOM, -1},
    };
    // The searcher looks along -y, so the candidate at (0, 3, 0) is behind at distance 3, the one
    // at (0, -8, 0) ahead at 8, and the friend at (1, 0, 0) beside it at 1. Each search type that
    // finds something therefore has a different winner.
    AiCharacter& me = goblin();
    AiCharacter* candidates[3] = {&character(ClVector3d(0, 3, 0), 0), &character(ClVector3d(0, -8, 0), 0),
                                  &character(ClVector3d(1, 0, 0), 1)};
    for (const Case& c : cases)
    {
        // Drops the last case's choice first; otherwise the two cases that expect no target could
        // be looking at a leftover, and a turn still held would affect the sorting.
        me.mOwnTargeting.setBestTarget(nullptr, true);
        me.mOwnTargeting.setTargetingType(c.mType);
        me.mOwnTargeting.findTargets(0.0f);
        EXPECT_EQ(me.mOwnTargeting.mpCurTarget, c.mExpected < 0 ? nullptr : candidates[c.mExpected]) << c.mName;
    }
}

// Enemies of factions 2 and above look for faction 0 only (the player's):
// a player of any other faction is never in their view.
TEST_F(ClTargetingTest, EachFactionSeesOnlyTheFactionsItsViewMaskSelects)
{
    struct Case
    {
        int mSearcher, mCandidate;
        bool mEnemiesOnNpcs, mFound;
    };
    // With the flag off, factions 1 and 2 find faction 0 but not each other; with it on they find
    // each other too. The flag does not widen the view of faction 3 onto 2, nor that of faction 0
    // onto 1.
    const Case cases[] = {
        {2, 0, false, true},  {2, 1, false, false}, {2, 1, true, true},   {2, 2, false, false},
        {3, 2, true, false},  {1, 0, false, true},  {1, 2, false, false}, {1, 2, true, true},
        {0, 2, false, true},  {0, 1, false, false}, {0, 1, true, false},
    };
    for (const Case& c : cases)
    {
        AiCharacter& me = character(ClVector3d(0, 0, 0), c.mSearcher);
        AiCharacter& other = character(ClVector3d(0, -3, 0), c.mCandidate);
        // A static shared by all searchers, so it has to be set before the search of each case.
        ClTargeting::mEnemiesOnNPCs = c.mEnemiesOnNpcs;
        me.mOwnTargeting.findTargets(0.0f);
        EXPECT_EQ(me.getTarget(), c.mFound ? &other : nullptr)
            << "faction " << c.mSearcher << " looking at faction " << c.mCandidate
            << (c.mEnemiesOnNpcs ? ", enemies on NPCs" : "");
        // Lets go of the target while both characters are still registered; the collision world is
        // emptied only afterwards.
        me.mOwnTargeting.setBestTarget(nullptr, true);
        // Out of the next case's view.
        mCollision.removeAll();
        mCollision.initAll();
    }
}

// Being full outweighs distance: the near target at 2 has its one turn taken, so the free one at 6
// wins. With the limit ignored, distance decides again.
TEST_F(ClTargetingTest, FullTargetsSortBehindFreeOnesUnlessLimitsAreIgnored)
{
    AiCharacter& me = goblin();
    AiCharacter& near = character(ClVector3d(0, -2, 0), 0);
    AiCharacter& far = character(ClVector3d(0, -6, 0), 0);
    AiCharacter& other = character(ClVector3d(5, 5, 0), 1);
    // Another attacker already holds the near one's only turn.
    other.mOwnTargeting.setBestTarget(&near, true);
    EXPECT_EQ(near.mTargetableAttrib.getNumAttackers(), 1);
    me.mOwnTargeting.findTargets(0.0f);
    EXPECT_EQ(me.getTarget(), &far);

    me.mOwnTargeting.setBestTarget(nullptr, true);
    me.mIgnoreMaxAttackers = true;
    me.mOwnTargeting.findTargets(0.0f);
    EXPECT_EQ(me.getTarget(), &near);

    // For the current target the limit is exceeded only by more attackers than allowed.
    me.mIgnoreMaxAttackers = false;
    // The searcher took the near target while ignoring the limit. Now that it respects the limit
    // again it is counted, next to the attacker that was there first, which makes two.
    EXPECT_EQ(near.mTargetableAttrib.getNumAttackers(), 2);
    // Two attackers of two would make a new candidate full, as one of one did above. The current
    // target needs a third before it sorts behind, so a character does not lose its target through
    // its own turn.
    near.mTargetableAttrib.mTargetMeList.mMaxAttackers = 2;
    me.mOwnTargeting.findTargets(0.0f);
    EXPECT_EQ(me.getTarget(), &near) << "two attackers of two: the current target stays first";
}

// Both candidates are 3 away, so the sort has nothing to tell them apart and the order of the
// query decides. A sort that swaps equal keys would change who gets attacked.
TEST_F(ClTargetingTest, EqualKeysKeepTheOrderFound)
{
    AiCharacter& me = goblin();
    AiCharacter& first = character(ClVector3d(3, 0, 0), 0);
    AiCharacter& second = character(ClVector3d(-3, 0, 0), 0);
    // The wedge query answers newest registered first.
    me.mOwnTargeting.findTargets(0.0f);
    EXPECT_EQ(me.getTarget(), &second);
    (void)first;
}

// mHeard records sender and message in order of arrival. On a switch from a to b the old target
// hears the remove, the searcher hears a ranged remove from the old target, and the new target
// hears the add.
TEST_F(ClTargetingTest, TargetMessagesAnnounceEachChange)
{
    AiCharacter& me = goblin();
    AiCharacter& a = character(ClVector3d(0, -2, 0), 0);
    AiCharacter& b = character(ClVector3d(0, -4, 0), 0);
    ClTargeting& t = me.mOwnTargeting;

    t.setBestTarget(&a, true);
    EXPECT_EQ(a.mHeard, (std::vector<Heard>{{&me, TARGET_ADD}}));
    EXPECT_EQ(a.mTargetableAttrib.getNumAttackers(), 1);
    t.setBestTarget(&a, true);
    EXPECT_EQ(a.mHeard.size(), 1u) << "the same target with notify: nothing";
    t.setBestTarget(&a, false);
    EXPECT_EQ(a.mHeard.size(), 2u) << "without notify the add comes again";

    a.mHeard.clear();
    t.setBestTarget(&b, true);
    EXPECT_EQ(a.mHeard, (std::vector<Heard>{{&me, TARGET_REMOVE}}));
    EXPECT_EQ(me.mHeard, (std::vector<Heard>{{&a, TARGET_REMOVE_RANGED}}));
    EXPECT_EQ(b.mHeard, (std::vector<Heard>{{&me, TARGET_ADD}}));
    // One remove brings the count to zero although the add was sent twice, so a repeated add must
    // not leave a second entry behind.
    EXPECT_EQ(a.mTargetableAttrib.getNumAttackers(), 0);

    // A search that sees nothing clears the target with the remove messages.
    b.mHeard.clear();
    // Characters without hit points are no candidates. Both must be at zero, or the search would
    // move to the other one instead of clearing the target.
    b.mCharacterStats.mHP = 0;
    a.mCharacterStats.mHP = 0;
    t.findTargets(0.0f);
    EXPECT_EQ(t.mpCurTarget, nullptr);
    EXPECT_EQ(b.mHeard, (std::vector<Heard>{{&me, TARGET_REMOVE}}));
}

// While the override stands, a full search, a direct setBestTarget and findBestTarget all leave
// the far target in place, even though the near one is at 2 and the far one at 9.
TEST_F(ClTargetingTest, TheOverrideHoldsTheTargetUntilCleared)
{
    AiCharacter& me = goblin();
    AiCharacter& near = character(ClVector3d(0, -2, 0), 0);
    AiCharacter& far = character(ClVector3d(0, -9, 0), 0);
    ClTargeting& t = me.mOwnTargeting;
    t.overrideTarget(&far, true, false);
    EXPECT_TRUE(t.mbTargetOverride) << "a real object always sets the override";
    t.findTargets(0.0f);
    t.setBestTarget(&near, true);
    t.findBestTarget();
    EXPECT_EQ(t.mpCurTarget, &far);

    // A wait still running when the override is cleared; it is set back to zero along with the
    // target rather than left to run out.
    t.mTargetingUpdateTimer = 3.0f;
    t.overrideTarget(nullptr, true, false);
    EXPECT_FALSE(t.mbTargetOverride);
    EXPECT_EQ(t.mpCurTarget, nullptr);
    EXPECT_EQ(t.mTargetingUpdateTimer, 0.0f);
    // The same call that changed nothing under the override now picks the near target.
    t.findBestTarget();
    EXPECT_EQ(t.mpCurTarget, &near);

    t.prepForDestroy();
    EXPECT_EQ(t.mpCurTarget, nullptr);
    EXPECT_FALSE(t.mbTargetOverride);
}

// A search draws a new wait at random. With a record, an AI's wait lies between the base time and
// base plus variance, here 2 to 2 + 1 = 3; a human keeps the short range even when a record is
// present.
TEST_F(ClTargetingTest, SearchTimersFollowControlAndRecord)
{
    ClEnemyRecord record{};
    record.mTargetingUpdateBaseTime = 2.0f;
    record.mTargetingUpdateTimeVariance = 1.0f;
    struct Case
    {
        const char* mName;
        bool mHuman;
        const ClEnemyRecord* mpRecord;
        float mMin, mMax;
    };
    const Case cases[] = {
        {"human", true, &record, 0.1f, 0.25f},
        {"AI with a record", false, &record, 2.0f, 3.0f},
        {"AI without a record: the human cadence", false, nullptr, 0.1f, 0.25f},
    };
    AiCharacter& me = goblin();
    for (const Case& c : cases)
    {
        me.mbHuman = c.mHuman;
        me.mpEnemyRecord = c.mpRecord;
        for (int i = 0; i < 20; ++i)
        {
            // Just below zero, so a tick of no length already runs the search and draws a new
            // wait. Twenty rounds give the random draw a chance to leave its range.
            me.mOwnTargeting.mTargetingUpdateTimer = -0.01f;
            me.mOwnTargeting.tick(0.0f);
            EXPECT_GE(me.mOwnTargeting.mTargetingUpdateTimer, c.mMin) << c.mName;
            EXPECT_LE(me.mOwnTargeting.mTargetingUpdateTimer, c.mMax) << c.mName;
        }
    }
    // The record is a local of this test while the character belongs to the fixture, so the
    // pointer must not outlast it.
    me.mpEnemyRecord = nullptr;
    me.mbHuman = false;

    // The active player is searched for on every tick, the timer aside.
    AiCharacter& player = character(ClVector3d(0, -5, 0), 0);
    player.mbHuman = true;
    me.mOwnTargeting.setTargetingType(TARGETING_ACTIVE_PLAYER);
    me.mOwnTargeting.mTargetingUpdateTimer = 5.0f;
    me.mOwnTargeting.tick(0.1f);
    EXPECT_EQ(me.getTarget(), nullptr) << "no player on the character manager's chain";
    me.mOwnTargeting.suspend();
    me.mOwnTargeting.tick(1.0f);
    // The tick of 0.1 took the timer from 5 to 4.9; the suspended tick of a whole second takes
    // nothing.
    EXPECT_FLOAT_EQ(me.mOwnTargeting.mTargetingUpdateTimer, 4.9f) << "suspended: nothing";
}

// The facing test multiplies the view direction with the offset to the target without scaling for
// distance. Straight ahead at 10 the product is 10 and passes, at 0.5 it is 0.5 and fails, and
// beside the character it is 0.
TEST_F(ClTargetingTest, FacingAndHeadingToTheTarget)
{
    AiCharacter& me = goblin(); // facing -y
    AiCharacter& target = character(ClVector3d(0, -10, 0), 0);
    ClTargeting& t = me.mOwnTargeting;
    EXPECT_FALSE(t.facingTarget());
    EXPECT_EQ(t.getCurTargetPos().y, 0.0f) << "without a target, the character's own position";
    t.setBestTarget(&target, true);
    EXPECT_TRUE(t.facingTarget());
    target.setPosition(ClVector3d(0, -0.5f, 0));
    EXPECT_FALSE(t.facingTarget()) << "the product is not normalised";
    target.setPosition(ClVector3d(10, 0, 0));
    EXPECT_FALSE(t.facingTarget()) << "beside";
    EXPECT_EQ(t.getCurTargetPos().x, 10.0f);
    EXPECT_EQ(t.getNearestPossibleThreat(), &target);
    // The target stays the current one, but its faction is now the searcher's own, and the threat
    // is judged by that.
    target.mTargetableAttrib.mFactionID = 1;
    EXPECT_EQ(t.getNearestPossibleThreat(), nullptr) << "a friend is no threat";
}

// With testing switched off a target counts as visible without a record. Switched on, a missing
// record means not visible, even with a clear line.
TEST_F(ClTargetingTest, LineOfSightNeedsAnEnemyRecord)
{
    AiCharacter& me = goblin();
    AiCharacter& target = character(ClVector3d(0, -3, 0), 0);
    ClTargeting& t = me.mOwnTargeting;
    EXPECT_TRUE(t.canSeeTarget(&target));
    t.mbDoLineOfSightTesting = true;
    EXPECT_FALSE(t.canSeeTarget(&target));
    ClEnemyRecord record{};
    me.mpEnemyRecord = &record;
    EXPECT_TRUE(t.canSeeTarget(&target)) << "nothing in between";
    me.mpEnemyRecord = nullptr;
}

TEST_F(ClTargetingTest, MarkersInViewJoinTheSearch)
{
    AiCharacter& me = goblin();
    // The marker is a local, while the active list is static and links markers through their own
    // next pointer, so it must be off the list before the test ends.
    ClTargetObj marker;
    marker.setPosition(ClVector3d(0, -4, 0));
    marker.activate();
    marker.activate();
    EXPECT_EQ(ClTargeting::getFirstActiveTargetObj(), &marker);
    // Linking an already listed marker again would make it point to itself, and a walk along the
    // list would never end.
    EXPECT_EQ(marker.mpNextActiveTargetObj, nullptr) << "in the list once";
    me.mOwnTargeting.findTargets(0.0f);
    EXPECT_EQ(me.getTarget(), &marker);
    EXPECT_TRUE(marker.mTargetableAttrib.mTargetMeList.contains(&me)) << "the add reaches its attacker list";
    EXPECT_EQ(marker.mTargetableAttrib.mTargetMeList.mMaxAttackers, 1);

    me.mOwnTargeting.setBestTarget(nullptr, true);
    EXPECT_FALSE(marker.mTargetableAttrib.mTargetMeList.contains(&me));
    marker.deactivate();
    EXPECT_EQ(ClTargeting::getFirstActiveTargetObj(), nullptr);
    EXPECT_FALSE(marker.mbIsInActiveTargetObjList);
    me.mOwnTargeting.findTargets(0.0f);
    EXPECT_EQ(me.getTarget(), nullptr);

    marker.activate();
    ClTargeting::staticReset();
    EXPECT_EQ(ClTargeting::getFirstActiveTargetObj(), nullptr);
    EXPECT_FALSE(marker.mbIsInActiveTargetObjList);
    // The manager outlives the local marker as well, so it is emptied here.
    ClTargetableManager::smManager.removeAll();
}

TEST(ClTargetObj, IsInViewWithinRadiusHeightAndCone)
{
    constexpr float scTwoPi = 6.2831855f;
    ClTargetObj marker;
    struct Case
    {
        const char* mName;
        ClVector3d mAt;
        float mHeading, mFov;
        bool mIn;
    };
    // Radius 5 and height 2 are exclusive limits. Heading 0 looks along -y, a quarter turn along
    // +x and a half turn along +y; the last case adds a full turn to the half turn and must give
    // the same answer.
    const Case cases[] = {
        {"all round, inside", ClVector3d(3, 3, 0), 0.0f, scTwoPi, true},
        {"exactly at the radius", ClVector3d(5, 0, 0), 0.0f, scTwoPi, false},
        {"exactly at the height", ClVector3d(1, 0, 2), 0.0f, scTwoPi, false},
        {"ahead in a narrow cone", ClVector3d(0, -4, 0), 0.0f, 0.5f, true},
        {"beside a narrow cone", ClVector3d(4, 0, 0), 0.0f, 0.5f, false},
        {"beside, turned towards", ClVector3d(4, 0, 0), 1.5707964f, 0.5f, true},
        {"behind, heading wrapped", ClVector3d(0, 4, 0), 3.1415927f + 6.2831855f, 0.5f, true},
    };
    for (const Case& c : cases)
    {
        marker.setPosition(c.mAt);
        EXPECT_EQ(marker.isInView(ClVector3d(0, 0, 0), c.mHeading, 5.0f, 2.0f, c.mFov), c.mIn) << c.mName;
    }
}
} // namespace

namespace
{
TEST_F(ClTargetingTest, AttackersCountOnlyEnemiesInTheTurnsThatTargetTheOwner)
{
    AiCharacter& player = character(ClVector3d(0, 0, 0), 0);
    AiCharacter& attacking = character(ClVector3d(0, -3, 0), 1);
    AiCharacter& friendly = character(ClVector3d(0, 3, 0), 0);
    AiCharacter& unlimited = character(ClVector3d(3, 0, 0), 1);
    AiCharacter& elsewhere = character(ClVector3d(-3, 0, 0), 1);
    unlimited.mIgnoreMaxAttackers = true;
    for (AiCharacter* c : {&attacking, &friendly, &unlimited})
    {
        c->mOwnTargeting.setBestTarget(&player, true);
    }
    // Puts the character on the list without making the player its target. Of the four entries the
    // friend, the one ignoring the limit and this one are left out, which leaves one attacker.
    player.mTargetableAttrib.mTargetMeList.addToTargetMeList(&elsewhere);
    EXPECT_EQ(player.mTargetableAttrib.mTargetMeList.getElementCount(), 4);
    EXPECT_EQ(player.mTargetableAttrib.getNumAttackers(), 1);

    // Forcing the encounter: every registered target's character searches now.
    for (auto& c : mCharacters)
    {
        c->mOwnTargeting.setBestTarget(nullptr, true);
        // Far from due, so the targets found below come from the forced update and not from a
        // timer that ran out.
        c->mOwnTargeting.mTargetingUpdateTimer = 10.0f;
    }
    ClTargetableManager::smManager.forceEncounterUpdate();
    // Newest registered first: the player's one turn is taken before the
    // attacking goblin searches, so the free one sorts first.
    EXPECT_EQ(elsewhere.getTarget(), &player);
    // The player is 3 away and the other faction-0 character 6, but the player's turn is already
    // held, so the farther one wins.
    EXPECT_EQ(attacking.getTarget(), &friendly);
    EXPECT_EQ(player.getTarget(), nullptr) << "faction 0 looks for class bit 4 only";
}
} // namespace
