/*
 * Covers the save slot screen from its slot records to the rows of its list. Slots are added one
 * at a time, finalizeSlots then orders them and can fill up with empty ones, and the shared
 * ClSaveListDataSource turns an index into a filled row. The data source keeps a pointer to the
 * current widget, so one test checks that it lets go of it. Setting mNumSlotsFilled to 0 is how
 * the tests start over with an empty set.
 */
#include "Tarvo/GameUI2/Widgets/ClLoadGameWidget.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "Tarvo/GameUI2/Actions/ClStorageEventAction.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "support/GameHudFixture.h"

namespace
{
using ClLoadGameWidgetTest = GameHudTest;

// Reads only the first mNumSlotsFilled records.
std::vector<std::string> names(const ClLoadGameWidget& widget)
{
    std::vector<std::string> out;
    for (int i = 0; i < widget.mNumSlotsFilled; ++i)
    {
        out.push_back(widget.mSlotInfo[i].mFilename.get());
    }
    return out;
}

TEST_F(ClLoadGameWidgetTest, SlotsSortWithoutCaseAndEmptiesTakeTheLowestFreeNames)
{
    ClLoadGameWidget widget;
    widget.addSlot("THORN02.SAV", 1, 10.0f, 2, 5);
    widget.addSlot("thorn00.sav", 2, 10.0f, 1, 5);
    widget.finalizeSlots(true);
    // THORN02.SAV and thorn00.sav take 00 and 02 whatever their case, so the two empty slots get
    // 01 and 03. With true the empty ones come first, each group is in name order, and the names
    // end up in small letters.
    EXPECT_EQ(names(widget), (std::vector<std::string>{"thorn01.sav", "thorn03.sav", "thorn00.sav", "thorn02.sav"}));
    EXPECT_TRUE(widget.mSlotInfo[0].mbEmpty && widget.mSlotInfo[1].mbEmpty);
    // The character came in with the file 02, which was added first and now stands last. Moving
    // names alone would give 2 here.
    EXPECT_EQ(widget.mSlotInfo[3].mCharacter, 1) << "whole records move";

    widget.addSlot("thorn09.sav", 1, 1.0f, 1, 0);
    EXPECT_EQ(widget.mNumSlotsFilled, 4) << "a fifth slot is left out";

    ClLoadGameWidget loading;
    loading.mNumSlotsFilled = 0;
    loading.addSlot("b.sav", 1, 1.0f, 1, 0);
    // A slot that could not be read is sorted with the good ones, and false adds no empty slots,
    // so two remain.
    loading.addInvalidSlot("A.SAV");
    loading.finalizeSlots(false);
    EXPECT_EQ(names(loading), (std::vector<std::string>{"a.sav", "b.sav"}));
}

TEST_F(ClLoadGameWidgetTest, OnlyCharactersOneToFourAndChaptersOneToEightAreValid)
{
    ClLoadGameWidget widget;
    // Each limit is tried from both sides where it matters: 4 and 8 still pass, 5, 9 and 0 do not.
    // The slot is added in either case and only marked.
    struct Case
    {
        int mCharacter;
        int mChapter;
        bool mValid;
    } const cases[] = {{1, 1, true}, {4, 8, true}, {5, 2, false}, {0, 2, false}, {2, 9, false}, {2, 0, false}};
    for (const Case& c : cases)
    {
        // Back to zero, so each case lands in slot 0 and the four slots are not used up.
        widget.mNumSlotsFilled = 0;
        widget.addSlot("thorn00.sav", c.mCharacter, 1.0f, c.mChapter, 0);
        EXPECT_EQ(widget.mSlotInfo[0].mbValid, c.mValid) << c.mCharacter << " " << c.mChapter;
    }
}

TEST_F(ClLoadGameWidgetTest, PlayTimesRoundToMinutesAndDamagedTimesStayInRange)
{
    // Seconds are rounded first and whole minutes taken after that: 3599.5 becomes 3600, or 60
    // minutes, while 59.4 becomes 59 and gives none. Negative and non-finite times show as zero,
    // and a huge one stops at 9999 hours, as it would not fit an integer.
    struct Case
    {
        float mSeconds;
        const char* mShown;
    } const cases[] = {{3599.5f, "01:00"},
                       {59.4f, "00:00"},
                       {36000.0f, "10:00"},
                       {-5.0f, "00:00"},
                       {std::numeric_limits<float>::quiet_NaN(), "00:00"},
                       {std::numeric_limits<float>::infinity(), "00:00"},
                       {1e30f, "9999:00"}};
    for (const Case& c : cases)
    {
        char shown[32];
        ClLoadGameWidget::formatPlayTime(c.mSeconds, shown, sizeof(shown));
        EXPECT_STREQ(shown, c.mShown) << c.mSeconds;
    }
}

TEST_F(ClLoadGameWidgetTest, RowsShowTheirSlotAndReportItsIndex)
{
    loadUi({"PopUpField", "PortraitOrrin"});
    // The theme is a global setting, so it is cleared again at the end of the test.
    ClMenuTheme::setActive(&ClMenuTheme::instance());
    InHudElement* screen = ClGameHudElementFactory::instance().createLoadGameWidget();
    ClLoadGameWidget* widget = ClLoadGameWidget::findInstance(screen);
    ASSERT_NE(widget, nullptr);
    ASSERT_NE(widget->mpList, nullptr);
    widget->mNumSlotsFilled = 0;
    widget->addSlot("thorn00.sav", 2, 7260.0f, 3, 40);
    // Character 5 and chapter 9 are both out of range, which makes this the damaged slot. Its row
    // still reports E_SELECT_SLOT, with a message line in place of none.
    widget->addSlot("thorn01.sav", 5, 1.0f, 9, 0);
    widget->addEmptySlot("thorn02.sav");
    widget->finalizeSlots(false);
    ClSaveListDataSource& source = ClSaveListDataSource::instance();
    EXPECT_EQ(source.getTotal(), 3u);

    struct Case
    {
        unsigned int mIndex;
        const char* mLine;
        ClStorageEventAction::eEvent mEvent;
    } const cases[] = {{0, nullptr, ClStorageEventAction::E_SELECT_SLOT},
                       {1, "XU_06_033", ClStorageEventAction::E_SELECT_SLOT},
                       {2, "XU_06_035", ClStorageEventAction::E_SELECT_EMPTY_SLOT}};
    // One row is filled again for every slot, so fillItem has to overwrite whatever the slot
    // before left in it, including the message line.
    InHudElement* row = widget->mpList->getChildByIndex(0);
    ClImageWidget* image = ClImageWidget::findInstance(row);
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->getChildCount(), 6u);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mIndex);
        source.fillItem(row, c.mIndex);
        EXPECT_TRUE(row->isVisible());
        const ClTextWidget* line = ClTextWidget::findInstance(image->getChildByIndex(5));
        EXPECT_EQ(line->getStringId(), c.mLine ? QzMakeSymbol(c.mLine) : SYMBOL_NULL);
        const ClTriggerDecorator* trigger = ClTriggerDecorator::findInstance(image->getTopLayer());
        const ClStorageEventAction* action = ClStorageEventAction::findInstance(trigger->getAction());
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->mEvent, c.mEvent);
        EXPECT_EQ(action->mArg0, int(c.mIndex));
    }
    // The loop left the row showing the empty slot, so slot 0 is filled in again before its texts
    // are read.
    source.fillItem(row, 0);
    EXPECT_EQ(ClTextWidget::findInstance(image->getChildByIndex(2))->getStringId(), QzMakeSymbol("XU_16_004"));
    EXPECT_EQ(ClTextWidget::findInstance(image->getChildByIndex(4))->getStringId(), QzMakeSymbol("XU_06_024"));
    // 7260 s are 121 minutes, shown as 02:01 within a longer text.
    EXPECT_NE(std::string(ClBufferedTextWidget::findInstance(image->getChildByIndex(3))->getText()).find("02:01"),
              std::string::npos);
    // Slots 0 to 2 exist, so 3 is the first index past them and the row is hidden instead of
    // filled.
    source.fillItem(row, 3);
    EXPECT_FALSE(row->isVisible()) << "past the slots";
    ClMenuTheme::setActive(nullptr);
}

TEST_F(ClLoadGameWidgetTest, TheDataSourceForgetsAWidgetThatIsGone)
{
    {
        // The inner block ends the widget's life before the checks below. The data source lives
        // on, and a pointer kept there would be read by the next getTotal.
        ClLoadGameWidget widget;
        widget.addSlot("thorn00.sav", 1, 1.0f, 1, 0);
        EXPECT_EQ(ClSaveListDataSource::instance().getTotal(), 1u);
    }
    EXPECT_EQ(ClSaveListDataSource::instance().mpLoadGameWidget, nullptr);
    EXPECT_EQ(ClSaveListDataSource::instance().getTotal(), 0u);
}
} // namespace
