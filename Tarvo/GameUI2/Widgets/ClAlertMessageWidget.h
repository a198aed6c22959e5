#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The alert line. Its look and behaviour join with its own work.
class ClAlertMessageWidget : public ClEmptyWidget
{
public:
    static ClAlertMessageWidget* findInstance(InHudElement* element) { return QzFindElement<ClAlertMessageWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"alertmessage"};
};
