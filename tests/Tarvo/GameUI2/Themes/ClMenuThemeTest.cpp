/*
 * Builds dialogs, lists, sliders and buttons through ClMenuTheme and its storage variant, then
 * compares the results with expected text, numbers or log counts. Whole element trees are dumped
 * to text and compared with goldens; triggers are checked by sending masks through them or by
 * printing their action lists. The active theme, the style list, the HUD elements and the memory
 * lock are shared beyond a single test, so the fixture resets them. Styles are registered before a
 * theme builds anything, because the goldens name the style of a text.
 */
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClSliderWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Themes/ClStorageTheme.h"
#include "support/HudDump.h"
#include "support/HudZoo.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"

namespace
{
class ClMenuThemeTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        QzHudManagement::hostResetElements();
        // Others leave their theme active.
        ClMenuTheme::setActive(nullptr);
        QzTextStyleManagement::clearList();
        for (const char* name : {"menu", "menu_list", "menuDisabled", "dialog", "bookfont", "bookfontgray"})
        {
            // The style list is handed addresses inside mStyles. The array must therefore have
            // room for the names (six of its eight entries are used), and the list must be emptied
            // before the fixture is destroyed.
            QzTextStyleManagement::registerStyle(ClHashedString(name), &mStyles[mStyleCount++]);
        }
    }
    void TearDown() override
    {
        // Unlocking comes first, so the rest of the clean-up and the next test have memory again
        // whatever the outcome of the test that took the lock.
        ClMemory::unlock();
        ClMenuTheme::setActive(nullptr);
        QzTextStyleManagement::clearList();
        QzHudManagement::hostResetElements();
        DiscTest::TearDown();
    }
    static std::string dump(const InHudElement* element)
    {
        // These are the names the goldens use for texts and recorded actions, as in text=MESSAGE,
        // so the names of a new golden belong here as well.
        return HudDump().names({"XU_16_049", "XU_16_050", "XU_16_053", "MESSAGE", "TITLE", "recording"})(element);
    }
    const ClMenuTheme& mTheme = ClMenuTheme::instance();
    ClTextStyle mStyles[8];
    int mStyleCount = 0;
    RecordingAction mRecording;
};

// A float the theme's values bind to.
class FloatValue final : public InControlledValue<float>
{
public:
    float get() const override { return mValue; }
    void set(const float& value) override { mValue = value; }
    float mValue = 0.0f;
};

TEST_F(ClMenuThemeTest, TheActiveThemeIsTheLastSet)
{
    ClMenuTheme::setActive(&ClStorageTheme::instance());
    EXPECT_EQ(ClMenuTheme::getActive(), &ClStorageTheme::instance());
    // Null is a legal active theme, so code that asks for the active theme has to expect it.
    ClMenuTheme::setActive(nullptr);
    EXPECT_EQ(ClMenuTheme::getActive(), nullptr);
}

TEST_F(ClMenuThemeTest, DialogsMatchTheirGoldens)
{
    RecordingAction yes;
    RecordingAction no;
    // mBuild runs inside the loop below, so one dialog is assembled and dumped before the next is
    // made. The lambdas capture by reference, which is why yes and no are declared ahead of the
    // table.
    struct Case
    {
        const char* mWhat;
        std::function<InHudElement*()> mBuild;
        // Outer layers come first and children are indented by two spaces. In the menu theme a
        // single answer sits at 0.9 of the height; with two answers the first moves up to 0.8 and
        // the second takes 0.9.
        const char* mGolden;
    } const cases[] = {
        {"message", [&] { return mTheme.assembleMessageDialog("MESSAGE", 0.5f, 0.4f); },
         "trigger flags=0x0 actions=[playsound 0x40:DialogOpen 0x80:DialogClose, focuscolor, deactivate mask=0x4]\n"
         "outline colour=(255,255,255,255)\n"
         "image size=0.5x0.4 colour=(10,10,180,255)\n"
         "  text size=0.85x1 anchor=parent_anchor(0.5,0.5 at 0.5,0.5) text=MESSAGE style=menu\n"
         "  trigger flags=0x3 selected=0x20004 actions=[highlightcolor]\n"
         "  colormodulation\n"
         "  text size=1x1 anchor=parent_anchor(0.5,0.5 at 0.5,0.9) text=XU_16_049 style=menu\n"},
        {"confirmation", [&] { return mTheme.assembleConfirmationDialog("MESSAGE", &yes, &no, 0.5f, 0.4f); },
         "trigger flags=0x0 actions=[deactivate mask=0x8, playsound 0x40:DialogOpen 0x80:DialogClose, focuscolor, "
         "deactivate mask=0x4, recording, recording]\n"
         "outline colour=(255,255,255,255)\n"
         "image size=0.5x0.4 colour=(10,10,180,255)\n"
         "  text size=0.85x1 anchor=parent_anchor(0.5,0.5 at 0.5,0.5) text=MESSAGE style=menu\n"
         "  trigger flags=0x3 selected=0x20004 actions=[highlightcolor]\n"
         "  colormodulation\n"
         "  text size=1x1 anchor=parent_anchor(0.5,0.5 at 0.5,0.8) text=XU_16_049 style=menu\n"
         "  trigger flags=0x3 selected=0x20008 actions=[highlightcolor]\n"
         "  colormodulation\n"
         "  text size=1x1 anchor=parent_anchor(0.5,0.5 at 0.5,0.9) text=XU_16_050 style=menu\n"},
        {"titled, buttons",
         [&] {
             InHudElement* dialog = mTheme.assembleDialog("TITLE", 0.6f, 0.5f, true);
             // Button kinds are bits, so two can travel in one value. They come out as separate
             // texts in opposite lower corners, with the plain masks 0x4 and 0x8 where the
             // ready-made confirmation has 0x20004 and 0x20008.
             mTheme.addDialogButtons(dialog, ClDialogButton::BUTTON_OK | ClDialogButton::BUTTON_NO);
             return dialog;
         },
         "trigger flags=0x0 actions=[deactivate mask=0x8, playsound 0x40:DialogOpen 0x80:DialogClose, focuscolor]\n"
         "outline colour=(255,255,255,255)\n"
         "image size=0.6x0.5 colour=(10,10,180,255)\n"
         "  text size=1x1 anchor=parent_anchor(0.5,0 at 0.5,0.01) text=TITLE style=menu\n"
         "  trigger flags=0x3 selected=0x4 actions=[highlightcolor]\n"
         "  colormodulation\n"
         "  text size=1x1 anchor=parent_anchor(1,1 at 0.98,0.98) text=XU_16_049 style=menu\n"
         "  trigger flags=0x3 selected=0x8 actions=[highlightcolor]\n"
         "  colormodulation\n"
         "  text size=1x1 anchor=parent_anchor(0,1 at 0.02,0.98) text=XU_16_050 style=menu\n"},
        {"storage message", [&] { return ClStorageTheme::instance().assembleMessageDialog("MESSAGE", 0.5f, 0.4f); },
         "autosize_decorator\n"
         "trigger flags=0x0 actions=[playsound, focuscolor, deactivate mask=0x4]\n"
         "image size=0.5x0.4 colour=(255,255,255,255)\n"
         "  text size=0.85x1 anchor=parent_anchor(0.5,0 at 0.5,0.1) text=MESSAGE style=bookfont\n"
         "  trigger flags=0x3 selected=0x20004 actions=[highlightcolor]\n"
         "  colormodulation\n"
         "  text size=1x1 anchor=parent_anchor(0.5,1 at 0.5,0.95) text=XU_16_049 style=bookfont\n"},
    };
    for (const Case& c : cases)
    {
        InHudElement* dialog = c.mBuild();
        ASSERT_NE(dialog, nullptr) << c.mWhat;
        EXPECT_EQ(dump(dialog), c.mGolden) << c.mWhat;
    }
}

TEST_F(ClMenuThemeTest, AConfirmationClosesOnBothAnswersAndTellsBoth)
{
    RecordingAction yes(MASK_SELECT);
    RecordingAction no(MASK_BACK);
    InHudElement* dialog = mTheme.assembleConfirmationDialog("MESSAGE", &yes, &no, 0.5f, 0.4f);
    ASSERT_NE(dialog, nullptr);
    for (int mask : {int(MASK_SELECT), int(MASK_BACK)})
    {
        // The deactivate actions consume their masks; yes and no still see them.
        EXPECT_EQ(ClTriggerDecorator::triggerElement(dialog, mask), 0) << mask;
    }
    // Both recorders hold both masks in the order sent: yes also heard MASK_BACK, and no heard
    // MASK_SELECT. An action given to a confirmation therefore has to look at the mask to tell
    // which answer was chosen.
    EXPECT_EQ(yes.maMasks, (std::vector<int>{MASK_SELECT, MASK_BACK}));
    EXPECT_EQ(no.maMasks, (std::vector<int>{MASK_SELECT, MASK_BACK}));
    // triggerElement returns what was not consumed: 0 for the two answers above, and the whole
    // mask here, since neither answer uses it.
    EXPECT_EQ(ClTriggerDecorator::triggerElement(dialog, MASK_NEXT), MASK_NEXT);
}

TEST_F(ClMenuThemeTest, AScrollListSpacesItsRowsAndRefusesNoRows)
{
    ClTriggerDecorator trigger;
    ClScrollListWidget* list = nullptr;
    InHudElement* background = mTheme.assembleScrollList(0.5f, 0.6f, 4, nullptr, &trigger, &list);
    ASSERT_NE(background, nullptr);
    ASSERT_NE(list, nullptr);
    // Four visible rows need six positions, one extra beyond either end. The selector covers one
    // row, 1 / 4 = 0.25 of the height.
    EXPECT_EQ(list->getTotalPositions(), 6);
    EXPECT_FLOAT_EQ(list->getSelector()->getHeight(), 0.25f);
    // The list puts its input actions on the trigger passed in, so the caller's trigger is the one
    // that drives the scrolling.
    EXPECT_EQ(HudDump().actions(trigger.getAction()), "[listdefault, playsound 0x1:ListScroll 0x2:ListScroll]");
    EXPECT_EQ(trigger.getFlags(), ClTriggerDecorator::scFlagHighlightable);

    // Row i is centred at (i - 0.5) / 4: i = 0 gives -0.125, above the list, i = 1 gives 0.125,
    // and i = 5 gives 1.125, below it.
    const float rows[] = {-0.125f, 0.125f, 0.375f, 0.625f, 0.875f, 1.125f};
    ClScrollListWidget::ClPositionNode nodes[6];
    // A caller who supplies the nodes must supply two more than the visible rows. The trigger and
    // the returned list pointer are optional, and null is accepted for both.
    ASSERT_NE(mTheme.assembleScrollList(0.5f, 0.6f, 4, nodes, nullptr, nullptr), nullptr);
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ(nodes[i].getY(), rows[i]) << i;
        EXPECT_FLOAT_EQ(nodes[i].getX(), 0.5f) << i;
        // The two outer positions lie outside the visible range and are transparent. The chain
        // follows the index order and ends in null after the sixth node.
        EXPECT_FLOAT_EQ(nodes[i].getAlpha(), i == 0 || i == 5 ? 0.0f : 1.0f) << i;
        EXPECT_EQ(nodes[i].getNext(), i == 5 ? nullptr : &nodes[i + 1]) << i;
    }

    for (int i = 0; i < 2; ++i)
    {
        // An item takes its height from the list it joins, 0.25 here, so that it matches the
        // selector.
        InHudElement* item = mTheme.assembleAndAddListItem(list, "MESSAGE", &mRecording, -1);
        ASSERT_NE(item, nullptr);
        EXPECT_FLOAT_EQ(item->getHeight(), 0.25f);
    }

    // The count is taken just before the call, so an element that was created and then abandoned
    // would show up. A row height is 1 / rows, which does not exist for 0, so the refusal has to
    // come before anything is built.
    const uint32_t elements = ClGameHudElementFactory::instance().getElementCount();
    EXPECT_EQ(mTheme.assembleScrollList(0.5f, 0.6f, 0, nullptr, &trigger, &list), nullptr);
    EXPECT_EQ(logCount("a scroll list of 0 rows is refused"), 1);
    EXPECT_EQ(ClGameHudElementFactory::instance().getElementCount(), elements);
}

TEST_F(ClMenuThemeTest, StaticListItemsStackDownwards)
{
    ClListWidget* list = ClListWidget::findInstance(mTheme.assembleList(nullptr));
    ASSERT_NE(list, nullptr);
    // An item without an action gets the menuDisabled style and an empty action list, while one
    // with an action gets menu_list. The first hangs from the top of its parent; the next starts
    // at 1.15 of the previous item's height, which leaves a gap of 0.15.
    InHudElement* first = mTheme.assembleAndAddListItem(list, "MESSAGE", nullptr, -1);
    InHudElement* second = mTheme.assembleAndAddListItem(list, "TITLE", &mRecording, -1);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(dump(list),
              "trigger flags=0x1 actions=[listdefault, playsound 0x3:ListScroll]\n"
              "list size=1x1\n"
              "  trigger flags=0x1 actions=[]\n"
              "  text size=1x1 anchor=parent_anchor(0.5,0 at 0.5,0) text=MESSAGE style=menuDisabled\n"
              "  trigger flags=0x1 actions=[recording]\n"
              "  text size=1x1 anchor=relative_anchor(0.5,0 at 0.5,1.15) text=TITLE style=menu_list\n");
    // The second item is placed against the top layer of the first, not against the list. The cast
    // relies on the relative_anchor seen in the dump.
    const auto* below = static_cast<const ClRelativeAnchor*>(second->getWidget()->getAnchor());
    EXPECT_EQ(below->getOverrideElement(), first->getTopLayer());
}

TEST_F(ClMenuThemeTest, SlidersClampAndTheirRowCarriesTheInput)
{
    // The range is 0 to 10 in 10 steps, so a step is worth 1: 12 is clamped to 10 and lands on
    // step 10, -3 goes to step 0, and 5 is step 5.
    struct Case
    {
        float mValue;
        int mStep;
    } const cases[] = {{12.0f, 10}, {-3.0f, 0}, {5.0f, 5}};
    for (const Case& c : cases)
    {
        ClSliderWidget* slider =
            ClSliderWidget::findInstance(mTheme.assembleInertSlider(0.0f, 10.0f, c.mValue, 10, 0.5f, 0.1f));
        ASSERT_NE(slider, nullptr);
        EXPECT_EQ(slider->getStep(), c.mStep) << c.mValue;
        EXPECT_EQ(slider->getBackgroundColor().mColor, mTheme.getSliderBackgroundColor().mColor);
    }
    FloatValue volume;
    ClWidget* row = mTheme.assembleLabeledSlider("TITLE", volume, 0.0f, 1.0f, 10);
    ASSERT_NE(row, nullptr);
    // The input actions are looked up on the row's top layer because the row as a whole takes the
    // input, label included, and not the slider inside it.
    EXPECT_EQ(HudDump().actions(ClTriggerDecorator::findInstance(row->getTopLayer())->getAction()),
              "[sliderdefault, playsound 0x8300:Slider]");
}

TEST_F(ClMenuThemeTest, ButtonKindsHaveTheirTextsMasksAndAnchors)
{
    // maAnchor holds child x, child y, parent x and parent y. Kind 0x1 puts the text's lower right
    // corner at (0.98, 0.98) of the dialog; 0x2000 ends at 0.45, 0x8000 is centred at 0.5 and
    // 0x20000 starts at 0.55, so these three share the bottom edge. The last two rows are not
    // single known kinds: 0x3 has two bits set and 0x40000 lies above the others. They get no
    // text, mask 0 and the centre.
    struct Case
    {
        unsigned int mKind;
        const char* mId;
        int mMask;
        float maAnchor[4];
    } const cases[] = {
        {0x1, "XU_16_049", MASK_SELECT, {1.0f, 1.0f, 0.98f, 0.98f}},
        {0x4, "XU_16_053", MASK_SELECT, {0.0f, 1.0f, 0.02f, 0.98f}},
        {0x1000, "XU_16_050", MASK_BACK, {0.0f, 1.0f, 0.02f, 0.98f}},
        {0x2000, "XU_16_063", MASK_PREV_VALUE, {1.0f, 1.0f, 0.45f, 0.98f}},
        {0x8000, "XU_16_065", MASK_NEXT_VALUE, {0.5f, 1.0f, 0.5f, 0.98f}},
        {0x20000, "XU_16_067", MASK_NEXT_VALUE, {0.0f, 1.0f, 0.55f, 0.98f}},
        {0x3, nullptr, 0, {0.5f, 0.5f, 0.5f, 0.5f}},
        {0x40000, nullptr, 0, {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        EXPECT_STREQ(ClMenuTheme::getDialogButtonTextId(c.mKind), c.mId) << c.mKind;
        EXPECT_EQ(ClMenuTheme::getDialogButtonMask(c.mKind), c.mMask) << c.mKind;
        const auto* anchor = static_cast<const ClParentAnchor*>(
            mTheme.assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType(c.mKind)));
        // Even a kind without a text or a mask gets an anchor, so null is not how an unknown kind
        // is reported.
        ASSERT_NE(anchor, nullptr);
        EXPECT_FLOAT_EQ(anchor->getChildXPos(), c.maAnchor[0]) << c.mKind;
        EXPECT_FLOAT_EQ(anchor->getChildYPos(), c.maAnchor[1]) << c.mKind;
        EXPECT_FLOAT_EQ(anchor->getParentXPos(), c.maAnchor[2]) << c.mKind;
        EXPECT_FLOAT_EQ(anchor->getParentYPos(), c.maAnchor[3]) << c.mKind;
    }
    InHudElement* dialog = mTheme.assembleEmptyDialog(0.5f, 0.5f, false, nullptr);
    ASSERT_NE(dialog, nullptr);
    mTheme.addDialogButtons(dialog, 0);
    EXPECT_EQ(dialog->getWidget()->getChildCount(), 0u);
    // A null dialog must be tolerated: this call only has to return, and the next has to answer
    // with a null element.
    mTheme.addDialogButtons(nullptr, 0x1);
    EXPECT_EQ(mTheme.assembleDialogTextButton(nullptr, "XU_16_049", nullptr, MASK_SELECT).mpElement, nullptr);
}

TEST_F(ClMenuThemeTest, TheStorageThemeIsSilent)
{
    ClTriggerDecorator trigger;
    const ClStorageTheme& storage = ClStorageTheme::instance();
    ASSERT_NE(storage.assembleScrollList(0.5f, 0.5f, 3, nullptr, &trigger, nullptr), nullptr);
    // The storage theme keeps the playsound action on the trigger but gives it no sounds, where
    // the menu theme lists ListScroll for 0x1 and 0x2.
    EXPECT_EQ(HudDump().actions(trigger.getAction()), "[listdefault, playsound]");
    EXPECT_EQ(storage.getBorderColor().mColor, (ClColor{{40, 40, 20, 255}}.mColor));
}

TEST_F(ClMenuThemeTest, WithoutMemoryEveryPieceIsNullAndLogged)
{
    FloatValue volume;
    // The builders return different pointer types, which const void* takes alike. The table is
    // filled before the lock, so the preparation does not itself run without memory.
    const std::function<const void*()> builds[] = {
        [&] { return mTheme.assembleText("MESSAGE"); },
        [&] { return mTheme.assembleBackground(1.0f, 1.0f); },
        [&] { return mTheme.assembleList(nullptr); },
        [&] { return mTheme.assembleScrollList(1.0f, 1.0f, 3, nullptr, nullptr, nullptr); },
        [&] { return mTheme.assembleLabeledSlider("TITLE", volume, 0.0f, 1.0f, 10); },
        [&] { return mTheme.assembleMessageDialog("MESSAGE", 0.5f, 0.5f); },
        [&] { return mTheme.assembleConfirmationDialog("MESSAGE", nullptr, nullptr, 0.5f, 0.5f); },
        [&] { return ClStorageTheme::instance().assembleMessageDialog("MESSAGE", 0.5f, 0.5f); },
        [&] { return mTheme.assembleTransition("shell", nullptr, 0); },
    };
    ClMemory::lock();
    for (const auto& build : builds)
    {
        // Earlier rounds have already logged lines, so the count is compared with the one just
        // before this build. An exact number is not asked for, since a dialog consists of several
        // pieces that may report separately.
        const int before = logCount("ClMenuTheme: ");
        EXPECT_EQ(build(), nullptr);
        EXPECT_GT(logCount("ClMenuTheme: "), before);
    }
}
} // namespace
