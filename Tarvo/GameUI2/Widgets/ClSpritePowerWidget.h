#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The sprite power gauge. Its look and behaviour join with its own work.
class ClSpritePowerWidget : public ClEmptyWidget
{
public:
    static ClSpritePowerWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClSpritePowerWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"spritepower"};

    // The ring of that player index shows the inventory again on its next draw.
    static void forceUpdate(int playerIndex);

    // The player whose sprites the ring shows.
    void setPlayer(class ClPlayer* player) { mpPlayer = player; }
    class ClPlayer* getPlayer() const { return mpPlayer; }

private:
    class ClPlayer* mpPlayer = nullptr;
};
