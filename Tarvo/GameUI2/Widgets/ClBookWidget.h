#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The pause book. Its look and behaviour join with its own work.
class ClBookWidget : public ClEmptyWidget
{
public:
    static ClBookWidget* findInstance(InHudElement* element) { return QzFindElement<ClBookWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"book"};
};
