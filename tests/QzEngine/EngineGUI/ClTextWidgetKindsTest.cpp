/*
 * Checks two text widgets with storage of their own: one copies its text into a buffer of fixed
 * size, the other keeps a table of entries and shows the current one. Each gets its storage once,
 * and a second request leaves the first in place. Text or entries that do not fit are turned away,
 * but a number is cut to fit.
 */
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextSelectorWidget.h"

#include <gtest/gtest.h>

#include <string>

#include "support/MachineFixtures.h"

namespace
{
using ClTextWidgetKindsTest = HeapTest;

// Keeps a widget that has no text apart from one whose text is empty.
std::string shown(const ClTextWidget& widget)
{
    return widget.getText() ? widget.getText() : "(none)";
}

TEST_F(ClTextWidgetKindsTest, ABufferedWidgetCopiesWhatFitsItsBuffer)
{
    ClBufferedTextWidget widget;
    widget.setString("abc");
    EXPECT_EQ(shown(widget), "(none)") << "no buffer yet";
    widget.setBuffer(4);
    widget.setBuffer(64); // the first buffer stays
    char text[] = "abc";
    widget.setString(text);
    text[0] = 'x';
    EXPECT_EQ(shown(widget), "abc") << "a copy";
    widget.setString("abcd");
    EXPECT_EQ(shown(widget), "abc") << "four letters and the terminator do not fit";
    // The buffer takes 4 bytes. The first row's two code points need 2 + 1 bytes and the
    // terminator fills the fourth. A refused row leaves the text as it was, so the next two rows
    // expect the first row's text and the order of rows matters.
    struct Case
    {
        const char* mText;
        unsigned int mCount;
        const char* mShown;
    } const cases[] = {
        {"\xC3\xA9tude", 2, "\xC3\xA9t"}, // code points, not bytes
        {"ab", 3, "\xC3\xA9t"},           // longer than the text
        {"hello", 4, "\xC3\xA9t"},        // too long for the buffer
        {"hello", 3, "hel"},
    };
    for (const Case& c : cases)
    {
        widget.setSubString(ClUtf8Ptr(c.mText), c.mCount);
        EXPECT_EQ(shown(widget), c.mShown) << c.mText << " " << c.mCount;
    }
    // Unlike setString, which keeps the old text when the new one is too long, this writes the
    // first three digits and the terminator.
    widget.setStringToValue(12345u);
    EXPECT_EQ(shown(widget), "123") << "cut to the buffer";
}

TEST_F(ClTextWidgetKindsTest, ASelectorStepsThroughItsEntriesAndWraps)
{
    ClTextSelectorWidget selector;
    selector.next(); // nothing to step through
    EXPECT_EQ(selector.getCurrentPosition(), 0u);
    selector.setNumEntries(3);
    selector.setNumEntries(5); // the first table stays
    const char* const names[] = {"zero", "one", "two", "three"};
    for (unsigned int i = 0; i < 4; ++i)
    {
        selector.setStringEntry(i, ClUtf8Ptr(names[i])); // the fourth lies past the table
    }
    EXPECT_EQ(shown(selector), "zero");
    // Back from entry 0 leads to entry 2, the last of three; had index 3 been accepted, it would
    // lead there.
    selector.prev();
    EXPECT_EQ(selector.getCurrentPosition(), 2u);
    EXPECT_EQ(shown(selector), "two");
    selector.next();
    EXPECT_EQ(selector.getCurrentPosition(), 0u);
    selector.next();
    EXPECT_EQ(shown(selector), "one");

    ClTextSelectorWidget big;
    big.setNumEntries(256);
    big.setStringEntry(0, ClUtf8Ptr("x"));
    EXPECT_EQ(shown(big), "(none)") << "256 entries are refused";
}
} // namespace
