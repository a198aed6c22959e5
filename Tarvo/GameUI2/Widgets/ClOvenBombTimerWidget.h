#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The oven bomb's countdown. Its look and behaviour join with its own work.
class ClOvenBombTimerWidget : public ClEmptyWidget
{
public:
    static ClOvenBombTimerWidget* findInstance(InHudElement* element) { return QzFindElement<ClOvenBombTimerWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"ovenbombtimer"};

    void setTimerValue(float value) { mTimerValue = value; }
    float getTimerValue() const { return mTimerValue; }

private:
    float mTimerValue = 0.0f;
};
