/*
 * Drives the perceptions of characters placed in a small room and compares the named inputs they
 * raise with expected lists: a target's range, side and kind, alerts and attack permission, and
 * crowding and cliffs around the character. The fixture starts the scene with the input names and
 * loads the enemy rows. A test then places its characters, tunes them through sense, clears the
 * inputs, calls one perception method and reads the result back with raised. The characters are
 * locals of the tests, so they are removed from the scene before they go out of scope.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameCharacter/ClPerceptions.h"
#include "support/CharacterScene.h"

namespace
{
constexpr float scPi = 3.14159265f;

// The order matters: raised returns names in the order of the list it is given, and the range test
// compares whole vectors. An expected list in the cases below must therefore follow this order, or
// it fails although the same inputs are set.
const std::vector<std::string> scTargetInputs = {
    "INP_CLOSE_MELEE",     "INP_FAR_MELEE",      "INP_ENGAGE_RANGE",    "INP_PROJECTILE_RANGE", "INP_TARGET_IS_ENEMY",
    "INP_TARGET_ONGROUND", "INP_TARGET_DISABLED", "INP_TARGET_SMALL",   "INP_TARGET_LARGE",     "INP_TARGET_IS_BOSS",
    "INP_TARGET_INFRONT",  "INP_TARGET_TOREAR",   "INP_TARGET_TORIGHT", "INP_TARGET_TOLEFT",    "INP_BEHIND_TARGET",
    "INP_NEXT_TO_TARGET",  "INP_REAR_OF_TARGET",  "INP_LEFT_OF_TARGET"};
const std::vector<std::string> scOtherInputs = {"INP_ENEMY_SEEN",  "INP_ATTACK_PERMISSION", "INP_IGC_PLAYING",
                                                "INP_CHAR_LEFT",   "INP_CHAR_RIGHT",        "INP_CHAR_FRONT",
                                                "INP_CHAR_BACK",   "INP_CLIFF_NEAR",        "INP_CLIFF_FAR",
                                                "INP_HAZARD_NEAR", "INP_HAZARD_FAR"};

// A character whose human control a test switches.
class Sensing final : public ClCharacterObj
{
public:
    bool isHumanControlled() const override { return mbHuman; }
    bool mbHuman = false;
};

// A cliff face across the room at y = -3, facing a character at the centre
// that looks along -y.
WorldWriter cliffRoom()
{
    WorldWriter room = redFloorRoom();
    std::vector<WorldTriangleDesc>& tris = room.mChunks[0].mCollision[0].mTriangles;
    // This and the next triangle share the diagonal from (5, -3, 0) to (-5, -3, 4) and make one
    // rectangle, 10 wide and 4 high. They join the floor's own collision chunk, so redFloorRoom
    // has to supply at least one chunk with one collision entry.
    tris.push_back({{{{5, -3, 0}, {-5, -3, 0}, {-5, -3, 4}}}, 0x20});
    tris.push_back({{{{5, -3, 0}, {-5, -3, 4}, {5, -3, 4}}}, 0x20});
    return room;
}

class ClPerceptionsTest : public CharacterSceneTest
{
protected:
    void SetUp() override
    {
        CharacterSceneTest::SetUp();
        // The base SetUp can skip or fail without throwing, so control comes back here either way.
        // Going on would start a scene on a base that is not ready.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        // Both lists go to startScene, since the tests look up names from either one through
        // input().
        std::vector<std::string> names = scTargetInputs;
        names.insert(names.end(), scOtherInputs.begin(), scOtherInputs.end());
        startScene(names, cliffRoom());
        EnemyRow hero;
        hero.mName = "Hero";
        hero.mFaction = 0;
        loadEnemies({EnemyRow{}, hero});
    }

    // Ranges from the edges (radii 0.5 each): close 1, far 2, engage 4,
    // projectiles 6; walls of 1; in front and behind within 45 degrees.
    void sense(ClCharacterObj& c, ClEnemyRecord& record)
    {
        // The character gets a changed copy of its record, so others of the same kind keep the
        // loaded values. The caller owns the copy, and it must live as long as the character uses
        // it, because only its address is stored. Place the character first: its record pointer is
        // read here.
        record = *c.mpEnemyRecord;
        record.mSeparationCollisionRadiusXY = 0.5f;
        record.mCloseMeleeRange = 1.0f;
        record.mFarMeleeRange = 2.0f;
        record.mEngageRange = 4.0f;
        record.mNavWallHeight = 1.0f;
        record.mTargetInFrontAngle = 45.0f;
        record.mTargetBehindAngle = 45.0f;
        record.mCharProximityDist = 1.0f;
        record.mLookAheadNearDist = 2.0f;
        record.mLookAheadFarDist = 4.0f;
        c.mpEnemyRecord = &record;
        // Projectile range and vision are set on the character's stats, not on the enemy record,
        // so they need no private copy.
        c.mCharacterStats.mProjectileRange = 6.0f;
        c.mCharacterStats.mVisionRange = 10.0f;
        c.mCharacterStats.mVisionCone = 90.0f;
    }

    // Keeps the names whose input is set, in the order given. Inputs outside the list go
    // unnoticed, so a test sees only what it asks about.
    static std::vector<std::string> raised(const ClCharacterObj& c, const std::vector<std::string>& names)
    {
        std::vector<std::string> set;
        for (const std::string& name : names)
        {
            if (c.isInputSet(input(name.c_str())))
            {
                set.push_back(name);
            }
        }
        return set;
    }
};

using Names = std::vector<std::string>;

TEST_F(ClPerceptionsTest, TheTargetsRangeAndSidesAreStrictAndExclusive)
{
    struct Case
    {
        const char* mName;
        ClVector3d mAt;
        float mHeading;
        bool mDead;
        Names mRaised;
    };
    const Names behind = {"INP_BEHIND_TARGET", "INP_REAR_OF_TARGET"};
    // Appends b to a. It suits the cases only because the two names in behind come after the range
    // and front names in scTargetInputs.
    const auto with = [](Names a, const Names& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The goblin stands at the centre looking along -y; the hero's heading 0
    // looks away from it.
    const Case cases[] = {
        {"far melee ahead", {0, -2.5f, 0}, 0, false,
         with({"INP_FAR_MELEE", "INP_ENGAGE_RANGE", "INP_PROJECTILE_RANGE", "INP_TARGET_IS_ENEMY",
               "INP_TARGET_INFRONT"},
              behind)},
        {"exactly at close range", {0, -2, 0}, 0, false,
         with({"INP_FAR_MELEE", "INP_ENGAGE_RANGE", "INP_PROJECTILE_RANGE", "INP_TARGET_IS_ENEMY",
               "INP_TARGET_INFRONT"},
              behind)},
        {"close", {0, -1.5f, 0}, 0, false,
         with({"INP_CLOSE_MELEE", "INP_FAR_MELEE", "INP_ENGAGE_RANGE", "INP_PROJECTILE_RANGE", "INP_TARGET_IS_ENEMY",
               "INP_TARGET_INFRONT"},
              behind)},
        {"above the walls: projectiles only", {0, -2.5f, 2}, 0, false,
         with({"INP_PROJECTILE_RANGE", "INP_TARGET_IS_ENEMY", "INP_TARGET_INFRONT"}, behind)},
        {"out of every range", {0, -8, 0}, 0, false,
         with({"INP_TARGET_IS_ENEMY", "INP_TARGET_INFRONT"}, behind)},
        {"to the right", {-5, 0.5f, 0}, scPi, false,
         {"INP_PROJECTILE_RANGE", "INP_TARGET_IS_ENEMY", "INP_TARGET_TORIGHT", "INP_NEXT_TO_TARGET",
          "INP_REAR_OF_TARGET"}},
        {"to the left, facing me", {5, 0.5f, 0}, -scPi / 2.0f, false,
         {"INP_PROJECTILE_RANGE", "INP_TARGET_IS_ENEMY", "INP_TARGET_TOLEFT", "INP_LEFT_OF_TARGET"}},
        {"behind me, beside it", {0.5f, 5, 0}, scPi / 2.0f, false,
         {"INP_PROJECTILE_RANGE", "INP_TARGET_IS_ENEMY", "INP_TARGET_TOREAR", "INP_NEXT_TO_TARGET",
          "INP_REAR_OF_TARGET"}},
        {"dead: nothing at all", {0, -1.5f, 0}, 0, true, {}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mName);
        ClCharacterObj me, target;
        ClEnemyRecord mine, theirs;
        place(me, "Goblin", ClVector3d(0, 0, 0));
        place(target, "Hero", k.mAt, k.mHeading);
        sense(me, mine);
        // The hero needs the radius of 0.5 as well, or the edge distances in the cases would not
        // hold. Its record is copied too, so the change stays with this one hero.
        theirs = *target.mpEnemyRecord;
        theirs.mSeparationCollisionRadiusXY = 0.5f;
        target.mpEnemyRecord = &theirs;
        if (k.mDead)
        {
            // Zero health has to suppress even INP_TARGET_IS_ENEMY; the hero stands at 1.5, where
            // the live case raises six inputs about range, enmity and front.
            target.mCharacterStats.mHP = 0;
        }
        me.clearInputs();
        me.mPerceptions.setTargetRangeInputs(me.mpEnemyRecord, &target);
        EXPECT_EQ(raised(me, scTargetInputs), k.mRaised);
        remove(target);
        remove(me);
    }
}

TEST_F(ClPerceptionsTest, TheTargetsKindRaisesItsOwnInputs)
{
    struct Case
    {
        const char* mName;
        int mSize, mBoss;
        bool mOnGround;
        Names mRaised;
    };
    const Case cases[] = {
        {"small, down", 1, 0, true, {"INP_TARGET_ONGROUND", "INP_TARGET_SMALL"}},
        {"large boss", 2, 1, false, {"INP_TARGET_LARGE", "INP_TARGET_IS_BOSS"}},
        {"plain", 0, 0, false, {}},
    };
    // The hero also raises range and side inputs from its place at y = -3. Asking for these four
    // alone keeps them out of the comparison.
    const Names kinds = {"INP_TARGET_ONGROUND", "INP_TARGET_SMALL", "INP_TARGET_LARGE", "INP_TARGET_IS_BOSS"};
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mName);
        ClCharacterObj me, target;
        ClEnemyRecord mine, theirs;
        place(me, "Goblin", ClVector3d(0, 0, 0));
        place(target, "Hero", ClVector3d(0, -3, 0));
        sense(me, mine);
        theirs = *target.mpEnemyRecord;
        // Size 1 raises the small input, 2 the large one and 0 neither, so the two never appear
        // together.
        theirs.mSize = k.mSize;
        theirs.mBoss = k.mBoss;
        target.mpEnemyRecord = &theirs;
        target.mOnGround = k.mOnGround;
        me.clearInputs();
        me.mPerceptions.setTargetRangeInputs(me.mpEnemyRecord, &target);
        EXPECT_EQ(raised(me, kinds), k.mRaised);
        remove(target);
        remove(me);
    }
}

TEST_F(ClPerceptionsTest, ThreatsAndDeadFriendsInViewAlertTheOthersDoNot)
{
    struct Case
    {
        const char* mName;
        bool mThreat;
        ClVector3d mDeadAt; // a dead goblin there, unless at the origin
        bool mAlerted;
    };
    const Case cases[] = {
        {"nothing near", false, {0, 0, 0}, false},
        {"an enemy within sight", true, {0, 0, 0}, true},
        {"a dead friend ahead", false, {0, -4, 0}, true},
        {"a dead friend behind", false, {0, 4, 0}, false},
        {"a dead friend out of range", false, {0, -11, 0}, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mName);
        ClCharacterObj me, enemy, dead;
        ClEnemyRecord mine;
        place(me, "Goblin", ClVector3d(0, 0, 0));
        place(enemy, "Hero", ClVector3d(0, -3, 0));
        sense(me, mine);
        // The hero stands 3 ahead in all the cases, even in "nothing near". What makes it a threat
        // is being the current target, not merely being in view.
        me.mpTargeting->mpCurTarget = k.mThreat ? &enemy : nullptr;
        // Looking at y alone is enough because the dead goblins of the cases all lie on the y
        // axis.
        const bool withDead = k.mDeadAt.y != 0.0f;
        if (withDead)
        {
            place(dead, "Goblin", k.mDeadAt);
            ClCharacterManager::addToDeadList(&dead);
        }
        me.clearInputs();
        me.mNewOneShotScriptFlags = 0;
        // Both flags start out set in the old word, so the checks below show that the call raises
        // one and also takes the opposite one away.
        me.mOldOneShotScriptFlags = ClCharacterObj::scAlertedFlag | ClCharacterObj::scUnalertedFlag;
        me.mPerceptions.setEnemyDetectionInputs();
        EXPECT_EQ(me.isInputSet(input("INP_ENEMY_SEEN")), k.mThreat);
        EXPECT_EQ(me.mNewOneShotScriptFlags, k.mAlerted ? ClCharacterObj::scAlertedFlag
                                                        : ClCharacterObj::scUnalertedFlag);
        EXPECT_EQ(me.mOldOneShotScriptFlags, k.mAlerted ? ClCharacterObj::scAlertedFlag
                                                        : ClCharacterObj::scUnalertedFlag);
        // A current target alone does not grant permission. With mIgnoreMaxAttackers set, the
        // second call grants it in all the cases, including those without a target.
        EXPECT_FALSE(me.isInputSet(input("INP_ATTACK_PERMISSION")));
        me.mIgnoreMaxAttackers = true;
        me.mPerceptions.setEnemyDetectionInputs();
        EXPECT_TRUE(me.isInputSet(input("INP_ATTACK_PERMISSION")));
        // The target pointer and the dead list both refer to locals of this loop pass, so they are
        // let go before those objects are removed and destroyed.
        me.mpTargeting->mpCurTarget = nullptr;
        if (withDead)
        {
            ClCharacterManager::removeFromDeadList(&dead);
            remove(dead);
        }
        remove(enemy);
        remove(me);
    }
}

TEST_F(ClPerceptionsTest, CrowdingAndCliffsAreScannedAtSpreadTimesAndHeldBetween)
{
    Sensing me;
    ClEnemyRecord mine;
    place(me, "Goblin", ClVector3d(0, 0, 0));
    sense(me, mine);
    ClCharacterObj left, front;
    // The centres are 1.5 apart, more than mCharProximityDist of 1, yet the neighbour counts: the
    // distance is not taken from centre to centre.
    place(left, "Goblin", ClVector3d(1.5f, 0, 0)); // looking along -y, +x is its left
    place(front, "Goblin", ClVector3d(0, -1.5f, 0));
    const Names sides = {"INP_CHAR_LEFT", "INP_CHAR_RIGHT", "INP_CHAR_FRONT", "INP_CHAR_BACK"};
    const Names cliffs = {"INP_CLIFF_NEAR", "INP_CLIFF_FAR"};

    // Draws the two numbers in advance, then seeds again so that tick draws the same pair. The
    // expected timers rely on tick drawing for the proximity scan first and for the look-ahead
    // second; another draw in between would shift them.
    QzSetRandomSeed(7);
    const float draws[2] = {QzRandf(), QzRandf()};
    QzSetRandomSeed(7);
    me.clearInputs();
    // The first tick scans at once, however short the step. Each scan then sets its own timer to a
    // random part of its longest wait, 0.5 for characters and 0.25 for cliffs.
    me.mPerceptions.tick(0.01f);
    EXPECT_EQ(raised(me, sides), (Names{"INP_CHAR_LEFT", "INP_CHAR_FRONT"}));
    // The cliff 3 ahead is past the near distance of 2.
    EXPECT_EQ(raised(me, cliffs), Names{"INP_CLIFF_FAR"});
    EXPECT_FLOAT_EQ(me.mPerceptions.mfCharProximityTimer, 0.5f * draws[0]);
    EXPECT_FLOAT_EQ(me.mPerceptions.mfLookAheadTimer, 0.25f * draws[1]);

    // Moved away before the next scan: still held, then gone at the scan.
    left.setPosition(ClVector3d(-4, 4, 0));
    front.setPosition(ClVector3d(0, 0.3f, 0));
    me.setPosition(ClVector3d(0, -1.2f, 0)); // and the cliff within 2
    me.clearInputs();
    // Half of the shorter timer leaves both running, so no scan takes place. The inputs were just
    // cleared, so the old answers must be raised again from what the perceptions hold.
    me.mPerceptions.tick(0.5f * std::min(me.mPerceptions.mfLookAheadTimer, me.mPerceptions.mfCharProximityTimer));
    EXPECT_EQ(raised(me, sides), (Names{"INP_CHAR_LEFT", "INP_CHAR_FRONT"}));
    EXPECT_EQ(raised(me, cliffs), Names{"INP_CLIFF_FAR"});
    me.clearInputs();
    // A step of 0.6 outlasts both of the longest waits, so both scans run whatever was drawn. The
    // character is now 1.8 from the cliff, inside the near distance of 2, and near replaces far
    // rather than joining it.
    me.mPerceptions.tick(0.6f);
    EXPECT_EQ(raised(me, sides), Names{"INP_CHAR_BACK"}) << "the one in front is now behind";
    EXPECT_EQ(raised(me, cliffs), Names{"INP_CLIFF_NEAR"});

    // A human-controlled character senses neither.
    me.mbHuman = true;
    me.clearInputs();
    // The step is long enough for both scans, and the results held from the last one must not be
    // raised either.
    me.mPerceptions.tick(1.0f);
    EXPECT_TRUE(raised(me, sides).empty());
    EXPECT_TRUE(raised(me, cliffs).empty());

    // The probes: allocated with the character, their flags cleared together.
    ASSERT_NE(me.mPerceptions.mapColArg, nullptr);
    for (int i = 0; i < ClPerceptions::scNumProbes; ++i)
    {
        ASSERT_NE(me.mPerceptions.mapColArg[i], nullptr);
        // Set on each probe first, so that the zeros read below can only come from
        // clearCollisionFlags.
        me.mPerceptions.mapColArg[i]->mIsCollision = 1;
    }
    me.mPerceptions.clearCollisionFlags();
    for (int i = 0; i < ClPerceptions::scNumProbes; ++i)
    {
        EXPECT_EQ(me.mPerceptions.mapColArg[i]->mIsCollision, 0u);
    }
    remove(front);
    remove(left);
    remove(me);
}
} // namespace
