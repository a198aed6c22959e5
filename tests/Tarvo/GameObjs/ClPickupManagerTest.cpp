/*
 * Exercises the static pickup pool and the life of a pickup: how it is made from a table row,
 * hops, ages, is taken, recycled or released, and whom it tells. The fixture loads item and pickup
 * rows, initializes the manager and drops pickups from mSource by row name. smPickupList holds
 * elements that point to the pickup objects, and smNumPickups counts them. Pickups only mark
 * themselves done; the manager's tick takes them out of the pool. List, count and managers are
 * static, so every fixture test has to leave them empty.
 */
#include "Tarvo/GameObjs/ClPickupManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Graphics/World/WorldFixture.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/DB/ClPickupDB.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "Tarvo/DB/ClSpriteDB.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameObjs/Character/ClSpriteSubObj.h"
#include "Tarvo/GameObjs/ClPickupObj.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzMachine/Memory/QzAddress.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/DbWriter.h"
#include "support/NativeCallHarness.h"

namespace
{
// A character that keeps what health it was given.
class Taker final : public ClCharacterObj
{
public:
    bool giveHealth(const ClAttributeObj*, int health) override
    {
        // The character's own mHP is left alone, so a pickup can be applied again under the same
        // conditions and mGiven shows the sum.
        mGiven += health;
        return true;
    }
    void giveItem(const ClItemRecord* item, bool updateStore, bool showMsg) override
    {
        mpItem = item;
        // Keeps the two flags in the order of the parameters: updateStore first, then showMsg.
        mbItemFlags[0] = updateStore;
        mbItemFlags[1] = showMsg;
    }
    int mGiven = 0;
    const ClItemRecord* mpItem = nullptr;
    bool mbItemFlags[2] = {false, false};
};

// The pickup pool over a table of a health drop, an everlasting one and a
// one-second one.
class ClPickupManagerTest : public WorldTest
{
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ClMemory::setFrame(0);
        ClObjRepository::reset();
        ClTickManager::smManager.reset();
        // One tick attribute for each pickup of a full pool; with fewer, the recycling test could
        // run short before the pickup limit is reached.
        ClTickManager::smManager.initializePool(ClPickupManager::scMaxPickups);
        // In these rows the third value is the health given, in percent of the taker's maximum.
        // The fourth is the life span, where a negative value means no end, and the last is the
        // hop height.
        PickupRow health{1, "Health", 25, 10.0f, 1.5f, 0.0f, 30.0f, 4.0f};
        PickupRow forever{2, "Forever", 25, -1.0f, 1.5f, 0.0f, 30.0f, 4.0f};
        PickupRow brief{3, "Brief", 25, 1.0f, 1.5f, 0.0f, 30.0f, 4.0f};
        PickupRow key{4, "KeyDrop", 0, 10.0f, 1.5f, 0.0f, 30.0f, 4.0f};
        key.mItemName = "Key";
        PickupRow both{5, "HealthAndKey", 25, 10.0f, 1.5f, 0.0f, 30.0f, 4.0f};
        both.mItemName = "Key";
        // Gives no health, so only the item and the attraction radius set below matter.
        PickupRow fruit{6, "Fruit", 0, -1.0f, 1.5f, 0.0f, 30.0f, 4.0f};
        fruit.mItemName = "Key";
        fruit.mAttractSpriteRadius = 5.0f;
        ItemRow keyItem;
        keyItem.mId = 1;
        keyItem.mName = "Key";
        ASSERT_TRUE(loadDbImage("ItemDB", writeItemRows({keyItem})));
        ASSERT_TRUE(loadDbImage("PickupDB", writePickupRows({health, forever, brief, key, both, fruit})));
        ClPickupManager::initialize();
        mSource.setPosition(ClVector3d(1.0f, 2.0f, 3.0f));
    }
    void TearDown() override
    {
        // The pickups go first, while the tick manager and the tables they were made from are
        // still there.
        while (ClListElement* const first = ClPickupManager::smPickupList.getFirstElement())
        {
            ClPickupManager::destroyPickup(static_cast<ClPickupElement*>(first));
        }
        ClPickupManager::reset();
        ClTickManager::smManager.reset();
        ClObjRepository::reset();
        ClDB::unload(QzMakeSymbol("PickupDB"));
        ClDB::unload(QzMakeSymbol("ItemDB"));
        WorldTest::TearDown();
    }
    ClPickupObj* create(const char* name = "Health")
    {
        return ClPickupManager::createPickup(&mSource, QzMakeSymbol(name));
    }

    ClAttributeObj mSource;
};

TEST_F(ClPickupManagerTest, AFullPoolRecyclesTheOldestAndAnOverrideTimeCountsAsNew)
{
    // An unknown row name gives null and uses up no place in the pool, as the count of 32 after
    // the loop confirms.
    EXPECT_EQ(ClPickupManager::createPickup(&mSource, QzMakeSymbol("NoSuchPickup")), nullptr);
    std::vector<ClPickupObj*> made;
    for (int i = 0; i < ClPickupManager::scMaxPickups; ++i)
    {
        made.push_back(create());
        ASSERT_NE(made.back(), nullptr);
        // Time passes between one pickup and the next, so no two are equally old and the oldest is
        // well defined.
        ClPickupManager::tick(0.1f);
    }
    EXPECT_EQ(ClPickupManager::smNumPickups, 32);
    made[0]->setOverrideTime(100.0f);
    // The oldest without an override time: the second made.
    EXPECT_EQ(create(), made[1]);
    EXPECT_EQ(ClPickupManager::smNumPickups, 32);
    EXPECT_EQ(ClPickupManager::smPickupList.getFirstElement() != nullptr, true);
    // Its reuse made made[1] the youngest, so the next in line is made[2]; made[0] is still passed
    // over for its override time.
    EXPECT_EQ(create(), made[2]);
}

TEST_F(ClPickupManagerTest, APickupHopsOnceThenRests)
{
    ClPickupObj* const pickup = create();
    ASSERT_NE(pickup, nullptr);
    EXPECT_FLOAT_EQ(pickup->mLocation.mPosition.z, 3.0f);
    // The time to fall from height 4 under gravity 32.2 is the root of 8 / 32.2, about 0.498. The
    // rise takes as long as the fall, so the pickup lands at about 0.997.
    const float top = std::sqrt(2.0f * 4.0f / 32.2f);
    pickup->mAge = top;
    EXPECT_NEAR(pickup->calcHeightOffset(), 4.0f, 1e-4f);
    // Just before landing, the offset is still about 0.11 above the ground.
    pickup->mAge = 0.99f;
    EXPECT_GT(pickup->calcHeightOffset(), 0.0f);
    // From the landing on the offset is 0, so the arc is neither repeated nor carried on below the
    // ground.
    pickup->mAge = 2.0f * top;
    EXPECT_FLOAT_EQ(pickup->calcHeightOffset(), 0.0f);
    EXPECT_NEAR(2.0f * top, 0.997f, 1e-3f);
}

TEST_F(ClPickupManagerTest, HealthIsRefusedAtFullHealth)
{
    ClPickupObj* const pickup = create();
    ASSERT_NE(pickup, nullptr);
    Taker taker;
    taker.mCharacterStats.mMaxHP = 80;
    taker.mCharacterStats.mHP = 80;
    // The second argument makes the call a mere test: it returns the same answer but hands nothing
    // over.
    EXPECT_FALSE(pickup->applyPickup(&taker, true));
    EXPECT_FALSE(pickup->applyPickup(&taker, false));
    EXPECT_EQ(taker.mGiven, 0);
    taker.mCharacterStats.mHP = 30;
    EXPECT_TRUE(pickup->applyPickup(&taker, true));
    EXPECT_EQ(taker.mGiven, 0) << "a test gives nothing";
    EXPECT_TRUE(pickup->applyPickup(&taker, false));
    // The share is taken from the maximum and not from what is missing: 25 percent of 80 is 20,
    // while the missing 50 would give 12.
    EXPECT_EQ(taker.mGiven, 25 * 80 / 100);
}

TEST_F(ClPickupManagerTest, AnItemIsTakenAtAnyHealthButNotWithHealthAtFullHealth)
{
    Taker taker;
    taker.mCharacterStats.mMaxHP = 80;
    taker.mCharacterStats.mHP = 80;
    // The row gives 0 health, so the refusal at full health does not apply to it.
    ClPickupObj* const key = create("KeyDrop");
    ASSERT_NE(key, nullptr);
    ASSERT_NE(key->mpItemRecord, nullptr);
    EXPECT_TRUE(key->applyPickup(&taker, true));
    EXPECT_EQ(taker.mpItem, nullptr) << "a test gives nothing";
    EXPECT_TRUE(key->applyPickup(&taker, false));
    EXPECT_EQ(taker.mpItem, key->mpItemRecord);
    EXPECT_TRUE(taker.mbItemFlags[0] && taker.mbItemFlags[1]) << "no health given with it";

    // A fresh taker, so that neither the item nor the flags of the first one can be mistaken for a
    // result of this pickup.
    Taker other;
    other.mCharacterStats.mMaxHP = 80;
    other.mCharacterStats.mHP = 80;
    ClPickupObj* const both = create("HealthAndKey");
    ASSERT_NE(both, nullptr);
    EXPECT_FALSE(both->applyPickup(&other, false)) << "refused at full health, item and all";
    EXPECT_EQ(other.mpItem, nullptr);
    other.mCharacterStats.mHP = 40;
    EXPECT_TRUE(both->applyPickup(&other, false));
    // At 40 of 80 the health is wanted: 25 percent of 80 gives 20, and the item comes along with
    // it.
    EXPECT_EQ(other.mGiven, 20);
    EXPECT_EQ(other.mpItem, both->mpItemRecord);
    // The flags start out false, so this check has meaning only because the one above proves that
    // giveItem was called.
    EXPECT_FALSE(other.mbItemFlags[0] || other.mbItemFlags[1]) << "health was given with it";
}

TEST_F(ClPickupManagerTest, ADropFromACharacterOnAWalkableObjectRidesOnIt)
{
    ClTransformGraphManager::instance().reset();
    ClAttributeObj raft;
    raft.setPosition(ClVector3d(1.0f, 2.0f, 0.0f));
    Taker dropper;
    dropper.setPosition(ClVector3d(1.0f, 2.0f, 0.5f));
    // The pickup takes the dropper's walkable object as its parent when it is made, so this must
    // be set before createPickup.
    dropper.mpWalkableObject = &raft;
    ClPickupObj* const pickup = ClPickupManager::createPickup(&dropper, QzMakeSymbol("Forever"));
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->mpAttachedToObj, &raft);
    // The raft moves 3 along x and takes the pickup from 1 to 4, while its height of 0.5 over the
    // raft is kept.
    raft.setPosition(ClVector3d(4.0f, 2.0f, 0.0f));
    EXPECT_NEAR(pickup->mLocation.mPosition.x, 4.0f, 1e-4f) << "carried along";
    EXPECT_NEAR(pickup->mLocation.mPosition.z, 0.5f, 1e-4f);
    pickup->tickCollision(0.1f);
    EXPECT_NEAR(pickup->mLocation.mPosition.x, 4.0f, 1e-4f) << "its spin keeps it there";
    // Made again from a dropper on the ground, it rides no more.
    ClAttributeObj ground;
    ground.setPosition(ClVector3d(0.0f, 0.0f, 0.0f));
    ClPickupObj* const again = pickup;
    // Sets up the same object a second time, as happens when the pool reuses one. The old link to
    // the raft must be dropped even though the new dropper has nothing to ride on.
    again->setup(&ground, ClPickupDB::instance().getRecord(QzMakeSymbol("Forever")));
    EXPECT_EQ(again->mpAttachedToObj, nullptr);
    // A link left behind would carry the pickup along with this move; it stays at the ground's x
    // of 0.
    raft.setPosition(ClVector3d(8.0f, 2.0f, 0.0f));
    EXPECT_NEAR(again->mLocation.mPosition.x, 0.0f, 1e-4f);
    ClPickupManager::destroyPickup(static_cast<ClPickupElement*>(ClPickupManager::smPickupList.getFirstElement()));
    again->destroy();
    raft.destroy();
    ClTransformGraphManager::instance().reset();
}

TEST_F(ClPickupManagerTest, LifeSpansEndOrNeverDoAndTheManagerReleasesTheDone)
{
    ClPickupObj* const forever = create("Forever");
    ClPickupObj* const brief = create("Brief");
    ASSERT_NE(forever, nullptr);
    ASSERT_NE(brief, nullptr);
    // Twenty ticks of 0.1 make 2 seconds, past the one second of "Brief". The pickups are ticked
    // directly, so the manager has no chance to release anything in between.
    for (int i = 0; i < 20; ++i)
    {
        forever->tickFinal(0.1f);
        brief->tickFinal(0.1f);
    }
    EXPECT_FALSE(forever->mDone);
    EXPECT_TRUE(brief->mDone);
    // mDone alone leaves the pickup in the pool. The manager's tick removes it, even when no time
    // passes.
    ClPickupManager::tick(0.0f);
    EXPECT_EQ(ClPickupManager::smNumPickups, 1);
}

TEST_F(ClPickupManagerTest, TheNearestHealthPickupWithinTheHeightLimit)
{
    Taker taker;
    taker.setPosition(ClVector3d(0.0f, 0.0f, 0.0f));
    struct Place
    {
        ClVector3d mAt;
    };
    const Place places[] = {{{5.0f, 0.0f, 0.0f}}, {{1.0f, 1.0f, 9.0f}}, {{2.0f, 0.0f, 1.0f}}, {{3.0f, 0.0f, 0.0f}}};
    std::vector<ClPickupObj*> made;
    for (const Place& p : places)
    {
        // A pickup takes its place from the source when it is made, so the source is moved before
        // each call.
        mSource.setPosition(p.mAt);
        made.push_back(create());
    }
    // The one at height 9 is nearer but too high.
    EXPECT_EQ(ClPickupManager::findNearestPickup(&taker, 2.0f, ClPickupManager::HEALTH), made[2]);
    // A failed path rules the pickup out for this character. Of the ones left within the height
    // limit, made[3] at distance 3 beats made[0] at 5.
    made[2]->setNavFailureForChar(&taker);
    EXPECT_EQ(ClPickupManager::findNearestPickup(&taker, 2.0f, ClPickupManager::HEALTH), made[3]);
    // With the limit raised to 20, the one at height 9 counts. It is 1.41 away in the plane but
    // 9.11 in space, and it still beats made[3] at 3, so nearness is measured without the height.
    EXPECT_EQ(ClPickupManager::findNearestPickup(&taker, 20.0f, ClPickupManager::HEALTH), made[1]);
}
} // namespace

namespace
{
TEST_F(ClPickupManagerTest, AFallenCharactersDropsFormARingFromPlusXOrOneLiesOnTheSpot)
{
    ClEnemyRecord record{};
    // The drops lie on a circle of this radius around the character at (1, 0, 0), evenly spaced
    // from +x. With three of them, the second is at 120 degrees: x is 1 + 2 * -0.5 = 0 and y is 2
    // * 0.866 = 1.732. A single drop ignores the radius, and a negative count or a disabled
    // character makes none.
    record.mMovementCollisionRadiusXY = 2.0f;
    struct Case
    {
        int mCount;
        bool mEnabled;
        std::vector<ClVector3d> mAt;
    } const cases[] = {
        {3, true, {{3, 0, 0}, {0, 1.7320508f, 0}, {0, -1.7320508f, 0}}},
        {1, true, {{1, 0, 0}}},
        {-1, true, {}},
        {3, false, {}},
    };
    for (const Case& k : cases)
    {
        Taker c;
        c.mpEnemyRecord = &record;
        c.setPosition(ClVector3d(1, 0, 0));
        c.mbPickupEnabled = k.mEnabled;
        c.mPickupType = QzMakeSymbol("Forever");
        c.mPickupCount = int8_t(k.mCount);
        c.createPickups();
        ASSERT_EQ(ClPickupManager::smNumPickups, int(k.mAt.size())) << k.mCount;
        std::vector<ClVector3d> at;
        for (ClListElement* e = ClPickupManager::smPickupList.getFirstElement(); e; e = e->mpNext)
        {
            at.push_back(static_cast<ClPickupElement*>(e)->mpPickupObject->mLocation.mPosition);
        }
        for (const ClVector3d& want : k.mAt)
        {
            // Looks for each place anywhere in the list, so the test does not depend on the order
            // in which the manager links its elements.
            const bool found = std::any_of(at.begin(), at.end(),
                                           [&](const ClVector3d& p) { return (p - want).magnitude3d() < 1e-4f; });
            EXPECT_TRUE(found) << k.mCount << " at " << want.x << "," << want.y;
        }
        // Emptied after each case, because the count checked at the top of the next one covers the
        // whole pool.
        while (ClListElement* const first = ClPickupManager::smPickupList.getFirstElement())
        {
            ClPickupManager::destroyPickup(static_cast<ClPickupElement*>(first));
        }
    }
}

TEST_F(ClPickupManagerTest, AFruitBeckonsSpritesWithinItsRadiusAndGoesOnceOneHasLingered)
{
    // The fixture does not prepare the collision manager, and the fruit finds bodies through it,
    // so this test sets it up and clears it itself.
    ClCollisionManager::smManager.reset();
    ClCollisionManager::smManager.removeAll();
    ClCollisionManager::smManager.initializePool(4);
    ClCollisionManager::smManager.initAll();
    ClSpriteRecord record;
    record.mEatsFruitInSecs = 1.0f;
    // Sprite 0 hovers 4 to the side; sprite 1's body lies within the radius
    // but the sprite itself 6 away; sprite 2 is not a sprite's body at all.
    ClSpriteObj sprites[2];
    ClSpriteSubObj bodies[2] = {ClSpriteSubObj(&sprites[0]), ClSpriteSubObj(&sprites[1])};
    ClCharacterObj stranger;
    // The fruit will lie at (1, 2, 3) with a radius of 5. Sprite 1 is 6 away while its body is
    // only 3 away, so measuring to the body would wrongly beckon it.
    sprites[0].setPosition(ClVector3d(5.0f, 2.0f, 6.0f));
    sprites[1].setPosition(ClVector3d(7.0f, 2.0f, 3.0f));
    bodies[0].setPosition(ClVector3d(5.0f, 2.0f, 3.0f));
    bodies[1].setPosition(ClVector3d(4.0f, 2.0f, 3.0f));
    // The stranger stands 1 away from the fruit with the same volume and mask as the bodies. The
    // fruit has to notice that its owner is not a sprite's body before treating it as one.
    stranger.setPosition(ClVector3d(2.0f, 2.0f, 3.0f));
    for (ClAttributeObj* owner : std::initializer_list<ClAttributeObj*>{&bodies[0], &bodies[1], &stranger})
    {
        ClCollisionAttrib* const volume = ClCollisionManager::smManager.allocateFromPool();
        ASSERT_NE(volume, nullptr);
        volume->setSphere(0.5f);
        volume->mMask = 4;
        ClCollisionManager::smManager.addAttribute(volume, owner, false);
    }
    for (ClSpriteObj& s : sprites)
    {
        s.mpSpriteRecord = &record;
    }
    ClPickupObj* const fruit = create("Fruit");
    ASSERT_NE(fruit, nullptr);

    fruit->tick(0.1f);
    EXPECT_TRUE(sprites[0].mbBeckoned);
    EXPECT_EQ(sprites[0].mBeckonTargetLocation, fruit->mLocation.mPosition);
    EXPECT_FALSE(sprites[1].mbBeckoned) << "its sprite is outside the radius";
    EXPECT_FALSE(fruit->mDone) << "no sprite has lingered yet";

    // Set directly instead of ticking for that long: 1.5 is past the record's mEatsFruitInSecs of
    // 1.0.
    sprites[0].mBeckonedTotalTime = 1.5f;
    fruit->tick(0.1f);
    EXPECT_TRUE(fruit->mDone) << "eaten: it fades (at once without a fade service)";
    // The volumes belong to objects local to this test, so the static manager lets go of them
    // while those objects are still alive.
    ClCollisionManager::smManager.reset();
    ClCollisionManager::smManager.removeAll();
}
} // namespace

TEST_F(ClPickupManagerTest, TheScriptMakesAPickupAtAPlaceAndHoldsItsAddress)
{
    // The setup lambda captures nothing and can use these two only because they are static. It
    // reads sPlace when it runs, which must be after addObject has filled it in below.
    static int sPlace;
    static ClScriptObj* sPlaceObj;
    NativeCallHarness harness{[]
                              {
                                  QzRegUtilWrappers();
                                  sPlaceObj = QzMakeScriptObject();
                                  ClScript::initializeObject(ClScript::refToHeader(sPlace), sPlaceObj);
                                  sPlaceObj->setPosition(ClVector3d(4.0f, 5.0f, 0.5f));
                              }};
    sPlace = harness.mBuilder.addObject(harness.mBuilder.addClass("Place", "ClScriptObj"), "place", "ClScriptObj");
    for (const char* type : {"Health", "NoSuchPickup"})
    {
        harness.mBuilder.addString(type);
    }
    // Two arguments, the pickup's type and the place, and one result, the pickup's handle.
    harness.declare("sauCreatePickup", 2, 1);
    ASSERT_TRUE(harness.load());
    const std::vector<uint32_t> made =
        harness.invoke("sauCreatePickup", {uint32_t(QzMakeSymbol("Health")), uint32_t(sPlace)});
    ASSERT_EQ(made.size(), 1u);
    // The script holds the pickup as a 32-bit value, and QzFromAddress turns that back into a
    // pointer the test can follow.
    const auto* pickup = static_cast<ClPickupObj*>(QzFromAddress(made[0], sizeof(ClPickupObj)));
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(ClPickupManager::smNumPickups, 1);
    EXPECT_FLOAT_EQ(pickup->mLocation.mPosition.x, 4.0f);
    EXPECT_FLOAT_EQ(pickup->mLocation.mPosition.y, 5.0f);
    // No row of that name, no place, no type: nothing made, handle 0.
    EXPECT_EQ(harness.invoke("sauCreatePickup", {uint32_t(QzMakeSymbol("NoSuchPickup")), uint32_t(sPlace)}),
              std::vector<uint32_t>{0u});
    EXPECT_EQ(harness.invoke("sauCreatePickup", {uint32_t(QzMakeSymbol("Health")), 0u}), std::vector<uint32_t>{0u});
    EXPECT_EQ(harness.invoke("sauCreatePickup", {0u, uint32_t(sPlace)}), std::vector<uint32_t>{0u});
    // Still the one made first: a refused call must not leave a half-made pickup in the pool.
    EXPECT_EQ(ClPickupManager::smNumPickups, 1);
    // The script state is static while the harness is local, so it is reset before the harness
    // goes.
    ClScript::reset();
}

namespace
{
// A script object that keeps whether its script handled each message.
class Listener final : public ClScriptObj
{
public:
    bool handleMessage(const ClMsg* msg) override
    {
        // The base class still does the dispatch and its answer is passed on, so listening changes
        // nothing for the sender.
        const bool handled = ClScriptObj::handleMessage(msg);
        // Counted apart from the handled ones: a message that arrives but finds no handler raises
        // mHeard alone.
        ++mHeard;
        mHandled += handled ? 1 : 0;
        return handled;
    }
    int mHeard = 0;
    int mHandled = 0;
};

TEST_F(ClPickupManagerTest, TheNotifiedObjectsScriptHearsOfThePickup)
{
    static int sPlace;
    static Listener* spListener;
    NativeCallHarness harness{[]
                              {
                                  spListener = QzMakeScriptObject<Listener>();
                                  ClScript::initializeObject(ClScript::refToHeader(sPlace), spListener);
                              }};
    const int cls = harness.mBuilder.addClass("Place", "ClScriptObj");
    sPlace = harness.mBuilder.addObject(cls, "place", "ClScriptObj");
    // The handler only returns, but its presence is enough for the message sent on release to
    // count as handled.
    harness.mBuilder.addHandler(cls, 0, "Destroyed", ScriptCode().ret(1, 0));
    ASSERT_TRUE(harness.load());
    ClPickupObj* const pickup = create();
    ASSERT_NE(pickup, nullptr);
    pickup->setNotificationObject(spListener);
    // Taken or gone, the pickup tells the object through one message path.
    pickup->release();
    // Exactly one message: a pickup that told its object twice would run the script's handler
    // twice.
    EXPECT_EQ(spListener->mHeard, 1);
    EXPECT_EQ(spListener->mHandled, 1);
    ClScript::reset();
}
} // namespace
