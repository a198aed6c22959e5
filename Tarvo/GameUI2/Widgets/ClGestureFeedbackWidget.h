#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The feedback of a recognised gesture. Its look and behaviour join with its own work.
class ClGestureFeedbackWidget : public ClEmptyWidget
{
public:
    static ClGestureFeedbackWidget* findInstance(InHudElement* element) { return QzFindElement<ClGestureFeedbackWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"gesturefeedback"};
};
