#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The mini-game set-up panel. Its look and behaviour join with its own work.
class ClMiniGameConfigWidget : public ClEmptyWidget
{
public:
    static ClMiniGameConfigWidget* findInstance(InHudElement* element) { return QzFindElement<ClMiniGameConfigWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"minigameconfig"};
};
