#include "Tarvo/GameObjs/Misc/ClScriptCoopManager.h"

#include <gtest/gtest.h>

namespace
{
TEST(ClScriptCoopManagerTest, HoldsEachHeaderOnceUpToItsCapacity)
{
    // Only the addresses matter to the registry.
    alignas(8) static unsigned char headers[ClScriptCoopManager::scCapacity + 1][8];
    auto header = [](int i) { return reinterpret_cast<ClObjHeader*>(headers[i]); };
    ClScriptCoopManager::reset();
    EXPECT_FALSE(ClScriptCoopManager::registerObjForCoopEvents(nullptr));
    for (int i = 0; i < ClScriptCoopManager::scCapacity; ++i)
    {
        ASSERT_TRUE(ClScriptCoopManager::registerObjForCoopEvents(header(i))) << i;
    }
    EXPECT_TRUE(ClScriptCoopManager::registerObjForCoopEvents(header(7)));
    EXPECT_FALSE(ClScriptCoopManager::registerObjForCoopEvents(header(ClScriptCoopManager::scCapacity)));
    EXPECT_EQ(ClScriptCoopManager::getCount(), ClScriptCoopManager::scCapacity);
    ClScriptCoopManager::reset();
    EXPECT_EQ(ClScriptCoopManager::getCount(), 0);
}
} // namespace
