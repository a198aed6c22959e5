#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

// The swing prompt: a centred box outlined in white whose right and bottom
// edges are drawn again in green.
class ClJackSwingWidget : public ClWidget
{
public:
    ClJackSwingWidget();

    static ClJackSwingWidget* findInstance(InHudElement* element) { return QzFindElement<ClJackSwingWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"jackswing"};

    void draw() const override;
};
