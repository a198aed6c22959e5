#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The in-level message box. Its look and behaviour join with its own work.
class ClMessageBoxWidget : public ClEmptyWidget
{
public:
    static ClMessageBoxWidget* findInstance(InHudElement* element) { return QzFindElement<ClMessageBoxWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"messagebox"};
};
