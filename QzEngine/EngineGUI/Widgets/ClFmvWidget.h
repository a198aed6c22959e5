#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

class InFmvSource;

// Shows a movie source's picture in its rectangle, sized from the movie, and
// stops the movie when deactivated.
class ClFmvWidget : public ClWidget
{
public:
    ~ClFmvWidget() override = default;
    void deactivate() override;
    void draw() const override;
    void tick(float machineDt, float gameDt) override;
    ClHashedString getElementType() const override { return scType; }
    void computeSize() override;

    // Keeps the source and has it start its player.
    void setSource(InFmvSource* source);
    InFmvSource* getSource() const { return mpSource; }
    void setAllowScaling(bool allow);
    void setKeepAspectRatio(bool keep);

    static ClFmvWidget* findInstance(InHudElement* element) { return QzFindElement<ClFmvWidget>(element); }
    static const ClHashedString scType;

private:
    InFmvSource* mpSource = nullptr;
    bool mAllowScaling = true;
    bool mKeepAspectRatio = false;
};
