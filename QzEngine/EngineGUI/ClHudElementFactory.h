#pragma once
#include <cstdint>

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

    void registerElement(ClWidget* widget);
    uint32_t getElementCount() const { return mElementCount; }
    uint32_t getWidgetCount() const { return mWidgetCount; }

    ClWidget* createTextWidget();
    // With its two line texts, made here too.
    ClWidget* createSubtitleWidget();

protected:
    template <typename T> ClWidget* createWidget();

    uint32_t mElementCount = 0;
    uint32_t mWidgetCount = 0;
};
