#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

class ClNettlewispObj;
class ClProgressBarWidget;

// The sprite's scurry power as a green bar. Nothing draws of the widget
// itself; the bar is its child.
class ClScurryMeterWidget : public ClWidget
{
public:
    ClScurryMeterWidget();
    static ClScurryMeterWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClScurryMeterWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"scurrymeter"};
    void tick(float machineDelta, float gameDelta) override;
    void draw() const override {}

    // Child point (childX, childY) on the parent's (parentX, parentY), for the
    // widget and its bar alike.
    void initialize(float childX, float childY, float parentX, float parentY);
    // The sprite whose power is shown; null leaves the bar as it is.
    void setCharacter(const ClNettlewispObj* character) { mpCharToDisplay = character; }
    ClProgressBarWidget* getProgressBar() const { return mpProgressWidget; }

private:
    const ClNettlewispObj* mpCharToDisplay = nullptr;
    ClProgressBarWidget* mpProgressWidget = nullptr;
};
