/*
 * Checks the list widget's selection: moving it, wrapping at the ends, marking the selected item
 * with a selector, and telling listeners. The fixture owns the items and hands their addresses to
 * the list. Setting a selector on a filled list selects its first item, so the tests fill the list
 * first. The last test drives the same list through its default action, which takes a bit mask of
 * inputs and returns the bits nobody used.
 */
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"

#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/Actions/ClListDefaultAction.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "support/HudZoo.h"

namespace
{
// A list over zoo items named a, b, c, ...
class ClListWidgetTest : public testing::Test
{
protected:
    void fill(const char* names)
    {
        for (const char* n = names; *n; ++n)
        {
            maItems.emplace_back(std::string(1, *n));
            mList.addChild(&maItems.back(), nullptr);
        }
    }
    // Goes through getWidget(), so a decorated item still gives its name. A null element or a
    // widget that is no ZooWidget gives "-".
    static std::string name(const InHudElement* element)
    {
        const auto* zoo = element ? dynamic_cast<const ZooWidget*>(element->getWidget()) : nullptr;
        return zoo ? zoo->mName : "-";
    }

    struct Changes final : ClListener<void>
    {
        void notify() override { ++mCount; }
        int mCount = 0;
    };

    // A deque, because the list holds pointers to the items and emplace_back on a deque leaves
    // existing elements where they are. Declared before the list, so the items outlive it.
    std::deque<ZooWidget> maItems;
    ClListWidget mList;
};

TEST_F(ClListWidgetTest, NextAndPreviousWrapAroundAndTellTheListeners)
{
    fill("abc");
    ClOutlineDecorator selector;
    mList.setSelector(&selector, nullptr);
    // Added after the selector was set, so the first selection of "a" is not in the count.
    Changes changes;
    mList.addSelectionChangeListener(&changes);
    EXPECT_EQ(name(mList.getSelected()), "a");
    EXPECT_EQ(maItems[0].getTopLayer(), &selector) << "a decorator selector wraps the item";
    mList.setNext();
    EXPECT_EQ(changes.mCount, 1);
    // Goes on from "b", selected by the call above. The second step wraps from the last item to
    // the first and the third wraps back. Four more changes make the count 5.
    const struct Step
    {
        bool mNext;
        const char* mSelected;
    } steps[] = {{true, "c"}, {true, "a"}, {false, "c"}, {false, "b"}};
    for (const Step& s : steps)
    {
        s.mNext ? mList.setNext() : mList.setPrevious();
        EXPECT_EQ(name(mList.getSelected()), s.mSelected);
    }
    EXPECT_EQ(changes.mCount, 5);
    EXPECT_EQ(maItems[1].getTopLayer(), &selector);
    EXPECT_EQ(maItems[0].getTopLayer(), &maItems[0]) << "taken off the item left";
    EXPECT_EQ(name(mList.getLastVisibleListItem()), "c");

    ZooWidget stranger;
    // An element that is not in the list is refused and does not notify. The count of 6 below
    // comes from the move to "c" alone.
    EXPECT_FALSE(mList.setSelectedListItem(&stranger));
    EXPECT_TRUE(mList.setSelectedListItem(&maItems[2]));
    EXPECT_EQ(name(mList.getSelected()), "c");
    EXPECT_EQ(changes.mCount, 6);
    EXPECT_TRUE(mList.setSelectedListItem(&maItems[2]));
    EXPECT_EQ(changes.mCount, 6) << "selected already";

    mList.clearSelector();
    EXPECT_EQ(mList.getSelected(), nullptr);
    EXPECT_EQ(maItems[2].getTopLayer(), &maItems[2]);
}

TEST_F(ClListWidgetTest, AWidgetSelectorHangsOnTheItemAndOneItemNeverMoves)
{
    fill("a");
    ZooWidget selector("s");
    ClParentAnchor anchor;
    mList.setSelector(&selector, &anchor);
    EXPECT_EQ(maItems[0].getChildIndex(&selector), 0);
    // With a single item both calls wrap onto the item itself. The child count of 1 shows that the
    // selector is not hung on it a second time.
    mList.setNext();
    mList.setPrevious();
    EXPECT_EQ(name(mList.getSelected()), "a");
    EXPECT_EQ(maItems[0].getChildCount(), 1u);

    ClListWidget empty;
    empty.setSelector(&selector, &anchor);
    EXPECT_EQ(empty.getSelected(), nullptr);
    EXPECT_EQ(empty.getNext(), nullptr);
}

TEST_F(ClListWidgetTest, TheDefaultActionMovesTheSelectionAndFeedsTheSelectedItem)
{
    fill("ab");
    // Only "b" gets a trigger, with an action that uses up MASK_SELECT; "a" has nothing that could
    // take an input.
    ClTriggerDecorator trigger(&maItems[1]);
    RecordingAction item(MASK_SELECT);
    trigger.addAction(&item);
    ClOutlineDecorator selector;
    mList.setSelector(&selector, nullptr);
    ClListDefaultAction action;
    EXPECT_EQ(action.trigger(MASK_NEXT), MASK_NEXT) << "no list";
    action.setList(&mList);
    EXPECT_EQ(action.trigger(MASK_SELECT), MASK_SELECT) << "the first item has no trigger";
    // The move is handled before the rest is passed on, so it is "b", the new selection, that
    // receives select and back. Next is used by the list and select by the item, which leaves
    // MASK_BACK to return.
    EXPECT_EQ(action.trigger(MASK_NEXT | MASK_SELECT | MASK_BACK), MASK_BACK);
    EXPECT_EQ(name(mList.getSelected()), "b");
    ASSERT_EQ(item.maMasks.size(), 1u);
    EXPECT_EQ(item.maMasks[0], MASK_SELECT | MASK_BACK);
    // Not a move for the list, so the item gets it. The item's action does not use it either, and
    // the bit comes back although the call was recorded.
    EXPECT_EQ(action.trigger(MASK_NEXT_VALUE), MASK_NEXT_VALUE);
    EXPECT_EQ(item.maMasks.size(), 2u);
    EXPECT_EQ(action.trigger(MASK_PREV), 0);
    EXPECT_EQ(name(mList.getSelected()), "a");
}
} // namespace
