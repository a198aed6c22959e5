/*
 * Checks the console settings from their defaults through the host's text parsers to a changed and
 * flushed language. The settings outlive a single call, so the test resets them before and after.
 */
#include <gtest/gtest.h>

#include "HostSdk/SC/SC.h"

namespace
{
TEST(SCTest, SettingsStartAtTheConsolesDefaultsAndParseTheHostsNames)
{
    SCHostReset();
    SCInit();
    EXPECT_EQ(SCCheckStatus(), SC_STATUS_READY);
    EXPECT_EQ(SCGetLanguage(), SC_LANG_ENGLISH);
    EXPECT_EQ(SCGetAspectRatio(), SC_ASPECT_RATIO_4x3);
    EXPECT_EQ(SCGetSoundMode(), SC_SOUND_MODE_STEREO);

    // The parsers share one signature, so one table covers them. Names match exactly: "DE" and
    // "16x9" are refused, as are empty and null text, and a refused row leaves the value at 0.
    const struct
    {
        bool (*mParse)(const char*, uint8_t&);
        const char* mText;
        bool mOk;
        uint8_t mValue;
    } cases[] = {
        {SCHostParseLanguage, "de", true, SC_LANG_GERMAN},
        {SCHostParseLanguage, "it", true, SC_LANG_ITALIAN},
        {SCHostParseLanguage, "DE", false, 0},
        {SCHostParseLanguage, "", false, 0},
        {SCHostParseAspectRatio, "16:9", true, SC_ASPECT_RATIO_16x9},
        {SCHostParseAspectRatio, "16x9", false, 0},
        {SCHostParseSoundMode, "surround", true, SC_SOUND_MODE_SURROUND},
        {SCHostParseSoundMode, "mono", true, SC_SOUND_MODE_MONO},
        {SCHostParseSoundMode, nullptr, false, 0},
    };
    for (const auto& c : cases)
    {
        uint8_t value = 0;
        EXPECT_EQ(c.mParse(c.mText, value), c.mOk) << (c.mText ? c.mText : "(null)");
        EXPECT_EQ(value, c.mValue) << (c.mText ? c.mText : "(null)");
    }
    SCHostSetLanguage(SC_LANG_FRENCH);
    SCFlush();
    EXPECT_EQ(SCGetLanguage(), SC_LANG_FRENCH);
    // The count is 1, so neither SCInit nor the setter flushes by itself.
    EXPECT_EQ(SCHostGetFlushCount(), 1u);
    SCHostReset();
    EXPECT_EQ(SCGetLanguage(), SC_LANG_ENGLISH);
}
} // namespace
