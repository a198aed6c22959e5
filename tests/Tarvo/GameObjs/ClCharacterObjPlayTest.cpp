/*
 * Exercises ClCharacterObj and ClPlayerObj on live figures in a small room: set-up from the enemy
 * table, activation and possession, frame ticks, messages, particles, sound, collision and
 * drawing. The fixture starts the room, loads the input constants and fills the pools before a
 * test, and empties them afterwards. The usual path through a test is that loadEnemies puts rows
 * into the table, setUp builds a character from one of them, activate registers it, ticks or
 * messages drive it, and tearDown takes it apart while it is still in scope. The managers, the
 * enemy table, the store and the sight state are static, so a test that changes something the
 * fixture does not reset puts it back itself.
 */
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

#include <gtest/gtest.h>

#include <functional>

#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Assets/ClAiConstantsAsset.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClTickAttrib.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzEngine/Graphics/Ruvo/IRuvoTriggerCallback.h"
#include "support/RudiRecorder.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/AI/ClTargetMeList.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClAdaptiveMusicDB.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameAttribs/ClFrameInitManager.h"
#include "Tarvo/GameAttribs/ClTargetableManager.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Objects/ClSightManager.h"
#include "Tarvo/GameObjs/Character/ClMountedOperatorObj.h"
#include "QzMath/ClMathUtil.h"
#include "Tarvo/GameObjs/ClLadderObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "support/CharacterWriter.h"
#include "support/ExpectVector.h"
#include "QzEngine/Game/Physics/ClControlPoint.h"
#include "QzEngine/Game/Physics/ClSimulationBase.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"
#include "support/DbWriter.h"
#include "support/LogLines.h"
#include "support/ObjectDrawTest.h"
#include "support/SoundBanks.h"
#include "support/StoreWriter.h"
#include "support/WadWriter.h"

namespace
{
// SetUp writes these names, in this order, into the enum text that it loads as constants. The
// tests look them up by name, so they do not depend on the numbers, but an input that a new test
// wants to check has to be listed here first.
const std::vector<std::string> scInputNames = {
    "NONE",          "INP_DIE",           "INP_STUN",         "INP_STUN_STAND",   "INP_STUN_KNEEL",
    "INP_STUN_WALK", "INP_LOOPED",        "INP_LOOPED_SOON",  "INP_END_OF_BLEND", "INP_NO_PROJECTILE",
    "INP_ONGROUND",  "INP_ONGROUND_BACK", "INP_IMMOBILIZED2", "INP_RUN",          "INP_LINK_ATTACK"};

int inputId(const char* name)
{
    // Reads the table that SetUp fills through manualInitialize, so it can be used only inside a
    // running test, not to initialize a static.
    return ClAiConstants::stringToId(ClAiConstants::eInputs, name);
}

// A character whose deaths are counted.
class TestCharacter final : public ClCharacterObj
{
public:
    // Replaces the base class's handling instead of adding to it, so a character that falls out of
    // the world leaves just a count behind and can go on to be used for the next case.
    void death() override { ++mDeaths; }
    int mDeaths = 0;
};

// The skin colour that the drawing test looks for at the screen's centre: it expects a strong
// green and a weak red there, which tells the figure from the red floor.
constexpr uint32_t scGreen = 0x20C040FFu;

// The red room with a pool's surface at z = 1 over x < -1, flagged water only.
WorldWriter pooledRoom()
{
    // Works on a copy of the plain room and appends to its first chunk's first collision mesh, so
    // the floor's own triangles stay and lie below the water.
    WorldWriter room = redFloorRoom();
    const std::array<float, 3> pool[4] = {{-5, -5, 1}, {-1, -5, 1}, {-1, 5, 1}, {-5, 5, 1}};
    std::vector<WorldTriangleDesc>& triangles = room.mChunks[0].mCollision[0].mTriangles;
    // The two triangles share the diagonal from pool[0] to pool[2] and together cover x from -5 to
    // -1 and y from -5 to 5. A character at x = -3 is over the pool, one at x = 2 is beside it.
    triangles.push_back({{pool[0], pool[1], pool[2]}, 8});
    triangles.push_back({{pool[0], pool[2], pool[3]}, 8});
    return room;
}

// A blade of 0.8 swept along x from -2 to 2 at the height of a goblin's head,
// three damage.
ClMsgStruckByWeapon bladeAcrossTheHead(ClCharacterObj& attacker, const ClAttackRecord& attack)
{
    ClMsgStruckByWeapon blow;
    // The message keeps plain pointers to the attacker and the attack record, so both have to
    // outlive every use of the returned message.
    blow.mpAttacker = &attacker;
    blow.mDamage = 3;
    blow.mpAttackRecord = &attack;
    blow.mMatrix.loadIdentity();
    // The fourth row holds the translation. The current matrix stands at x = 2 and the previous
    // one at x = -2, and the line between the two is the sweep that the victim tests.
    blow.mMatrix._41 = 2.0f;
    blow.mMatrix._43 = 2.0f;
    blow.mPrevMatrix = blow.mMatrix;
    blow.mPrevMatrix._41 = -2.0f;
    // Around the matrix's height of 2 these ends give a blade from z = 1.6 to 2.4, inside the
    // head's box, which reaches from 1.5 to 2.5. Each of the three samples, at 2.4, 2.0 and 1.6,
    // therefore crosses the box.
    blow.mMinExtent = ClVector3d(0, 0, -0.4f);
    blow.mMaxExtent = ClVector3d(0, 0, 0.4f);
    blow.mNumSamples = 3;
    return blow;
}

// Gives each test a started room with a pool, a "Goblin" figure, the input constants and freshly
// emptied managers. The enemy table is left to the test, because the rows differ from one to the
// next.
class ClCharacterObjPlayTest : public ObjectDrawTest
{
protected:
    void SetUp() override
    {
        ObjectDrawTest::SetUp();
        // The base fixture may skip the test or fail while it starts up. A return here leaves only
        // this function, and the rest would need the room that was not started.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        startFigureRoom("Goblin", characterFigureWad("Goblin", scGreen), pooledRoom());
        // Builds the source text of a C enum, one name to a line, with INP_COUNT added as its last
        // entry. It goes into a wad as an ordinary asset so that the constants are read the same
        // way as from a real one.
        std::string text = "enum e\n{\n";
        for (const std::string& name : scInputNames)
        {
            text += name + ",\n";
        }
        addWad("AiInputs", WadWriter().add("inputs", "AiConstants", text + "INP_COUNT\n};\n").writeInline());
        ClAiConstants::manualInitialize(
            ClAiConstants::eInputs,
            dynamic_cast<ClAiConstantsAsset*>(QzAssetRepository::getAsset(QzMakeSymbol("inputs"))));
        ClCollisionManager::smManager.reset();
        // Room for four collision volumes. A test that activates more characters at once runs the
        // pool dry, and the activation test relies on exactly that size.
        ClCollisionManager::smManager.initializePool(4);
        ClFrameInitManager::smManager.reset();
        ClTargetableManager::smManager.reset();
        ClTarget::initializePools();
        ClCharacterManager::reset();
    }
    // GoogleTest calls this after a skipped or failed SetUp too, so these calls can also meet
    // managers that SetUp did not get to. The fixture's own registries are emptied before the base
    // class takes its part down.
    void TearDown() override
    {
        ClDB::unload(QzMakeSymbol("EnemyDB"));
        ClAiConstants::staticTerminate();
        ClCollisionManager::smManager.reset();
        ClFrameInitManager::smManager.reset();
        ClTargetableManager::smManager.reset();
        ClCharacterManager::reset();
        ObjectDrawTest::TearDown();
    }

    // Builds a database image from the rows and loads it as "EnemyDB". The ASSERT lines leave only
    // this helper, as GoogleTest's fatal checks do in any subroutine, so the calling test runs on
    // after a failure here.
    void loadEnemies(const std::vector<EnemyRow>& rows)
    {
        DbWriter db;
        for (const EnemyRow& row : rows)
        {
            row.addTo(db);
        }
        const std::vector<uint8_t> image = db.write();
        // The image vector ends with this function, so the bytes are copied to a block of their
        // own. The allocator is passed to load along with the block, and nothing here frees it.
        auto* block = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(image.size()), 32));
        ASSERT_NE(block, nullptr);
        std::memcpy(block, image.data(), image.size());
        ASSERT_TRUE(ClDB::load(QzMakeSymbol("EnemyDB"), block, uint32_t(image.size()), ClMemory::getAllocator()));
    }

    // A goblin in sector 0 at the position, set up from the row named.
    void setUp(ClCharacterObj& c, const char* enemy, const ClVector3d& at = ClVector3d(0, 0, 0.5f))
    {
        // Leaves the character initialized but inactive: it has its figure and its record's
        // values, while the tick, draw and collision attributes come only with activate. A test
        // that wants those has to call activate itself.
        c.setSectorIndex(0);
        c.initializeBySymbol(ACTOR_TYPE_RUVO, QzMakeSymbol("Actor"), QzMakeSymbol("Goblin"), enemy);
        c.setPosition(at);
    }
    // Undoes setUp and activate, and also works on a character that was not activated or is
    // already inactive. A possessed character has to be dispossessed first, because deactivate
    // does nothing while it is possessed.
    static void tearDown(ClCharacterObj& c)
    {
        c.deactivate();
        c.removeAllAttributesAndServices();
        c.releaseActor();
    }
};

TEST_F(ClCharacterObjPlayTest, SetUpTakesItsRecordFigureAIAndEllipsoid)
{
    struct Case
    {
        // One row to load, followed by what the character has to show for it: the collision mask,
        // the two ellipsoid radii and the way it steers.
        EnemyRow mRow;
        uint32_t mMask;
        float mRadiusXY, mRadiusZ;
        STEER_TYPE mSteer;
    };
    const auto row = [](const char* name, int faction, float separation, float movement, float weapon,
                        float weaponZ, int flight)
    {
        EnemyRow r;
        r.mName = name;
        r.mFaction = faction;
        // Makes the hit points differ from row to row (5, 6, 7 and 12), so a character that took
        // the wrong record would be noticed.
        r.mMaxHitPoints = 5 + faction;
        r.mSeparationRadiusXY = separation;
        r.mMovementRadiusXY = movement;
        r.mWeaponRadiusXY = weapon;
        r.mWeaponRadiusZ = weaponZ;
        r.mFlight = flight;
        return r;
    };
    // The XY radius is the largest of separation, movement and weapon radius: 0.9 comes from
    // separation, 0.8 from movement, 1.5 and 0.7 from the weapon. The Z radius is the weapon's Z
    // but at least the XY radius, so the bat keeps 1.0 over 0.7. Factions 0 and 1 have masks of
    // their own, 1 and 2, while 2 and 7 share mask 4.
    const std::vector<Case> cases = {
        {row("Hero", 0, 0.9f, 0.5f, 0.4f, 2.0f, 0), 1, 0.9f, 2.0f, STEER_WALKING},
        {row("Ally", 1, 0.5f, 0.8f, 0.4f, 2.0f, 0), 2, 0.8f, 2.0f, STEER_WALKING},
        // A weapon Z below the XY radius gives a round ellipsoid.
        {row("Goblin", 2, 0.5f, 0.6f, 1.5f, 1.0f, 0), 4, 1.5f, 1.5f, STEER_WALKING},
        {row("Bat", 7, 0.5f, 0.6f, 0.7f, 1.0f, 1), 4, 0.7f, 1.0f, STEER_FLYING},
    };
    std::vector<EnemyRow> rows;
    for (const Case& c : cases)
    {
        rows.push_back(c.mRow);
    }
    // All the rows go into one table, so each character below also has to find its own among the
    // four by name.
    loadEnemies(rows);
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mRow.mName);
        TestCharacter c;
        setUp(c, k.mRow.mName.c_str());
        ASSERT_NE(c.mpEnemyRecord, nullptr);
        EXPECT_EQ(c.mCharacterStats.mHP, k.mRow.mMaxHitPoints);
        EXPECT_EQ(c.mCharacterStats.mMaxHP, k.mRow.mMaxHitPoints);
        EXPECT_EQ(c.getFactionID(), k.mRow.mFaction);
        EXPECT_NE(c.mpAI, nullptr);
        EXPECT_NE(c.mpTargeting, nullptr);
        EXPECT_EQ(c.mSteering.mType, k.mSteer);
        EXPECT_EQ(c.mMountBoneId, 30);
        EXPECT_EQ(c.mOldOneShotScriptFlags, ClCharacterObj::scUnalertedFlag);
        EXPECT_EQ(c.getGravity(), 64.4f);
        ASSERT_NE(c.getRuvoActor(), nullptr);
        EXPECT_TRUE(c.getRuvoActor()->hasFigure());
        EXPECT_EQ(c.getRuvoActor()->mAnimId, 0) << "animation 0 plays from the start";
        EXPECT_EQ(c.mpCollisionAttrib, nullptr) << "the ellipsoid comes with activation";

        // Up to here the checks concern what initialization alone provides. The radii of the
        // ellipsoid can be read only now, because activation creates the attribute that holds
        // them.
        c.activate();
        ASSERT_NE(c.mpCollisionAttrib, nullptr);
        EXPECT_EQ(c.mpCollisionAttrib->mMask, k.mMask);
        EXPECT_FLOAT_EQ(c.mpCollisionAttrib->mEllipsoidRadiusXY, k.mRadiusXY);
        EXPECT_FLOAT_EQ(c.mpCollisionAttrib->mEllipsoidRadiusZ, k.mRadiusZ);
        EXPECT_EQ(c.mpCollisionAttrib->mLocalOffset.z, k.mRow.mMovementRadiusZ);
        EXPECT_EQ(c.mpCollisionAttrib->mStationary, 1);
        tearDown(c);
    }
}

TEST_F(ClCharacterObjPlayTest, APlayableCharacterTakesItsHealthFromTheStore)
{
    loadEnemies({EnemyRow{}});
    struct Case
    {
        // The store's entries for the case, then the current and maximum hit points that the
        // player has to end up with.
        const char* mName;
        std::vector<std::pair<const char*, int>> mKeys;
        int mHP, mMaxHP;
    };
    // A stored 0 counts like a missing entry, and the two keys fall back separately. The maximum
    // comes from the store or else from the record, which has 10. The health comes from the store
    // or else is filled up to that maximum: 0 with a maximum of 12 gives 12, while 4 with no
    // maximum stays 4 out of 10.
    const std::vector<Case> cases = {
        {"both kept", {{"/Player/Goblin/Health", 7}, {"/Player/MaxHealth", 12}}, 7, 12},
        {"none kept: the record's", {}, 10, 10},
        {"no health: the maximum", {{"/Player/Goblin/Health", 0}, {"/Player/MaxHealth", 12}}, 12, 12},
        {"no maximum: the record's", {{"/Player/Goblin/Health", 4}, {"/Player/MaxHealth", 0}}, 4, 10},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mName);
        StoreWriter store;
        // An entry that no case checks. It means that even the case without keys writes a store
        // with something in it.
        store.addWord("/Sample/Unused", 0);
        for (const auto& [key, value] : k.mKeys)
        {
            store.addWord(key, uint32_t(value));
        }
        mpDisc->addFile("ww/db/store.bin", store.build());
        // The file on the disc has just been replaced, so the store is reset and read anew. This
        // has to happen before the player is set up, which is when the health is taken from it.
        ClPersistentStore::hostReset();
        ClPersistentStore::initializeAll();
        ClPlayerObj player;
        setUp(player, "Goblin");
        EXPECT_EQ(player.mCharacterStats.mHP, k.mHP);
        EXPECT_EQ(player.mCharacterStats.mMaxHP, k.mMaxHP);
        tearDown(player);
    }
    // The store is static and would carry the last case's health over to later tests.
    ClPersistentStore::hostReset();
}

TEST_F(ClCharacterObjPlayTest, WithoutARecordOrAsACinematicsOwnTheCharacterStillActivates)
{
    loadEnemies({EnemyRow{}});
    {
        // An unknown name: one line, no record, and the steps that read it are skipped.
        const int before = logCount("no enemy \"Troll\"");
        TestCharacter c;
        setUp(c, "Troll");
        // Compared with the count taken before, because the log may already hold such a line from
        // earlier.
        EXPECT_EQ(logCount("no enemy \"Troll\""), before + 1);
        EXPECT_EQ(c.mpEnemyRecord, nullptr);
        EXPECT_NE(c.mpAI, nullptr);
        c.activate();
        EXPECT_NE(c.mpTickAttrib, nullptr);
        EXPECT_NE(c.mpDrawAttrib, nullptr);
        // The ellipsoid's radii come from the record, so without one there is no collision
        // attribute, although ticking, drawing and the frame start are registered as usual.
        EXPECT_EQ(c.mpCollisionAttrib, nullptr);
        EXPECT_NE(c.mFrameInitAttrib.mpAttributeManager, nullptr);
        // Nothing is checked after this tick. It shows that an action tick gets through without a
        // record to read.
        c.tickAction(1.0f / 30);
        tearDown(c);
    }
    {
        // Possessed first with no name: the cinematic's own character.
        TestCharacter c;
        // Has to come before setUp: the character is already marked as the cinematic's own when it
        // is initialized, and for that reason gets no AI and hands the possession on to its new
        // figure.
        c.possess(true);
        setUp(c, "");
        EXPECT_EQ(c.mpEnemyRecord, nullptr);
        EXPECT_EQ(c.mpAI, nullptr);
        EXPECT_EQ(c.mCharacterStats.mMaxHP, 0);
        EXPECT_TRUE(c.getRuvoActor()->mbPossessed);
        c.activate();
        EXPECT_NE(c.mpTickAttrib, nullptr);
        // Such a character is ticked but takes no part in the game's own bookkeeping: it has
        // neither a frame start nor a place among the targets.
        EXPECT_EQ(c.mFrameInitAttrib.mpAttributeManager, nullptr);
        EXPECT_EQ(c.mTargetableAttrib.mpAttributeManager, nullptr);
        // Needed before tearDown, since deactivate leaves a possessed character active.
        c.dispossess();
        tearDown(c);
    }
}

TEST_F(ClCharacterObjPlayTest, ActivationRegistersOnceAndDeactivationGivesEverythingBack)
{
    loadEnemies({EnemyRow{}});
    TestCharacter c;
    setUp(c, "Goblin");
    c.activate();
    // Both pointers are kept to compare identities later. A second activate that took new
    // attributes from the pools would show up as a different address.
    ClTickAttrib* const tick = c.mpTickAttrib;
    ClCollisionAttrib* const collision = c.mpCollisionAttrib;
    ASSERT_NE(tick, nullptr);
    EXPECT_NE(c.mTargetableAttrib.mpAttributeManager, nullptr);
    EXPECT_EQ(c.mTargetableAttrib.mpTargeting, c.mpTargeting);
    EXPECT_EQ(ClCharacterManager::getFirstActiveCharacter(), &c);
    c.activate(); // already active: nothing changes
    EXPECT_EQ(c.mpTickAttrib, tick);
    EXPECT_EQ(c.mpCollisionAttrib, collision);

    c.possess(false);
    EXPECT_EQ(c.mTargetableAttrib.mpAttributeManager, nullptr) << "a possessed character is no target";
    // Possession takes the character out of the targets but remembers that it was one, which is
    // how dispossess knows to register it again.
    EXPECT_TRUE(c.mbMakeTargetableOnDispossess);
    c.deactivate(); // possessed: nothing happens
    EXPECT_TRUE(c.isActive());
    EXPECT_EQ(c.mpTickAttrib, tick);
    c.dispossess();
    EXPECT_NE(c.mTargetableAttrib.mpAttributeManager, nullptr);

    // This time it takes effect, because the character is no longer possessed. Every registration
    // made by activate has to be gone afterwards, down to the list of active characters.
    c.deactivate();
    EXPECT_FALSE(c.isActive());
    EXPECT_EQ(c.mpTickAttrib, nullptr);
    EXPECT_EQ(c.mpDrawAttrib, nullptr);
    EXPECT_EQ(c.mpCollisionAttrib, nullptr);
    EXPECT_EQ(c.mFrameInitAttrib.mpAttributeManager, nullptr);
    EXPECT_EQ(c.mTargetableAttrib.mpAttributeManager, nullptr);
    EXPECT_EQ(ClCharacterManager::getFirstActiveCharacter(), nullptr);

    // The pools were given back: five goblins use the four of each, the fifth is told.
    std::vector<TestCharacter> goblins(5);
    // The first character is inactive by now and holds nothing, so these five compete for the
    // whole pool. The fifth still goes through activate and is merely left without a tick
    // attribute.
    for (TestCharacter& g : goblins)
    {
        setUp(g, "Goblin");
        g.activate();
    }
    EXPECT_EQ(goblins[0].mpTickAttrib, tick) << "the last given back is the first taken";
    EXPECT_NE(goblins[3].mpTickAttrib, nullptr);
    EXPECT_EQ(goblins[4].mpTickAttrib, nullptr);
    EXPECT_EQ(logCount("no free tick attribute"), 1);
    // Includes the fifth, so tearing down also has to cope with a character that did not get all
    // its attributes.
    for (TestCharacter& g : goblins)
    {
        tearDown(g);
    }
    tearDown(c);
}

TEST_F(ClCharacterObjPlayTest, DeactivationStopsTheScriptedEventsPlayedUnderTheCharactersName)
{
    loadEnemies({EnemyRow{}});
    RudiRecorder game;
    // A static pointer to a local object: it has to be cleared before this test ends, which the
    // last line does.
    ClRudiInterface::smpInterface = &game;
    ClRudi::initialize(false);
    // Two long waits, one under the character's name and one under another's.
    ASSERT_TRUE(QzPlayWaitUnderWay(5000.0f, QzMakeSymbol("hero")));
    ASSERT_TRUE(QzPlayWaitUnderWay(6000.0f, QzMakeSymbol("other")));
    // Taken while both waits hold a slot. Stopping just the hero's frees one, so the count
    // afterwards is one higher; stopping both would make it two higher.
    const int open = ClRudi::getNumOpenSlots();
    TestCharacter c;
    // Events are matched by this name, so it is set before the character is activated. It points
    // to a string literal, which may be neither written nor freed, and it is taken off again
    // before the character is destroyed.
    c.mpObjName = const_cast<char*>("hero");
    setUp(c, "Goblin");
    c.activate();
    c.deactivate();
    EXPECT_EQ(ClRudi::getNumOpenSlots(), open + 1) << "the hero's event stops, the other plays on";
    EXPECT_TRUE(ClRudi::isPlaying());
    tearDown(c);
    c.mpObjName = nullptr;
    // Reset runs while the recorder is still installed, and ends the other wait, which is still
    // playing. Only then is the pointer cleared.
    ClRudi::reset();
    ClRudiInterface::smpInterface = nullptr;
}

TEST_F(ClCharacterObjPlayTest, PhaseTicksWaitForTheFirstActionTickAndStatusInputsComeEvenAtZeroTime)
{
    loadEnemies({EnemyRow{}});
    TestCharacter c;
    setUp(c, "Goblin");
    c.activate();
    EXPECT_FALSE(c.mbActionTicked);
    // Far below the depth of -1000 at which a living character dies, so the collision tick would
    // count a death here if it did its work.
    c.mLocation.mPosition.z = -2000.0f;
    c.tickCollision(0.1f);
    EXPECT_EQ(c.mDeaths, 0) << "phase 3 waits for the first action tick";

    // A zero frame: the status inputs, but no regeneration timer.
    c.mStunTimer = 1.0f;
    // Stunned, immobilized and without hit points all at once, so that one tick has to raise the
    // inputs for all three states. With this mask the kneeling stun is expected and the standing
    // one is not.
    c.mStunMask = 0x4000;
    c.mImmobilizedType = 2;
    c.mCharacterStats.mHP = 0;
    c.tickAction(0.0f);
    EXPECT_TRUE(c.mbActionTicked);
    for (const char* on : {"INP_DIE", "INP_STUN", "INP_STUN_KNEEL", "INP_IMMOBILIZED2"})
    {
        EXPECT_TRUE(c.isInputSet(inputId(on))) << on;
    }
    EXPECT_FALSE(c.isInputSet(inputId("INP_STUN_STAND")));
    EXPECT_EQ(c.mfHealthRegenTimer, 0.0f);
    c.mbSpritePowerInvulnerable = true;
    // Inputs add up until they are cleared. Without this the INP_DIE of the previous tick would
    // still be set and hide the effect of the sprite power, as the hit points are still 0.
    c.clearInputs();
    c.tickAction(0.0f);
    EXPECT_FALSE(c.isInputSet(inputId("INP_DIE"))) << "a sprite power keeps death off";

    // Falling out: below -1000 with hit points only.
    struct Fall
    {
        float mZ;
        int mHP;
        int mDeaths;
    };
    // The limit itself is not deep enough: -1000 with 1 hit point lives and -1000.1 dies. At the
    // same depth with 0 hit points no further death is counted, because the character is dead
    // already.
    for (const Fall& f : {Fall{-1000.0f, 1, 0}, Fall{-1000.1f, 1, 1}, Fall{-1000.1f, 0, 0}})
    {
        c.mDeaths = 0;
        c.mLocation.mPosition.z = f.mZ;
        c.mCharacterStats.mHP = f.mHP;
        c.tickCollision(0.1f);
        EXPECT_EQ(c.mDeaths, f.mDeaths) << f.mZ << " " << f.mHP;
    }
    c.mLocation.mPosition.z = -1000.1f;
    c.mCharacterStats.mHP = 1;
    // The depth and the single hit point would be deadly again, so only the missing sector can
    // keep the count at 0. The possession check below works in the same way, with the sector put
    // back first.
    c.setSectorIndex(-1);
    c.tickCollision(0.1f);
    EXPECT_EQ(c.mDeaths, 0) << "not in a loaded sector";
    c.setSectorIndex(0);
    c.possess(false);
    c.tickCollision(0.1f);
    EXPECT_EQ(c.mDeaths, 0) << "possessed";
    c.dispossess();

    // The frame start: inputs cleared, the held ones set again; the linked-move queue empties.
    c.startPersistentInput(ClCharacterObj::eSourceBehaviorScript, inputId("INP_RUN"));
    // Set for this frame only, unlike the persistent input above. The frame start clears both and
    // then sets only the persistent one again.
    c.setInput(inputId("INP_LOOPED"));
    // An entry with reach 0 asks for the character's target. There is none, so the action
    // machine's tick drops the entry, and the count goes back to 0.
    c.maLinkedMoveQueue[0] = {0.0f, 1};
    c.mNumQueuedLinkedMoves = 1;
    c.frameInit(1.0f / 60);
    EXPECT_TRUE(c.isInputSet(inputId("INP_RUN")));
    EXPECT_FALSE(c.isInputSet(inputId("INP_LOOPED")));
    c.tickActionMachine(1.0f / 60);
    EXPECT_EQ(c.mNumQueuedLinkedMoves, 0);

    // Regeneration's timer restarts every second, with nothing to give.
    c.mfHealthRegenTimer = 0.0f;
    // Two ticks of 0.6 make 1.2 seconds, past the one-second mark. The timer then starts again at
    // 0 and does not keep the 0.2 left over.
    c.tickAction(0.6f);
    c.tickAction(0.6f);
    EXPECT_EQ(c.mfHealthRegenTimer, 0.0f);
    tearDown(c);
}

// Attackers are listed by the registered targetable attribute: an active,
// unpossessed character keeps them, and forgets them once it is no target.
TEST_F(ClCharacterObjPlayTest, TheTargetMeListIsKeptWhileTheCharacterIsATarget)
{
    loadEnemies({EnemyRow{}});
    TestCharacter c;
    setUp(c, "Goblin");
    // The two attackers are not set up at all. The list stores only their addresses, and that is
    // all the checks compare.
    TestCharacter first;
    TestCharacter second;
    EXPECT_FALSE(c.addToTargetMeList(&first)) << "inactive: nothing registered";
    c.activate();
    EXPECT_TRUE(c.addToTargetMeList(&first));
    // True means that the attacker is on the list afterwards, not that it was added now. The walk
    // below finds it only once.
    EXPECT_TRUE(c.addToTargetMeList(&first)) << "already listed";
    // The same list reached by the other way in: the message has to do what the direct call does.
    ClMsgTarget add;
    add.mpObj = &second;
    add.mType = TARGET_ADD;
    EXPECT_TRUE(c.handleMessage(&add));
    std::vector<const ClAttributeObj*> listed;
    // Reads the list itself to check the order, which is the order in which the attackers were
    // added.
    for (const ClTarget* node = c.mTargetableAttrib.mTargetMeList.getFirst(); node; node = node->getNext())
    {
        listed.push_back(node->mpTargetObj);
    }
    EXPECT_EQ(listed, (std::vector<const ClAttributeObj*>{&first, &second}));
    EXPECT_TRUE(c.removeFromTargetMeList(&first));
    EXPECT_FALSE(c.removeFromTargetMeList(&first)) << "no longer listed";

    c.possess(false);
    EXPECT_FALSE(c.addToTargetMeList(&first)) << "possessed: no target";
    // The second attacker was listed until the possession. That removing it now fails shows that
    // nothing is kept while the character is no target.
    EXPECT_FALSE(c.removeFromTargetMeList(&second));
    c.dispossess();
    EXPECT_TRUE(c.addToTargetMeList(&first));

    // A plain character has no separately struck parts.
    EXPECT_EQ(c.getNumBodyParts(), 0);
    EXPECT_EQ(c.getBodyPart(0), nullptr);
    tearDown(c);
}

TEST_F(ClCharacterObjPlayTest, MessagesAreSortedByKindAndByState)
{
    EnemyRow row;
    row.mSoundId = 7;
    loadEnemies({row});
    TestCharacter c;
    setUp(c, "Goblin");
    TestCharacter other;
    SoundBanks sound(mpDisc.get());
    ASSERT_TRUE(sound.load(SoundBanks::silentBank(3, {}, {4})));
    // Puts the listener where the character stands, so that distance plays no part in whether a
    // cue can be heard.
    SoundBanks::setListener(c.mLocation.mPosition);

    // Targeting messages are taken in every state; an inactive character
    // keeps no list.
    c.possess(false);
    ClMsgTarget add;
    add.mpObj = &other;
    add.mType = TARGET_ADD;
    // Returns false because the character is not activated, not because it is possessed. The
    // removal further down, after the dispossession, fails for the same reason.
    EXPECT_FALSE(c.handleMessage(&add));
    EXPECT_EQ(c.mTargetableAttrib.mTargetMeList.getFirst(), nullptr);
    ClMsgRuvoClient end;
    end.mTrigType = IRuvoTriggerCallback::eEndOfAnimation;
    c.mCrashMovement = true;
    EXPECT_FALSE(c.handleMessage(&end)) << "possessed: dropped";
    // The flag set just before is the proof: had the possessed character handled the end of the
    // animation, it would be cleared, as it is below.
    EXPECT_TRUE(c.mCrashMovement);
    c.dispossess();
    ClMsgTarget remove;
    remove.mpObj = &other;
    remove.mType = TARGET_REMOVE;
    EXPECT_FALSE(c.handleMessage(&remove));
    // The target is written in directly. Its destruction has to clear it and also bring the update
    // timer from 2.0 down to 0.
    c.mpTargeting->mpCurTarget = &other;
    c.mpTargeting->mTargetingUpdateTimer = 2.0f;
    ClMsgTarget destroyed;
    destroyed.mType = TARGET_DESTROYED;
    EXPECT_TRUE(c.handleMessage(&destroyed));
    EXPECT_EQ(c.getTarget(), nullptr);
    EXPECT_EQ(c.mpTargeting->mTargetingUpdateTimer, 0.0f);

    // Figure events: an end of animation always ends crash movement and, with no action, loops.
    c.mCrashMovement = true;
    end.mAnimId = 5;
    EXPECT_TRUE(c.handleMessage(&end));
    EXPECT_FALSE(c.mCrashMovement);
    EXPECT_TRUE(c.isInputSet(inputId("INP_LOOPED")));
    // A start of an animation other than the action's changes nothing.
    ClMsgRuvoClient start;
    start.mTrigType = IRuvoTriggerCallback::eStartOfAnimation;
    start.mAnimId = 5;
    c.mbDeflectAttack = true;
    // Handled and without effect are two different things: the message returns true although the
    // deflecting flag stays as it was.
    EXPECT_TRUE(c.handleMessage(&start));
    EXPECT_TRUE(c.mbDeflectAttack);

    // Sound triggers: the enemy filter and the cliff timer; footsteps ignore both.
    struct Sound
    {
        // The trigger's kind, the enemy id it is meant for and the character's cliff timer, then
        // whether a cue has to be live afterwards.
        int mTrigType;
        int mEnemyId;
        float mCliffTimer;
        bool mPlays;
    };
    // The row's sound id is 7. A trigger meant for -1 suits any enemy, one for 7 suits this one
    // and one for 8 does not. A running cliff timer silences even the trigger for any enemy,
    // whereas the footstep sounds with both against it.
    const std::vector<Sound> sounds = {
        {IRuvoTriggerCallback::eSoundTrigger, -1, 0.0f, true},
        {IRuvoTriggerCallback::eSoundTrigger, 7, 0.0f, true},
        {IRuvoTriggerCallback::eSoundTrigger, 8, 0.0f, false},
        {IRuvoTriggerCallback::eSoundTrigger, -1, 0.5f, false},
        {IRuvoTriggerCallback::eFootstep, 8, 0.5f, true},
    };
    for (const Sound& s : sounds)
    {
        ClMsgRuvoClient sound;
        sound.mTrigType = s.mTrigType;
        // Bank 3, cue 4, surface 16 and the enemy id. The first two have to match the bank loaded
        // above, or nothing could play.
        sound.soundParams = {3, 4, 16, s.mEnemyId};
        c.mCliffTimer = s.mCliffTimer;
        SoundBanks::advance(100); // the last one's sound is over, and then freed
        SoundBanks::advance(0);
        EXPECT_TRUE(c.handleMessage(&sound));
        // Stays null in the two cases that play nothing, so the cue's details are looked at only
        // when there is one.
        const ClAudioData::ClCue* last = nullptr;
        EXPECT_EQ(SoundBanks::countLive(3, 4, &last), s.mPlays ? 1 : 0) << s.mTrigType << " " << s.mEnemyId;
        if (last)
        {
            EXPECT_TRUE(last->mFlags & ClAudioData::scKeyedOn);
            EXPECT_EQ(last->mMaterial, 11) << "surface 16's audio material";
            EXPECT_EQ(last->mRemoteMask, 0) << "no player drives it";
        }
    }

    // A service message is handled whatever its name; combat kinds count as handled.
    ClMsgService service;
    EXPECT_TRUE(c.handleMessage(&service));
    EXPECT_EQ(c.mDeaths, 0);
    ClMsgStruck struck;
    // A struck message with nothing filled in: it is taken as handled even though there is no
    // attacker and no attack to apply.
    EXPECT_TRUE(c.handleMessage(&struck));
    tearDown(c);
}

TEST_F(ClCharacterObjPlayTest, LivingGoblinFactionAlertsJoinTheMusicsAlertTable)
{
    EnemyRow row;
    row.mMusicThreatLevel = 3;
    loadEnemies({row});
    struct Case
    {
        int mFaction;
        int mHP;
        int mAlerted;
    };
    // Only a living character of faction 2 counts, and then with the row's threat level of 3. The
    // dead one of the same faction and the living one of faction 1 leave the level at 0.
    for (const Case& k : {Case{2, 10, 1}, Case{2, 0, 0}, Case{1, 10, 0}})
    {
        TestCharacter c;
        setUp(c, "Goblin");
        c.mCharacterStats.mFaction = k.mFaction;
        c.mCharacterStats.mHP = k.mHP;
        // Raising the alert and processing the one-shot flags belong together; the music's level
        // is read only after both. The same pair takes the alert back below.
        c.raiseAlerted();
        c.processOneShotScriptFlags();
        EXPECT_EQ(ClAdaptiveMusicDB::instance().getThreatLevel(), 3 * k.mAlerted) << k.mFaction << " " << k.mHP;
        c.raiseUnalerted();
        c.processOneShotScriptFlags();
        EXPECT_EQ(ClAdaptiveMusicDB::instance().getThreatLevel(), 0);
        // The table is shared by all characters, so it is emptied before the next case is
        // measured.
        ClAdaptiveMusicDB::flushThreats();
        tearDown(c);
    }

    // Killed while alerted: the dead one no longer counts.
    TestCharacter c;
    setUp(c, "Goblin");
    c.mCharacterStats.mFaction = 2;
    c.mCharacterStats.mHP = 10;
    c.raiseAlerted();
    c.processOneShotScriptFlags();
    ASSERT_EQ(ClAdaptiveMusicDB::instance().getThreatLevel(), 3);
    // No unalerted flag is raised this time. Dying alone has to take the character out of the
    // table.
    c.die();
    EXPECT_EQ(ClAdaptiveMusicDB::instance().getThreatLevel(), 0);
    ClAdaptiveMusicDB::flushThreats();
    tearDown(c);
}

TEST_F(ClCharacterObjPlayTest, EachDeathCountsAKillUnderTheRecordsName)
{
    loadEnemies({EnemyRow{}});
    // Starts from a stored count of 4, so the result shows that kills are added to what was kept:
    // two deaths give 6, not 2.
    mpDisc->addFile("ww/db/store.bin", StoreWriter().addWord("/Game/KillCounts/Goblin", 4).build());
    ClPersistentStore::hostReset();
    ClPersistentStore::initializeAll();
    TestCharacter c;
    setUp(c, "Goblin");
    // The same character dies twice on purpose. Each call counts, whether or not it was dead
    // already.
    c.die();
    c.die();
    const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Game/KillCounts/Goblin"));
    // Has to hold before the next line, which uses the index to fetch a pointer and then reads
    // through it.
    ASSERT_GE(index, 0);
    EXPECT_EQ(*ClPersistentStore::sCurrentStore.getIntData(index), 6);
    tearDown(c);
    ClPersistentStore::hostReset();
}

TEST_F(ClCharacterObjPlayTest, TheGoblinIsDrawnInTheRoomOnceItsActionHasTicked)
{
    EnemyRow row;
    row.mDoNotAdjustAlphaForCamera = true; // the view is 4 away, where the game camera's fade hides it
    loadEnemies({row});
    TestCharacter c;
    setUp(c, "Goblin", ClVector3d(0, 0, 0.5f));
    c.activate();
    // Called directly on an active character that has not yet had an action tick, so it has to
    // return without drawing.
    c.draw(mCamera, 0); // nothing before the first action tick
    frame();
    frame();
    // The centre of the picture. The colour is packed with red in the top byte, then green, then
    // blue, which is why green is taken by a shift of 8 and red by a shift of 16.
    const uint32_t figure = rgb(320, 240);
    EXPECT_GT((figure >> 8) & 0xFF, 0xA0u) << std::hex << figure << ": the green skin faces the camera";
    EXPECT_LT(figure >> 16, 0x40u) << std::hex << figure;
    EXPECT_EQ(rgb(320, 470), 0xFF0000u) << "the floor below it";
    EXPECT_EQ(c.mDrawLightMask, 0) << "no dynamic lights near";
    tearDown(c);
    frame();
    // The floor does not reach up to this pixel, so once the figure is gone only the black
    // background is left.
    EXPECT_EQ(rgb(320, 240), 0u) << "gone once deactivated";
}
} // namespace

namespace
{
TEST_F(ClCharacterObjPlayTest, WaterAndBreathStartTheirParticles)
{
    EnemyRow row;
    row.mWaterSloshPfx = 7;
    row.mBreathParticle = 9;
    row.mBreathFrequency = 4.0f; // a breath once more than a quarter second has passed
    loadEnemies({row});
    ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({7, 9})));
    ClDrawManager::smManager.initializePool(4);
    TestCharacter c;
    // Over the pool and half a unit below its surface at z = 1, so a drop from above meets the
    // water before it meets the character's feet.
    setUp(c, "Goblin", ClVector3d(-3, 0, 0.5f));
    c.activate();
    ASSERT_NE(c.mpActor, nullptr);

    // Standing in still water: the splash where a drop from above meets its surface.
    c.mpActor->setSurfaceType(16);
    c.tickAction(0.1f);
    const unsigned int splash = static_cast<unsigned int>(c.mWaterPfxHandle);
    ClParticleObj* object = ClParticleManager::getParticleObject(splash);
    ASSERT_NE(object, nullptr);
    EXPECT_NEAR(object->mLocation.mPosition.x, -3.0f, 1e-4f);
    // At the water's surface, not at the character's own height of 0.5.
    EXPECT_NEAR(object->mLocation.mPosition.z, 1.0f, 1e-4f);
    // Wading on, it follows.
    c.setPosition(ClVector3d(-2, 1, 0.5f));
    c.tickAction(0.1f);
    // The same handle at a new place: the splash is moved along instead of being ended and started
    // again for each frame.
    EXPECT_EQ(unsigned(c.mWaterPfxHandle), splash);
    EXPECT_NEAR(object->mLocation.mPosition.x, -2.0f, 1e-4f);
    EXPECT_EQ(ClParticleManager::getNumParticles(), 1) << "no breath before a quarter second";
    // Past the pool's edge nothing is met: the splash goes.
    c.setPosition(ClVector3d(2, 0, 0.5f));
    c.tickAction(0.1f);
    // The actor's surface type still says water here. It is the missing pool surface at x = 2 that
    // ends the splash.
    EXPECT_EQ(c.mWaterPfxHandle, 0);
    EXPECT_EQ(ClParticleManager::getParticleObject(splash), nullptr);
    EXPECT_EQ(ClParticleManager::getNumParticles(), 1) << "the breath of the third tenth";

    // A splash that ended by itself is forgotten, and the next frame starts another.
    c.setPosition(ClVector3d(-3, 0, 0.5f));
    c.tickAction(0.1f);
    ASSERT_NE(c.mWaterPfxHandle, 0);
    // Ends the particle behind the character's back, which leaves it holding a handle that leads
    // nowhere. The first tick that takes time notices and drops the handle, and a new splash
    // starts only in the tick after that.
    ClParticleManager::destroyParticle(unsigned(c.mWaterPfxHandle), false);
    c.tickAction(0.0f); // a zero frame does no water work
    EXPECT_NE(c.mWaterPfxHandle, 0);
    c.tickAction(0.1f);
    EXPECT_EQ(c.mWaterPfxHandle, 0);
    c.tickAction(0.1f);
    EXPECT_NE(c.mWaterPfxHandle, 0);
    EXPECT_NE(ClParticleManager::getParticleObject(unsigned(c.mWaterPfxHandle)), nullptr);

    // Breath switched off for every character: none more.
    const int before = ClParticleManager::getNumParticles();
    // A static switch for all characters, so it is set back right after the loop. The loop covers
    // half a second, twice the interval of a quarter second, so at least one breath would be due
    // if the switch did nothing.
    ClCharacterObj::smBreathEnabled = false;
    for (int i = 0; i < 5; ++i)
    {
        c.tickAction(0.1f);
    }
    ClCharacterObj::smBreathEnabled = true;
    EXPECT_EQ(ClParticleManager::getNumParticles(), before);

    c.deactivate(); // takes the splash with it
    EXPECT_EQ(c.mWaterPfxHandle, 0);
    tearDown(c);
    ParticleMachine::stop();
}

TEST_F(ClCharacterObjPlayTest, TheGameCameraFadesCharactersCloseToIt)
{
    // The camera's place along y and the alpha modulation expected from it: 20 away the character
    // is opaque, 7 away it is half faded and 2 away it is gone. The last two cases are just as
    // close but exempt, one by its record and one by possession.
    struct Case
    {
        const char* mpName;
        bool mKeepAlpha;
        bool mPossessed;
        float mCameraY;
        float mModulation;
    } const cases[] = {
        {"far", false, false, -20.0f, 1.0f},
        {"close", false, false, -2.0f, 0.0f},
        {"between", false, false, -7.0f, 0.5f},
        {"close, the record keeps its alpha", true, false, -2.0f, 1.0f},
        {"close, possessed", false, true, -2.0f, 1.0f},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        EnemyRow row;
        row.mDoNotAdjustAlphaForCamera = k.mKeepAlpha;
        loadEnemies({row});
        // This is the game's own camera, which the fade measures from, not the one the fixture
        // draws the room with.
        ClCamera& camera = ClCameraMgr::getGameCamera()->mCamera;
        camera.lookAt(ClVector3d(0, k.mCameraY, 1.0f), ClVector3d(0, 0, 1.0f));
        camera.tick();
        TestCharacter c;
        setUp(c, "Goblin", ClVector3d(0, 0, 0.0f));
        c.activate();
        if (k.mPossessed)
        {
            c.possess(false);
        }
        // The action tick comes first because the later phases wait for a character's first one.
        // The build tick then puts the modulation into the draw attribute.
        c.tickAction(0.1f);
        c.tickBuild(0.1f);
        ASSERT_NE(c.mpDrawAttrib, nullptr);
        EXPECT_NEAR(c.mpDrawAttrib->mState.mAlphaModulation, k.mModulation, 0.02f);
        if (k.mPossessed)
        {
            // Otherwise tearDown would not deactivate the character, and its attributes would stay
            // taken for the next case.
            c.dispossess();
        }
        tearDown(c);
        // The fixture unloads the table only once, after the test, but every turn of this loop
        // loads one under the same name.
        ClDB::unload(QzMakeSymbol("EnemyDB"));
    }
}

TEST_F(ClCharacterObjPlayTest, SightModeSetsTheAlphaOfCharactersItAffects)
{
    EnemyRow row;
    row.mAffectedBySightMode = true;
    // Switches the camera's fade off, so that sight mode is the only thing left that can change
    // the alpha.
    row.mDoNotAdjustAlphaForCamera = true;
    loadEnemies({row});
    ClSightManager::hostReset();
    ClSightManager::setState(ClSightManager::eUnseen, true);
    TestCharacter c;
    setUp(c, "Goblin");
    c.activate();
    c.tickAction(0.1f);
    c.tickBuild(0.1f);
    ASSERT_NE(c.mpDrawAttrib, nullptr);
    // Compared with what the sight manager itself gives for this position, so the test does not
    // fix the value. The next check makes sure that the value is not simply full opacity.
    EXPECT_EQ(c.mpDrawAttrib->mState.mAlpha, ClSightManager::getTargetAlpha(c.getPosition()));
    EXPECT_LT(c.mpDrawAttrib->mState.mAlpha, 1.0f) << "unseen";
    tearDown(c);
    // The sight state is static, and characters in later tests would be drawn as unseen.
    ClSightManager::hostReset();
}
} // namespace

namespace
{
TEST_F(ClCharacterObjPlayTest, APlayerTeleportingTellsTheCameraItsSectorMayHaveChanged)
{
    loadEnemies({EnemyRow{}});
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    ClPlayerObj player;
    TestCharacter goblin;
    setUp(player, "Goblin");
    setUp(goblin, "Goblin");
    ClMatrix there;
    // An unturned matrix whose fourth row moves the character to (1, 2, 0.5).
    there.loadIdentity();
    there._41 = 1.0f;
    there._42 = 2.0f;
    there._43 = 0.5f;
    // Cleared first, so that each check can tell whether the teleport just before it set the flag.
    camera->mbSectorUpdated = 0;
    goblin.teleport(there);
    EXPECT_EQ(camera->mbSectorUpdated, 0) << "only the player's character";
    // Nobody plays this character: being a ClPlayerObj is enough to tell the camera.
    player.teleport(there);
    EXPECT_EQ(camera->mbSectorUpdated, 1);
    // The teleport also moves the last valid position, so the character is not taken back to where
    // it stood before.
    EXPECT_EQ(player.mLastValidPosition.y, 2.0f);
    tearDown(goblin);
    tearDown(player);
}
} // namespace

namespace
{
// A character that accepts linked moves of type 2 and notes every partner it is offered.
class LinkingCharacter final : public ClCharacterObj
{
public:
    bool canPlayLinkedAnim(ClCharacterObj* partner, int linkType) override
    {
        // Noted before the answer is given, so the offers it refuses show up in the list as well.
        // That is what lets the test check the order of the search.
        mOffers.push_back({partner, linkType});
        return linkType == 2;
    }
    std::vector<std::pair<ClCharacterObj*, int>> mOffers;
};

TEST_F(ClCharacterObjPlayTest, QueuedLinkedMovesAreTriedInOrderUntilOneStarts)
{
    loadEnemies({EnemyRow{}});
    LinkingCharacter c;
    TestCharacter near;
    TestCharacter far;
    // The first character stands at the origin with the others 1.5 and 4 away, so a reach of 3
    // finds only the near one and a reach of 6 finds both.
    setUp(c, "Goblin", ClVector3d(0, 0, 0.5f));
    setUp(near, "Goblin", ClVector3d(1.5f, 0, 0.5f));
    setUp(far, "Goblin", ClVector3d(4, 0, 0.5f));
    for (ClCharacterObj* x :
         {static_cast<ClCharacterObj*>(&c), static_cast<ClCharacterObj*>(&near), static_cast<ClCharacterObj*>(&far)})
    {
        x->activate();
    }
    ClCollisionManager::smManager.initAll(); // as a level starts: the volumes take their places
    using Offers = std::vector<std::pair<ClCharacterObj*, int>>;
    struct Case
    {
        // An entry of the queue is a reach and a link type. A reach above 0 offers the move to the
        // characters within it, and a reach of 0 offers it to the current target, however far
        // away. Type 1 is refused and type 2 accepted by LinkingCharacter.
        const char* mpName;
        std::vector<ClCharacterObj::ClLinkAttemptParams> mQueue;
        ClAttributeObj* mpTarget;
        Offers mOffers;
        bool mLinks;
    };
    // In the second case the near one refuses type 1, the search goes on, and the far target
    // accepts type 2 although it is 4 away. In the third the near one accepts at once, so the
    // entry for the target is not tried. The fourth has no target to offer the move to, hence an
    // empty list.
    const std::vector<Case> cases = {
        {"in reach, refused", {{3.0f, 1}}, nullptr, {{&near, 1}}, false},
        {"the second entry, on the target", {{3.0f, 1}, {0.0f, 2}}, &far, {{&near, 1}, {&far, 2}}, true},
        {"the first that starts ends the search", {{3.0f, 2}, {0.0f, 2}}, &far, {{&near, 2}}, true},
        {"no target: dropped", {{0.0f, 2}}, nullptr, {}, false},
        {"wider reach, both", {{6.0f, 1}}, nullptr, {{&far, 1}, {&near, 1}}, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        c.mOffers.clear();
        c.mpTargeting->mpCurTarget = k.mpTarget;
        c.tickAction(0.1f);
        // Takes away the INP_LINK_ATTACK that a successful case before this one has set.
        c.clearInputs();
        // The queue is an array with a separate count, so both are filled here. Afterwards the
        // count has to be 0 whether or not a move started, as nothing is kept for the next frame.
        c.mNumQueuedLinkedMoves = int(k.mQueue.size());
        std::copy(k.mQueue.begin(), k.mQueue.end(), c.maLinkedMoveQueue);
        c.tickActionMachine(0.1f);
        EXPECT_EQ(c.mNumQueuedLinkedMoves, 0);
        EXPECT_EQ(c.isInputSet(inputId("INP_LINK_ATTACK")), k.mLinks);
        // Found ones come newest registered first.
        EXPECT_EQ(c.mOffers, k.mOffers);
    }
    c.mpTargeting->mpCurTarget = nullptr;
    tearDown(far);
    tearDown(near);
    tearDown(c);
}
} // namespace

namespace
{
TEST_F(ClCharacterObjPlayTest, ABladeSweptThroughTheFigureHitsAtTheMedianSample)
{
    loadEnemies({EnemyRow{}});
    TestCharacter c;
    setUp(c, "Goblin", ClVector3d(0, 0, 0));
    c.activate();
    frame(1.0f / 30.0f); // the pose and its box in place
    // The blade starts 2 to the left of the box and ends 2 to the right of it, always at the same
    // height.
    ClMatrix before;
    before.loadIdentity();
    before._41 = -2.0f;
    before._43 = 2.0f; // through the head's box, a unit cube about (0, 0, 2)
    ClMatrix after = before;
    after._41 = 2.0f;
    struct Case
    {
        const char* mpName;
        // The samples are spread evenly from the max end down to the min end, and each is swept
        // along x by itself. Of those that hit the box, the one at index count / 2 gives the
        // result.
        float mMinZ, mMaxZ; // the blade's two ends along its z
        int mSamples;
        bool mMoves;
        float mHitZ; // -1: no hit
    } const cases[] = {
        {"two samples: the second, the min end", -0.4f, 0.4f, 2, true, 1.6f},
        {"three: the middle", -0.4f, 0.4f, 3, true, 2.0f},
        {"one is taken as two", -0.4f, 0.4f, 1, true, 1.6f},
        {"none is taken as two", -0.4f, 0.4f, 0, true, 1.6f},
        {"the max end above the box misses", -0.4f, 1.0f, 3, true, 1.6f},
        {"ten hits kept of twenty", -0.4f, 0.4f, 20, true, 2.4f - 0.8f * 5.0f / 19.0f},
        {"a blade that did not move", -0.4f, 0.4f, 3, false, -1.0f},
        {"wholly above the box", 0.6f, 0.9f, 3, true, -1.0f},
    };
    // With ends at -0.4 and 1.0 the samples lie at z = 3.0, 2.3 and 1.6. The first misses, and of
    // the two hits the second, 1.6, is taken. With twenty samples only the first ten hits are
    // kept, so index 5 is taken: 2.4 - 0.8 * 5 / 19, about 2.19. From 0.6 to 0.9 the blade lies
    // above the box's top at 2.5.
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        ClVector3d at(0, 0, 0);
        // Returns the index of the box that was hit, or -1, and writes the point of the hit to the
        // last argument. In the case without movement both matrices are the same, so there is no
        // path to test.
        const int box = c.sampleWeaponCollision(k.mMoves ? after : before, before, ClVector3d(0, 0, k.mMinZ),
                                                ClVector3d(0, 0, k.mMaxZ), k.mSamples, at);
        if (k.mHitZ < 0.0f)
        {
            EXPECT_EQ(box, -1);
            continue;
        }
        EXPECT_EQ(box, 0);
        // The box is a unit cube about x = 0, and a sweep that comes from x = -2 meets its face at
        // -0.5.
        EXPECT_NEAR(at.x, -0.5f, 1e-3f) << "where the blade enters the box";
        EXPECT_NEAR(at.z, k.mHitZ, 1e-3f);
    }
    tearDown(c);
}
} // namespace

namespace
{
// Others aim at a figure's collision box (the goblin's one sits on its head),
// and its lines of sight start there, not at its feet.
TEST_F(ClCharacterObjPlayTest, AimPointsSitOnTheFiguresCollisionBox)
{
    loadEnemies({EnemyRow{}});
    TestCharacter c;
    setUp(c, "Goblin", ClVector3d(2, 0, 0));
    c.activate();
    frame(1.0f / 30.0f); // the pose and its box in place
    const ClRuvoActor* const actor = c.getRuvoActor();
    ASSERT_NE(actor, nullptr);
    // With a single box both the chest and the head have to fall back on it, which is why the loop
    // below expects the same point from either.
    ASSERT_EQ(actor->getNumOBBs(), 1);
    const ClMatrix box = *actor->getOBBToWorldMatrix(0);
    EXPECT_NEAR(box._43, 2.0f, 1e-3f) << "the head's box";
    for (const ClMatrix& aim : {c.getChestTarget(), c.getHeadTarget()})
    {
        EXPECT_NEAR(aim._41, 2.0f, 1e-3f);
        EXPECT_NEAR(aim._43, box._43, 1e-5f);
    }
    tearDown(c);
    // Without a figure: the character's own place.
    TestCharacter bare;
    // This character has had no setUp, so it has no figure to ask and needs no tearDown.
    bare.setPosition(ClVector3d(0, 0, 0.5f));
    EXPECT_EQ(bare.getHeadTarget()._43, 0.5f);
    EXPECT_EQ(bare.getChestTarget()._43, 0.5f);
}

TEST_F(ClCharacterObjPlayTest, AWeaponsSweepHurtsOnlyWhereItCrossesTheFigure)
{
    loadEnemies({EnemyRow{}});
    TestCharacter victim;
    TestCharacter attacker;
    setUp(victim, "Goblin", ClVector3d(0, 0, 0));
    setUp(attacker, "Goblin", ClVector3d(0, -3, 0));
    victim.activate();
    frame(1.0f / 30.0f);
    ClAttackRecord slash{};
    slash.mDamagesFriends = 1; // both goblins are of one faction
    // The message carries an attack that harms friends, and it stays the same in all cases. What
    // changes is the attacker's own current attack.
    ClMsgStruckByWeapon blow = bladeAcrossTheHead(attacker, slash);

    struct Case
    {
        const char* mpName;
        // Together with the next field this shows that the victim asks the attacker's current
        // attack: without one, or with one that spares friends, there is no damage, although the
        // message's own record would allow it.
        bool mAttack;        // the attacker's current attack
        int mDamagesFriends; // of that attack
        float mBladeZ;
        bool mSkipBoxTest;
        int mHP;
    } const cases[] = {
        {"no attack under way", false, 1, 2.0f, false, 10},
        {"an attack that spares friends", true, 0, 2.0f, false, 10},
        {"through the head", true, 1, 2.0f, false, 7},
        {"over the head", true, 1, 3.5f, false, 10},
        {"over the head, the sweep already decided", true, 1, 3.5f, true, 7},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        victim.mCharacterStats.mHP = 10;
        // The victim remembers which attacks have struck it. Without the reset, a later case's
        // blow could pass for a repeat of an earlier one and do no damage.
        victim.mStruckByHistory.reset();
        ClAttackRecord current{};
        current.mDamagesFriends = k.mDamagesFriends;
        attacker.mpAttackRecord = k.mAttack ? &current : nullptr;
        // Both ends of the sweep are raised together, so the blade stays level. At 3.5 it reaches
        // from 3.1 to 3.9 and passes over the box, which ends at 2.5.
        blow.mMatrix._43 = blow.mPrevMatrix._43 = k.mBladeZ;
        // With this flag the box test is left out, so the blow costs its 3 hit points even though
        // the blade passes overhead.
        blow.mSkipObbTest = k.mSkipBoxTest;
        EXPECT_TRUE(victim.handleMessage(&blow));
        EXPECT_EQ(victim.mCharacterStats.mHP, k.mHP);
    }
    tearDown(attacker);
    tearDown(victim);
}
} // namespace

namespace
{
TEST_F(ClCharacterObjPlayTest, KillingAttachedParticlesLeavesNoneAttached)
{
    loadEnemies({EnemyRow{}});
    ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({7})));
    ClDrawManager::smManager.initializePool(4);
    TestCharacter c;
    setUp(c, "Goblin");
    ClParticleObj* attached[2] = {};
    // The loop variable is a reference to the array's element, so each particle's address is kept
    // for the checks after they are killed.
    for (ClParticleObj*& p : attached)
    {
        const unsigned int handle =
            ClParticleManager::generateParticle(7, c.getPosition(), ClVector3d(0, 0, 0), 0, -1.0f, false);
        p = ClParticleManager::getParticleObject(handle);
        ASSERT_NE(p, nullptr);
        p->attachToBone(&c, 1);
    }
    c.killAttachedParticles();
    for (ClParticleObj* p : attached)
    {
        // The particles are only marked as dead and taken off the bone. The objects can still be
        // read here, because nothing has ticked the particle manager since.
        EXPECT_TRUE(p->isSystemDead());
        EXPECT_TRUE(!p->mpTransformNode || !p->mpTransformNode->mpParent) << "detached";
    }
    c.killAttachedParticles(); // nothing left: one full walk
    tearDown(c);
    ParticleMachine::stop();
}
} // namespace

namespace
{
TEST_F(ClCharacterObjPlayTest, WadingAgainAfterStandingStillTakesANewSloshCue)
{
    EnemyRow row;
    row.mWaterSloshBank = 4;
    row.mWaterSloshCue = 9;
    loadEnemies({row});
    SoundBanks sound(mpDisc.get());
    BankOptions bank;
    bank.mId = 4;
    // The bank and cue numbers have to match the row's slosh bank 4 and cue 9, or the character
    // would have nothing to play.
    bank.mCues = {SoundBanks::silence(9, 100, true, true)};
    ASSERT_TRUE(sound.load(bank));
    SoundBanks::setListener(ClVector3d(2, 0, 0.5f));
    TestCharacter c;
    setUp(c, "Goblin", ClVector3d(2, 0, 0.5f)); // beside the pool: no splash particle in the way
    c.activate();
    c.mpActor->setSurfaceType(15);
    // The character's speed decides about the sound: it moves at 2 units a second or not at all,
    // while the surface under it stays the same.
    const ClVector3d wading(2.0f, 0.0f, 0.0f);
    const ClVector3d still(0.0f, 0.0f, 0.0f);

    c.mWorldVelocity = wading;
    c.tickAction(0.1f);
    // Kept so that the cue of the second wading can be told from this one.
    const int first = c.mWaterSloshSfxHandle;
    ASSERT_NE(first, 0);
    EXPECT_TRUE(ClAudio::isCuePlaying(first));
    c.mWorldVelocity = still;
    c.tickAction(0.1f);
    EXPECT_EQ(c.mWaterSloshSfxHandle, 0) << "released and forgotten";
    c.mWorldVelocity = wading;
    c.tickAction(0.1f);
    // Standing still has set the handle to 0, so wading again starts a cue of its own. Had the old
    // handle been kept, the character would be left with a cue that was already released.
    ASSERT_NE(c.mWaterSloshSfxHandle, 0);
    EXPECT_NE(c.mWaterSloshSfxHandle, first) << "a fresh cue, not the released one";
    EXPECT_TRUE(ClAudio::isCuePlaying(c.mWaterSloshSfxHandle));
    tearDown(c);
}
} // namespace

namespace
{
// Reads the translation from the fourth row, where these matrices keep it.
ClVector3d translationOf(const ClMatrix& m)
{
    return ClVector3d(m._41, m._42, m._43);
}

TEST_F(ClCharacterObjPlayTest, TheFiguresStrandStartsWhereTheCharacterStandsAndTakesItsTeleports)
{
    loadEnemies({EnemyRow()});
    // Starts with an empty simulation manager, so the character's strand is the only one it holds.
    ClSimulationManager::initialize();
    TestCharacter c;
    setUp(c, "Goblin", ClVector3d(1, 2, 0.5f));
    // Called by hand after the character has been placed, so that the strand begins at (1, 2, 0.5)
    // and not at the origin.
    c.initializeSimulation();
    ASSERT_EQ(c.mNumSimulations, 1);
    ClSimulationBase* strand = ClSimulationManager::getSimulationById(c.mSimulationIds[0]);
    ASSERT_NE(strand, nullptr);
    ASSERT_NE(strand->mpControlPoints, nullptr);
    expectVector(translationOf(strand->mMatrix), ClVector3d(1, 2, 0.5f), "started at the character");

    // A teleport gives the strand the new place and drops any swing it had.
    for (ClControlPoint* p = strand->mpControlPoints; p; p = p->mpNext)
    {
        // A point's swing is the distance between its previous and its current position. Setting
        // them one unit apart gives every point some, which the teleport then has to remove.
        p->mPreviousPosition = p->mCurrentPosition + ClVector3d(0, 0, 1);
    }
    // A copy of the current matrix, moved by 10 in x and 3 in z, so (1, 2, 0.5) becomes (11, 2,
    // 3.5).
    ClMatrix moved = c.mLocation.mMatrix;
    moved._41 += 10.0f;
    moved._43 += 3.0f;
    c.teleport(moved);
    expectVector(translationOf(strand->mMatrix), ClVector3d(11, 2, 3.5f), "moved with the character");
    int i = 0;
    for (ClControlPoint* p = strand->mpControlPoints; p; p = p->mpNext, ++i)
    {
        expectVector(p->mPreviousPosition, p->mCurrentPosition, "point " + std::to_string(i));
    }
    // Also makes sure that the loop above has compared something: with no points left it would
    // have passed without a single check.
    EXPECT_EQ(i, 3);

    c.destroySimulations();
    EXPECT_EQ(c.mNumSimulations, 0);
    // The id is looked up once more after the strand is gone, and has to lead to nothing.
    EXPECT_EQ(ClSimulationManager::getSimulationById(c.mSimulationIds[0]), nullptr);
    tearDown(c);
    ClSimulationManager::initialize();
}
} // namespace

namespace
{
TEST_F(ClCharacterObjPlayTest, AHitThroughTheHeadBleedsThereSoundsAndBurns)
{
    loadEnemies({EnemyRow{}});
    ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({5, 6})));
    SoundBanks sound(mpDisc.get());
    ASSERT_TRUE(sound.load(SoundBanks::silentBank(3, {}, {4, 5, 6})));
    TestCharacter victim;
    TestCharacter attacker;
    setUp(victim, "Goblin", ClVector3d(0, 0, 0));
    setUp(attacker, "Goblin", ClVector3d(0, -3, 0));
    SoundBanks::setListener(victim.mLocation.mPosition);
    ASSERT_NE(victim.mpEnemyRecord, nullptr);
    // A private copy of the table's record, so that the blood effect can be added without changing
    // the table. The victim points to it from here on, so it has to last until the victim is torn
    // down.
    ClEnemyRecord bleeding = *victim.mpEnemyRecord;
    bleeding.mBloodSlashParticleId = 5;
    victim.mpEnemyRecord = &bleeding;
    victim.activate();
    frame(1.0f / 30.0f);

    // Hits any character with bank 3: cue 4 hurt, 5 unhurt, 6 killed.
    ClSoundEffectMap sounds{};
    // One bank for the three outcomes and a cue of its own for each, so the live cue tells which
    // outcome the victim took. The -1 entries leave absorbed blows without a sound.
    sounds.mBankID = sounds.mNoDamageBankID = sounds.mKilledBankID = 3;
    sounds.mCueID = 4;
    sounds.mNoDamageCueID = 5;
    sounds.mKilledCueID = 6;
    sounds.mArmorAbsorbedBankID = sounds.mArmorAbsorbedCueID = -1;
    ClAttackRecord slash{};
    slash.mDamagesFriends = 1;
    slash.mImpactPfx = 6;
    // Two further burns of 1 hit point, a second apart. No time passes for the victim in this
    // test, so they do not show in the hit points below.
    slash.mDotCount = 2;
    slash.mDotInterval = 1.0f;
    slash.mDotAmount = 1;
    slash.mSoundEffectMapCount = 1;
    slash.mpSoundEffectMap = &sounds;
    // The message alone is not enough: the victim also looks at the attacker's current attack
    // before it takes any damage.
    attacker.mpAttackRecord = &slash;
    ClMsgStruckByWeapon blow = bladeAcrossTheHead(attacker, slash);
    blow.mCollisionDelta = ClVector3d(4, 0, 0);

    EXPECT_TRUE(victim.handleMessage(&blow));
    EXPECT_EQ(victim.mCharacterStats.mHP, 7);
    // The blood and the attack's own impact.
    EXPECT_EQ(ClParticleManager::getNumParticles(), 2);
    EXPECT_TRUE(victim.mbDotActive) << "the attack burns on";
    EXPECT_EQ(SoundBanks::countLive(3, 4), 1);

    // The deciding blow plays the killed sound instead.
    SoundBanks::advance(100); // over, and then freed
    SoundBanks::advance(0);
    // Makes the second blow count as a new one. Otherwise it would be the same attack striking
    // again and would do nothing.
    victim.mStruckByHistory.reset();
    // Exactly the 7 hit points that are left after the first blow took 3 of 10, so this one kills.
    blow.mDamage = 7;
    EXPECT_TRUE(victim.handleMessage(&blow));
    EXPECT_EQ(victim.mCharacterStats.mHP, 0);
    EXPECT_EQ(SoundBanks::countLive(3, 4), 0);
    EXPECT_EQ(SoundBanks::countLive(3, 6), 1);
    // The burning is still under way and is ended before the victim is taken apart.
    victim.stopDamageOverTime();
    tearDown(attacker);
    tearDown(victim);
    ParticleMachine::stop();
}
} // namespace

namespace
{
TEST_F(ClCharacterObjPlayTest, ACharacterChargingAsAWeaponStrikesWhatItRunsInto)
{
    loadEnemies({EnemyRow{}});
    ClCollisionManager::smManager.initAll();
    struct Case
    {
        // The attack's direct and splash damage, the victim's place along y and the hit points it
        // has to be left with. The charger stands at the origin and strikes towards negative y.
        const char* mpName;
        bool mRecord;
        int mDamage, mAOEDamage;
        float mVictimY;
        int mHP;
    } const cases[] = {
        {"no attack under way", false, 2, 0, -0.8f, 10},
        {"a shoulder charge", true, 2, 0, -0.8f, 8},
        {"a splash", true, 0, 3, -0.8f, 7},
        {"behind the charger", true, 2, 0, 2.5f, 10},
    };
    // From 10 hit points the direct damage of 2 leaves 8 and the splash of 3 leaves 7. A new pair
    // of characters for each case means that no blow is remembered from the one before.
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        TestCharacter charger;
        TestCharacter victim;
        setUp(charger, "Goblin", ClVector3d(0, 0, 0));
        setUp(victim, "Goblin", ClVector3d(0, k.mVictimY, 0));
        charger.activate();
        victim.activate();
        frame(1.0f / 30.0f);
        ClAttackRecord charge{};
        charge.mDamagesFriends = 1; // both goblins are of one faction
        charge.mDamage = k.mDamage;
        charge.mAOEDamage = k.mAOEDamage;
        charger.mpAttackRecord = k.mRecord ? &charge : nullptr;
        // Makes the character's own body the weapon. The blow itself falls in the action tick that
        // follows, which is why the damage is checked only after it.
        charger.startWeaponCollision();
        charger.tickAction(1.0f / 30.0f);
        EXPECT_EQ(victim.mCharacterStats.mHP, k.mHP);
        // The record is a local of this turn of the loop, so the pointer to it is taken away
        // before the characters are torn down.
        charger.mpAttackRecord = nullptr;
        tearDown(victim);
        tearDown(charger);
    }
}
} // namespace

namespace
{
TEST_F(ClCharacterObjPlayTest, ANoteTrackParticleHangsOnItsBoneOrStandsFreeAtTheCharacter)
{
    loadEnemies({EnemyRow{}});
    ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({5})));
    TestCharacter c;
    setUp(c, "Goblin", ClVector3d(2, 0, 0));
    c.activate();
    frame(1.0f / 30.0f);
    const int before = ClParticleManager::getNumParticles();
    // Bone -1 and no attaching: this particle stands free. The next call names bone 1 and
    // attaches, and the one after that has effect 0 and starts nothing, so the count rises by two
    // for three calls.
    c.handleParticleNoteTrack(5, ClVector3d(0, 0, 90), -1, false);
    c.handleParticleNoteTrack(5, ClVector3d(0, 0, 0), 1, true);
    c.handleParticleNoteTrack(0, ClVector3d(0, 0, 0), 1, true); // no such effect
    EXPECT_EQ(ClParticleManager::getNumParticles(), before + 2);
    // Only the attached one hangs below the character.
    const std::function<int(const ClTransformNode*)> particlesBelow = [&](const ClTransformNode* node)
    {
        // Counts the particles among a node's leaves and then goes down into its child nodes; a
        // null node counts as 0. It is held in a std::function because the lambda calls itself by
        // name.
        int n = 0;
        for (const ClTransformLeaf* leaf = node ? node->mpChildLeafList : nullptr; leaf; leaf = leaf->mpSibling)
        {
            // Adds 1 for a particle and 0 otherwise. A leaf may have no object, so that is checked
            // before its type is asked for.
            n += leaf->mpAttributeObj && leaf->mpAttributeObj->isKindOf(&ClParticleObj::msRTTI);
        }
        for (const ClTransformNode* child = node ? node->mpChildNodeList : nullptr; child; child = child->mpSibling)
        {
            n += particlesBelow(child);
        }
        return n;
    };
    ASSERT_NE(c.mpTransformLeaf, nullptr);
    // Begins at the parent of the character's own leaf, the node that its bones' attachments hang
    // below.
    EXPECT_EQ(particlesBelow(c.mpTransformLeaf->mpParent), 1);
    c.killAttachedParticles();
    EXPECT_EQ(particlesBelow(c.mpTransformLeaf->mpParent), 0);
    tearDown(c);
    ParticleMachine::stop();
}
} // namespace

TEST_F(ClCharacterObjPlayTest, AMountedOperatorsFigurePlaysWhatTheCharacterPlays)
{
    EnemyRow row;
    row.mName = "Goblin";
    row.mMaxHitPoints = 5;
    loadEnemies({row});
    TestCharacter rider;
    TestCharacter mount;
    setUp(rider, "Goblin");
    setUp(mount, "Goblin");
    rider.addMountedOperator("", "Goblin", 0, ClVector3d(0, 0, 0), ClVector3d(0, 0, 0));
    ASSERT_EQ(rider.mNumMountedOperators, 1);
    ClRuvoActor* figure = mount.getRuvoActor();
    ASSERT_NE(figure, nullptr);
    // The operator borrows the figure of the other character, which still owns it. That gives the
    // test a real figure whose animation can be read.
    rider.mapMountedOperators[0]->mpRuvoActor = figure;
    // Set to -1 so that any animation which does start can be seen by the change.
    figure->mAnimId = -1;
    rider.setAnim(-1, 0, 0, 1.0f, true, 0, 0); // the character's own figure refuses it; so does the mounted one
    EXPECT_EQ(figure->mAnimId, -1);
    // The character's own figure already plays animation 0 from the start. Without this the check
    // below would pass even if setAnim did nothing.
    rider.getRuvoActor()->mAnimId = -1;
    rider.setAnim(0, 0, 0, 1.0f, true, 0, 0);
    EXPECT_EQ(rider.getRuvoActor()->mAnimId, 0);
    EXPECT_EQ(figure->mAnimId, 0);
    // Takes the borrowed figure away from the operator before the rider is torn down, so that only
    // its owner releases it.
    rider.mapMountedOperators[0]->mpRuvoActor = nullptr;
    tearDown(rider);
    tearDown(mount);
}

TEST_F(ClCharacterObjPlayTest, AHumanPlayersHeadAimsTheSightCone)
{
    loadEnemies({EnemyRow{}});
    addWad("Looker", lookingCharacterFigureWad("Looker", scGreen, ClVector3d(0, -1, 0)));
    QzPlayerManagement::hostReset();
    QzPlayerManagement::initialize(4);
    ClSightManager::hostReset();
    ClSightManager::setState(ClSightManager::eCone, true);
    ClSightManager::tick(0.0f);
    ClPlayerObj player;
    player.setSectorIndex(0);
    // Calls the initialization directly because setUp always takes the "Goblin" figure. Here the
    // figure is the one that looks along -y, while the record is still the goblin's.
    player.initializeBySymbol(ACTOR_TYPE_RUVO, QzMakeSymbol("Actor"), QzMakeSymbol("Looker"), "Goblin");
    player.setPosition(ClVector3d(0, 0, 0.5f));
    player.activate();
    const ClVector3d ahead(0, -14, 1.5f); // far enough for the cone to narrow
    const ClVector3d behind(0, 14, 1.5f);
    const auto seen = [](const ClVector3d& at) { return ClSightManager::getTargetAlpha(at); };

    // Nobody plays it: the cone stays where it was.
    ClSightManager::setCone(ClVector3d(0, 0, 1.5f), 0.0f);
    // The alphas of the two points stand in for the cone's direction, which the test cannot read
    // itself. If they are unchanged after the tick, the cone has not been moved.
    const float aheadBefore = seen(ahead);
    const float behindBefore = seen(behind);
    player.tickAction(1.0f / 30);
    EXPECT_EQ(seen(ahead), aheadBefore);
    EXPECT_EQ(seen(behind), behindBefore);

    ClPlayer* one = QzPlayerManagement::findPlayer(1);
    // Both steps are needed: the engine's player has to be human, and it has to have this
    // character, before isHumanControlled is true.
    one->setHuman(true);
    one->setCharacter(player.getEngineCharacter());
    ASSERT_TRUE(player.isHumanControlled());
    for (float turn : {0.0f, 3.14159265f})
    {
        SCOPED_TRACE(turn);
        player.setRotation(ClVector3d(0, 0, turn));
        // One frame's action and build ticks, then the next action tick, so that the cone is
        // checked after the new rotation has gone through the figure's pose.
        player.tickAction(1.0f / 30);
        player.tickBuild(1.0f / 30);
        player.tickAction(1.0f / 30);
        EXPECT_GT(player.getHeadTrackingMatrix()._43, player.getPosition().z + 0.5f) << "the head bone, up the figure";
        // Unturned, the head looks towards the point at y = -14. After half a turn the two points
        // change places, and the other one has to be the more visible.
        const float front = turn == 0.0f ? seen(ahead) : seen(behind);
        const float back = turn == 0.0f ? seen(behind) : seen(ahead);
        EXPECT_GT(front, back);
    }
    // The engine's player must not keep a character that is about to be torn down.
    one->setCharacter(nullptr);
    tearDown(player);
    QzPlayerManagement::hostReset();
    ClSightManager::hostReset();
}

TEST_F(ClCharacterObjPlayTest, TheLadderQueryFindsOnlyALaddersVolumeInFrontInTheWorld)
{
    loadEnemies({EnemyRow{}});
    ClPlayerObj player;
    setUp(player, "Goblin"); // at (0, 0, 0.5), its matrix's second row along +y
    // Either 1 or -1, read from the player's matrix, so that "ahead" below means the player's own
    // forward direction whichever way that runs.
    const float forwardY = player.mLocation.mMatrix.getRow1().y;
    // Facing so that the stick at rest points away from it: the top is taken.
    ClVector3d facing(0, 1, 0);
    // A heading close to half a turn, about 3.14 either way, is wanted. If +y gives less than 3.0
    // the opposite direction is taken, so the test does not depend on where the heading is counted
    // from.
    if (std::fabs(ClMathUtil::computeHeading(ClVector3d(0, 0, 0), facing)) < 3.0f)
    {
        facing = ClVector3d(0, -1, 0);
    }
    ClLadderObj ladder;
    ClScriptObj post;
    struct Case
    {
        const char* mpName;
        // Typed as the common base, so that a ladder and a plain object can own the volume in the
        // same way.
        ClScriptObj* mpOwner;
        uint32_t mMask;
        float mAhead;
        bool mTaken;
    } const cases[] = {
        {"a ladder in reach", &ladder, ClPlayerObj::scLadderMask, 1.0f, true},
        {"out of reach", &ladder, ClPlayerObj::scLadderMask, 4.0f, false},
        {"not on the ladder mask", &ladder, 0x1, 1.0f, false},
        {"a volume that is no ladder", &post, ClPlayerObj::scLadderMask, 1.0f, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        // Empties the manager for each case, so the volume under test is the only one that the
        // query can find.
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.initializePool(4);
        k.mpOwner->setSectorIndex(0);
        ClMatrix& m = k.mpOwner->mLocation.mMatrix;
        m.loadIdentity();
        m._21 = 0.0f; // up its second axis
        m._22 = 0.0f;
        m._23 = 1.0f;
        m._31 = -facing.x; // facing against its third
        m._32 = -facing.y;
        m._33 = 0.0f;
        // The position is kept both as a vector and in the matrix's fourth row, and both are set
        // here to the same place. The foot is at z = -1.
        k.mpOwner->mLocation.mPosition = ClVector3d(0.0f, forwardY * k.mAhead, -1.0f);
        m._41 = 0.0f;
        m._42 = forwardY * k.mAhead;
        m._43 = -1.0f;
        // The foot at -1 and a height of 1.5 put the top at 0.5, which is the player's z.
        ladder.mHeight = 1.5f; // its top level with the character
        ClCollisionAttrib* volume = ClCollisionManager::smManager.allocateFromPool();
        ASSERT_NE(volume, nullptr);
        volume->setSphere(1.6f);
        volume->mMask = k.mMask;
        ClCollisionManager::smManager.addAttribute(volume, k.mpOwner, false);
        ClCollisionManager::smManager.initAll(); // the volume takes its place in the room
        // A case that took the ladder leaves this pointer set, and the check for a case that must
        // not take one would then fail.
        player.mpLadderObj = nullptr;
        EXPECT_EQ(player.checkForLadder(), k.mTaken);
        EXPECT_EQ(player.mpLadderObj, k.mTaken ? &ladder : nullptr);
        // Gives the volume back while its owner still exists, since the ladder and the post end
        // with the test.
        ClCollisionManager::smManager.reset();
    }
    tearDown(player);
}

namespace
{
// The action tick moves the character by its animation's root motion, and
// the movement collision then starts again from where the frame began and
// adds that same motion once: the walk covers its distance, along the facing.
TEST_F(ClCharacterObjPlayTest, RootMotionMovesTheCharacterOnceAlongItsFacing)
{
    WadWriter wad;
    AssetMapWriter map;
    // A walking figure is needed because the room's goblin has no motion of its own to carry it.
    // The function fills both the wad and the asset map, and the map is then added to the same
    // wad.
    QzAddWalkingCharacterFigure(wad, map, "Strider", scGreen, 1000, 3.0f);
    addWad("Strider", wad.add("StriderMap", "AssetMap", map.write()).writeInline());
    loadEnemies({EnemyRow{}});
    ClCollisionManager::smManager.initAll();
    TestCharacter c;
    c.setSectorIndex(0);
    c.initializeBySymbol(ACTOR_TYPE_RUVO, QzMakeSymbol("Actor"), QzMakeSymbol("Strider"), "Goblin");
    c.setPosition(ClVector3d(0, 0, 0));
    c.setHeading(1.5707964f); // facing +x
    // Leaves the animation as the only thing that moves the character, with no fall mixed into the
    // distance.
    c.mGravityEnabled = false;
    c.activate();
    c.setAnim(0, 0, 0, 1.0f, true, 0, -1);
    // Ten ticks of a thirtieth make a third of a second, so 1 unit in all. Motion applied by the
    // action tick and again by the collision would give 2. A tick cut to 33 milliseconds gives
    // 0.99 in total, which the tolerance of 0.02 allows for.
    for (int i = 0; i < 10; ++i)
    {
        c.tickAction(1.0f / 30.0f);
        ClActionUtils::collideCharacter(&c, c.mCurVelocity, 1.0f / 30.0f);
    }
    // 3 units a second for a third of a second (the animation's ticks are whole milliseconds).
    EXPECT_NEAR(c.mLocation.mPosition.x, 1.0f, 0.02f);
    // Nothing is left over on y, so the motion has been turned by the heading and does not follow
    // the axis that the animation was made along.
    EXPECT_NEAR(c.mLocation.mPosition.y, 0.0f, 1e-3f);
    tearDown(c);
}
} // namespace
