#pragma once
#include <cstdint>
#include <new>

#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

class ClColorLerpDecorator;
class InHudElement;
class ClWidget;

// Makes the interface's elements in memory the game supplies (`malloc`), and
// counts them; nothing is freed one by one: the game resets its memory whole.
// Each creator answers the new element's top layer, null without memory.
class ClHudElementFactory
{
public:
    virtual ~ClHudElementFactory() = default;
    // Both counts back to 0.
    virtual void reset();
    // Memory for an object of `size` bytes, 16-byte aligned, or null.
    virtual void* malloc(unsigned int size) = 0;

    // The game's factory, which installs itself; null before it does.
    static ClHudElementFactory* instance() { return spInstance; }
    static void setInstance(ClHudElementFactory* factory) { spInstance = factory; }

    void registerElement(InHudElement*) { ++mElementCount; }
    void registerElement(ClWidget* widget);
    uint32_t getElementCount() const { return mElementCount; }
    uint32_t getWidgetCount() const { return mWidgetCount; }

    ClWidget* createEmptyWidget();
    ClWidget* createImageWidget();
    ClWidget* createRotatedImageWidget();
    ClWidget* createTextWidget();
    // With its text buffer of `size` bytes.
    ClWidget* createBufferedTextWidget(unsigned int size);
    ClWidget* createTextSelectorWidget();
    // With its two line texts, made here too.
    ClWidget* createSubtitleWidget();
    ClWidget* createProgressBar();
    ClWidget* createLetterBoxWidget();
    ClWidget* createFadeWidget();
    ClWidget* createListWidget();
    ClWidget* createScrollListWidget();
    ClWidget* createSliderWidget();
    ClWidget* createCheckboxWidget();
    // Without a source: its owner hands it one.
    ClWidget* createFmvWidget();
    ClWidget* createAnimationWidget();
    ClWidget* create3dWidget();

    // Each wraps the element's whole chain (any member of it names the chain)
    // and answers the chain's new top layer; around null, the decorator alone,
    // to be placed later.
    InHudElement* createAspectRatioDecorator(InHudElement* element);
    InHudElement* createAutosizeDecorator(InHudElement* element);
    InHudElement* createOutlineDecorator(InHudElement* element);
    InHudElement* createBorderDecorator(InHudElement* element);
    InHudElement* createTranslateDecorator(InHudElement* element);
    InHudElement* createColorModulationDecorator(InHudElement* element);
    InHudElement* createScaleDecorator(InHudElement* element);
    InHudElement* createPfxDecorator(InHudElement* element);
    InHudElement* createTriggerDecorator(InHudElement* element);
    InHudElement* createPlayerSpecificTriggerDecorator(InHudElement* element);
    InHudElement* createScrollDecorator(InHudElement* element);
    // With an adapter that colours the element's image widget, when it has one;
    // answers the colour-lerp decorator.
    ClColorLerpDecorator* createColorLerpDecorator(InHudElement* element);

protected:
    template <typename T> ClWidget* createWidget();
    template <typename T> InHudElement* createDecorator(InHudElement* element);

    uint32_t mElementCount = 0;
    uint32_t mWidgetCount = 0;

private:
    static ClHudElementFactory* spInstance;
};

template <typename T> ClWidget* ClHudElementFactory::createWidget()
{
    static_assert(alignof(T) <= 16);
    void* memory = malloc(sizeof(T));
    if (!memory)
    {
        return nullptr;
    }
    T* widget = new (memory) T();
    registerElement(widget);
    return widget;
}

template <typename T> InHudElement* ClHudElementFactory::createDecorator(InHudElement* element)
{
    static_assert(alignof(T) <= 16);
    void* memory = malloc(sizeof(T));
    if (!memory)
    {
        return nullptr;
    }
    InHudElement* wrapped = element && element->getTopLayer() ? element->getTopLayer() : element;
    T* decorator = new (memory) T(wrapped);
    registerElement(static_cast<InHudElement*>(decorator));
    InHudElement* top = decorator->getTopLayer();
    return top ? top : decorator;
}
