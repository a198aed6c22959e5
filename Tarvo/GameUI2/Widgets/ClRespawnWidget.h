#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The respawn choice. Its look and behaviour join with its own work.
class ClRespawnWidget : public ClEmptyWidget
{
public:
    static ClRespawnWidget* findInstance(InHudElement* element) { return QzFindElement<ClRespawnWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"respawn"};
};
