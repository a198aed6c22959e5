#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

class ClGameModePlay;
class ClScrollListWidget;

// The dialog a lost character brings up: try again from the last respawn
// point, or quit to the front end after a confirmation. Back does not close it.
class ClRespawnWidget : public ClEmptyWidget
{
public:
    // Built with the active menu theme.
    ClRespawnWidget();

    // The play mode the respawn row asks; null clears it.
    void setGameMode(ClGameModePlay* mode);

    static ClRespawnWidget* findInstance(InHudElement* element) { return QzFindElement<ClRespawnWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"respawn"};

    ClScrollListWidget* mpList = nullptr;
};
