#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QzEngine/EngineCharacter/InCharacterManagerStub.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/DB/ClAdaptiveMusicDB.h"
#include "Tarvo/DB/ClConfigDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameRepository/ClObjFactory.h"

namespace
{
using M = ClCharacterManager;

class ClCharacterManagerTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClScript::setObjectFactoryCB(objFactoryCreate);
        const int goblin = mB.addClass("Goblin", "ClCharacterObj");
        const int crate = mB.addClass("Crate", "ClScriptObj");
        // Its constructor allocates as a figure does: into the morph block while bracketed.
        mB.addNative("Morph");
        mB.addHandler(goblin, 0, "Init", ScriptCode().native("Morph", 0).ret(0, 0));
        for (int i = 0; i < 4; ++i)
        {
            maGoblins.push_back(mB.addObject(goblin, "goblin" + std::to_string(i), "", 0, true, true));
        }
        mCrate = mB.addObject(crate, "crate", "", 0, true, true);
        // The level's script makes, marks and frees the first goblin by the managers' natives.
        for (const char* native : {"sauCreateCharacter", "sauDestroyCharacter", "sauFreeCharacter"})
        {
            mB.addNative(native);
        }
        // A destroyed goblin frees itself when it is told it is torn down.
        mB.addHandler(goblin, 0, "DestroyInternal", ScriptCode().pushThis().native("sauFreeCharacter", 1).ret(0, 0));
        mMade = mB.addGlobals(2);
        const int level = mB.addClass("Level");
        const int first = maGoblins[0];
        mB.addHandler(level, 0, "Make",
                      ScriptCode()
                          .pushInt(first)
                          .allocator("sauCreateCharacter", 1)
                          .store(ScriptCode::Reg::BASE, static_cast<int16_t>(mMade))
                          .ret(1, 0));
        mB.addHandler(level, 0, "Doom", ScriptCode().pushInt(first).native("sauDestroyCharacter", 1).ret(1, 0));
        mB.addHandler(level, 0, "Free", ScriptCode().pushInt(first).native("sauFreeCharacter", 1).ret(1, 0));
        mLevel = mB.addObject(level, "level");
        loadWithNote(mB);
        M::registerScriptMethods();
        ClScript::regNativeFunc("Morph", &morph);
        sapMorphs.clear();
        mRecord.mMaxNumCharacters = 2;
        mRecord.mPerCharacterMemorySize = 64; // tuned for 32-bit objects: the host floor wins
        mRecord.mMaxNumMorphers = 1;
        mRecord.mPerMorpherMemorySize = 256;
        ASSERT_TRUE(M::initialize(&mRecord));
    }

    void TearDown() override
    {
        M::reset();
        InCharacterManagerStub::setInstance(nullptr);
        ScriptTest::TearDown();
    }

    static void morph()
    {
        M::startUsingMorpherMemory();
        sapMorphs.push_back(ClMemory::allocate(100, 16));
        M::stopUsingMorpherMemory();
    }

    static inline std::vector<void*> sapMorphs;

    ClCharacterObj* create(int i) { return M::createCharacter(header(maGoblins[size_t(i)])); }

    ScriptImageBuilder mB;
    std::vector<int> maGoblins;
    int mCrate = 0;
    int mLevel = 0;
    int mMade = 0;
    ClConfigRecord mRecord;
};

TEST_F(ClCharacterManagerTest, CreatesInPooledBlocksAndFreesOneAFrame)
{
    EXPECT_GT(M::getMemoryPerCharacter(), int(sizeof(ClCharacterObj)));
    EXPECT_EQ(M::getNumFreeCharacters(), 2);

    ClCharacterObj* a = create(0);
    ClCharacterObj* b = create(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(a->mIsDynamic);
    EXPECT_EQ(a->mpObjHeader, header(maGoblins[0]));
    EXPECT_EQ(ClScript::getNativeObject(header(maGoblins[1])), b);
    EXPECT_EQ(a->mCharacterManagerHandle, 1);
    EXPECT_EQ(b->mCharacterManagerHandle, 2);
    EXPECT_EQ(create(2), nullptr); // no free block
    EXPECT_EQ(M::getNumCharacters(), 2);
    EXPECT_EQ(M::getNumFreeCharacters(), 0);

    // Two released in one frame are freed in two frames, in list order.
    M::releaseCharacter(b);
    M::releaseCharacter(a);
    EXPECT_FALSE(M::isValidCharacter(a));
    EXPECT_FALSE(header(maGoblins[0])->isInitialized());
    M::tick(0.1f);
    EXPECT_EQ(M::getNumCharacters(), 1);
    M::tick(0.1f);
    EXPECT_EQ(M::getNumCharacters(), 0);
    EXPECT_EQ(M::getNumFreeCharacters(), 2);

    // A block reused by a newer character: the old pointer no longer passes.
    ClCharacterObj* c = create(2);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->mCharacterManagerHandle, 3);
    EXPECT_TRUE(M::isValidCharacter(c));
    const bool sameBlock = c == a || c == b;
    EXPECT_TRUE(sameBlock);
    EXPECT_FALSE(M::isValidCharacter(c == a ? b : a));

    // A level character was never the manager's.
    ClCharacterObj* level = QzMakeScriptObject<ClCharacterObj>();
    EXPECT_FALSE(M::isValidCharacter(level));
    EXPECT_FALSE(M::isValidCharacter(nullptr));
    const int warned = logCount("not created by the Character manager");
    M::releaseCharacter(level);
    M::releaseCharacter(nullptr);
    EXPECT_EQ(logCount("not created by the Character manager"), warned + 1);
    EXPECT_EQ(logCount("Tried to release a Character that was NULL"), 1);
}

TEST_F(ClCharacterManagerTest, ScriptsMakeMarkAndFreeCharacters)
{
    ASSERT_TRUE(run(mLevel, "Make"));
    EXPECT_EQ(word(mMade), 1u);
    ClCharacterObj* made = static_cast<ClCharacterObj*>(ClScript::getNativeObject(header(maGoblins[0])));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(M::isValidCharacter(made));
    ASSERT_TRUE(run(mLevel, "Make")); // already made: the same object, with a log line
    EXPECT_EQ(M::getNumCharacters(), 1);
    EXPECT_EQ(logCount("was asked to be created, but it already is"), 1);

    ASSERT_TRUE(run(mLevel, "Doom"));
    EXPECT_TRUE(M::isValidCharacter(made)); // marked, not yet torn down
    M::tick(0.1f);                          // torn down: its "DestroyInternal" frees it
    EXPECT_FALSE(M::isValidCharacter(made));
    EXPECT_EQ(header(maGoblins[0])->mpNativeObj.get(), 0u);
    M::tick(0.1f);
    EXPECT_EQ(M::getNumCharacters(), 0);

    // Freed straight away, without being destroyed first.
    ASSERT_TRUE(run(mLevel, "Make"));
    made = static_cast<ClCharacterObj*>(ClScript::getNativeObject(header(maGoblins[0])));
    ASSERT_TRUE(run(mLevel, "Free"));
    EXPECT_FALSE(M::isValidCharacter(made));
    M::tick(0.1f);
    EXPECT_EQ(M::getNumCharacters(), 0);
}

TEST_F(ClCharacterManagerTest, AnAlertedGoblinLeavesTheMusicsAlertTableWhenFreed)
{
    ClEnemyRecord threat{};
    threat.mMusicThreatLevel = 3;
    struct Case
    {
        bool mDestroyFirst;
    };
    for (const Case k : {Case{false}, Case{true}})
    {
        ClCharacterObj* goblin = create(0);
        ASSERT_NE(goblin, nullptr);
        goblin->mpEnemyRecord = &threat;
        goblin->mCharacterStats.mFaction = 2;
        goblin->mCharacterStats.mHP = 10;
        goblin->raiseAlerted();
        goblin->processOneShotScriptFlags();
        ASSERT_EQ(ClAdaptiveMusicDB::instance().getThreatLevel(), 3);
        if (k.mDestroyFirst)
        {
            goblin->prepForDestroy(); // its "DestroyInternal" frees it
        }
        else
        {
            M::releaseCharacter(goblin);
        }
        EXPECT_FALSE(M::isValidCharacter(goblin));
        EXPECT_EQ(ClAdaptiveMusicDB::instance().getThreatLevel(), 0) << k.mDestroyFirst;
        M::tick(0.1f);
        EXPECT_EQ(M::getNumCharacters(), 0);
    }
    ClAdaptiveMusicDB::flushThreats();
}

TEST_F(ClCharacterManagerTest, RefusalsGiveTheBlockBack)
{
    // The factory makes no character of a crate: the block goes back, and a log line says so.
    EXPECT_EQ(M::createCharacter(header(mCrate)), nullptr);
    EXPECT_EQ(logCount("makes no character"), 1);
    EXPECT_EQ(M::getNumFreeCharacters(), 2);
    EXPECT_EQ(M::createCharacter(nullptr), nullptr);
    EXPECT_EQ(M::getNumFreeCharacters(), 2);

    // Creating one already made answers the existing object.
    ClCharacterObj* a = create(0);
    EXPECT_EQ(M::sauCreateCharacter(header(maGoblins[0])), a);
    EXPECT_EQ(logCount("was asked to be created, but it already is"), 1);
    EXPECT_EQ(M::getNumCharacters(), 1);

    // A heap that cannot hold the pools: fewer slots, with a warning.
    M::reset();
    ClConfigRecord huge = mRecord;
    huge.mMaxNumCharacters = 4;
    huge.mPerCharacterMemorySize = 1 << 30;
    ASSERT_TRUE(M::initialize(&huge));
    EXPECT_LT(M::getNumFreeCharacters(), 4);
    EXPECT_EQ(logCount("character blocks could be made"), 1);
}

TEST_F(ClCharacterManagerTest, MorphBlocksAreLentWhileCreating)
{
    // The first character's figure takes the one morph block; the second's comes from its own block.
    ClCharacterObj* a = create(0);
    ClCharacterObj* b = create(1);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(sapMorphs.size(), 2u);
    const auto near = [](const void* p, const void* base)
    { return p >= base && static_cast<const char*>(p) < static_cast<const char*>(base) + M::getMemoryPerCharacter(); };
    EXPECT_FALSE(near(sapMorphs[0], a));
    EXPECT_TRUE(near(sapMorphs[1], b));
    EXPECT_EQ(M::getNumMorphers(), 1);
    EXPECT_EQ(M::getNumFreeMorphers(), 0);

    // Freeing the character gives its morph block back.
    M::releaseCharacter(a);
    M::tick(0.0f);
    EXPECT_EQ(M::getNumFreeMorphers(), 1);
    // Outside creation the bracket does nothing.
    M::startUsingMorpherMemory();
    M::stopUsingMorpherMemory();
    EXPECT_EQ(M::getNumMorphers(), 0);
}

TEST_F(ClCharacterManagerTest, ChainsAreHeadInsertedAndQueriedFromTheHead)
{
    ClCharacterObj* c[3];
    const ClVector3d at[3] = {{0, 0, 0}, {1.5f, 0, 0}, {1, 0, 0}};
    for (int i = 0; i < 3; ++i)
    {
        c[i] = i == 0 ? QzMakeScriptObject<ClPlayerObj>() : QzMakeScriptObject<ClCharacterObj>();
        c[i]->mLocation.mPosition = at[i];
        M::addToActiveList(c[i]);
    }
    M::addToActiveList(c[1]); // already there
    EXPECT_EQ(M::getFirstActiveCharacter(), c[2]);
    EXPECT_EQ(M::getNextActiveCharacter(c[2]), c[1]);
    EXPECT_EQ(M::getNextActiveCharacter(c[1]), c[0]);
    EXPECT_EQ(M::getNextActiveCharacter(c[0]), nullptr);

    const ClVector3d from(2, 0, 0);
    struct Case
    {
        float mMinD;
        bool mUseMin;
        ClCharacterObj* mpWant;
    } const cases[] = {
        {0.0f, false, c[1]}, // nearest: 0.25
        {1.1f, true, c[2]},  // the first in chain order below 1.1 (squared 1.0), not the nearest
        {0.1f, true, c[1]},  // none below: the nearest
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(k.mUseMin ? M::getNearestActiveCharacter(from, k.mMinD) : M::getNearestActiveCharacter(from),
                  k.mpWant)
            << k.mMinD;
    }

    // The engine asks through its interface and gets the adapters.
    EXPECT_EQ(InCharacterManagerStub::instance().getNearestActiveCharacter(from, 1.1f), c[2]->getEngineCharacter());

    M::removeFromActiveList(c[1]);
    EXPECT_EQ(M::getNextActiveCharacter(c[2]), c[0]);
    EXPECT_FALSE(c[1]->mbIsInActiveCharacterList);
    M::removeFromActiveList(c[1]); // not there: nothing
    M::addToDeadList(c[1]);
    EXPECT_EQ(M::getFirstDeadCharacter(), c[1]);
    M::removeFromDeadList(c[1]);
    EXPECT_EQ(M::getFirstDeadCharacter(), nullptr);
    EXPECT_EQ(M::getFirstHumanControlledCharacter(), nullptr);
    EXPECT_EQ(M::getFirstPlayableCharacter(), c[0]); // only a player character is playable
    EXPECT_EQ(M::getNextPlayableCharacter(c[0]), nullptr);
    EXPECT_EQ(M::getNearestPlayableCharacter(from), c[0]);
    EXPECT_EQ(M::getNearestActiveCharacter(ClVector3d(5, 0, 0)), c[2]);
    M::addToDeadList(c[2]);
    M::reset();
    EXPECT_EQ(M::getNearestActiveCharacter(from), nullptr);

    // Characters that outlive a reset join the new chains again.
    for (ClCharacterObj* k : c)
    {
        EXPECT_FALSE(k->mbIsInActiveCharacterList || k->mbIsInDeadCharacterList);
    }
    M::addToActiveList(c[0]);
    M::addToDeadList(c[2]);
    EXPECT_EQ(M::getFirstActiveCharacter(), c[0]);
    EXPECT_EQ(M::getNextActiveCharacter(c[0]), nullptr);
    EXPECT_EQ(M::getFirstDeadCharacter(), c[2]);
    M::reset();
}

} // namespace

namespace
{
TEST(ClGameCharacterTest, AnswersForItsCharacterOrAsNobody)
{
    const ClGameCharacter nobody;
    EXPECT_FALSE(nobody.isPlayable());
    EXPECT_EQ(nobody.getId(), 0u);
    for (const ClVector3d* v : {&nobody.getPosition(), &nobody.getRotation(), &nobody.getVelocity()})
    {
        EXPECT_EQ(v->x, 0.0f);
        EXPECT_EQ(v->y, 0.0f);
        EXPECT_EQ(v->z, 0.0f);
    }
    ClMatrix identity;
    identity.loadIdentity();
    EXPECT_EQ(std::memcmp(&nobody.getMatrix(), &identity, sizeof(ClMatrix)), 0);
    EXPECT_EQ(ClCharacterObj::dynamicCast(nobody), nullptr);

    // Only playable characters come back through the engine's interface.
    ClPlayerObj hero;
    ClCharacterObj goblin;
    hero.mUniqueID = 7;
    hero.mLocation.mPosition = ClVector3d(1, 2, 3);
    EXPECT_EQ(ClCharacterObj::dynamicCast(*hero.getEngineCharacter()), &hero);
    EXPECT_EQ(ClCharacterObj::dynamicCast(*goblin.getEngineCharacter()), nullptr);
    EXPECT_EQ(hero.getEngineCharacter()->getId(), 7u);
    EXPECT_EQ(hero.getEngineCharacter()->getPosition().z, 3.0f);
}
} // namespace
