/*
 * Builds the interface's widgets and the decorators that wrap them. Each creator names a concrete
 * type for createWidget or createDecorator, which take memory from the game's malloc, construct
 * the object in place and count it. Widgets come back default-constructed for the caller to set
 * up, except that buffered text gets its buffer and subtitles their line texts here. Decorators
 * build a chain outwards: each call wraps the current top layer, so the order of calls is the
 * order of nesting.
 */
#include "QzEngine/EngineGUI/ClHudElementFactory.h"

#include <new>

#include "QzEngine/EngineGUI/ClColorableAdapter.h"
#include "QzEngine/EngineGUI/Decorators/ClAspectRatioDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClAutosizeDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClBorderDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClColorLerpDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClPfxDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClPlayerSpecificTriggerDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClScaleDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClScrollDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTranslateDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/Cl3dWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClAnimationWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClCheckboxWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClFadeWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClFmvWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClLetterBoxWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClProgressBarWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClSliderWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClSubtitleWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextSelectorWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"

// Only a pointer set through setInstance; the class never deletes the object behind it.
ClHudElementFactory* ClHudElementFactory::spInstance = nullptr;

// The elements themselves are not touched: no destructor runs and no memory is given back here.
void ClHudElementFactory::reset()
{
    mElementCount = 0;
    mWidgetCount = 0;
}

// createWidget reaches this overload because ClWidget is the nearer base of its type;
// createDecorator casts to InHudElement to get the other one. The element count therefore includes
// the widgets: an image in two decorators gives 3 elements and 1 widget.
void ClHudElementFactory::registerElement(ClWidget*)
{
    ++mElementCount;
    ++mWidgetCount;
}

ClWidget* ClHudElementFactory::createEmptyWidget()
{
    return createWidget<ClEmptyWidget>();
}

// The answer is typed as ClWidget; code that needs the concrete class gets it with that class's
// findInstance, as createBufferedTextWidget does.
ClWidget* ClHudElementFactory::createImageWidget()
{
    return createWidget<ClImageWidget>();
}

ClWidget* ClHudElementFactory::createAnimationWidget()
{
    return createWidget<ClAnimationWidget>();
}

ClWidget* ClHudElementFactory::create3dWidget()
{
    return createWidget<Cl3dWidget>();
}

ClWidget* ClHudElementFactory::createFmvWidget()
{
    return createWidget<ClFmvWidget>();
}

ClWidget* ClHudElementFactory::createRotatedImageWidget()
{
    return createWidget<ClRotatedImageWidget>();
}

ClWidget* ClHudElementFactory::createTextWidget()
{
    return createWidget<ClTextWidget>();
}

// The buffer is set after construction because createWidget passes no constructor arguments.
ClWidget* ClHudElementFactory::createBufferedTextWidget(unsigned int size)
{
    ClWidget* element = createWidget<ClBufferedTextWidget>();
    if (ClBufferedTextWidget* widget = element ? ClBufferedTextWidget::findInstance(element) : nullptr)
    {
        widget->setBuffer(size);
    }
    return element;
}

ClWidget* ClHudElementFactory::createTextSelectorWidget()
{
    return createWidget<ClTextSelectorWidget>();
}

// The texts go through createTextWidget and are counted like any other, so one subtitle with two
// slots adds 3 to both counts.
ClWidget* ClHudElementFactory::createSubtitleWidget()
{
    ClWidget* element = createWidget<ClSubtitleWidget>();
    ClSubtitleWidget* widget = element ? ClSubtitleWidget::findInstance(element) : nullptr;
    for (int slot = 0; widget && slot < ClSubtitleWidget::scSlotCount; ++slot)
    {
        ClWidget* text = createTextWidget();
        if (!text)
        {
            // One missing text fails the whole subtitle. What was made before it stays counted and
            // keeps its memory until the game resets that memory.
            return nullptr;
        }
        widget->setSlotText(slot, ClTextWidget::findInstance(text));
    }
    return element;
}

ClWidget* ClHudElementFactory::createProgressBar()
{
    return createWidget<ClProgressBarWidget>();
}

ClWidget* ClHudElementFactory::createLetterBoxWidget()
{
    return createWidget<ClLetterBoxWidget>();
}

ClWidget* ClHudElementFactory::createFadeWidget()
{
    return createWidget<ClFadeWidget>();
}

ClWidget* ClHudElementFactory::createListWidget()
{
    return createWidget<ClListWidget>();
}

ClWidget* ClHudElementFactory::createScrollListWidget()
{
    return createWidget<ClScrollListWidget>();
}

ClWidget* ClHudElementFactory::createSliderWidget()
{
    return createWidget<ClSliderWidget>();
}

ClWidget* ClHudElementFactory::createCheckboxWidget()
{
    return createWidget<ClCheckboxWidget>();
}

// Like the decorator creators below, answers null without memory and leaves the chain as it was. A
// caller that overwrites its only pointer with the answer would then lose the element.
InHudElement* ClHudElementFactory::createAspectRatioDecorator(InHudElement* element)
{
    return createDecorator<ClAspectRatioDecorator>(element);
}

InHudElement* ClHudElementFactory::createAutosizeDecorator(InHudElement* element)
{
    return createDecorator<ClAutosizeDecorator>(element);
}

InHudElement* ClHudElementFactory::createOutlineDecorator(InHudElement* element)
{
    return createDecorator<ClOutlineDecorator>(element);
}

InHudElement* ClHudElementFactory::createBorderDecorator(InHudElement* element)
{
    return createDecorator<ClBorderDecorator>(element);
}

InHudElement* ClHudElementFactory::createTranslateDecorator(InHudElement* element)
{
    return createDecorator<ClTranslateDecorator>(element);
}

InHudElement* ClHudElementFactory::createColorModulationDecorator(InHudElement* element)
{
    return createDecorator<ClColorModulationDecorator>(element);
}

// Example of nesting: a scale made first and a translate made second give translate around scale
// around the widget, whichever member of the chain is passed to the second call.
InHudElement* ClHudElementFactory::createScaleDecorator(InHudElement* element)
{
    return createDecorator<ClScaleDecorator>(element);
}

// ClHudManager::draw asks ClPfxDecorator for its live effect count before it runs its particle
// passes.
InHudElement* ClHudElementFactory::createPfxDecorator(InHudElement* element)
{
    return createDecorator<ClPfxDecorator>(element);
}

// ClHudManager::trigger looks for this layer as it climbs from the focus element; elements in
// which it finds none are passed over.
InHudElement* ClHudElementFactory::createTriggerDecorator(InHudElement* element)
{
    return createDecorator<ClTriggerDecorator>(element);
}

InHudElement* ClHudElementFactory::createPlayerSpecificTriggerDecorator(InHudElement* element)
{
    return createDecorator<ClPlayerSpecificTriggerDecorator>(element);
}

InHudElement* ClHudElementFactory::createScrollDecorator(InHudElement* element)
{
    return createDecorator<ClScrollDecorator>(element);
}

// Needs up to two blocks of memory, one for the adapter and one for the decorator, and answers
// null when either is refused.
ClColorLerpDecorator* ClHudElementFactory::createColorLerpDecorator(InHudElement* element)
{
    using Adapter = ClColorableAdapter<ClImageWidget>;
    // The adapter does not go through the templates, so their alignment check is repeated: malloc
    // promises 16 bytes and no more.
    static_assert(alignof(Adapter) <= 16);
    ClImageWidget* image = element ? ClImageWidget::findInstance(element) : nullptr;
    Adapter* adapter = nullptr;
    if (image)
    {
        // This is the factory's own malloc, not the C library's. It runs before the decorator is
        // made, so a failure here leaves the chain unwrapped. The adapter is no element and enters
        // neither count.
        void* memory = malloc(sizeof(Adapter));
        if (!memory)
        {
            return nullptr;
        }
        adapter = new (memory) Adapter(image);
    }
    InHudElement* top = createDecorator<ClColorLerpDecorator>(element);
    ClColorLerpDecorator* lerp = top ? ClColorLerpDecorator::findInstance(top) : nullptr;
    if (lerp)
    {
        // The adapter is null when the element is null or has no image widget; the decorator is
        // still made, and its caller can set a colorable later.
        lerp->setColorable(adapter);
    }
    return lerp;
}
