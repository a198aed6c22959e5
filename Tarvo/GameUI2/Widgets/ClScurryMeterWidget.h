#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The scurry meter. Its look and behaviour join with its own work.
class ClScurryMeterWidget : public ClEmptyWidget
{
public:
    static ClScurryMeterWidget* findInstance(InHudElement* element) { return QzFindElement<ClScurryMeterWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"scurrymeter"};
};
