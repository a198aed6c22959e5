#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The list of open quests. Its look and behaviour join with its own work.
class ClQuestListWidget : public ClEmptyWidget
{
public:
    static ClQuestListWidget* findInstance(InHudElement* element) { return QzFindElement<ClQuestListWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"questlist"};
};
