/*
 * Tests the AI's static helpers in three settings. ClAITest writes a level wad into an in-memory
 * disc and checks that its nav meshes load as a whole or not at all. The ClAIStatics tests try the
 * faction and angle rules on bare objects, and ClAIEventTest places characters in a small world to
 * check area events and navigation targets. Local objects entered in shared registries are taken
 * out again before they go out of scope.
 */
#include <gtest/gtest.h>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "Tarvo/AI/ClAI.h"
#include "Tarvo/AI/Cover/ClCoverObj.h"
#include "Tarvo/AI/ClObjectiveObj.h"
#include "Tarvo/AI/Nav/ClNavManager.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/GameCharacter/ClSpriteInventory.h"
#include "Tarvo/GameObjs/Character/ClFireSalamanderObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameObjs/ClPlacedItemObj.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"
#include "support/NavMeshWriter.h"
#include "support/WadWriter.h"

namespace
{
class ClAITest : public DiscTest
{
protected:
    // The nav manager is emptied before the wad goes, so that it does not outlive the level whose
    // meshes it loaded.
    void TearDown() override
    {
        ClNavManager::initialize();
        QzAssetRepository::unloadWad("AiLevel");
        DiscTest::TearDown();
    }

    void loadLevel(const std::vector<uint8_t>& nav)
    {
        AssetMapWriter map;
        map.addName("AiLevelMap").addName("AssetMap");
        // The level's nav asset is found by name through this collection, so "LevelNav" here must
        // match the name under which the mesh is added to the wad.
        map.addCollection("Level", "Level", {{"nav", "LevelNav"}});
        WadWriter wad;
        wad.add("LevelNav", "NavMesh", nav, 32);
        mDisc.addFile("ww/Wads/AiLevel.wad", wad.add("AiLevelMap", "AssetMap", map.write()).writeInline());
        QzAssetRepository::setLocales("ww");
        ASSERT_TRUE(QzAssetRepository::loadWad("AiLevel"));
    }
};

TEST_F(ClAITest, LevelNavMeshesLoadWithTheirCounts)
{
    loadLevel(NavMeshWriter::sampleLevel().write());
    ClAI::initialize();
    EXPECT_TRUE(ClNavManager::isLoaded());
    EXPECT_EQ(1, logCount("INFO: Nav Meshes loaded.  4 Meshes, 6 Intermesh, 72 Total Nav Triangles."));
}

TEST_F(ClAITest, ABadNavAssetLeavesTheManagerEmpty)
{
    std::vector<uint8_t> nav = NavMeshWriter::sampleLevel().write();
    // Dropping the last 8 bytes leaves the mesh data shorter than its contents call for. The load
    // must then be given up entirely, with one complaint and no success line.
    nav.resize(nav.size() - 8);
    loadLevel(nav);
    ClAI::initialize();
    EXPECT_FALSE(ClNavManager::isLoaded());
    EXPECT_EQ(0, logCount("Nav Meshes loaded"));
    EXPECT_EQ(1, logCount("does not fit"));
}
} // namespace

#include "Tarvo/AI/ClTargetObj.h"
#include "Tarvo/DB/ClPropDB.h"
#include "Tarvo/GameObjs/Prop/ClPropObj.h"
#include "Tarvo/AI/AiWorldFixture.h"

namespace
{
TEST(ClAIStatics, FactionsTellFriendFromEnemy)
{
    struct Case
    {
        int mA, mB;
        bool mFriends, mEnemies;
    };
    // The rule is plain equality, and -1, which stands for no faction, is compared like any other
    // number: two objects without a faction are friends, and one without is the enemy of faction
    // 3.
    const Case cases[] = {{-1, -1, true, false}, {-1, 3, false, true}, {2, 2, true, false}, {0, 1, false, true}};
    for (const Case& c : cases)
    {
        EXPECT_EQ(ClAI::areFriends(c.mA, c.mB), c.mFriends) << c.mA << " " << c.mB;
        EXPECT_EQ(ClAI::areEnemies(c.mA, c.mB), c.mEnemies) << c.mA << " " << c.mB;
    }

    ClCharacterObj goblin;
    goblin.mCharacterStats.mFaction = 1;
    ClPropObj prop;
    ClPropRecord record{};
    ClTargetObj marker;
    ClAttributeObj plain;
    EXPECT_EQ(ClAI::getFactionID(nullptr), -1);
    EXPECT_EQ(ClAI::getFactionID(&goblin), 1);
    EXPECT_EQ(ClAI::getFactionID(&prop), -1) << "a prop without a record";
    record.mFactionID = 4;
    prop.mpRecord = &record;
    EXPECT_EQ(ClAI::getFactionID(&prop), 4);
    EXPECT_EQ(ClAI::getFactionID(&marker), 0) << "a marker before sauInit";
    EXPECT_EQ(ClAI::getFactionID(&plain), -1);

    EXPECT_FALSE(ClAI::areFriends(nullptr, 3));
    EXPECT_FALSE(ClAI::areFriends(&goblin, nullptr));
    // A missing object is neither friend nor enemy. By number alone null would be -1 and so an
    // enemy of faction 1, so the null has to be caught before factions are compared. It follows
    // that not being friends does not imply being enemies.
    EXPECT_FALSE(ClAI::areEnemies(nullptr, &goblin));
    EXPECT_TRUE(ClAI::areFriends(&goblin, 1));
    EXPECT_TRUE(ClAI::areEnemies(&goblin, &plain)) << "no faction is every faction's enemy";
    EXPECT_TRUE(ClAI::areFriends(&plain, &plain));
    // The record was declared after the prop and is destroyed first, so the prop lets go of it
    // here.
    prop.mpRecord = nullptr;
}

TEST(ClAIStatics, NormalizeAngleWrapsOneStepEachWay)
{
    // At most one full turn is added or taken away. An angle of 4 becomes 4 - 6.2832 = -2.2832,
    // but 10 becomes 3.7168, which is still above pi. The lower end is open: -pi comes out as pi.
    const struct
    {
        float mIn, mOut;
    } cases[] = {
        {3.1415927f, 3.1415927f}, {-3.1415927f, 3.1415927f}, {4.0f, -2.2831855f}, {-4.0f, 2.2831855f}, {0.5f, 0.5f},
        {10.0f, 3.7168145f}};
    for (const auto& c : cases)
    {
        EXPECT_NEAR(ClAI::normalizeAngle(c.mIn), c.mOut, 1e-6f) << c.mIn;
    }
}

class ClAIEventTest : public AiWorldTest
{
};

TEST_F(ClAIEventTest, AreaEventsReachTheAIOfCharactersInTheCylinder)
{
    AiCharacter& source = character(ClVector3d(0, 0, 0), 1);
    AiCharacter& close = character(ClVector3d(0.5f, 0.5f, 0), 1); // within 1.0: never
    AiCharacter& ally = character(ClVector3d(3, 0, 0), 1);
    AiCharacter& enemy = character(ClVector3d(0, 3, 0), 0);
    AiCharacter& above = character(ClVector3d(1.5f, 0, 2.5f), 1); // 2.5 up: in a tall cylinder only
    AiCharacter& far = character(ClVector3d(9, 0, 0), 1);
    // This one stands well in reach but gets no AI script below, so the event has to pass it by
    // without a count.
    AiCharacter& noScript = character(ClVector3d(-3, 0, 0), 1);
    for (AiCharacter* c : {&source, &close, &ally, &enemy, &above, &far})
    {
        c->giveAiScript();
    }
    // The source has faction 1 and the events have a radius of 5. Friends only leaves out the
    // enemy of faction 0, the exclusion names one object, and the last case differs from the first
    // in height alone, which brings in the character 2.5 up.
    struct Case
    {
        const char* mName;
        float mHeight;
        bool mFriendsOnly;
        ClAttributeObj* mpExclude;
        bool mIncludeMe;
        std::vector<const AiCharacter*> mReached;
    };
    const Case cases[] = {
        {"everyone in reach", 2.0f, false, nullptr, false, {&ally, &enemy}},
        {"friends only", 2.0f, true, nullptr, false, {&ally}},
        {"one excluded", 2.0f, false, &enemy, false, {&ally}},
        {"the source included is still at distance 0", 2.0f, false, nullptr, true, {&ally, &enemy}},
        {"a taller cylinder", 6.0f, false, nullptr, false, {&ally, &enemy, &above}},
    };
    for (const Case& c : cases)
    {
        for (auto& ch : mCharacters)
        {
            if (ch->mAI)
            {
                // The counter records the attacks heard, so it starts each case at 0 and must end
                // at 0 or 1.
                ch->mAI->mObjectiveCounter = 0;
            }
        }
        ClAI::sendAiEvent(&source, 5.0f, c.mHeight, "OnAiDoAttack", c.mFriendsOnly, c.mpExclude, c.mIncludeMe);
        for (auto& ch : mCharacters)
        {
            const bool expected = std::find(c.mReached.begin(), c.mReached.end(), ch.get()) != c.mReached.end();
            // Every character is checked, not just those expected, so an event that reaches too
            // far fails as well.
            EXPECT_EQ(ch->attacksHeard(), expected ? 1 : 0) << c.mName;
        }
    }
    (void)far;
    (void)noScript;
    ClAI::sendAiEvent(nullptr, 5.0f, 2.0f, "OnAiDoAttack", false, nullptr, true);
    // The counters were not cleared after the last case, so the ally's 1 is left over from it; an
    // event without a source would have made it 2.
    EXPECT_EQ(ally.attacksHeard(), 1) << "no source, no event";
}

TEST_F(ClAIEventTest, NavigationTypesResolveToAPositionOrAnObject)
{
    AiCharacter& goblin = character(ClVector3d(0, 0, 0), 1);
    AiCharacter& player = character(ClVector3d(4, 0, 0), 0);
    player.mbHuman = true;
    goblin.giveAiScript();
    goblin.mScript.mScriptPos = ClVector3d(7, 8, 9);
    goblin.mOwnTargeting.mGroupTargetPos = ClVector3d(1, 2, 3);
    ClObjectiveObj walk;
    walk.mType = ClObjectiveObj::OBJECTIVE_WALK_TO;
    // The objective is the one target in the table that brings its own choice about the nav mesh.
    // Setting it to false tells its answer apart from the default of true.
    walk.mUseNavMesh = false;
    walk.setPosition(ClVector3d(5, 5, 0));
    ClScriptObj tether;
    tether.setPosition(ClVector3d(-2, 0, 0));
    goblin.mAI->mpTetherObj = &tether;
    goblin.mpPusher = &player;
    ClPlacedItemObj::staticReset();
    ClPlacedItemObj item;
    item.setPosition(ClVector3d(0, 6, 0));
    // The item is allowed here so that NAV_ITEM can find it; disallow at the end takes it back
    // before the item is destroyed.
    item.allow();
    ClCoverObj cover;
    cover.setPosition(ClVector3d(-3, 4, 0));
    goblin.mpCoverObj = &cover;
    ClScriptObj lever;
    lever.setPosition(ClVector3d(2, -5, 1));
    goblin.mpCurrentActivationObj = &lever;

    struct Case
    {
        const char* mName;
        bool mFound;
        const ClAttributeObj* mpObj;
        ClVector3d mPos;
        bool mUseNavMesh;
    };
    // An unlikely position is put in before each call, so a failed lookup that writes to it would
    // be noticed.
    const ClVector3d unchanged(-100, -100, -100);
    const Case cases[] = {
        {"NAV_SCRIPT_POS", true, nullptr, ClVector3d(7, 8, 9), true},
        {"NAV_GROUP_POS", true, nullptr, ClVector3d(1, 2, 3), true},
        {"NAV_OBJECTIVE", true, &walk, ClVector3d(5, 5, 0), false},
        {"NAV_TETHER", true, &tether, ClVector3d(-2, 0, 0), true},
        {"NAV_TARGET", false, nullptr, unchanged, true},
        {"NAV_CONVERSATION", false, nullptr, unchanged, true},
        {"NAV_PUSHER", true, &player, ClVector3d(4, 0, 0), true},
        {"NAV_ITEM", true, &item, ClVector3d(0, 6, 0), true},
        {"NAV_COVER", true, &cover, ClVector3d(-3, 4, 0), true},
        {"NAV_ACTIVATION_OBJ", true, &lever, ClVector3d(2, -5, 1), true},
        {"NAV_HEALTH", false, nullptr, unchanged, true}, // no record to measure the reach by
        {"NAV_DISTRACTION", false, nullptr, unchanged, true}, // no sprite distracting
        {"NAV_DOUSED_SALAMANDER", false, nullptr, unchanged, true}, // none doused
        {"NAV_NOWHERE", false, nullptr, unchanged, true},
    };
    // The pointer is set directly and not through setObjective, which would also send the script
    // an event.
    goblin.mAI->mpObjective = &walk;
    for (const Case& c : cases)
    {
        ClVector3d pos = unchanged;
        // The outputs start with wrong values on purpose: even when nothing is found, the object
        // must come back null and the nav mesh flag true.
        const ClAttributeObj* obj = &goblin;
        bool useNav = false;
        EXPECT_EQ(ClAI::calcTargetPos(&goblin, QzMakeSymbol(c.mName), pos, &obj, &useNav), c.mFound) << c.mName;
        EXPECT_EQ(obj, c.mpObj) << c.mName;
        EXPECT_EQ(pos.x, c.mPos.x) << c.mName;
        EXPECT_EQ(pos.y, c.mPos.y) << c.mName;
        EXPECT_EQ(useNav, c.mUseNavMesh) << c.mName;
    }
    // The target row follows the targeting.
    goblin.mOwnTargeting.setBestTarget(&player, true);
    ClVector3d pos;
    // Both the object and the nav mesh flag are optional outputs, and null is accepted for either.
    EXPECT_TRUE(ClAI::calcTargetPos(&goblin, QzMakeSymbol("NAV_TARGET"), pos, nullptr, nullptr));
    EXPECT_EQ(pos.x, 4.0f);
    // A released distract sprite in flight draws the goblin to its visible body.
    ClSpriteRecord distract{};
    distract.mPowerID = 5;
    ClSpritePowerObj sprite;
    sprite.mpSpriteRecord = &distract;
    ClSpriteSubObj body(&sprite);
    body.setPosition(ClVector3d(3, -3, 0));
    sprite.mpSubObj = &body;
    // The distraction is looked up among the sprites in use, so the sprite must be registered for
    // the call and taken out again before it is destroyed.
    ClSpriteInventory::instance().registerSpriteInUse(&sprite);
    const ClAttributeObj* drawn = nullptr;
    EXPECT_TRUE(ClAI::calcTargetPos(&goblin, QzMakeSymbol("NAV_DISTRACTION"), pos, &drawn, nullptr));
    EXPECT_EQ(drawn, &body);
    EXPECT_EQ(pos.y, -3.0f);
    ClSpriteInventory::instance().unregisterSpriteInUse(&sprite);
    // The body was declared after the sprite and is destroyed first, so the sprite must not go on
    // pointing at it.
    sprite.mpSubObj = nullptr;
    // A doused salamander, the nearer of two, is the one to go for.
    ClFireSalamanderObj near;
    ClFireSalamanderObj far;
    near.setPosition(ClVector3d(0, -2, 0));
    far.setPosition(ClVector3d(0, 9, 0));
    ClObjRepository::addObject(&near);
    ClObjRepository::addObject(&far);
    // Neither salamander is doused yet, so there is no target. The farther one is doused first: it
    // wins at distance 9 because the nearer one does not qualify. Once both are doused, the nearer
    // one at distance 2 is chosen.
    EXPECT_FALSE(ClAI::calcTargetPos(&goblin, QzMakeSymbol("NAV_DOUSED_SALAMANDER"), pos, &drawn, nullptr));
    far.sauSetDoused();
    EXPECT_TRUE(ClAI::calcTargetPos(&goblin, QzMakeSymbol("NAV_DOUSED_SALAMANDER"), pos, &drawn, nullptr));
    EXPECT_EQ(drawn, &far);
    near.sauSetDoused();
    EXPECT_TRUE(ClAI::calcTargetPos(&goblin, QzMakeSymbol("NAV_DOUSED_SALAMANDER"), pos, &drawn, nullptr));
    EXPECT_EQ(drawn, &near);
    EXPECT_EQ(pos.y, -2.0f);
    // The repository refers to objects of this test, so both are removed before they go out of
    // scope.
    ClObjRepository::removeObject(&far);
    ClObjRepository::removeObject(&near);
    item.disallow();
    ClPlacedItemObj::staticReset();
    goblin.mpPusher = nullptr;
}
} // namespace
