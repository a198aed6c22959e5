#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The count of goblins left. Its look and behaviour join with its own work.
class ClGoblinCountWidget : public ClEmptyWidget
{
public:
    static ClGoblinCountWidget* findInstance(InHudElement* element) { return QzFindElement<ClGoblinCountWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"goblincount"};
};
