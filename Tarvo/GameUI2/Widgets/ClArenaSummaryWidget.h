#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The arena results. Its look and behaviour join with its own work.
class ClArenaSummaryWidget : public ClEmptyWidget
{
public:
    static ClArenaSummaryWidget* findInstance(InHudElement* element) { return QzFindElement<ClArenaSummaryWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"arenasummary"};
};
