#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The marker over each player in a two-player level. Its look and behaviour join with its own work.
class ClPlayerIdWidget : public ClEmptyWidget
{
public:
    static ClPlayerIdWidget* findInstance(InHudElement* element) { return QzFindElement<ClPlayerIdWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"playerid"};
};
