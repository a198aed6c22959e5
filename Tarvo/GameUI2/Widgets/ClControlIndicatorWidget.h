#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The control prompts. Its look and behaviour join with its own work.
class ClControlIndicatorWidget : public ClEmptyWidget
{
public:
    static ClControlIndicatorWidget* findInstance(InHudElement* element) { return QzFindElement<ClControlIndicatorWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"controlindicator"};
};
