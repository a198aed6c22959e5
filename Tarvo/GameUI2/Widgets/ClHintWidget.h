#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMath/ClSymbol.h"

// The hint box the game opens once when something needs telling.
class ClHintWidget : public ClEmptyWidget
{
public:
    static ClHintWidget* findInstance(InHudElement* element) { return QzFindElement<ClHintWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"hint"};

    static void activateHintMessageBox(const char* id);
    // Host tests: the last hint opened (SYMBOL_NULL after a reset) and how many were.
    static SYMBOL hostLastHint();
    static unsigned int hostHintCount();
    static void hostReset();
};
