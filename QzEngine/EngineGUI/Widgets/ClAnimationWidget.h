#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

// Shows one child at a time; its owner steps it to the next, wrapping.
class ClAnimationWidget : public ClWidget
{
public:
    void draw() const override {}
    ClHashedString getElementType() const override { return scType; }
    static ClAnimationWidget* findInstance(InHudElement* element) { return QzFindElement<ClAnimationWidget>(element); }
    static inline const ClHashedString scType{"animation"};

    // Nothing with fewer than two children.
    void step();

    int mCurrentChild = 0;
    // The owner's grouping of its animations.
    int mGroup = 0;
};
