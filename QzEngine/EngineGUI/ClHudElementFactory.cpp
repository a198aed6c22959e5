#include "QzEngine/EngineGUI/ClHudElementFactory.h"

#include <new>

#include "QzEngine/EngineGUI/Widgets/ClSubtitleWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"

void ClHudElementFactory::reset()
{
    mElementCount = 0;
    mWidgetCount = 0;
}

void ClHudElementFactory::registerElement(ClWidget*)
{
    ++mElementCount;
    ++mWidgetCount;
}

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

ClWidget* ClHudElementFactory::createTextWidget()
{
    return createWidget<ClTextWidget>();
}

ClWidget* ClHudElementFactory::createSubtitleWidget()
{
    ClWidget* element = createWidget<ClSubtitleWidget>();
    ClSubtitleWidget* widget = element ? ClSubtitleWidget::findInstance(element) : nullptr;
    for (int slot = 0; widget && slot < ClSubtitleWidget::scSlotCount; ++slot)
    {
        ClWidget* text = createTextWidget();
        if (!text)
        {
            return nullptr;
        }
        widget->setSlotText(slot, ClTextWidget::findInstance(text));
    }
    return element;
}
