/*
 * Checks the signal sources that the adapter factory builds for constants, events, profile entries
 * and device readings. Most tests take a factory from SignalNodes, request a node and read it
 * against a fake source, or against null where the node needs no input. The clock and the active
 * profile are shared state outside the nodes, so they are set up before the nodes that depend on
 * them are read. The last test covers the shared factory instance, which has no allocator.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "HostSdk/OS/OSTime.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/MachineProfile/Impl/ClDummyProfile.h"
#include "QzMachine/Signals/Translation/Adapters/ClBooleanProfileAdapter.h"
#include "QzMachine/Signals/Translation/Adapters/ClEventAdapter.h"
#include "QzMath/ClVector3d.h"
#include "support/SignalNodes.h"

namespace
{
// A profile whose only set entry is "InvertYAxis".
class FakeProfile : public ClDummyProfile
{
public:
    FakeProfile() { setBool("InvertYAxis", true); }
};
} // namespace

TEST(ClAdapterFactory, ConstantsHaveAFloatAndABooleanFace)
{
    SignalNodes n;
    const struct
    {
        float mValue;
        bool mBoolean;
    } cases[] = {{0.0005f, false}, {-0.0005f, false}, {0.002f, true}, {-2.0f, true}, {0.0f, false}};
    for (const auto& c : cases)
    {
        ClFloatSource* face = n.k(c.mValue);
        ASSERT_NE(face, nullptr);
        // A constant reads nothing from its source, so null is accepted.
        EXPECT_EQ(face->getFloatValue(nullptr), c.mValue);
        EXPECT_EQ(face->getType(), ClDataSource::FLOAT_SOURCE);
        EXPECT_FALSE(face->hasState());
        EXPECT_FALSE(face->usesSource());
    }
    ClBooleanSource* yes = n.mFactory.createConstantAdapter(true);
    ClBooleanSource* no = n.mFactory.createConstantAdapter(false);
    EXPECT_TRUE(yes->getBooleanValue(nullptr));
    EXPECT_FALSE(no->getBooleanValue(nullptr));
    // A boolean constant still reports the float type, although it is handed out as a
    // ClBooleanSource.
    EXPECT_EQ(yes->getType(), ClDataSource::FLOAT_SOURCE);
}

TEST(ClAdapterFactory, NamedEvents)
{
    // On manual time the clock moves only as far as the test advances it. The ticks are added
    // between initialize() and tick(), so that tick() finds a delta above zero.
    OSHostSetManualTime(true);
    ClClock::initialize();
    OSHostAdvanceTicks(OS_TIMER_CLOCK / 50);
    ClClock::tick();
    SignalNodes n;
    ClDataSource* clock = n.mFactory.createEventAdapter("CLOCK_DELTA");
    ASSERT_NE(clock, nullptr);
    ASSERT_EQ(clock->getType(), ClDataSource::FLOAT_SOURCE);
    // The named form returns a plain ClDataSource; the type assertion above must hold before this
    // cast.
    EXPECT_EQ(static_cast<ClFloatSource*>(clock)->getFloatValue(&n.mSource), ClClock::getDeltaSec());
    EXPECT_GT(ClClock::getDeltaSec(), 0.0f);
    // An unknown event name gives null rather than a node that reads as false.
    EXPECT_EQ(n.mFactory.createEventAdapter("JUMP"), nullptr);
    EXPECT_EQ(n.mFactory.createPersistentStoreFloatAdapter("/Game/SpawnId"), nullptr);
    EXPECT_EQ(n.mFactory.createPersistentStoreBooleanAdapter("/Game/SpawnId"), nullptr);
}

TEST(ClAdapterFactory, EventIsTrueOnceAfterNotifications)
{
    SignalNodes n;
    ClEventAdapter* event = n.mFactory.createEventAdapter();
    ASSERT_NE(event, nullptr);
    ClListenerList<void> sender;
    sender.add(event->getListener());
    sender.notify();
    // Two notifications before a read count as one: the event keeps a flag, not a number, and
    // reading it clears the flag.
    sender.notify();
    EXPECT_TRUE(event->getBooleanValue(&n.mSource));
    EXPECT_FALSE(event->getBooleanValue(&n.mSource));
    sender.notify();
    // A reset drops a notification that has not been read yet.
    event->reset();
    EXPECT_FALSE(event->getBooleanValue(&n.mSource));
    sender.remove(event->getListener());
}

TEST(ClAdapterFactory, ProfileAdapterFollowsTheActiveProfile)
{
    SignalNodes n;
    ClBooleanSource* invert = n.mFactory.createBooleanProfileAdapter(ClHashedString("InvertYAxis"));
    ClBooleanSource* other = n.mFactory.createBooleanProfileAdapter(ClHashedString("Vibration"));
    // The active profile is shared by the adapters, so it is cleared first. They were created
    // before any profile was set here, which shows that the entry is looked up at each read.
    ClBooleanProfileAdapter::setActiveProfile(nullptr);
    EXPECT_FALSE(invert->getBooleanValue(&n.mSource));
    FakeProfile profile;
    ClBooleanProfileAdapter::setActiveProfile(&profile);
    EXPECT_TRUE(invert->getBooleanValue(nullptr));
    EXPECT_FALSE(other->getBooleanValue(nullptr));
    // The profile is a local, so the shared pointer must not outlast it.
    ClBooleanProfileAdapter::setActiveProfile(nullptr);
}

TEST(ClAdapterFactory, DeviceAdaptersReadTheirChannel)
{
    SignalNodes n;
    // Both values sit on channel 1. Reading "a" on channel 0 therefore gives false, and the log
    // marks reads from channel 1 with @1.
    n.mSource.set("a", 1.0f, 1);
    n.mSource.set("fs_x", -0.75f, 1);
    EXPECT_FALSE(n.b("a", 0)->getBooleanValue(&n.mSource));
    EXPECT_TRUE(n.b("a", 1)->getBooleanValue(&n.mSource));
    EXPECT_EQ(n.f("fs_x", 1)->getFloatValue(&n.mSource), -0.75f);
    EXPECT_EQ(n.mSource.takeLog(), "a a@1 fs_x@1");
}

TEST(ClAdapterFactory, QuaternionAdapterProjectsTheTurnedXAxis)
{
    SignalNodes n;
    ClFloatSource* adapter =
        n.mFactory.createQuaternionAdapter(2, QzMakeSymbol("orientation"), ClVector3d(0.5f, 2.0f, 3.0f));
    ASSERT_NE(adapter, nullptr);
    EXPECT_FLOAT_EQ(adapter->getFloatValue(&n.mSource), 0.5f);
    ClQuaternion quarter;
    // A quarter turn about z. The x axis becomes (0, -1, 0), and its dot product with (0.5, 2, 3)
    // is -2; unturned, (1, 0, 0) gave 0.5.
    quarter.set(1.5707963f, ClVector3d(0.0f, 0.0f, 1.0f));
    n.mSource.setOrientation(quarter);
    // multVec turns x onto -y for this orientation.
    EXPECT_NEAR(adapter->getFloatValue(&n.mSource), -2.0f, 1e-5f);
}

TEST(ClAdapterFactory, WithoutAllocatorEveryCreationIsNull)
{
    ClAdapterFactory& factory = ClAdapterFactory::instance();
    // The creations below return null because of this. With an allocator present they would build
    // nodes, so the test stops here.
    ASSERT_EQ(factory.mpAllocator, nullptr);
    const SYMBOL a = QzMakeSymbol("a");
    EXPECT_EQ(factory.createConstantAdapter(true), nullptr);
    EXPECT_EQ(factory.createConstantAdapter(1.0f), nullptr);
    EXPECT_EQ(factory.createEventAdapter(), nullptr);
    EXPECT_EQ(factory.createBooleanAdapter(0, a), nullptr);
    EXPECT_EQ(factory.createFloatAdapter(0, a), nullptr);
    EXPECT_EQ(factory.createQuaternionAdapter(0, a, ClVector3d(1.0f, 0.0f, 0.0f)), nullptr);
    EXPECT_EQ(factory.createClockDeltaAdapter(), nullptr);
    EXPECT_EQ(factory.createEventAdapter("CLOCK_DELTA"), nullptr);
    EXPECT_EQ(factory.createBooleanProfileAdapter(ClHashedString("InvertYAxis")), nullptr);
}
