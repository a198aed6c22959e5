/*
 * Drives HUD cursors from registration by element name and port, through collecting the elements
 * under the pointer, to the masks that a selection finally delivers. The widgets live in the test
 * bodies, while the element registry, the cursor table and the input manager's port are shared
 * state, so the fixture resets that state around the tests. An element has to be registered by
 * name before it can become a cursor or receive a focus request. Results are read from the
 * collected highlights, from the masks a recording action received and from the mask a trigger
 * call returns.
 */
#include "QzEngine/EngineGUI/Widgets/ClCursorWidget.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "QzEngine/EngineGUI/Actions/ClListDefaultAction.h"
#include "QzEngine/EngineGUI/ClHudInputManager.h"
#include "QzEngine/EngineGUI/ClHudManager.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "support/HudZoo.h"

namespace
{
using Hud = QzHudManagement;

// Fresh managers on a 640 x 480 display and no cursor registered.
class ClCursorWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        Hud::hostResetElements();
        ClCursorWidget::hostReset();
    }
    void TearDown() override
    {
        ClCursorWidget::hostReset();
        Hud::hostResetElements();
        Hud::setUnfocusedPlayerIndex(1);
        // The input manager is a singleton, so the port 0 chosen by the list item test would
        // otherwise carry over into the next one.
        ClHudInputManager::instance().setCurrentControllerPort(-1);
    }
    // A highlightable element: a widget and its trigger decorator.
    struct Button
    {
        // The decorator takes the address of mWidget, so mWidget has to stay declared before
        // mTrigger. mAction comes last and is added in the body, when it has been constructed.
        explicit Button(uint32_t flags = ClTriggerDecorator::scFlagHighlightable) : mTrigger(&mWidget)
        {
            mTrigger.setFlags(flags);
            mTrigger.addAction(&mAction);
        }
        ZooWidget mWidget;
        ClTriggerDecorator mTrigger;
        RecordingAction mAction;
    };

    DisplaySize mDisplay{640.0f, 480.0f};
};

TEST_F(ClCursorWidgetTest, AtMostFourCursorsRegisterByNameAndAreFoundByPort)
{
    std::deque<ClCursorWidget> cursors(5);
    ZooWidget notACursor;
    ASSERT_TRUE(Hud::registerNamedElement("plain", &notACursor, Hud::eManager0));
    EXPECT_FALSE(ClCursorWidget::registerCursorWidget(ClHashedString(), 0, nullptr, 0)) << "no name";
    EXPECT_FALSE(ClCursorWidget::registerCursorWidget("plain", 0, nullptr, 0)) << "not a cursor";
    for (unsigned int i = 0; i < 5; ++i)
    {
        const std::string name = "cursor" + std::to_string(i + 1);
        ASSERT_TRUE(Hud::registerNamedElement(name.c_str(), &cursors[i], Hud::eManager0));
        // All five elements register by name, but the cursor table takes i = 0 to 3 and refuses i
        // = 4. That is why port 4 finds nothing below.
        EXPECT_EQ(ClCursorWidget::registerCursorWidget(name.c_str(), i, nullptr, 0), i < 4) << name;
    }
    EXPECT_FALSE(cursors[0].isVisible()) << "a cursor starts hidden";
    EXPECT_EQ(cursors[0].getWidth(), 0.015f);
    EXPECT_EQ(ClCursorWidget::getCursorForPort(1), &cursors[1]);
    EXPECT_EQ(ClCursorWidget::getCursorForPort(4), nullptr);
    EXPECT_TRUE(ClCursorWidget::unregisterCursorWidget(&cursors[4])) << "not registered: nothing to do";
    EXPECT_TRUE(ClCursorWidget::unregisterCursorWidget(&cursors[1]));
    EXPECT_EQ(ClCursorWidget::getCursorForPort(1), nullptr);
    // Lookup goes by port: removing the cursor of port 1 does not shift the one on port 2.
    EXPECT_EQ(ClCursorWidget::getCursorForPort(2), &cursors[2]);
    // Destructing a cursor takes it out of the table without a call to unregisterCursorWidget, so
    // no lookup can answer a dead widget.
    cursors[2].destruct();
    EXPECT_EQ(ClCursorWidget::getCursorForPort(2), nullptr);
}

TEST_F(ClCursorWidgetTest, HighlightsCollectHighlightableElementsUnderThePointerParentsFirst)
{
    Button panel;
    Button button;
    Button inert(0);
    panel.mWidget.addChild(&button.mTrigger, nullptr);
    panel.mWidget.addChild(&inert.mTrigger, nullptr);
    button.mWidget.setWidth(0.5f);
    button.mWidget.setHeight(0.5f);
    ClCursorWidget cursor;
    // The search starts at the panel's trigger and goes down to its children. The point 320, 240
    // is the middle of the display and lies on both panel and button.
    cursor.updateScreenPointerHighlight(&panel.mTrigger, 320.0f, 240.0f, 0);
    ClHighlightData& highlights = cursor.getHighlightData();
    ASSERT_EQ(highlights.getCount(), 2u);
    EXPECT_EQ(highlights.getElement(0)->getWidget(), &panel.mWidget);
    EXPECT_EQ(highlights.getElement(1)->getWidget(), &button.mWidget);
    // Being collected sends MASK_HIGHLIGHT once. The inert button has the same place in the tree
    // but lacks the highlightable flag, so its action hears nothing.
    EXPECT_EQ(button.mAction.maMasks, std::vector<int>{MASK_HIGHLIGHT});
    EXPECT_TRUE(inert.mAction.maMasks.empty());

    // Off the button, inside the panel: the button is not collected.
    highlights.clearHighlightedElements(true);
    EXPECT_EQ(button.mAction.maMasks.back(), MASK_UNHIGHLIGHT);
    cursor.updateScreenPointerHighlight(&panel.mTrigger, 10.0f, 10.0f, 0);
    EXPECT_EQ(highlights.getCount(), 1u);

    std::deque<Button> many(17);
    highlights.initialize();
    for (Button& b : many)
    {
        highlights.addHighlightedElement(&b.mTrigger);
    }
    EXPECT_EQ(highlights.getCount(), 16u) << "a seventeenth is not added";
    EXPECT_FALSE(highlights.addHighlightedElement(&many[0].mTrigger)) << "once each";
}

// With select, the buttons under the pointer that ask for it send their own
// masks in place of select and drag start.
TEST_F(ClCursorWidgetTest, ASelectionUnderThePointerBecomesTheButtonsMasks)
{
    Button focus(0);
    ASSERT_TRUE(Hud::registerNamedElement("menu", &focus.mWidget, Hud::eManager0));
    ASSERT_TRUE(Hud::pushFocusRequest("menu", 1u, 1));
    // Pushing the focus may already have sent masks to the action. They are dropped so that the
    // size and indices below count from the trigger call on.
    focus.mAction.maMasks.clear();
    Button up, down;
    const uint32_t flags = ClTriggerDecorator::scFlagHighlightable | ClTriggerDecorator::scFlagSelectUnderPointer;
    up.mTrigger.setFlags(flags);
    down.mTrigger.setFlags(flags);
    up.mTrigger.setSelectedTriggerMask(MASK_POINTER | MASK_NEXT_VALUE);
    down.mTrigger.setSelectedTriggerMask(MASK_POINTER | MASK_PREV_VALUE);
    ClCursorWidget cursor;
    cursor.getHighlightData().addHighlightedElement(&up.mTrigger);
    cursor.getHighlightData().addHighlightedElement(&down.mTrigger);
    ClHudManager::trigger(MASK_SELECT | MASK_DRAG_START | MASK_BACK, &cursor);
    ASSERT_EQ(focus.mAction.maMasks.size(), 1u);
    // Select and drag start are gone, the masks of both highlighted buttons are joined in their
    // place, and back, which is no part of a selection, passes unchanged.
    EXPECT_EQ(focus.mAction.maMasks[0], MASK_POINTER | MASK_NEXT_VALUE | MASK_PREV_VALUE | MASK_BACK);
    ClHudManager::trigger(MASK_SELECT, nullptr);
    EXPECT_EQ(focus.mAction.maMasks[1], MASK_SELECT) << "without a cursor";
}

TEST_F(ClCursorWidgetTest, APointerSelectionOutsideAListItemIsNotForwarded)
{
    ClCursorWidget cursor;
    ASSERT_TRUE(Hud::registerNamedElement("cursor1", &cursor, Hud::eManager0));
    ASSERT_TRUE(ClCursorWidget::registerCursorWidget("cursor1", 0, nullptr, 0));
    // The forward action is handed just a mask. It reaches the pointer's position through the
    // cursor registered for the current port, so both have to be 0 here.
    ClHudInputManager::instance().setCurrentControllerPort(0);
    ClListWidget list;
    Button item;
    // The item consumes select, which makes forwarding visible in the answer: MASK_POINTER alone
    // means the item was reached, the full mask means it was not.
    item.mAction.mConsumes = MASK_SELECT;
    item.mWidget.setWidth(0.25f);
    item.mWidget.setHeight(0.25f);
    ClListItemForwardAction forward;
    forward.setDestination(&item.mTrigger, &list);
    const int pointed = MASK_POINTER | MASK_SELECT;
    struct Case
    {
        // The item is 160 x 120 pixels in the middle of the display. The third point is its upper
        // left corner, 320 - 80 = 240 and 240 - 60 = 180, and the corner counts as inside.
        float mX, mY;
        int mAnswer;
    } const cases[] = {{10.0f, 10.0f, pointed}, {320.0f, 240.0f, MASK_POINTER}, {240.0f, 180.0f, MASK_POINTER}};
    for (const Case& c : cases)
    {
        cursor.getHighlightData().setLastPosition(c.mX, c.mY);
        EXPECT_EQ(forward.trigger(pointed), c.mAnswer) << c.mX << ", " << c.mY;
    }
}
} // namespace
