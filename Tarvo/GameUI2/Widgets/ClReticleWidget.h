#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The aiming reticle over the targeted object. Its look and behaviour join with its own work.
class ClReticleWidget : public ClEmptyWidget
{
public:
    static ClReticleWidget* findInstance(InHudElement* element) { return QzFindElement<ClReticleWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"reticle"};
};
