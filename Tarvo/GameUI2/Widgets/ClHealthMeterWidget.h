#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The player's health meter. Its look and behaviour join with its own work.
class ClHealthMeterWidget : public ClEmptyWidget
{
public:
    static ClHealthMeterWidget* findInstance(InHudElement* element) { return QzFindElement<ClHealthMeterWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"healthmeter"};
};
