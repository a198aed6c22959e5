/*
 * Checks how timed explosions are started, broadcast and released. Two listeners are registered
 * with ClExplodeAttribManager, and ticking ClExplosionManager sends them explosion messages, whose
 * contents they store for the tests to count and compare. The attack record supplies radius, mask
 * and damage. A running explosion occupies an element of a fixed pool, so the tests follow both
 * the running count and the pool's free count. Both managers are static, hence the reset around
 * each test.
 */
#include "Tarvo/GameObjs/ClExplosionManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Objects/ClExplodeAttrib.h"
#include "QzEngine/Game/Objects/ClExplodeAttribManager.h"
#include "Tarvo/DB/ClAttackDB.h"
#include "Tarvo/GameMsg/ClMsgGame.h"
#include "support/MachineFixtures.h"

namespace
{
// What an explosion message said.
struct Heard
{
    // The message's fields are copied out so that they can be checked after the tick that sent it.
    // The attacker and the record remain plain pointers, compared by address.
    ClAttributeObj* mpAttacker;
    ClVector3d mPosition;
    float mRadius;
    const ClAttackRecord* mpAttackRecord;
    int mAttackMask;
    int mDamage;
    float mScale;
    int mFactionID;
};

// Keeps what every explosion message it hears said.
class Listener : public ClAttributeObj
{
public:
    bool handleMessage(const ClMsg* msg) override
    {
        // The type test has to come before the cast, since the message arrives as its base class.
        // Other messages are accepted but leave no entry.
        if (msg->mType == ClMsg::MSG_EXPLOSION)
        {
            const auto* m = static_cast<const ClMsgExplosion*>(msg);
            mHeard.push_back({m->mpAttacker, m->mPosition, m->mRadius, m->mpAttackRecord, m->mAttackMask, m->mDamage,
                              m->mScale, m->mFactionID});
        }
        return true;
    }
    std::vector<Heard> mHeard;
};

class ClExplosionManagerTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        ClExplodeAttribManager::smManager.reset();
        // The attributes are members of the fixture, so the manager holds pointers into it until
        // TearDown resets it.
        ClExplodeAttribManager::smManager.addAttribute(&mFirstAttrib, &mFirst, false);
        ClExplodeAttribManager::smManager.addAttribute(&mSecondAttrib, &mSecond, false);
        ClExplosionManager::initialize();
        mRecord = ClAttackRecord();
        mRecord.initialize();
        // The area values are set after initialize() so that it cannot overwrite them; the first
        // test expects these same numbers in the message.
        mRecord.mAOERadius = 4.0f;
        mRecord.mAOEAttackMask = 0x30;
        mRecord.mAOEDamage = 7;
    }
    void TearDown() override
    {
        // Both managers let go before the listeners and attributes they point to are destroyed
        // with the fixture.
        ClExplosionManager::reset();
        ClExplodeAttribManager::smManager.reset();
        HeapTest::TearDown();
    }

    Listener mFirst;
    Listener mSecond;
    ClExplodeAttrib mFirstAttrib;
    ClExplodeAttrib mSecondAttrib;
    ClAttackRecord mRecord;
};

// At 0.1 s frames, a duration of 0.25 has 0.25, 0.15 and 0.05 left at the start of three ticks,
// which makes three messages; the closing one makes four. A duration of 0 gets just the closing
// one.
TEST_F(ClExplosionManagerTest, AnExplosionTellsEveryListenerEachFrameOfItsTimeThenOnceMore)
{
    const struct
    {
        const char* mName;
        float mDuration;
        size_t mMessages;
    } cases[] = {
        {"no time left", 0.0f, 1},
        {"a quarter second at 0.1 s frames", 0.25f, 4},
    };
    for (const auto& c : cases)
    {
        // The cases share the listeners, so messages from the previous case must go before
        // counting.
        mFirst.mHeard.clear();
        mSecond.mHeard.clear();
        ASSERT_NE(ClExplosionManager::startExplosion(&mFirst, &mRecord, ClVector3d(1, 2, 3), c.mDuration), nullptr);
        EXPECT_EQ(ClExplosionManager::smNumExplosions, 1) << c.mName;
        // Ten frames are more than the longer case needs for its four messages and its release, so
        // the surplus shows that a finished explosion stays silent.
        for (int frame = 0; frame < 10; ++frame)
        {
            ClExplosionManager::tick(0.1f);
        }
        EXPECT_EQ(mFirst.mHeard.size(), c.mMessages) << c.mName;
        EXPECT_EQ(mSecond.mHeard.size(), c.mMessages) << c.mName;
        EXPECT_EQ(ClExplosionManager::smNumExplosions, 0) << c.mName << ": released once done";
        // The free count is back at its maximum, so the element returned to the pool and the next
        // case starts from a full one.
        EXPECT_EQ(ClExplosionManager::smExplosionPool.getElementCount(), ClExplosionManager::scMaxExplosions);
    }
    // This is the first message of the last case, as heard by the listener that is not the
    // attacker. The attacker itself received just as many.
    const Heard& m = mSecond.mHeard.front();
    EXPECT_EQ(m.mpAttacker, &mFirst);
    EXPECT_EQ(m.mPosition, ClVector3d(1, 2, 3));
    EXPECT_FLOAT_EQ(m.mRadius, 4.0f);
    EXPECT_EQ(m.mAttackMask, 0x30);
    EXPECT_EQ(m.mDamage, 7);
    EXPECT_FLOAT_EQ(m.mScale, 1.0f);
    EXPECT_EQ(m.mpAttackRecord, &mRecord);
    EXPECT_EQ(m.mFactionID, -1) << "a plain object has no faction";
}

TEST_F(ClExplosionManagerTest, AFullPoolStartsNothingAndADoneRecordIsReleasedAtTheNextTick)
{
    for (int i = 0; i < ClExplosionManager::scMaxExplosions; ++i)
    {
        ASSERT_NE(ClExplosionManager::startExplosion(nullptr, &mRecord, ClVector3d(0, 0, 0), 1.0f), nullptr);
    }
    // With the pool empty the start is refused with null, and the running count stays at the
    // maximum.
    EXPECT_EQ(ClExplosionManager::startExplosion(nullptr, &mRecord, ClVector3d(0, 0, 0), 1.0f), nullptr);
    EXPECT_EQ(ClExplosionManager::smNumExplosions, ClExplosionManager::scMaxExplosions);
    ClExplosionManager::reset();
    ClExplosionManager::initialize();

    // Neither attacker nor record is required to start an explosion.
    ClExplosionObj* explosion = ClExplosionManager::startExplosion(nullptr, nullptr, ClVector3d(0, 0, 0), 0.0f);
    ASSERT_NE(explosion, nullptr);
    ClExplosionManager::tick(0.1f);
    // The object may still be read here because its release waits for the next tick; after that it
    // belongs to the pool again.
    EXPECT_TRUE(explosion->mDone);
    EXPECT_EQ(ClExplosionManager::smNumExplosions, 1) << "still listed in the frame it is done";
    // The explosions that filled the pool were dropped without a tick, so this single message
    // comes from the new one.
    EXPECT_EQ(mFirst.mHeard.size(), 1u);
    EXPECT_EQ(mFirst.mHeard[0].mDamage, 0) << "no record, no damage";
    ClExplosionManager::tick(0.1f);
    EXPECT_EQ(ClExplosionManager::smNumExplosions, 0);
    EXPECT_EQ(mFirst.mHeard.size(), 1u);
    // Released twice, or never started: nothing changes.
    ClExplosionManager::releaseExplosion(
        static_cast<ClExplosionElement*>(ClExplosionManager::smExplosionPool.getFirstElement()));
    // The element passed in was already free. Putting it back again would lift the free count
    // above the maximum and the running count below zero.
    EXPECT_EQ(ClExplosionManager::smNumExplosions, 0);
    EXPECT_EQ(ClExplosionManager::smExplosionPool.getElementCount(), ClExplosionManager::scMaxExplosions);
}
} // namespace
