/*
 * Moves a scroll list's selection over a window of five position nodes and checks which rows the
 * nodes show, where the selector stands and which rows a data source is asked for. Items come in
 * two ways: as children of the list, which spreads them over the nodes itself, or put into the
 * nodes by the test and filled through an InDataSource. Node j stands for row j plus the data
 * offset. That offset is -1 at the top, so row 0 sits in node 1 and node 0 is empty.
 */
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "support/HudZoo.h"

namespace
{
// Rows given to item widgets, remembered by the row each shows.
class Rows final : public ClScrollListWidget::InDataSource
{
public:
    explicit Rows(unsigned int total) : mTotal(total) {}
    unsigned int getTotal() const override { return mTotal; }
    void fillItem(InHudElement* item, unsigned int index) const override
    {
        maAsked.push_back(index);
        // The cast relies on the slots holding ZooWidgets. The name is overwritten, so window()
        // reports the row and no longer the name the item was made with.
        static_cast<ZooWidget*>(item->getWidget())->mName = std::to_string(index);
    }
    unsigned int mTotal;
    mutable std::vector<unsigned int> maAsked;
};

// A scroll list with a window of five slots down the middle, over items with
// parent anchors.
class ClScrollListWidgetTest : public testing::Test
{
protected:
    void SetUp() override
    {
        for (int j = 0; j < 5; ++j)
        {
            // The nodes lie at y 0.1, 0.3, 0.5, 0.7 and 0.9. Each points to the next and the last
            // to null, so the first node's address gives the list the whole chain.
            maSlots[j].setNode(0.5f, 0.1f + 0.2f * float(j), 1.0f, j < 4 ? &maSlots[j + 1] : nullptr);
        }
        mList.setPositionList(maSlots);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, maItems and maAnchors before mList, so the nodes
        // are cleared here while the items they point at still exist.
        mList.clearPositionNodes();
    }
    void addItems(int count, const char* prefix = "")
    {
        for (int i = 0; i < count; ++i)
        {
            // A deque leaves its elements in place when it grows at the end, so the addresses
            // given to the list stay good; a vector could move them.
            maAnchors.emplace_back();
            maItems.emplace_back(prefix + std::to_string(i));
            maItems.back().setAnchor(&maAnchors.back());
            mList.addChild(&maItems.back(), &maAnchors.back());
        }
    }
    // What each slot shows, "-" for nothing.
    std::vector<std::string> window() const
    {
        // A node shows nothing if it has no item, if the item's widget is no ZooWidget or if that
        // widget is hidden.
        std::vector<std::string> names;
        for (const auto& node : maSlots)
        {
            const auto* zoo = node.getItem() ? dynamic_cast<const ZooWidget*>(node.getItem()->getWidget()) : nullptr;
            names.push_back(zoo && zoo->isVisible() ? zoo->mName : "-");
        }
        return names;
    }

    ClScrollListWidget::ClPositionNode maSlots[5];
    ClScrollListWidget mList;
    std::deque<ClParentAnchor> maAnchors;
    std::deque<ZooWidget> maItems;
    DisplaySize mDisplay{640.0f, 480.0f};
};

TEST_F(ClScrollListWidgetTest, TheSelectionWalksDownTheWindowThenTheItemsGlideUp)
{
    addItems(10);
    ZooWidget selector("s");
    ClParentAnchor selectorAnchor;
    mList.setSelector(&selector, &selectorAnchor);
    using W = std::vector<std::string>;
    EXPECT_EQ(window(), (W{"-", "0", "1", "2", "3"}));
    // The selector's y is that of node mIndex - mOffset: 1 + 1 is node 2 at 0.5, then 2 + 1 is
    // node 3 at 0.7. From there the offset grows instead, and 3 - 0 and 4 - 1 are both node 3.
    struct Step
    {
        int mIndex;
        int mOffset;
        float mSelectorY;
        W mWindow;
    } const steps[] = {
        {1, -1, 0.5f, {"-", "0", "1", "2", "3"}},
        {2, -1, 0.7f, {"-", "0", "1", "2", "3"}},
        // The item placed in the last slot stays hidden until it slides in.
        {3, 0, 0.7f, {"0", "1", "2", "3", "-"}},
        {4, 1, 0.7f, {"1", "2", "3", "4", "-"}},
    };
    for (const Step& s : steps)
    {
        mList.setNext();
        EXPECT_EQ(mList.getSelectedIndex(), s.mIndex);
        EXPECT_EQ(mList.getDataOffset(), s.mOffset);
        EXPECT_FLOAT_EQ(selectorAnchor.getParentYPos(), s.mSelectorY) << s.mIndex;
        EXPECT_EQ(window(), s.mWindow) << s.mIndex;
    }
    // The items glide: the one now in slot 1 starts from slot 2's point.
    maSlots[1].getItem()->tick(0.0f, 0.0f);
    // Offset 1 puts item 2 in node 1, hence maAnchors[2]. After 0.125 s it must be on its way from
    // 0.5 to 0.3, at neither end.
    maSlots[1].getItem()->tick(0.125f, 0.0f);
    const float y = maAnchors[2].getParentYPos();
    EXPECT_GT(y, 0.3f);
    EXPECT_LT(y, 0.5f);

    mList.setSelectedByIndex(99);
    EXPECT_EQ(mList.getSelectedIndex(), 9);
    mList.setSelectedByIndex(-3);
    EXPECT_EQ(mList.getSelectedIndex(), 0);
    EXPECT_EQ(window(), (W{"-", "0", "1", "2", "3"}));

    // A refused item leaves the selection at 0. Item 6 belongs to the list, but the window shows 0
    // to 3; item 2 is in node 3 and can be taken.
    ZooWidget stranger;
    EXPECT_FALSE(mList.setSelectedListItem(&stranger));
    EXPECT_FALSE(mList.setSelectedListItem(&maItems[6])) << "not in a visible slot";
    EXPECT_EQ(mList.getSelectedIndex(), 0);
    EXPECT_TRUE(mList.setSelectedListItem(&maItems[2]));
    EXPECT_EQ(mList.getSelectedIndex(), 2);
}

TEST_F(ClScrollListWidgetTest, ADataSourceFillsOnlyTheRowsThatExist)
{
    addItems(5, "item");
    // The game gives each slot its item widget.
    for (int j = 0; j < 5; ++j)
    {
        maSlots[j].setItem(&maItems[size_t(j)], nullptr);
    }
    Rows rows(7);
    mList.setDataSource(&rows);
    using W = std::vector<std::string>;
    EXPECT_EQ(window(), (W{"-", "0", "1", "2", "3"}));
    // At the top node 0 stands for row -1. As an unsigned index that would be a huge number, so
    // asking for it would fail this check too.
    for (unsigned int asked : rows.maAsked)
    {
        EXPECT_LT(asked, rows.mTotal) << "only rows of the data";
    }
    InScroll* scroll = mList.getScrollInterface();
    EXPECT_EQ(scroll->canScroll(), InScroll::SCROLL_DOWN) << "at the top";
    Rows few(2);
    few.maAsked.clear();
    mList.setDataSource(&few);
    EXPECT_EQ(window(), (W{"-", "0", "1", "-", "-"}));
    EXPECT_EQ(few.maAsked, (std::vector<unsigned int>{0, 1}));
    EXPECT_EQ(scroll->canScroll(), InScroll::SCROLL_NONE);

    mList.setDataSource(&rows);
    // Six scrolls are more than seven rows allow. At offset 3 the last row, 6, is in node 3 and
    // the window stays there. The requests from the first use of rows are still in its log, so the
    // final loop covers both uses.
    for (int i = 0; i < 6; ++i)
    {
        scroll->scroll(InScroll::SCROLL_DOWN);
    }
    // The rows stop once the last one is in the window; nothing past it is asked for.
    EXPECT_EQ(mList.getSelectedIndex(), 5);
    EXPECT_EQ(window(), (W{"3", "4", "5", "6", "-"}));
    // The answer is a set of bits, so one direction is picked out with & and the other may be set
    // or not.
    EXPECT_TRUE(scroll->canScroll() & InScroll::SCROLL_UP);
    for (unsigned int asked : rows.maAsked)
    {
        EXPECT_LT(asked, rows.mTotal);
    }
}

TEST_F(ClScrollListWidgetTest, AContentPlacedSelectorFollowsTheItemsLeftEdge)
{
    addItems(3);
    for (ZooWidget& item : maItems)
    {
        item.setWidth(0.5f);
    }
    ZooWidget selector("s");
    ClParentAnchor selectorAnchor;
    // An item 0.5 wide with its middle at the nodes' x of 0.5 has its left edge at 0.5 - 0.25 =
    // 0.25. The mode is set first, since setSelector is the last call before the check and has to
    // place the selector by it.
    mList.setSelectorPositionMode(ClScrollListWidget::SELECTOR_POSITION_MODE_CONTENT, 0.0f);
    mList.setSelector(&selector, &selectorAnchor);
    EXPECT_FLOAT_EQ(selectorAnchor.getParentXPos(), 0.25f);
}
} // namespace
