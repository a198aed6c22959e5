#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// An empty box with a size and a place, for gesture feedback.
class ClGestureFeedbackWidget : public ClEmptyWidget
{
public:
    ClGestureFeedbackWidget();
    ClHashedString getElementType() const override { return scType; }
    static ClGestureFeedbackWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClGestureFeedbackWidget>(element);
    }
    static inline const ClHashedString scType{"gesturefeedback"};
};
