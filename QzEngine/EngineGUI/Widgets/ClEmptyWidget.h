#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

// The plain container: draws nothing. The root and the layers of every HUD
// manager are empty widgets, and so are most of the game's widgets.
class ClEmptyWidget : public ClWidget
{
public:
    void draw() const override {}
    ClHashedString getElementType() const override { return scType; }

    static ClEmptyWidget* findInstance(InHudElement* element) { return QzFindElement<ClEmptyWidget>(element); }

    static const ClHashedString scType;
};
