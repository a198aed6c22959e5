/*
 * Places characters in a small room with obstacles and a cliff edge, and checks what they find
 * ahead of them and what happens when they cross the edge. Obstacle faces carry a traverse type
 * that selects a row of the loaded table, and that row decides between a jump, a traverse or
 * nothing. A cliff crossing is judged from the actor's last position to its present one, so the
 * tests set both by hand. Characters are locals, placed in the scene and removed again before they
 * go out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "QzEngine/Game/Actor/ClActor.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "Tarvo/DB/ClAutoTraverseDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "support/CharacterScene.h"
#include "support/SoundBanks.h"
#include "support/StoreWriter.h"

namespace
{
constexpr float scPi = 3.14159265f;
constexpr uint16_t scTraverseFlag = 0x10;
constexpr uint16_t scCliffFlag = 0x20;

// A vertical face over x0..x1 at y from z 0 to 3 whose front looks along
// +y (ySign 1) or -y (ySign -1).
void addFace(std::vector<WorldTriangleDesc>& out, float x0, float x1, float y, float ySign, uint16_t flags,
             uint8_t traverse, uint8_t surface = 0)
{
    // The ends are swapped with the sign so that the winding turns the front the right way. With
    // ySign 1 the edges run towards -x and then +z, whose cross product points along +y.
    const float a = ySign > 0 ? x1 : x0, b = ySign > 0 ? x0 : x1;
    WorldTriangleDesc t{{{{a, y, 0}, {b, y, 0}, {b, y, 3}}}, flags, -1, {}, surface, traverse};
    out.push_back(t);
    t.maVertex = {{{a, y, 0}, {b, y, 3}, {a, y, 3}}};
    out.push_back(t);
}

// The floor; at y = -0.5, facing a character at y 0 that looks along -y,
// four obstacles of traverse types 3 to 6, each 2 wide, centred on x = -4,
// -1.5, 1 and 3.5; a cliff face at y = 2 facing back, over the whole room.
WorldWriter obstacleRoom()
{
    WorldWriter room = redFloorRoom();
    std::vector<WorldTriangleDesc>& tris = room.mChunks[0].mCollision[0].mTriangles;
    for (int type = 3; type <= 6; ++type)
    {
        const float centre = -4.0f + 2.5f * float(type - 3);
        // Type 3 spans x -5 to -3, type 4 spans -2.5 to -0.5, and so on, leaving gaps of 0.5.
        // Surface 7 is there to be read back as mAutoTraverseSurfaceType.
        addFace(tris, centre - 1.0f, centre + 1.0f, -0.5f, 1.0f, scTraverseFlag, uint8_t(type), 7);
    }
    addFace(tris, -5.0f, 5.0f, 2.0f, -1.0f, scCliffFlag, 0);
    return room;
}

// Has to match the centres used in obstacleRoom, or characters would be placed beside the
// obstacles.
float centreOf(int type)
{
    return -4.0f + 2.5f * float(type - 3);
}

// Loads the obstacle room, two enemy rows and four traverse rows. The first field of a traverse
// row matches the type on the faces.
class ClCharacterObjTraversalTest : public CharacterSceneTest
{
protected:
    void SetUp() override
    {
        CharacterSceneTest::SetUp();
        // If the base fixture skipped or failed there is no scene to build on, so nothing more is
        // set up.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        startScene({"INP_JUMP", "INP_AUTO_TRAVERSE"}, obstacleRoom());
        EnemyRow bull;
        bull.mName = "BullGoblin";
        loadEnemies({EnemyRow{}, bull});
        // A jump; a vault without a walking form within 30 degrees; a step
        // with one; a traverse whose animation the figure lacks.
        std::vector<AutoTraverseRow> rows = {{3, "Hop", true, 0}, {4, "Vault", false, 0, -1, 30.0f},
                                             {5, "Step", false, 0, 0, 30.0f}, {6, "Lost", false, 9, 0, 90.0f}};
        loadTable("AutoTraverseDB", writeAutoTraverseRows(rows));
    }
};

// A row yields either a jump or a traverse, never both, so both checks run in each case and the
// one that does not apply must leave its input clear.
TEST_F(ClCharacterObjTraversalTest, JumpsAndTraversesFollowTheRowOfTheObstacleAhead)
{
    struct Case
    {
        const char* mName;
        int mType;
        float mTurn; // degrees off facing the obstacle
        bool mWalking;
        bool mJumps, mTraverses;
    };
    const Case cases[] = {
        {"a jump row, running", 3, 0, false, true, false},
        {"a jump row, walking", 3, 0, true, false, false},
        {"a vault, running", 4, 0, false, false, true},
        {"a vault has no walking form", 4, 0, true, false, false},
        {"a step, walking", 5, 0, true, false, true},
        {"within the angle", 4, 25, false, false, true},
        {"past the angle", 4, 35, false, false, false},
        {"an animation the figure lacks", 6, 0, false, false, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mName);
        ClCharacterObj c;
        // Stands 0.5 in front of the obstacle, with the turn converted from degrees to radians.
        place(c, "Goblin", ClVector3d(centreOf(k.mType), 0, 0), k.mTurn * 0.017453292f);
        c.clearInputs();
        // Cleared so that a refused traverse can be told from a stored one.
        c.mAutoTraverseType = 0;
        EXPECT_EQ(c.checkForJump(k.mWalking), k.mJumps);
        EXPECT_EQ(c.isInputSet(input("INP_JUMP")), k.mJumps);
        EXPECT_EQ(c.checkForAutoTraverse(k.mWalking), k.mTraverses);
        EXPECT_EQ(c.isInputSet(input("INP_AUTO_TRAVERSE")), k.mTraverses);
        if (k.mTraverses)
        {
            EXPECT_EQ(c.mAutoTraverseType, k.mType);
            // This is the normal of the face, not the character's heading: it stays along +y even
            // in the case turned by 25 degrees.
            EXPECT_NEAR(c.mAutoTraverseNormal.y, 1.0f, 1e-5f);
            EXPECT_EQ(c.mAutoTraverseNormal.z, 0.0f);
            EXPECT_EQ(c.mbAutoTraverseWalking, k.mWalking);
            EXPECT_EQ(c.mAutoTraverseSurfaceType, 7u);
        }
        else
        {
            EXPECT_EQ(c.mAutoTraverseType, 0) << "nothing stored";
        }
        remove(c);
    }
    // Facing away from every obstacle, nothing is ahead.
    ClCharacterObj c;
    // Turned by pi it looks along +y, where only the cliff face stands, and that has no traverse
    // type.
    place(c, "Goblin", ClVector3d(centreOf(3), 0, 0), scPi);
    EXPECT_FALSE(c.checkForJump(false));
    EXPECT_FALSE(c.checkForAutoTraverse(false));
    remove(c);
}

TEST_F(ClCharacterObjTraversalTest, CrossingACliffCriesOutAndKillsOnlyTheUnplayableOncePerLife)
{
    // Ids from this helper start at 1, so the two lines are 1 and 2, and 0 is free to mean no
    // behavior further down.
    bindTable(ClAiConstants::eVoiceLogicLines, "lines", {"VL_GET_CLIFFED", "VL_CLIFF_ENEMY"});
    bindTable(ClAiConstants::eBehaviorTypes, "behaviors", {"BEHAVIOR_DISTRACTED"});
    mpDisc->addFile("ww/db/store.bin", StoreWriter()
                                           .addWord("/Game/KillCounts/Goblin", 0)
                                           .addBool("/Game/Achievements/GobCliff", false)
                                           .build());
    // The store is reset before it is initialized, so it takes its values from the file just
    // added.
    ClPersistentStore::hostReset();
    ClPersistentStore::initializeAll();
    SoundBanks sound(mpDisc.get());
    ASSERT_TRUE(sound.load(SoundBanks::silentBank(10, {}, {435, 720})));
    SoundBanks::setListener(ClVector3d(0, 2, 0));
    const auto kills = [] { return *ClPersistentStore::sCurrentStore.getIntData(
                                ClPersistentStore::getIndex(QzMakeSymbol("/Game/KillCounts/Goblin"))); };
    bool* const achieved = ClPersistentStore::sCurrentStore.getBoolData(
        ClPersistentStore::getIndex(QzMakeSymbol("/Game/Achievements/GobCliff")));
    ASSERT_NE(achieved, nullptr);

    // One move and what it should cause. A cue above 0 is a sound to count, -1 stands for two
    // voice lines and no cue, and 0 is for the case that does not cross.
    struct Case
    {
        const char* mName;
        const char* mEnemy;
        bool mGoblin, mDistracted;
        ClVector3d mFrom, mTo;
        bool mCrosses;
        int mCue; // -1: a voice line in its place
    };
    const Case cases[] = {
        {"a goblin over the edge", "Goblin", true, false, {0, 1.5f, 0}, {0, 2.5f, 0}, true, 435},
        {"the bull goblin's cry", "BullGoblin", true, false, {0, 1.5f, 0}, {0, 2.5f, 0}, true, 720},
        {"any other character says its line", "Goblin", false, false, {0, 1.5f, 0}, {0, 2.5f, 0}, true, -1},
        {"a distracted goblin earns the achievement", "Goblin", true, true, {0, 1.5f, 0}, {0, 2.5f, 0}, true,
         435},
        {"short of the edge", "Goblin", true, true, {0, 0.5f, 0}, {0, 1.5f, 0}, false, 0},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mName);
        ClCharacterObj c;
        place(c, k.mEnemy, k.mTo);
        // Works on a copy, so changing the goblin flag does not alter the loaded row for later
        // cases.
        ClEnemyRecord record = *c.mpEnemyRecord;
        record.mbIsGoblin = k.mGoblin;
        c.mpEnemyRecord = &record;
        c.mCurBehaviorType = k.mDistracted ? ClAiConstants::stringToId(ClAiConstants::eBehaviorTypes,
                                                                       "BEHAVIOR_DISTRACTED")
                                           : 0;
        c.mDieWhenCrossingCliffs = true;
        // The edge is at y = 2: moving from 1.5 to 2.5 crosses it, from 0.5 to 1.5 does not.
        c.mpActor->setLastPosition(k.mFrom);
        ClVoiceLogic::clearRequests();
        *achieved = false;
        // A cue from an earlier case may still be live, so only the increase is compared.
        const int before = k.mCue > 0 ? SoundBanks::countLive(10, k.mCue) : 0;
        c.updateCliffing(0.1f);
        // The update that detects the crossing sets the full 2 seconds and takes nothing off for
        // its own 0.1.
        EXPECT_EQ(c.mCliffTimer, k.mCrosses ? 2.0f : 0.0f);
        if (k.mCue > 0)
        {
            EXPECT_EQ(SoundBanks::countLive(10, k.mCue), before + (k.mCrosses ? 1 : 0));
        }
        const int lines = ClVoiceLogic::getNumRequests();
        // The enemy line is requested on each crossing. A character without a cue adds its own
        // line before it, which makes two.
        ASSERT_EQ(lines, k.mCrosses ? (k.mCue < 0 ? 2 : 1) : 0);
        if (k.mCrosses)
        {
            const ClVoiceLogic::ClRequest* r = ClVoiceLogic::getRequests();
            if (k.mCue < 0)
            {
                EXPECT_EQ(r[0].mpSpeaker, &c);
                EXPECT_EQ(r[0].mLine, 1) << "VL_GET_CLIFFED";
            }
            EXPECT_EQ(r[lines - 1].mLine, 2) << "VL_CLIFF_ENEMY";
        }
        EXPECT_EQ(*achieved, k.mDistracted && k.mCrosses);
        remove(c);
    }

    // The timer: no query while it runs, death at exactly 0, and only once.
    ClCharacterObj c;
    place(c, "Goblin", ClVector3d(0, 2.5f, 0));
    c.mDieWhenCrossingCliffs = true;
    c.mpActor->setLastPosition(ClVector3d(0, 1.5f, 0));
    c.updateCliffing(0.5f);
    ASSERT_EQ(c.mCliffTimer, 2.0f);
    // 2.0 - 1.5 leaves 0.5, so the character still lives; the next 0.5 brings the timer to exactly
    // 0.
    c.updateCliffing(1.5f);
    EXPECT_TRUE(c.isAlive());
    c.updateCliffing(0.5f);
    EXPECT_FALSE(c.isAlive());
    // Still over the edge: a spent timer neither restarts nor kills again.
    for (int i = 0; i < 6; ++i)
    {
        c.updateCliffing(0.5f);
    }
    EXPECT_EQ(kills(), 1) << "each death counts once";
    c.resurrect();
    // The positions have not changed; only the resurrection lets the same crossing start the timer
    // again.
    c.updateCliffing(0.5f);
    EXPECT_EQ(c.mCliffTimer, 2.0f) << "a new life";
    remove(c);
    ClPersistentStore::hostReset();
}

// A playable character crossing gets no timer but still cries out.
class PlayableCharacter final : public ClCharacterObj
{
public:
    bool isPlayable() const override { return true; }
};

TEST_F(ClCharacterObjTraversalTest, APlayableCharacterOverTheEdgeIsNotTimedToDie)
{
    PlayableCharacter c;
    place(c, "Goblin", ClVector3d(0, 2.5f, 0));
    c.mDieWhenCrossingCliffs = true;
    for (int i = 0; i < 2; ++i)
    {
        // Cleared on each pass, so the count of 2 belongs to one crossing. With no timer running,
        // nothing holds back the query on the second pass.
        ClVoiceLogic::clearRequests();
        c.mpActor->setLastPosition(ClVector3d(0, 1.5f, 0));
        c.updateCliffing(0.1f);
        EXPECT_EQ(c.mCliffTimer, 0.0f);
        EXPECT_EQ(ClVoiceLogic::getNumRequests(), 2) << "every crossing";
    }
    // Without the trigger's flag no query is made.
    c.mDieWhenCrossingCliffs = false;
    ClVoiceLogic::clearRequests();
    c.updateCliffing(0.1f);
    EXPECT_EQ(ClVoiceLogic::getNumRequests(), 0);
    remove(c);
}
} // namespace
