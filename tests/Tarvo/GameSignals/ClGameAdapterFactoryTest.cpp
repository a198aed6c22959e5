/*
 * Checks the data sources that ClGameAdapterFactory makes from event names and persistent store
 * keys. Each test asks the factory for a source, changes the camera, player or store state behind
 * it, and reads the source back through number() or flag(), which also check its type. The
 * factory, the filter factory, the store, the camera manager and the sprite object keep state
 * outside the test, so SetUp and TearDown put it in order around each one.
 */
#include "Tarvo/GameSignals/ClGameAdapterFactory.h"

#include <gtest/gtest.h>

#include <cmath>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Signals/Translation/ClDataSource.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "Tarvo/GameObjs/Character/ClSpritePowerObj.h"
#include "Tarvo/GameSignals/QzGameFilterFactory.h"
#include "support/MachineFixtures.h"
#include "support/StoreWriter.h"

namespace
{
// The factory as a player object sets it up for translating its control map.
class ClGameAdapterFactoryTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        ClPersistentStore::hostReset();
        // The store file has to be on the disc before initializeAll() runs, because the keys and
        // values the tests read come from it.
        mDisc.addFile("ww/db/store.bin", StoreWriter().addBool("/Story/Flag", true).addWord("/Game/Count", 7).build());
        ClPersistentStore::initializeAll();
        // Both factories need an allocator; the last test takes both away again.
        mFactory.mpAllocator = ClMemory::getAllocator();
        QzGameFilterFactory::setAllocator(ClMemory::getAllocator());
    }
    void TearDown() override
    {
        // These are statics that outlive the fixture. They are reset before the base class tears
        // down what lies beneath them.
        QzGameFilterFactory::setAllocator(nullptr);
        ClCameraMgr::reset();
        ClSpritePowerObj::resetStatics();
        ClPersistentStore::hostReset();
        DiscTest::TearDown();
    }

    // A null source fails the type check instead of crashing, and the -1 returned for it equals
    // none of the values expected below.
    static float number(ClDataSource* source)
    {
        EXPECT_EQ(source ? source->getType() : ClDataSource::UNTYPED_SOURCE, ClDataSource::FLOAT_SOURCE);
        return source ? static_cast<ClFloatSource*>(source)->getFloatValue(nullptr) : -1.0f;
    }
    // A null source reads as false, which alone would satisfy an EXPECT_FALSE; the type check
    // above it is what makes that case fail.
    static bool flag(ClDataSource* source)
    {
        EXPECT_EQ(source ? source->getType() : ClDataSource::UNTYPED_SOURCE, ClDataSource::BOOLEAN_SOURCE);
        return source && static_cast<ClBooleanSource*>(source)->getBooleanValue(nullptr);
    }

    ClGameAdapterFactory mFactory;
};
} // namespace

TEST_F(ClGameAdapterFactoryTest, NamedEventsAndTheirSpelling)
{
    // Spelling counts for this event: lower case finds nothing, while CAMERA_HEADING below works.
    // The loop counter, in the next test, is found in either case.
    EXPECT_EQ(mFactory.createEventAdapter("camera_heading"), nullptr);
    EXPECT_EQ(mFactory.createEventAdapter("NO_SUCH_EVENT"), nullptr);
    EXPECT_EQ(mFactory.createEventAdapter(nullptr), nullptr);
    // The machine layer's events come first.
    EXPECT_NE(mFactory.createEventAdapter("CLOCK_DELTA"), nullptr);

    ClMatrix& view = ClCameraMgr::getGameCamera()->mCamera.mWorldToViewMatrix;
    // With -1 and 0 in these two cells the expected heading is atan2(1, 0), a quarter turn or
    // about 1.571.
    view._21 = -1.0f;
    view._22 = 0.0f;
    EXPECT_FLOAT_EQ(number(mFactory.createEventAdapter("CAMERA_HEADING")), std::atan2(1.0f, 0.0f));

    ClDataSource* stack = mFactory.createEventAdapter("CAMERA_STACK_CHANGE");
    ClDataSource* sprite = mFactory.createEventAdapter("CONTROLLABLE_SPRITE_LAUNCHED");
    // The sources are made before the notifications, since they report changes that happen after
    // that. Reading one consumes the change: the stack source gives true once, then false.
    EXPECT_FALSE(flag(stack));
    ClCameraMgr::notifyStackChange();
    ClSpritePowerObj::notifySpriteControl();
    EXPECT_TRUE(flag(stack));
    EXPECT_FALSE(flag(stack));
    EXPECT_TRUE(flag(sprite));
}

TEST_F(ClGameAdapterFactoryTest, PlayerEventsWithoutAPlayerReadZero)
{
    // No player bound: neither source reads a player.
    EXPECT_EQ(number(mFactory.createEventAdapter("loop_counter")), 0.0f);
    EXPECT_FALSE(flag(mFactory.createEventAdapter("ACTION_STATE_CHANGE")));

    ClPlayerObj* player = QzMakeScriptObject<ClPlayerObj>();
    // The player is set before the adapter is created, so that the new source can register with
    // this player's listeners.
    mFactory.mpPlayer = player;
    ClDataSource* changed = mFactory.createEventAdapter("ACTION_STATE_CHANGE");
    player->mActionStateChangeListeners.notify();
    EXPECT_TRUE(flag(changed));
    // A player that is not (yet) a character has no loop count.
    EXPECT_EQ(number(mFactory.createEventAdapter("LOOP_COUNTER")), 0.0f);
    // The factory holds a bare pointer, so it is cleared before the player goes away with the rest
    // of the fixture.
    mFactory.mpPlayer = nullptr;
}

TEST_F(ClGameAdapterFactoryTest, StoreValuesAndMissingKeys)
{
    // The count is stored as an integer word and comes out of the float source as 7.0.
    EXPECT_EQ(number(mFactory.createPersistentStoreFloatAdapter("/Game/Count")), 7.0f);
    EXPECT_TRUE(flag(mFactory.createPersistentStoreBooleanAdapter("/Story/Flag")));
    // An unknown key still gives a source of the requested type, reading 0 or false, so callers
    // need not handle null for it.
    EXPECT_EQ(number(mFactory.createPersistentStoreFloatAdapter("/No/Such")), 0.0f);
    EXPECT_FALSE(flag(mFactory.createPersistentStoreBooleanAdapter("/No/Such")));

    // Without allocators the result is null, even for a key and an event that worked above.
    mFactory.mpAllocator = nullptr;
    QzGameFilterFactory::setAllocator(nullptr);
    EXPECT_EQ(mFactory.createPersistentStoreFloatAdapter("/Game/Count"), nullptr);
    EXPECT_EQ(mFactory.createLoopCounterAdapter(), nullptr);
    EXPECT_EQ(mFactory.createEventAdapter("CAMERA_HEADING"), nullptr);
}
