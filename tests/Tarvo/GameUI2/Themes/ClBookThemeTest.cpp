/*
 * Checks the widget trees, anchors and colours that the book theme and the device event theme
 * assemble. Each test calls an assemble method on a shared theme instance and inspects the
 * returned elements. The arrow test then swaps the list's scroll interface for a scripted one and
 * redraws, because an arrow picks its colour while drawing. The textures have to be loaded first,
 * which the fixture does for all the tests.
 */
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"
#include "Tarvo/GameUI2/Themes/ClDeviceEventTheme.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "Tarvo/GameUI2/Decorators/ClBookScrollButtonDecorator.h"
#include "support/GameHudFixture.h"

namespace
{
// Reports whatever mask the test puts in mCan and ignores scroll requests, so each arrow state can
// be set without filling a real list.
class FixedScroll final : public InScroll
{
public:
    int canScroll() const override { return mCan; }
    void scroll(eScrollDirection) override {}
    int mCan = SCROLL_NONE;
};

// Compares the packed value, so red, green, blue and alpha all have to match.
bool sameColour(const ClColor& a, const ClColor& b)
{
    return a.mColor == b.mColor;
}

class ClBookThemeTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        loadUi({"LorebookPage", "PopUpField", "ListPointer", "ScrollMoreArrow", "PopUpCard"});
    }
    // Bound while the fixture is constructed, before SetUp loads the textures. Nothing may be
    // assembled from it until SetUp has run.
    const ClBookTheme& mTheme = ClBookTheme::instance();
};

TEST_F(ClBookThemeTest, MoreArrowsShowWhichWayTheListCanScroll)
{
    ClScrollListWidget* list = nullptr;
    InHudElement* const root = mTheme.assembleScrollList(0.9f, 0.8f, 5, nullptr, nullptr, &list);
    ASSERT_NE(root, nullptr);
    ASSERT_NE(list, nullptr);
    // The width is taken over as passed, but the list is 0.5 high and not the 0.8 asked for.
    EXPECT_FLOAT_EQ(list->getHeight(), 0.5f);
    EXPECT_FLOAT_EQ(list->getWidth(), 0.9f);
    std::vector<ClBookScrollButtonDecorator*> arrows;
    // Collects the arrows in child order, passing over children that have no scroll button
    // decorator. The down arrow comes first, which the direction checks below confirm before the
    // rest relies on it.
    for (unsigned int i = 0; i < root->getChildCount(); ++i)
    {
        if (ClBookScrollButtonDecorator* arrow = ClBookScrollButtonDecorator::findInstance(root->getChildByIndex(i)))
        {
            arrows.push_back(arrow);
        }
    }
    ASSERT_EQ(arrows.size(), 2u);
    ClBookScrollButtonDecorator* const down = arrows[0];
    ClBookScrollButtonDecorator* const up = arrows[1];
    ASSERT_EQ(down->getScrollDirection(), InScroll::SCROLL_DOWN);
    ASSERT_EQ(up->getScrollDirection(), InScroll::SCROLL_UP);
    EXPECT_EQ(down->getScrollInterface(), list->getScrollInterface());
    // The image sits inside the decorator, so the search starts from the wrapped component.
    ClImageWidget* const downImage = ClImageWidget::findInstance(down->getWrappedComponent());
    ClImageWidget* const upImage = ClImageWidget::findInstance(up->getWrappedComponent());
    ASSERT_NE(downImage, nullptr);
    ASSERT_NE(upImage, nullptr);
    EXPECT_FLOAT_EQ(downImage->getVertex(0).mU, 0.0f);
    EXPECT_FLOAT_EQ(downImage->getVertex(0).mV, 1.0f) << "the down arrow is the up arrow upside down";
    EXPECT_FLOAT_EQ(upImage->getVertex(0).mV, 0.0f);
    // An arrow is a quarter of the list's width: 0.25 * 0.9 = 0.225.
    EXPECT_FLOAT_EQ(downImage->getWidth(), 0.25f * 0.9f);
    EXPECT_FLOAT_EQ(downImage->getHeight(), 0.08f);

    // mCan is a mask, so both directions can be set together.
    struct Case
    {
        int mCan;
        ClColor mDown;
        ClColor mUp;
    };
    // An arrow is "on" when its own direction is in the mask, grey when only the other one is, and
    // off when the list can't scroll at all. With SCROLL_DOWN alone, down is on and up is grey.
    const Case cases[] = {
        {InScroll::SCROLL_NONE, ClBookTheme::scArrowOffColor, ClBookTheme::scArrowOffColor},
        {InScroll::SCROLL_DOWN, ClBookTheme::scArrowOnColor, ClBookTheme::scArrowGreyColor},
        {InScroll::SCROLL_UP | InScroll::SCROLL_DOWN, ClBookTheme::scArrowOnColor, ClBookTheme::scArrowOnColor},
        {InScroll::SCROLL_UP, ClBookTheme::scArrowGreyColor, ClBookTheme::scArrowOnColor},
    };
    FixedScroll scroll;
    down->setScrollInterface(&scroll);
    up->setScrollInterface(&scroll);
    for (const Case& c : cases)
    {
        scroll.mCan = c.mCan;
        // The colours are stale until draw() runs, so both arrows are drawn before either is read.
        down->draw();
        up->draw();
        EXPECT_TRUE(sameColour(downImage->getColor(), c.mDown)) << c.mCan;
        EXPECT_TRUE(sameColour(upImage->getColor(), c.mUp)) << c.mCan;
    }
}

TEST_F(ClBookThemeTest, ButtonCornersAndListNodes)
{
    struct Case
    {
        unsigned int mKind;
        // Child x and y, then parent x and y. For 0x1 the button's (1, 1) corner is put at (0.95,
        // 0.95) of the dialog.
        float maAnchor[4];
    };
    // The last three kinds, 0x3, 0x40000 and 0, have no place of their own and are centred with
    // 0.5 throughout.
    const Case cases[] = {
        {0x1, {1.0f, 1.0f, 0.95f, 0.95f}},   {0x4, {0.0f, 1.0f, 0.02f, 0.95f}},  {0x800, {0.0f, 1.0f, 0.05f, 0.95f}},
        {0x80, {1.0f, 1.0f, 0.98f, 0.95f}},  {0x10000, {1.0f, 1.0f, 0.5f, 0.95f}}, {0x4000, {0.0f, 1.0f, 0.55f, 0.95f}},
        {0x8000, {0.5f, 1.0f, 0.5f, 0.95f}}, {0x3, {0.5f, 0.5f, 0.5f, 0.5f}},     {0x40000, {0.5f, 0.5f, 0.5f, 0.5f}},
        {0, {0.5f, 0.5f, 0.5f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        const ClParentAnchor* const anchor = ClParentAnchor::dynamicCast(
            mTheme.assembleDialogButtonAnchor(static_cast<ClDialogButton::eDialogButtonType>(c.mKind)));
        ASSERT_NE(anchor, nullptr) << c.mKind;
        EXPECT_FLOAT_EQ(anchor->getChildXPos(), c.maAnchor[0]) << c.mKind;
        EXPECT_FLOAT_EQ(anchor->getChildYPos(), c.maAnchor[1]) << c.mKind;
        EXPECT_FLOAT_EQ(anchor->getParentXPos(), c.maAnchor[2]) << c.mKind;
        EXPECT_FLOAT_EQ(anchor->getParentYPos(), c.maAnchor[3]) << c.mKind;
    }

    // Four visible rows need six nodes: one more at each end, with alpha 0, where rows fade in and
    // out.
    ClScrollListWidget::ClPositionNode nodes[6];
    for (int i = 0; i < 6; ++i)
    {
        mTheme.assembleScrollListNode(nodes, i, 4);
    }
    mTheme.assembleScrollListNode(nodes, 6, 4); // beyond the chain: ignored
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_FLOAT_EQ(nodes[i].getX(), 0.15f) << i;
        // Node i lies at the middle of row i: node 1 at 0.125 and node 4 at 0.875, while nodes 0
        // and 5 fall outside the list at -0.125 and 1.125.
        EXPECT_FLOAT_EQ(nodes[i].getY(), (float(i) - 0.5f) / 4.0f) << i;
        EXPECT_FLOAT_EQ(nodes[i].getAlpha(), i == 0 || i == 5 ? 0.0f : 1.0f) << i;
        // The chain has to end in null at the last node.
        EXPECT_EQ(nodes[i].getNext(), i == 5 ? nullptr : &nodes[i + 1]) << i;
    }

    auto* const page = ClImageWidget::findInstance(mTheme.assembleBackground(1.0f, 1.0f));
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(sameColour(page->getColor(), ClBookTheme::scPageColor));
    EXPECT_NE(page->getTextureAsset(), nullptr);
    auto* const frame = ClImageWidget::findInstance(mTheme.assembleRightPageFrame(0.9f, 0.8f));
    ASSERT_NE(frame, nullptr);
    EXPECT_FLOAT_EQ(frame->getWidth(), 0.9f);
}
} // namespace

namespace
{
// Unnamed namespaces in one source file are the same namespace, so the fixture above is visible
// here.
TEST_F(ClBookThemeTest, TheDeviceEventThemeIsSilentAndDrawsItsDialogsOnTheCard)
{
    const ClDeviceEventTheme& theme = ClDeviceEventTheme::instance();
    for (const ClHashedString* sound : {&theme.getDialogOpenSound(), &theme.getDialogCloseSound(),
                                        &theme.getListScrollSound(), &theme.getSliderSound(), &theme.getCheckboxSound()})
    {
        EXPECT_EQ(sound->getSymbol(), QzMakeSymbol(""));
    }
    InHudElement* const background = theme.assembleBackground(0.5f, 0.4f);
    ASSERT_NE(background, nullptr);
    // Decorators wrap a widget from outside, so the search for an outline starts at the top layer.
    EXPECT_EQ(ClOutlineDecorator::findInstance(background->getTopLayer()), nullptr) << "a plain box";
    EXPECT_TRUE(sameColour(ClImageWidget::findInstance(background)->getColor(), theme.getBackgroundColor()));

    // The null last argument must be accepted, and the dialog still gets its card texture and
    // colour.
    InHudElement* const dialog = theme.assembleEmptyDialog(0.5f, 0.4f, true, nullptr);
    ASSERT_NE(dialog, nullptr);
    ClImageWidget* const box = ClImageWidget::findInstance(dialog);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(box->getTextureAsset(), nullptr) << "the pop-up card";
    EXPECT_TRUE(sameColour(box->getColor(), ClDeviceEventTheme::scPopUpColor));
}
} // namespace
