/*
 * Checks a static registry of script object headers: what it accepts, the order it keeps, and how
 * it raises an event on its entries. The first test uses bare zeroed headers, as nothing is run on
 * them; the second loads a real image whose handlers note their own number, so the notes show the
 * order of the calls. The registry outlives a test, so each one resets it before use and once more
 * at its end or before its last checks.
 */
#include "Tarvo/GameObjs/Misc/ClScriptCoopManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QzEngine/Game/Script/ScriptFixture.h"

namespace
{
TEST(ClScriptCoopManagerTest, HoldsEachHeaderOnceUpToItsCapacityAndTheFullTestComesFirst)
{
    // Only the addresses and flags matter to the registry.
    alignas(8) static ClObjHeader headers[ClScriptCoopManager::scCapacity + 1];
    std::memset(static_cast<void*>(headers), 0, sizeof(headers));
    auto header = [](int i) { return &headers[i]; };
    ClScriptCoopManager::reset();
    EXPECT_FALSE(ClScriptCoopManager::registerObjForCoopEvents(nullptr));
    EXPECT_TRUE(ClScriptCoopManager::registerObjForCoopEvents(header(7)));
    EXPECT_TRUE(ClScriptCoopManager::registerObjForCoopEvents(header(7))) << "twice: one entry";
    EXPECT_EQ(ClScriptCoopManager::getCount(), 1);
    // Header 7 is already held, so this adds only capacity - 1 new entries and ends exactly full.
    // It meets 7 again while there is still room, which is why that call succeeds too.
    for (int i = 0; i < ClScriptCoopManager::scCapacity; ++i)
    {
        ASSERT_TRUE(ClScriptCoopManager::registerObjForCoopEvents(header(i))) << i;
    }
    EXPECT_EQ(ClScriptCoopManager::getCount(), ClScriptCoopManager::scCapacity);
    EXPECT_FALSE(ClScriptCoopManager::registerObjForCoopEvents(header(ClScriptCoopManager::scCapacity))) << "the 301st";
    EXPECT_FALSE(ClScriptCoopManager::registerObjForCoopEvents(header(7))) << "full, even for one it holds";
    EXPECT_EQ(ClScriptCoopManager::getCount(), ClScriptCoopManager::scCapacity);
    EXPECT_EQ(ClScriptCoopManager::getRegistered(0), header(7));
    // Header 7 took the first place, so header 0 follows it.
    EXPECT_EQ(ClScriptCoopManager::getRegistered(1), header(0));
    ClScriptCoopManager::reset();
    EXPECT_EQ(ClScriptCoopManager::getCount(), 0);
    EXPECT_EQ(ClScriptCoopManager::getRegistered(0), nullptr);
}

class ClScriptCoopEventsTest : public ScriptTest
{
};

TEST_F(ClScriptCoopEventsTest, ResetHumanTriggersGoesInRegistrationOrderAndDropsGoneObjects)
{
    ScriptImageBuilder b;
    b.addNative("Note");
    // Each notes its own number.
    int refs[3];
    for (int i = 0; i < 3; ++i)
    {
        const std::string name = "Listener" + std::to_string(i);
        const int cls = b.addClass(name, "ClScriptObj");
        refs[i] = b.addObject(cls, name.c_str());
        b.addHandler(cls, 0, "ResetHumanTriggers", ScriptCode().pushInt(i).native("Note", 1).ret(1, 0));
    }
    loadWithNote(b);
    ClScriptCoopManager::reset();
    ClScriptCoopManager::resetHumanTriggers();
    EXPECT_TRUE(sNotes.empty()) << "nothing registered";
    // Differs from the order of creation, so the notes can only match if registration order is
    // followed.
    for (int i : {2, 0, 1})
    {
        ASSERT_TRUE(ClScriptCoopManager::registerObjForCoopEvents(header(refs[i])));
    }
    ClScriptCoopManager::resetHumanTriggers();
    EXPECT_EQ(sNotes, (std::vector<int>{2, 0, 1}));

    // The first, as a created object's header whose object was freed.
    header(refs[0])->setFlag(ClObjHeader::scDynamic, true);
    header(refs[0])->setFlag(ClObjHeader::scInitialized, false);
    sNotes.clear();
    ClScriptCoopManager::resetHumanTriggers();
    // The dropped entry stood between the other two, so this also shows that its removal does not
    // make the walk skip the next one.
    EXPECT_EQ(sNotes, (std::vector<int>{2, 1}));
    EXPECT_EQ(ClScriptCoopManager::getCount(), 2);
    // The entries point at headers of this test's image and must not stay behind for the next
    // test.
    ClScriptCoopManager::reset();
}
} // namespace
