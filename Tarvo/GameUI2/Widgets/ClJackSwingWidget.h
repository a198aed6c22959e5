#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The swing prompt. Its look and behaviour join with its own work.
class ClJackSwingWidget : public ClEmptyWidget
{
public:
    static ClJackSwingWidget* findInstance(InHudElement* element) { return QzFindElement<ClJackSwingWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"jackswing"};
};
