/*
 * Checks that after initialize, with no host setting added, a lookup gives null and an element
 * count of 0 for ordinary, lower-case, empty and null keys.
 */
#include <gtest/gtest.h>

#include "QzMachine/Dev/ClDevConfiguration.h"

TEST(ClDevConfiguration, EveryKeyIsAbsentAfterStartUp)
{
    ClDevConfiguration::initialize();
    const char* keys[] = {"LOAD_THROTTLE", "load_throttle", "play_timer", "VID_CAPTURE",
                          "VID_NAME",      "MODE",          "",           nullptr};
    for (const char* key : keys)
    {
        EXPECT_EQ(ClDevConfiguration::get(key), nullptr) << (key ? key : "(null)");
        EXPECT_EQ(ClDevConfiguration::getElementCount(key), 0);
    }
}
