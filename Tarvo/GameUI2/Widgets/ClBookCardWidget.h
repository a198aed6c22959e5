#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The card of the pause book. Its look and behaviour join with its own work.
class ClBookCardWidget : public ClEmptyWidget
{
public:
    static ClBookCardWidget* findInstance(InHudElement* element) { return QzFindElement<ClBookCardWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"bookcard"};
};
