#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The count of goblins left. Its look and behaviour join with its own work.
class ClGoblinCountWidget : public ClEmptyWidget
{
public:
    static ClGoblinCountWidget* findInstance(InHudElement* element) { return QzFindElement<ClGoblinCountWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"goblincount"};

    // The box's two text ids while it is open; SYMBOL_NULL for both when closed.
    static void activateGoblinCountBox(SYMBOL title, SYMBOL counted);
    static void deactivateGoblinCountBox();
    static bool isGoblinCountBoxOpen(SYMBOL* title = nullptr, SYMBOL* counted = nullptr);
};
