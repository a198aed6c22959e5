#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// The dumbwaiter prompt, or in shake-off mode the shake-off prompt. Its look
// and behaviour join with its own work.
class ClDumbwaiterWidget : public ClEmptyWidget
{
public:
    static ClDumbwaiterWidget* findInstance(InHudElement* element) { return QzFindElement<ClDumbwaiterWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"dumbwaiter"};

    void initialize(bool shakeoff) { mbShakeoff = shakeoff; }
    bool isShakeoff() const { return mbShakeoff; }

private:
    bool mbShakeoff = false;
};
