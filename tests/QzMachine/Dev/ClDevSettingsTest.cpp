/*
 * Checks how settings of the form KEY=value enter the configuration store, which ones are refused
 * and how many fit. hostAddSetting checks a setting and makes it readable at once; the settings
 * are also kept, so initialize fills the store from them again. They outlive a test because they
 * are static, and so the fixture clears them both before and after. Refusals are recognized by the
 * console's log lines.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "support/LogLines.h"

namespace
{
class ClDevSettingsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ClDevConfiguration::hostClearSettings();
        ClDevConfiguration::initialize();
        // The console is reset last, so that nothing logged during the set-up is counted by a
        // test.
        ClDevConsole::reset();
    }
    void TearDown() override
    {
        // Clearing alone is not enough: initialize must follow so that the store no longer holds
        // the values either.
        ClDevConfiguration::hostClearSettings();
        ClDevConfiguration::initialize();
    }

    // Reads a value as a list of 32-bit integers; a missing key gives an empty list. Use it for
    // integer values alone, since a string's bytes would be read as numbers too.
    static std::vector<int32_t> integers(const char* key)
    {
        const int32_t* value = static_cast<const int32_t*>(ClDevConfiguration::get(key));
        return value ? std::vector<int32_t>(value, value + ClDevConfiguration::getElementCount(key))
                     : std::vector<int32_t>();
    }
};

TEST_F(ClDevSettingsTest, HostSettingsFillTheStoreAtEveryInitialize)
{
    ASSERT_TRUE(ClDevConfiguration::hostAddSetting("VIEWER=input"));
    ASSERT_TRUE(ClDevConfiguration::hostAddSetting("CLEAR_COLOR=32,-4,2147483647"));
    ASSERT_TRUE(ClDevConfiguration::hostAddSetting("LOAD_THROTTLE=90"));
    // The quotes keep the digits a string and are not part of the value.
    ASSERT_TRUE(ClDevConfiguration::hostAddSetting("RUDI=\"123\""));
    ASSERT_TRUE(ClDevConfiguration::hostAddSetting("EMPTY="));
    ASSERT_TRUE(ClDevConfiguration::hostAddSetting("load_throttle=30"));
    // The first pass reads the values as they were added, the second after initialize has filled
    // the store again.
    for (int pass = 0; pass < 2; ++pass)
    {
        EXPECT_STREQ(static_cast<const char*>(ClDevConfiguration::get("viewer")), "input");
        EXPECT_EQ(ClDevConfiguration::getElementCount("VIEWER"), 1);
        EXPECT_EQ(integers("CLEAR_COLOR"), (std::vector<int32_t>{32, -4, 2147483647}));
        // The later setting of a key wins, whatever its case.
        EXPECT_EQ(integers("LOAD_THROTTLE"), std::vector<int32_t>{30});
        EXPECT_STREQ(static_cast<const char*>(ClDevConfiguration::get("RUDI")), "123");
        // An empty string still reads as the integer 0 where a caller expects one.
        ASSERT_NE(ClDevConfiguration::get("EMPTY"), nullptr);
        EXPECT_EQ(*static_cast<const int32_t*>(ClDevConfiguration::get("EMPTY")), 0);
        ClDevConfiguration::initialize();
    }
    ClDevConfiguration::hostClearSettings();
    ClDevConfiguration::initialize();
    EXPECT_EQ(ClDevConfiguration::get("VIEWER"), nullptr);
}

TEST_F(ClDevSettingsTest, MalformedSettingsAreRefusedWithALogLine)
{
    // A key or value exactly as long as its limit is already refused; the longest one accepted is
    // shorter.
    const std::string longKey(ClDevConfiguration::scNameLength, 'K');
    const std::string longValue = "V=" + std::string(ClDevConfiguration::scValueStorage, 'x');
    const std::string longKeySetting = longKey + "=1";
    const char* cases[] = {"NOEQUALS", "=1", longKeySetting.c_str(), longValue.c_str(), nullptr};
    for (const char* setting : cases)
    {
        ClDevConsole::reset();
        EXPECT_FALSE(ClDevConfiguration::hostAddSetting(setting)) << (setting ? setting : "(null)");
        EXPECT_EQ(logCount("ClDevConfiguration: {rERROR}"), 1) << (setting ? setting : "(null)");
    }
    ClDevConfiguration::initialize();
    // The refused long value must not have left a shortened entry behind.
    EXPECT_EQ(ClDevConfiguration::get("V"), nullptr);
    // Numbers that do not fit 32 bits, or are not plain lists, stay strings.
    for (const char* setting : {"N=4294967296", "N=1,,2", "N=1 2", "N=0x10", "N=1,"})
    {
        ASSERT_TRUE(ClDevConfiguration::hostAddSetting(setting));
        // Every setting uses the key N, so each replaces the one before; the expected string is
        // all that follows the equals sign, unchanged.
        EXPECT_STREQ(static_cast<const char*>(ClDevConfiguration::get("N")), std::strchr(setting, '=') + 1);
    }
}

TEST_F(ClDevSettingsTest, TheVariableTableHasAFixedSize)
{
    std::vector<std::string> names;
    // The loop runs up to and including scVariableCount, which makes one name more than the table
    // holds; that last one must be refused.
    for (int i = 0; i <= ClDevConfiguration::scVariableCount; ++i)
    {
        names.push_back("K" + std::to_string(i) + "=" + std::to_string(i));
    }
    for (int i = 0; i < ClDevConfiguration::scVariableCount; ++i)
    {
        ASSERT_TRUE(ClDevConfiguration::hostAddSetting(names[size_t(i)].c_str()));
    }
    EXPECT_FALSE(ClDevConfiguration::hostAddSetting(names.back().c_str()));
    // A key already there is replaced in its place.
    EXPECT_TRUE(ClDevConfiguration::hostAddSetting("K0=7"));
    EXPECT_EQ(integers("K0"), std::vector<int32_t>{7});
}
} // namespace
