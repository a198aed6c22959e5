#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

// The ranged weapon's reticle, registered under "reticle". It keeps the
// charged look that weapon animations switch; drawing comes with the HUD.
class ClReticleWidget : public ClWidget
{
public:
    static ClReticleWidget* findInstance(InHudElement* element) { return QzFindElement<ClReticleWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"reticle"};

    void draw() const override {}

    void setChargeState(bool charged) { mbCharged = charged; }
    bool getChargeState() const { return mbCharged; }

private:
    bool mbCharged = false;
};
