#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The marker of a swing point in reach. Its look and behaviour join with its own work.
class ClJackSwingActivationWidget : public ClEmptyWidget
{
public:
    static ClJackSwingActivationWidget* findInstance(InHudElement* element) { return QzFindElement<ClJackSwingActivationWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"jackswingactivation"};
};
