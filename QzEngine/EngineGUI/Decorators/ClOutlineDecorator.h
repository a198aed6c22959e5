/*
 * Frames an element by overriding only draw and the element type; layout and tree calls stay with
 * ClDecorator.
 */
#pragma once
#include "QzEngine/EngineGUI/Decorators/ClDecorator.h"
#include "QzMath/ClColor.h"

// Draws a one-pixel frame around the element, over it.
class ClOutlineDecorator : public ClDecorator
{
public:
    explicit ClOutlineDecorator(InHudElement* wrapped = nullptr) : ClDecorator(wrapped) {}
    ClHashedString getElementType() const override { return scType; }
    void draw() const override;

    void setOutlineColor(const ClColor& colour) { mColor = colour; }
    const ClColor& getOutlineColor() const { return mColor; }

    static ClOutlineDecorator* findInstance(InHudElement* element) { return QzFindElement<ClOutlineDecorator>(element); }
    static const ClHashedString scType;

private:
    // Used until setOutlineColor replaces it. Modulation is applied to a copy when drawing.
    ClColor mColor{{255, 0, 0, 255}};
};
