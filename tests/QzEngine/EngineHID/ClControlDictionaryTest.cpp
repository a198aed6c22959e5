/*
 * Feeds values into a control dictionary by name and checks how they combine, how they are cleared
 * and what happens at capacity. Updates gather under a name until the values are cleared, while
 * the names stay until the entries are cleared.
 */
#include <gtest/gtest.h>

#include "QzEngine/EngineHID/ClControlDictionary.h"
#include "QzMath/ClQuaternion.h"
#include "support/Symbol.h"

#include <string>

TEST(ClControlDictionary, BooleansOrAndFloatsAddUntilTheValuesAreCleared)
{
    // Static storage outlives the test, so the entries are cleared before use.
    static ClControlDictionary dictionary;
    dictionary.clearEntries();
    dictionary.updateValue(symbol("jump"), false);
    dictionary.updateValue(symbol("jump"), true);
    // A later false must not undo the earlier true.
    dictionary.updateValue(symbol("jump"), false);
    dictionary.updateValue(symbol("move_x"), 0.25f);
    dictionary.updateValue(symbol("move_x"), 0.5f);
    EXPECT_TRUE(dictionary.getBooleanValue(symbol("jump")));
    EXPECT_FLOAT_EQ(dictionary.getFloatValue(symbol("move_x")), 0.75f);
    EXPECT_TRUE(dictionary.getBooleanValue(0u, symbol("jump")));
    EXPECT_FALSE(dictionary.getBooleanValue(1u, symbol("jump")));
    EXPECT_FLOAT_EQ(dictionary.getFloatValue(1u, symbol("move_x")), 0.0f);
    EXPECT_FALSE(dictionary.getBooleanValue(symbol("absent")));
    EXPECT_EQ(dictionary.getIndex(symbol("absent")), -1);
    // Asking a boolean control for a quaternion yields a w of 1, as in the identity rotation.
    ClQuaternion q;
    dictionary.getQuaternionValue(0, symbol("jump"), q);
    EXPECT_FLOAT_EQ(q.maQuaternion[3], 1.0f);

    dictionary.clearValues();
    // Both names survive the clearing; just their values are gone.
    EXPECT_EQ(dictionary.getEntryCount(), 2u);
    EXPECT_FALSE(dictionary.getBooleanValue(symbol("jump")));
    EXPECT_FLOAT_EQ(dictionary.getFloatValue(symbol("move_x")), 0.0f);
    EXPECT_FALSE(dictionary.getBooleanValue(2u));
}

TEST(ClControlDictionary, StaysSortedAndDropsThe129thName)
{
    static ClControlDictionary dictionary;
    dictionary.clearEntries();
    for (int i = 0; i < 129; ++i)
    {
        // The 129th update is dropped without a result to check, so the count and index below
        // reveal it.
        dictionary.updateValue(symbol("control" + std::to_string(i)), float(i));
    }
    EXPECT_EQ(dictionary.getEntryCount(), 128u);
    EXPECT_EQ(dictionary.getIndex(symbol("control128")), -1);
    EXPECT_EQ(dictionary.createIndex(symbol("control128")), -1);
    // Reading back all 128 values shows that each stayed with its name.
    for (int i = 0; i < 128; ++i)
    {
        ASSERT_FLOAT_EQ(dictionary.getFloatValue(symbol("control" + std::to_string(i))), float(i)) << i;
    }
    dictionary.updateValue(symbol("control7"), 1.0f);
    // 7 from the loop plus 1 makes 8, so existing names still accumulate when the dictionary is
    // full.
    EXPECT_FLOAT_EQ(dictionary.getFloatValue(symbol("control7")), 8.0f);
    // An existing name gives its own index, even when full.
    EXPECT_EQ(dictionary.createIndex(symbol("control7")), dictionary.getIndex(symbol("control7")));
}
