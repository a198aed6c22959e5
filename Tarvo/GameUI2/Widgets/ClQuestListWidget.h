#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMath/ClColor.h"

// A plain quest-list frame: a tinted image that back closes.
class ClQuestListWidget : public ClEmptyWidget
{
public:
    static constexpr ClColor scTint = {{{120, 255, 120, 255}}};

    ClQuestListWidget();
    static ClQuestListWidget* findInstance(InHudElement* element) { return QzFindElement<ClQuestListWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"questlist"};
};
