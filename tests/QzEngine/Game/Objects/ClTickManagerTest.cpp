/*
 * Checks the tick manager by giving it small objects that log each call, then comparing the log of
 * one process call with the exact sequence expected. A test prepares an attribute from the pool,
 * adds it with its owner and runs a frame. A ticker can also add or remove others from inside its
 * own tick, which exercises changes made in the middle of a walk. The manager is a single static
 * object, so the fixture rebuilds its lists and an eight-slot pool before each test.
 */
#include "QzEngine/Game/Objects/ObjectTestSupport.h"

#include <string>
#include <vector>

#include "HostSdk/OS/OSHostPoison.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzMachine/Memory/QzAddress.h"

namespace
{
std::vector<std::string> gCalls;

// Logs "<name><phase>" for every call and can act on the manager during a tick.
class ClTicker : public ClAttributeObj
{
public:
    explicit ClTicker(const char* name) : mName(name) {}

    // The name is logged before the ticker acts, so a ticker that removes itself still shows the
    // phase in which it did so.
    void log(int phase)
    {
        gCalls.push_back(mName + std::to_string(phase));
        if (phase == mActPhase)
        {
            for (ClTicker* t : mRemoveNow)
            {
                ClTickManager::smManager.removeAttribute(t->mpTick, false);
            }
            for (ClTicker* t : mRemoveLater)
            {
                ClTickManager::smManager.removeAttribute(t->mpTick, true);
            }
            for (ClTicker* t : mAddNow)
            {
                ClTickManager::smManager.addAttribute(t->mpTick, t, false);
            }
        }
    }
    void tick0(float) { log(0); }
    void tickInitial(float) { log(1); }
    void tickAction(float) { log(2); }
    void tickCollision(float) { log(3); }
    void tick4(float) { log(4); }
    void tickBuild(float) { log(5); }
    // Virtual, so that a pointer to this member, as kept in the funcs table, reaches the override
    // in ClLoudTicker.
    virtual void tickFinal(float) { log(6); }

    // Takes an attribute with functions in the given phases (all when empty).
    ClTickAttrib* prepare(std::vector<int> phases = {})
    {
        // The index is the phase number, so funcs[p] must be the member that logs p.
        static const ClTickFunc funcs[] = {
            static_cast<ClTickFunc>(&ClTicker::tick0),      static_cast<ClTickFunc>(&ClTicker::tickInitial),
            static_cast<ClTickFunc>(&ClTicker::tickAction), static_cast<ClTickFunc>(&ClTicker::tickCollision),
            static_cast<ClTickFunc>(&ClTicker::tick4),      static_cast<ClTickFunc>(&ClTicker::tickBuild),
            static_cast<ClTickFunc>(&ClTicker::tickFinal),
        };
        if (phases.empty())
        {
            phases = {0, 1, 2, 3, 4, 5, 6};
        }
        mpTick = ClTickManager::smManager.allocateFromPool();
        for (int p : phases)
        {
            mpTick->setPhasedTick(p, funcs[p]);
        }
        return mpTick;
    }
    void add() { ClTickManager::smManager.addAttribute(mpTick, this, false); }

    std::string mName;
    ClTickAttrib* mpTick = nullptr;
    // No phase is -1, so a ticker changes nothing unless a test sets this.
    int mActPhase = -1;
    std::vector<ClTicker*> mRemoveNow, mRemoveLater, mAddNow;
};

class ClLoudTicker : public ClTicker
{
public:
    using ClTicker::ClTicker;
    void tickFinal(float) override { gCalls.push_back(mName + "!"); }
};

class ClTickManagerTest : public ObjectTest
{
protected:
    void SetUp() override
    {
        ObjectTest::SetUp();
        gCalls.clear();
        // What an earlier test left lies in console memory given back since:
        // forgotten, not walked.
        ClTickManager& m = ClTickManager::smManager;
        m.mpAttributes = m.mpManagerAddAttribs = m.mpManagerRemoveAttribs = nullptr;
        m.reset();
        ClTickManager::smManager.initializePool(8);
    }
    ClTickManager& manager() { return ClTickManager::smManager; }
    std::vector<std::string> frame()
    {
        // Cleared first, so the result holds the calls of this frame alone.
        gCalls.clear();
        manager().process(1.0f / 30.0f);
        return gCalls;
    }
};
} // namespace

TEST_F(ClTickManagerTest, PhasesRunInOrderOverAllObjectsNewestFirst)
{
    ClTicker a("a"), b("b");
    ClLoudTicker c("c");
    a.prepare();
    b.prepare({2, 5});
    c.prepare({1, 6});
    a.add();
    b.add();
    c.add();
    // In phase 1 c runs before a although a was added first. Phases without a function are
    // skipped, so b shows up only in 2 and 5, and c! comes from the override.
    EXPECT_EQ(frame(), (std::vector<std::string>{"a0", "c1", "a1", "b2", "a2", "a3", "a4", "b5", "a5", "c!", "a6"}));
}

TEST_F(ClTickManagerTest, RemovalsDuringATickAreSafe)
{
    ClTicker a("a"), b("b"), c("c"), d("d");
    for (ClTicker* t : {&a, &b, &c, &d})
    {
        t->prepare({2, 3, 4});
        t->add();
    }
    // Order in every phase: d c b a. In phase 3 c removes itself and b (next in
    // line) at once, and a with deferral.
    c.mActPhase = 3;
    c.mRemoveNow = {&c, &b};
    c.mRemoveLater = {&a};
    // c3 is logged, then b is gone before its turn and the walk goes on to a. The deferred a still
    // runs in phases 3 and 4 and is missing only from the next frame.
    EXPECT_EQ(frame(), (std::vector<std::string>{"d2", "c2", "b2", "a2", "d3", "c3", "a3", "d4", "a4"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"d2", "d3", "d4"}));
    EXPECT_EQ(c.mpTick->mpOwner, nullptr);
    EXPECT_FALSE(a.hasAttribute(eAttribTick));
}

TEST_F(ClTickManagerTest, AnImmediateAdditionJoinsTheLaterPhases)
{
    ClTicker a("a"), late("n");
    a.prepare({2});
    a.add();
    late.prepare({1, 2, 3});
    a.mActPhase = 2;
    a.mAddNow = {&late};
    // n goes in at the head while the walk is already at a, so it misses phase 2 and first runs in
    // phase 3.
    EXPECT_EQ(frame(), (std::vector<std::string>{"a2", "n3"}));
    // a still acts in phase 2 and adds n a second time, yet n3 appears once.
    EXPECT_EQ(frame(), (std::vector<std::string>{"n1", "n2", "a2", "n3"}));
}

TEST_F(ClTickManagerTest, QueuedChangesWaitForTheEndOfTheFrame)
{
    ClTicker a("a"), b("b");
    a.prepare({1, 4});
    b.prepare({1, 4});
    a.add();
    manager().addAttribute(b.mpTick, &b, true);
    manager().removeAttribute(a.mpTick, true);
    // Both queued changes are applied after the phases have run, so a gets one more full frame and
    // b starts a frame later.
    EXPECT_EQ(frame(), (std::vector<std::string>{"a1", "a4"}));
    EXPECT_EQ(frame(), (std::vector<std::string>{"b1", "b4"}));
}

TEST_F(ClTickManagerTest, PoolCountsAndDeferredRelease)
{
    std::vector<ClTickAttrib*> taken;
    while (ClTickAttrib* a = manager().allocateFromPool())
    {
        taken.push_back(a);
    }
    EXPECT_EQ(taken.size(), 8u);
    EXPECT_EQ(manager().mPoolUsed, 8u);
    EXPECT_TRUE(QzIsConsoleMemory(taken[0], sizeof(ClTickAttrib)));

    manager().releaseToPool(taken[3], true);
    // A deferred release keeps its slot taken, so the pool of eight has nothing to give until
    // process runs.
    EXPECT_EQ(manager().allocateFromPool(), nullptr);
    manager().process(0.0f);
    EXPECT_EQ(manager().mPoolUsed, 7u);
    manager().releaseToPool(taken[5], false);
    EXPECT_EQ(manager().mPoolUsed, 6u);
    // Slots come back last in, first out: 5 was released after 3 had reached the pool.
    EXPECT_EQ(manager().allocateFromPool(), taken[5]);
    EXPECT_EQ(manager().allocateFromPool(), taken[3]);
    EXPECT_EQ(manager().mMaxAllocated, 8u);
}

// An attribute back in the pool is poisoned; one released with deferral stays
// live until the process ends.
TEST_F(ClTickManagerTest, AnAttributeBackInThePoolIsPoisoned)
{
    if (!OSHostPoisoning())
    {
        GTEST_SKIP() << "the build does not poison";
    }
    // Writing through a volatile pointer keeps the compiler from dropping a store that nothing
    // reads afterwards.
    const auto touch = [](ClTickAttrib* a) { static_cast<volatile ClTickAttrib*>(a)->mpOwner = nullptr; };
    ClTickAttrib* now = manager().allocateFromPool();
    ClTickAttrib* later = manager().allocateFromPool();
    touch(now);
    manager().releaseToPool(now, false);
    // The death test runs its statement in a child process, so this process goes on with the pool
    // intact.
    EXPECT_DEATH(touch(now), "use-after-poison");
    manager().releaseToPool(later, true);
    touch(later);
    manager().process(0.0f);
    EXPECT_DEATH(touch(later), "use-after-poison");
    EXPECT_EQ(manager().allocateFromPool(), later);
    touch(later);
}

TEST_F(ClTickManagerTest, RemoveAllKeepsTickingUntilReset)
{
    ClTicker a("a");
    a.prepare({0});
    a.add();
    manager().removeAll();
    EXPECT_EQ(frame(), (std::vector<std::string>{"a0"}));
    // Stripped of its attributes, the object is no longer called.
    a.removeAllAttributesAndServices();
    EXPECT_TRUE(frame().empty());
    manager().reset();
    EXPECT_EQ(manager().mapAttribHead[0], nullptr);
}
