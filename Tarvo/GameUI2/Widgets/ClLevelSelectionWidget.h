#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

class ClHudAction;
class ClListWidget;

// The level list panel of the front end: every visible level, playable ones
// loading on select; the arena entry opens the mini-game menu.
class ClLevelSelectionWidget : public ClEmptyWidget
{
public:
    ClLevelSelectionWidget();
    static ClLevelSelectionWidget* findInstance(InHudElement* element) { return QzFindElement<ClLevelSelectionWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"levelselection"};

    ClListWidget* getList() const { return mpList; }

private:
    ClListWidget* createList();

    ClListWidget* mpList = nullptr;
};
