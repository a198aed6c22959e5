#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

class ClObjectAnchor;
class ClTextWidget;

// The labels over both players' heads in a two-player level: each follows its
// player's character while that player is human and alive, and both stay
// hidden in a level played by player 1 alone.
class ClPlayerIdWidget : public ClEmptyWidget
{
public:
    ClPlayerIdWidget();

    static ClPlayerIdWidget* findInstance(InHudElement* element) { return QzFindElement<ClPlayerIdWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"playeridwidget"};

    void tick(float machineDt, float gameDt) override;

    ClTextWidget* getLabel(int index) const { return maText[index & 1]; }
    ClObjectAnchor* getLabelAnchor(int index) const { return maAnchors[index & 1]; }

private:
    ClTextWidget* maText[2] = {};
    ClObjectAnchor* maAnchors[2] = {};
};
