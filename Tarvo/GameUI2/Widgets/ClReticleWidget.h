#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The ranged weapon's reticle, registered under "reticle". It keeps the
// charged look that weapon animations switch; its drawing joins with its own work.
class ClReticleWidget : public ClEmptyWidget
{
public:
    static ClReticleWidget* findInstance(InHudElement* element) { return QzFindElement<ClReticleWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"reticle"};

    void setChargeState(bool charged) { mbCharged = charged; }
    bool getChargeState() const { return mbCharged; }

private:
    bool mbCharged = false;
};
