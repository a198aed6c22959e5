/*
 * Exercises the slot pool and the ticking of ClServiceManager with a probe service that can end
 * itself, remove another service or create a new one from inside process(). SetUp() gives each
 * test a fresh pool of four slots; the tests create probes, drive them with tick() or with a bare
 * selfObjTickStart() and selfObjTickEnd() pair, and read the outcome from mCalls and isUsed().
 * Additions and removals made during a tick are settled by its end, so slots are checked after it.
 */
#include "QzEngine/Game/Objects/ObjectTestSupport.h"

#include <new>
#include <string>
#include <vector>

#include "QzEngine/Game/Services/ClService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzMachine/Memory/QzAddress.h"

namespace
{
class ClProbeService : public ClService
{
public:
    explicit ClProbeService(int type) : ClService(type) {}

    // The call is counted before anything else happens, so a probe that ends itself still records
    // its last run.
    void process(float) override
    {
        ++mCalls;
        if (mCalls >= mDoneAfter)
        {
            setDone(true);
        }
        if (mpRemoveOnProcess)
        {
            ClServiceManager::removeService(mpRemoveOnProcess);
        }
        if (mSpawnType >= 0)
        {
            mpSpawned = create(mSpawnType, nullptr);
        }
    }

    // Takes a slot, constructs the probe in it and registers it, in that order. A full pool gives
    // nullptr before anything is constructed, so there is nothing to undo.
    static ClProbeService* create(int type, ClAttributeObj* owner)
    {
        void* slot = ClServiceManager::allocateServiceMemory(sizeof(ClProbeService));
        if (!slot)
        {
            return nullptr;
        }
        ClProbeService* s = new (slot) ClProbeService(type);
        ClServiceManager::addService(s, owner);
        return s;
    }

    int mCalls = 0;
    // More calls than these tests make, so a probe lives until a test lowers the value; 1 ends it
    // in its first process().
    int mDoneAfter = 1000;
    ClService* mpRemoveOnProcess = nullptr;
    // Negative means no spawn. Otherwise each process() call creates one, and mpSpawned keeps the
    // latest.
    int mSpawnType = -1;
    ClProbeService* mpSpawned = nullptr;
};

class ClServiceManagerTest : public ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        // The exhaustion and handle tests count on exactly four slots.
        ClServiceManager::initialize(4, 64);
    }
};
} // namespace

TEST_F(ClServiceManagerTest, SlotsHoldTheLargestService)
{
    struct Case
    {
        int configured;
        unsigned int slot;
    };
    // Configured sizes of 0 and 100 are raised to the largest service size; larger ones are kept
    // but rounded up, so 300 becomes 304 while 320 stays.
    const Case cases[] = {
        {100, ClServiceManager::scLargestServiceSize},
        {0, ClServiceManager::scLargestServiceSize},
        {300, 304},
        {320, 320},
    };
    for (const Case& c : cases)
    {
        ClServiceManager::initialize(2, c.configured);
        EXPECT_EQ(ClServiceManager::getObjSize(), c.slot) << c.configured;
        char* first = static_cast<char*>(ClServiceManager::allocateServiceMemory(8));
        new (first) ClProbeService(1);
        // Two slots handed out in a row are neighbours, so the distance between them is the real
        // slot size, whatever size was asked for.
        EXPECT_EQ(static_cast<char*>(ClServiceManager::allocateServiceMemory(8)) - first, static_cast<long>(c.slot));
        EXPECT_TRUE(QzIsConsoleMemory(first, 2 * c.slot));
    }
    static_assert(sizeof(ClProbeService) <= ClServiceManager::scLargestServiceSize);
}

TEST_F(ClServiceManagerTest, AServiceLargerThanASlotIsRefused)
{
    // The limit is inclusive: one byte over the slot size is refused with a warning, the exact
    // size is accepted.
    EXPECT_EQ(ClServiceManager::allocateServiceMemory(ClServiceManager::getObjSize() + 1), nullptr);
    EXPECT_NE(lastLogLine().find("WARNING"), std::string::npos);
    EXPECT_NE(ClServiceManager::allocateServiceMemory(ClServiceManager::getObjSize()), nullptr);
}

TEST_F(ClServiceManagerTest, ExhaustedPoolIsReusedAfterAServiceEnds)
{
    std::vector<ClProbeService*> live;
    for (int i = 0; i < 4; ++i)
    {
        live.push_back(ClProbeService::create(2, nullptr));
    }
    EXPECT_EQ(ClProbeService::create(2, nullptr), nullptr);

    live[2]->mDoneAfter = 1;
    ClServiceManager::tick(0.1f);
    EXPECT_FALSE(live[2]->isUsed());
    // Three of the four slots are still taken, so the new probe has to get the address of the one
    // that ended, and the create after it fails again.
    ClProbeService* reused = ClProbeService::create(4, nullptr);
    EXPECT_EQ(reused, live[2]);
    EXPECT_EQ(ClProbeService::create(4, nullptr), nullptr);
}

TEST_F(ClServiceManagerTest, ADoneServiceRunsOnceAndItsSpawnWaitsAFrame)
{
    ClProbeService* s = ClProbeService::create(2, nullptr);
    s->mDoneAfter = 1;
    // The spawn is created while s still holds its slot, so it lands in another one, and it must
    // not be processed by the tick that is already running.
    s->mSpawnType = 11;
    ClServiceManager::tick(0.1f);
    EXPECT_EQ(s->mCalls, 1);
    EXPECT_FALSE(s->isUsed());
    ClProbeService* spawned = s->mpSpawned;
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->mCalls, 0);
    ClServiceManager::tick(0.1f);
    EXPECT_EQ(spawned->mCalls, 1);
}

TEST_F(ClServiceManagerTest, RemovalsDuringATickAreQueuedOnce)
{
    ClProbeService* a = ClProbeService::create(2, nullptr);
    ClProbeService* b = ClProbeService::create(2, nullptr);
    ClProbeService* c = ClProbeService::create(2, nullptr);
    // Ticked newest first: c removes b (not yet processed) and then sets itself
    // done; b, removed twice, is skipped and freed once.
    c->mpRemoveOnProcess = b;
    c->mDoneAfter = 1;
    a->mpRemoveOnProcess = b;
    ClServiceManager::tick(0.1f);
    EXPECT_EQ(b->mCalls, 0);
    EXPECT_FALSE(b->isUsed());
    EXPECT_FALSE(c->isUsed());
    EXPECT_TRUE(a->isUsed());
    EXPECT_EQ(a->mCalls, 1);
    // The slot of b can go to one of the new probes below, and a would then remove that one.
    a->mpRemoveOnProcess = nullptr;

    // Two new services, then the old one alone keeps ticking.
    ClProbeService* d = ClProbeService::create(2, nullptr);
    ClProbeService* e = ClProbeService::create(2, nullptr);
    // Had b and c kept their slots, d would have taken the fourth and e would be nullptr.
    ASSERT_NE(e, nullptr);
    ClServiceManager::tick(0.1f);
    EXPECT_EQ(a->mCalls, 2);
    EXPECT_EQ(d->mCalls, 1);
}

TEST_F(ClServiceManagerTest, AServiceAddedAndRemovedInOneTickIsFreed)
{
    ClProbeService* other = ClProbeService::create(2, nullptr);
    // Opens a tick by hand, so that services are added and removed inside it without any process()
    // call.
    ClServiceManager::selfObjTickStart();
    ClProbeService* first = ClProbeService::create(5, nullptr);
    ClProbeService* second = ClProbeService::create(6, nullptr);
    // A service added during the tick can be found at once, before the tick ends.
    EXPECT_TRUE(ClServiceManager::hasServiceOfType(nullptr, 6, nullptr));
    ClServiceManager::removeService(second);
    // This one was registered before the tick began, unlike second, so both kinds of removal are
    // covered.
    ClServiceManager::removeService(other);
    ClServiceManager::selfObjTickEnd();
    EXPECT_FALSE(second->isUsed());
    EXPECT_FALSE(other->isUsed());
    ClService* found = nullptr;
    EXPECT_TRUE(ClServiceManager::hasServiceOfType(nullptr, 5, &found));
    EXPECT_EQ(found, first);
    EXPECT_FALSE(ClServiceManager::hasServiceOfType(nullptr, 6, nullptr));
}

TEST_F(ClServiceManagerTest, SelfTickingOwnersKeepTheirOwnList)
{
    ClAttributeObj owner;
    // Set before the probe is created, because registering it is what places it on the owner's own
    // list.
    owner.mSelfTickServices = true;
    ClProbeService* own = ClProbeService::create(9, &owner);
    EXPECT_EQ(owner.mpServices, own);
    EXPECT_EQ(own->mpOwner, &owner);
    ClService* found = nullptr;
    EXPECT_TRUE(ClServiceManager::hasServiceOfType(&owner, 9, &found));
    EXPECT_EQ(found, own);
    // The manager's tick passes over services that sit on an owner's own list.
    ClServiceManager::tick(0.1f);
    EXPECT_EQ(own->mCalls, 0);

    owner.removeAllAttributesAndServices();
    EXPECT_EQ(owner.mpServices, nullptr);
    EXPECT_FALSE(own->isUsed());
}

TEST_F(ClServiceManagerTest, RemoveMyServicesFreesOnlyThatOwners)
{
    ClAttributeObj mine, theirs;
    ClProbeService* a = ClProbeService::create(2, &mine);
    ClProbeService* b = ClProbeService::create(2, &theirs);
    // Shares the owner of a but not its type, while b shares the type but not the owner, so the
    // owner alone must decide.
    ClProbeService* c = ClProbeService::create(4, &mine);
    EXPECT_TRUE(ClServiceManager::hasServiceOfType(&mine, 4, nullptr));
    ClServiceManager::removeMyServices(&mine);
    EXPECT_FALSE(a->isUsed());
    EXPECT_FALSE(c->isUsed());
    EXPECT_TRUE(b->isUsed());
    EXPECT_FALSE(ClServiceManager::hasServiceOfType(&mine, 4, nullptr));
}

TEST_F(ClServiceManagerTest, HandlesAreConsoleAddressesOfSlots)
{
    ClProbeService* s = ClProbeService::create(2, nullptr);
    const int handle = ClServiceManager::getHandle(s);
    EXPECT_EQ(ClServiceManager::getServiceByHandle(handle), s);
    // An address inside a slot is no handle, nor is 0. Four slots further on lies past the end of
    // the pool, whichever slot s has.
    EXPECT_EQ(ClServiceManager::getServiceByHandle(handle + 4), nullptr);
    EXPECT_EQ(ClServiceManager::getServiceByHandle(0), nullptr);
    EXPECT_EQ(ClServiceManager::getServiceByHandle(handle + 4 * static_cast<int>(ClServiceManager::getObjSize())),
              nullptr);
}

TEST_F(ClServiceManagerTest, AServiceAddedAndRemovedInOneTickIsFreedWhateverItsOwner)
{
    ClAttributeObj managed;
    ClAttributeObj selfTicking;
    selfTicking.mSelfTickServices = true;
    for (ClAttributeObj* owner : {static_cast<ClAttributeObj*>(nullptr), &managed, &selfTicking})
    {
        ClServiceManager::initialize(4, 64);
        ClServiceManager::selfObjTickStart();
        ClProbeService* s = ClProbeService::create(2, owner);
        ClServiceManager::removeService(s);
        ClServiceManager::selfObjTickEnd();
        EXPECT_FALSE(s->isUsed()) << (owner ? (owner->mSelfTickServices ? "self-ticking" : "managed") : "no owner");
        // The service must leave the owner's list as well, or mpServices would still point at a
        // freed slot.
        EXPECT_EQ(selfTicking.mpServices, nullptr);
    }
}
