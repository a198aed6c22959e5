#pragma once
#include "QzEngine/EngineGUI/Decorators/ClColorLerpDecorator.h"

// Lets a colour-lerp decorator colour a widget that has `setColor`.
template <typename T> class ClColorableAdapter final : public InColorableAdapter
{
public:
    explicit ClColorableAdapter(T* widget = nullptr) : mpWidget(widget) {}
    void setColor(const ClColor& colour) override
    {
        if (mpWidget)
        {
            mpWidget->setColor(colour);
        }
    }

private:
    T* mpWidget;
};
