#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// One player's arena results. Its look and behaviour join with its own work.
class ClArenaPlayerWidget : public ClEmptyWidget
{
public:
    static ClArenaPlayerWidget* findInstance(InHudElement* element) { return QzFindElement<ClArenaPlayerWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"arenaplayer"};
};
