#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The count of collectibles. Its look and behaviour join with its own work.
class ClCollectibleCounterWidget : public ClEmptyWidget
{
public:
    static ClCollectibleCounterWidget* findInstance(InHudElement* element) { return QzFindElement<ClCollectibleCounterWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"collectiblecounter"};
};
