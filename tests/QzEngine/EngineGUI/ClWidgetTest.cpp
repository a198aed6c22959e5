/*
 * Tests the tree and layout behaviour that HUD widgets share: resolved sizes and positions, child
 * list edits, visibility through ancestors, and decorators wrapped round a widget. ZooTree builds
 * a tree from a short string in which a letter is a widget and brackets hold its children, so
 * cases state their shape and expected order as text. Sizes are set as fractions and resolved to
 * pixels, with the result cached until a change invalidates it. Tree queries answer with the
 * outermost decorator of a child, while a search by type runs inwards.
 */
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/ClHudVertex.h"
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "support/HudZoo.h"

namespace
{
// A 640 x 480 display for the layout; restored afterwards.
class ClWidgetTest : public testing::Test
{
protected:
    static std::string children(InHudElement* parent)
    {
        std::string names;
        // The limit of 16 names ends the walk if an edit has tied the sibling list into a loop;
        // the test then fails on the order and does not hang.
        for (InHudElement* child = parent->getChild(); child && names.size() < 16; child = child->getSibling())
        {
            names += RecordingVisitor::name(child);
        }
        return names;
    }

    DisplaySize mDisplay{640.0f, 480.0f};
};

TEST_F(ClWidgetTest, AFreshWidgetCoversTheDisplayAndASmallerOneIsCentred)
{
    ZooWidget widget;
    EXPECT_EQ(widget.getResolvedWidth(), 640.0f);
    EXPECT_EQ(widget.getResolvedHeight(), 480.0f);
    EXPECT_EQ(widget.getResolvedXPos(), 0.0f);
    EXPECT_EQ(widget.getResolvedYPos(), 0.0f);
    widget.setWidth(0.5f);
    widget.setHeight(0.25f);
    // Half the width leaves the other half free, split evenly: 160 pixels on the left. A quarter
    // of the height leaves three quarters, so the top is at 180.
    EXPECT_EQ(widget.getResolvedXPos(), 0.25f * 640.0f);
    EXPECT_EQ(widget.getResolvedYPos(), 0.375f * 480.0f);
}

TEST_F(ClWidgetTest, SizesAreFractionsOfTheParentAndANegativeWidthIsZeroAndResetsTheWholeLine)
{
    ZooTree tree("a(b(c))");
    // a resolves to 400 pixels, b to half of that, and c fills b at its default width, so both
    // read 200. Those reads also fill the caches for the next part.
    tree['a']->setWidth(400.0f / 640.0f);
    tree['b']->setWidth(0.5f);
    EXPECT_EQ(tree['b']->getResolvedWidth(), 200.0f);
    EXPECT_EQ(tree['c']->getResolvedWidth(), 200.0f);
    // All three cached; a change in the middle invalidates the ancestors and the subtree.
    tree['b']->setWidth(-1.0f);
    EXPECT_EQ(tree['b']->getWidth(), 0.0f);
    EXPECT_EQ(tree['c']->getResolvedWidth(), 0.0f);
    // Plants a false size in the cache of a. If changing b did not invalidate its ancestor, c
    // would come out as 100 and not as 400.
    tree['a']->setResolvedSize(100.0f, 100.0f);
    tree['b']->setWidth(1.0f);
    EXPECT_EQ(tree['c']->getResolvedWidth(), 640.0f * 400.0f / 640.0f) << "the parent's stale size was reused";
}

TEST_F(ClWidgetTest, TreeEditsKeepTheChildListWhole)
{
    struct Case
    {
        const char* mShape;
        char mParent;
        char mChild;
        int mIndex; // -1: addChild
        int mAnswer;
        const char* mOrder;
    } const cases[] = {
        {"p(abc)", 'p', 'a', -1, 0, "bca"}, // re-adding moves to the end
        {"p(ab)x", 'p', 'x', 5, 2, "abx"},  // past the end appends
        {"p(ab)x", 'p', 'x', 0, 0, "xab"},
        {"p(abc)", 'p', 'c', 0, 0, "cab"}, // an existing child is moved, not linked
                                           // twice
        {"p(abc)", 'p', 'a', 2, 2, "bca"},
        {"p(abc)", 'p', 'b', 1, 1, "abc"},
        {"p(abc)", 'p', 'a', 9, 2, "bca"},
    };
    for (const Case& c : cases)
    {
        ZooTree tree(c.mShape);
        ZooWidget* parent = tree[c.mParent];
        int answer = 0;
        if (c.mIndex < 0)
        {
            // addChild() gives no index to check, so for these rows mAnswer goes unused.
            parent->addChild(tree[c.mChild], nullptr);
        }
        else
        {
            // The answer is the place where the child ends up. Moving a to index 9 in p(abc) takes
            // it out first, which leaves bc, and it is then appended at 2.
            answer = parent->insertChild(c.mIndex, tree[c.mChild]);
            EXPECT_EQ(answer, c.mAnswer) << c.mShape << " insert " << c.mChild << " at " << c.mIndex;
        }
        EXPECT_EQ(children(parent), c.mOrder) << c.mShape << " " << c.mChild << " " << c.mIndex;
        EXPECT_EQ(parent->getChildCount(), std::string(c.mOrder).size());
        EXPECT_EQ(tree[c.mChild]->getParent(), parent);
    }
}

TEST_F(ClWidgetTest, ARemovedChildLosesItsParentAndItsSibling)
{
    ZooTree tree("p(abc)x");
    // Answers the index the child had before it was removed.
    EXPECT_EQ(tree['p']->removeChild(tree['b']), 1);
    EXPECT_EQ(children(tree['p']), "ac");
    EXPECT_EQ(tree['b']->getParent(), nullptr);
    tree['p']->setVisible(false);
    EXPECT_TRUE(tree['b']->isVisible()) << "a hidden old parent no longer hides it";
    // A leftover link to c would drag c along when b is added to another parent.
    EXPECT_EQ(tree['b']->getSibling(), nullptr);
    EXPECT_EQ(tree['p']->removeChild(tree['b']), -1);
    EXPECT_EQ(tree['p']->removeChild(tree['x']), -1);
    // c closed the gap and moved from index 2 to 1.
    EXPECT_EQ(tree['p']->getChildIndex(tree['c']), 1);
    EXPECT_EQ(tree['p']->getChildIndex(tree['b']), -1);
    EXPECT_EQ(tree['p']->getChildIndex(nullptr), -1);
    EXPECT_EQ(tree['p']->getChildByIndex(1), tree['c']);
    EXPECT_EQ(tree['p']->getChildByIndex(2), nullptr);
}

TEST_F(ClWidgetTest, TreeQueriesAnswerTopLayersAndFindTheOutermostOfAType)
{
    ZooTree tree("p(ab)");
    CountingDecorator inner(tree['a']);
    CountingDecorator outer(&inner);
    EXPECT_EQ(tree['a']->getTopLayer(), &outer);
    EXPECT_EQ(inner.getTopLayer(), &outer);
    // a was linked to p before it was wrapped, yet p now hands out the outer decorator, so
    // wrapping must update what the tree answers.
    EXPECT_EQ(tree['p']->getChild(), &outer);
    EXPECT_EQ(tree['b']->getParent(), tree['p']);
    EXPECT_EQ(CountingDecorator::findInstance(&outer), &outer);
    // The search begins at the element given and moves inwards, so starting at inner does not find
    // outer.
    EXPECT_EQ(CountingDecorator::findInstance(&inner), &inner);
    EXPECT_EQ(ClEmptyWidget::findInstance(&outer), tree['a']);
    EXPECT_EQ(CountingDecorator::findInstance(tree['b']), nullptr);
    // Any member of the chain names the widget.
    EXPECT_EQ(tree['p']->getChildIndex(&inner), 0);
}

TEST_F(ClWidgetTest, VisibilityNeedsEveryAncestor)
{
    ZooTree tree("a(b(c))");
    EXPECT_TRUE(tree['c']->isVisible());
    tree['a']->setVisible(false);
    // Only a was hidden, two levels up, and b and c were not touched.
    EXPECT_FALSE(tree['c']->isVisible());
}

TEST_F(ClWidgetTest, AnEmptyDecoratorAnswersNothing)
{
    CountingDecorator empty;
    EXPECT_FALSE(empty.isVisible());
    EXPECT_EQ(empty.getWidth(), 0.0f);
    EXPECT_EQ(empty.getResolvedXPos(), 0.0f);
    EXPECT_EQ(empty.getParent(), nullptr);
    EXPECT_EQ(empty.getWidget(), nullptr);
    EXPECT_EQ(empty.getTopLayer(), nullptr);
    // Note the 0: a widget answers -1 for a null child, but a decorator with nothing inside does
    // not.
    EXPECT_EQ(empty.getChildIndex(nullptr), 0);
    EXPECT_EQ(empty.insertChild(0, nullptr), -1);
    EXPECT_EQ(empty.removeChild(nullptr), -1);
    // A decorator compares its own type before it looks inwards, so it finds itself even when it
    // holds nothing.
    EXPECT_EQ(empty.getElement(CountingDecorator::scType), &empty);
    EXPECT_EQ(empty.getElement(ClEmptyWidget::scType), nullptr);
    // These two calls pass simply by returning with no element to forward to.
    empty.tick(1.0f, 1.0f);
    empty.resetLayout();
}

TEST_F(ClWidgetTest, AnImageDrawsItsColourModulatedByItsChain)
{
    ZooWidget parent;
    ClImageWidget image;
    ClColorModulationDecorator fade(&image);
    ClColorModulationDecorator tint(&parent);
    // The decorator is added, not the image, so the chain hangs in the tree as one child.
    // Modulation set on the parent's decorator has to reach the image as well.
    parent.addChild(&fade, nullptr);
    fade.setAlphaModulation(0.5f, 0.0f);
    tint.setColorModulation(ClVector3d(0.5f, 2.0f, -1.0f), 0.0f);
    image.setColor(ClColor{{255, 200, 100, 200}});
    image.tick(0.0f, 0.0f);
    const ClColor& drawn = image.getVertex(0).mColor;
    // Alpha is 200 * 0.5 = 100. Red is 255 * 0.5 = 127.5, cut to 127. Green would be 400 and is
    // held at 255, and blue would be negative and is held at 0.
    EXPECT_EQ(drawn.maRgba[3], 100);
    EXPECT_EQ(drawn.maRgba[0], 127);
    EXPECT_EQ(drawn.maRgba[1], 255);
    EXPECT_EQ(drawn.maRgba[2], 0);
    EXPECT_EQ(image.getColor().maRgba[3], 200) << "the colour set is kept";
}

TEST_F(ClWidgetTest, AHudVertexDefaultsToOpaqueWhiteAtZero)
{
    const ClHudVertex plain;
    EXPECT_EQ(plain.mX, 0.0f);
    EXPECT_EQ(plain.mV, 0.0f);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(plain.mColor.maRgba[i], 255);
    }
    // Built without texture coordinates, which stay at zero.
    const ClHudVertex coloured(3.0f, 4.0f, ClColor{{1, 2, 3, 4}});
    EXPECT_EQ(coloured.mU, 0.0f);
    EXPECT_EQ(coloured.mColor.maRgba[3], 4);
}
} // namespace
