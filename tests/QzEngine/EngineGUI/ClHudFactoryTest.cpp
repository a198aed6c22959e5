/*
 * Checks the factories that create HUD elements and anchors: how decorators are chained, what is
 * counted, and what happens when memory is refused. Creating a decorator also wraps it around the
 * element passed in, so the caller gets back the new top layer. The factories keep the count of
 * what they made until they are reset. The last tests check that created objects carry their
 * arguments and act on the element they wrap.
 */
#include <gtest/gtest.h>

#include <functional>

#include "QzEngine/EngineGUI/Anchors/ClCursorAnchor.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClColorLerpDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "support/HudFactories.h"
#include "support/MachineFixtures.h"

namespace
{
// The heaps for the buffered text.
class ClHudFactoryTest : public HeapTest
{
};

TEST_F(ClHudFactoryTest, ADecoratorWrapsTheWholeChainAndBecomesItsTopLayer)
{
    ClTestElementFactory elements;
    ClWidget* widget = elements.createImageWidget();
    ASSERT_NE(widget, nullptr);
    InHudElement* tint = elements.createColorModulationDecorator(widget);
    // Any member of the chain names the chain.
    InHudElement* trigger = elements.createTriggerDecorator(widget);
    // The call names the widget, yet the new decorator goes around the tint that already wraps it.
    // From the top the chain is trigger, tint, widget; wrapping the widget directly would cut the
    // tint out.
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(widget->getTopLayer(), trigger);
    EXPECT_EQ(ClTriggerDecorator::findInstance(widget->getTopLayer()), trigger);
    EXPECT_EQ(static_cast<ClDecorator*>(trigger)->getWrappedComponent(), tint);

    InHudElement* loose = elements.createOutlineDecorator(nullptr);
    ASSERT_NE(loose, nullptr) << "a decorator around nothing is itself";
    // A decorator made around nothing can be given its element later. wrap answers the new top
    // layer, which is the decorator itself.
    EXPECT_EQ(QzHudManagement::wrap(elements.createTextWidget(), static_cast<ClDecorator*>(loose)), loose);

    // Image, tint, trigger, outline and text make five elements. The image and the text are the
    // two widgets; decorators count as elements only.
    EXPECT_EQ(elements.getElementCount(), 5u);
    EXPECT_EQ(elements.getWidgetCount(), 2u);
    // The elements made so far end with the reset, so none of the pointers above is used after it.
    elements.reset();
    EXPECT_EQ(elements.getElementCount(), 0u);
    EXPECT_EQ(elements.getWidgetCount(), 0u);

    // The creator's result is turned into the concrete type by findInstance, which setString and
    // getText need.
    ClBufferedTextWidget* buffered = ClBufferedTextWidget::findInstance(elements.createBufferedTextWidget(8));
    ASSERT_NE(buffered, nullptr);
    buffered->setString("seven..");
    // "seven.." takes 7 characters and the terminator, exactly 8 bytes. "eight..." would need 9,
    // and it is refused whole: the old text stays and nothing is cut to fit.
    buffered->setString("eight...");
    EXPECT_STREQ(buffered->getText(), "seven..") << "the buffer holds 8 bytes with the end";
}

TEST_F(ClHudFactoryTest, WithoutMemoryEveryCreatorAnswersNull)
{
    ClTestElementFactory elements;
    ClTestAnchorFactory anchors;
    // Makes both factories behave as if their memory had run out.
    elements.mbRefuse = true;
    anchors.mbRefuse = true;
    // Gives the decorator creators a real element to wrap, so their null answer comes from the
    // refused memory and not from a missing argument.
    ClImageWidget image;
    using Creator = std::function<const void*()>;
    // The creators return different types. Returning const void* lets them share one list, and the
    // index in the message tells which one failed.
    const Creator creators[] = {
        [&] { return elements.createEmptyWidget(); },
        [&] { return elements.createImageWidget(); },
        [&] { return elements.createRotatedImageWidget(); },
        [&] { return elements.createTextWidget(); },
        [&] { return elements.createBufferedTextWidget(16); },
        [&] { return elements.createTextSelectorWidget(); },
        [&] { return elements.createSubtitleWidget(); },
        [&] { return elements.createProgressBar(); },
        [&] { return elements.createLetterBoxWidget(); },
        [&] { return elements.createFadeWidget(); },
        [&] { return elements.createListWidget(); },
        [&] { return elements.createScrollListWidget(); },
        [&] { return elements.createSliderWidget(); },
        [&] { return elements.createCheckboxWidget(); },
        [&] { return elements.createAspectRatioDecorator(&image); },
        [&] { return elements.createAutosizeDecorator(&image); },
        [&] { return elements.createOutlineDecorator(&image); },
        [&] { return elements.createBorderDecorator(&image); },
        [&] { return elements.createTranslateDecorator(&image); },
        [&] { return elements.createColorModulationDecorator(&image); },
        [&] { return elements.createScaleDecorator(&image); },
        [&] { return elements.createPfxDecorator(&image); },
        [&] { return elements.createTriggerDecorator(&image); },
        [&] { return elements.createPlayerSpecificTriggerDecorator(&image); },
        [&] { return elements.createColorLerpDecorator(&image); },
        [&] { return elements.createScrollDecorator(&image); },
        [&] { return anchors.createParentAnchor(0, 0, 0, 0); },
        [&] { return anchors.createRelativeAnchor(0, 0, 0, 0, &image); },
        [&] { return anchors.createCursorAnchor(nullptr, 0, 0); },
    };
    for (size_t i = 0; i < std::size(creators); ++i)
    {
        EXPECT_EQ(creators[i](), nullptr) << "creator " << i;
    }
    // A failed creation must not be counted, or the totals would no longer match the elements that
    // exist.
    EXPECT_EQ(elements.getElementCount(), 0u);
    EXPECT_EQ(anchors.getAnchorCount(), 0u);
    // The wrap may happen only once the decorator exists; otherwise the image would be left with a
    // top layer that was never made.
    EXPECT_EQ(image.getTopLayer(), &image) << "nothing wrapped the image";
}

TEST_F(ClHudFactoryTest, AColourLerpColoursTheImageItWraps)
{
    ClTestElementFactory elements;
    ClWidget* image = elements.createImageWidget();
    ClColorLerpDecorator* lerp = elements.createColorLerpDecorator(image);
    ASSERT_NE(lerp, nullptr);
    lerp->setStartColor(ClColor{{0, 0, 0, 0}});
    lerp->setEndColor(ClColor{{200, 100, 50, 250}});
    lerp->setChangeTime(1.0f);
    // The tick covers the whole change time of 1, so the lerp is at its end colour. The colour is
    // then read from the image, since the decorator writes it there.
    lerp->tick(1.0f, 0.0f);
    EXPECT_EQ(ClImageWidget::findInstance(image)->getColor().mColor, (ClColor{{200, 100, 50, 250}}).mColor);

    // Around an element without an image there is nothing to colour.
    ClColorLerpDecorator* bare = elements.createColorLerpDecorator(elements.createTextWidget());
    ASSERT_NE(bare, nullptr);
    bare->setChangeTime(1.0f);
    // Nothing is compared here: the tick just has to get through without an image to write to.
    bare->tick(1.0f, 0.0f);
}

TEST_F(ClHudFactoryTest, RelativeAndCursorAnchorsTakeTheirPointsAndTargets)
{
    ClTestAnchorFactory anchors;
    ClImageWidget label;
    // The order is child x, child y, parent x, parent y. Reading back the first and the last
    // value, 0.1 and 0.4, would show the pairs being swapped.
    ClRelativeAnchor* relative = anchors.createRelativeAnchor(0.1f, 0.2f, 0.3f, 0.4f, &label);
    ASSERT_NE(relative, nullptr);
    EXPECT_EQ(relative->getChildXPos(), 0.1f);
    EXPECT_EQ(relative->getParentYPos(), 0.4f);
    EXPECT_EQ(relative->getOverrideElement(), &label);
    ClCursorAnchor* cursor = anchors.createCursorAnchor(nullptr, 0.5f, 1.0f);
    ASSERT_NE(cursor, nullptr);
    // A cursor anchor may be created without a screen pointer, and it answers null until it has
    // one.
    EXPECT_EQ(cursor->getScreenPointer(), nullptr);
    EXPECT_EQ(anchors.getAnchorCount(), 2u);
}
} // namespace
