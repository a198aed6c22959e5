#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The turning model of an item just picked up. Its look and behaviour join with its own work.
class ClPickUp3dWidget : public ClEmptyWidget
{
public:
    static ClPickUp3dWidget* findInstance(InHudElement* element) { return QzFindElement<ClPickUp3dWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"pickup3d"};

    void setItem(const class ClItemRecord* item) { mpItem = item; }
    const class ClItemRecord* getItem() const { return mpItem; }

private:
    const class ClItemRecord* mpItem = nullptr;
};
