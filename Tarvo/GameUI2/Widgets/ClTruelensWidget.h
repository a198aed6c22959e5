#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The true-lens overlay. Its look and behaviour join with its own work.
class ClTruelensWidget : public ClEmptyWidget
{
public:
    static ClTruelensWidget* findInstance(InHudElement* element) { return QzFindElement<ClTruelensWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"truelens"};
};
