#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The notice of a quest that changed. Its look and behaviour join with its own work.
class ClQuestUpdateWidget : public ClEmptyWidget
{
public:
    static ClQuestUpdateWidget* findInstance(InHudElement* element) { return QzFindElement<ClQuestUpdateWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"questupdate"};
};
