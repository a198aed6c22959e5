#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The notice of a collectible picked up. Its look and behaviour join with its own work.
class ClCollectionPickUpWidget : public ClEmptyWidget
{
public:
    static ClCollectionPickUpWidget* findInstance(InHudElement* element) { return QzFindElement<ClCollectionPickUpWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"collectionpickup"};
};
