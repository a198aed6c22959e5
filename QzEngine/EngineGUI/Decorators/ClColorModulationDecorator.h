#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"
#include "QzMath/ClVector3d.h"

// Multiplies a colour and an alpha into everything drawn below it (the image
// and text widgets read the product through QzHudManagement). The fades over
// time join with the effect decorators; until then a change takes effect at once.
class ClColorModulationDecorator : public ClDecorator
{
public:
    explicit ClColorModulationDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}
    ClHashedString getElementType() const override { return scType; }

    void setAlphaModulation(float alpha, float) { mModulationAlpha = alpha; }
    void setColorModulation(const ClVector3d& colour, float) { mModulationColor = colour; }
    float getModulationAlpha() const { return mModulationAlpha; }
    ClVector3d getModulationColor() const { return mModulationColor; }

    static ClColorModulationDecorator* findInstance(InHudElement* element)
    {
        return QzFindElement<ClColorModulationDecorator>(element);
    }
    static const ClHashedString scType;

private:
    ClVector3d mModulationColor{1.0f, 1.0f, 1.0f};
    float mModulationAlpha = 1.0f;
};
