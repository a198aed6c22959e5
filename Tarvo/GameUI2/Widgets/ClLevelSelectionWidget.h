#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The level list panel of the front end. Its look and behaviour join with its own work.
class ClLevelSelectionWidget : public ClEmptyWidget
{
public:
    static ClLevelSelectionWidget* findInstance(InHudElement* element) { return QzFindElement<ClLevelSelectionWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"levelselection"};
};
