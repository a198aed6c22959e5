#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The mini-game score. Its look and behaviour join with its own work.
class ClScoreWidget : public ClEmptyWidget
{
public:
    static ClScoreWidget* findInstance(InHudElement* element) { return QzFindElement<ClScoreWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"score"};
};
