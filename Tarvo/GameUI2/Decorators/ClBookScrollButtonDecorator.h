#pragma once
#include "QzEngine/EngineGUI/Decorators/ClScrollDecorator.h"
#include "QzMath/ClColor.h"

// The "more" arrow of a book or shell scroll list: its image takes the on
// colour while the list can scroll the arrow's way, the grey colour while it
// can scroll only other ways, and the off colour when everything fits.
class ClBookScrollButtonDecorator : public ClScrollButtonDecorator
{
public:
    explicit ClBookScrollButtonDecorator(InHudElement* wrapped = nullptr) : ClScrollButtonDecorator(wrapped) {}

    void draw() const override;
    ClHashedString getElementType() const override { return scType; }
    static ClBookScrollButtonDecorator* findInstance(InHudElement* element)
    {
        return QzFindElement<ClBookScrollButtonDecorator>(element);
    }
    static const ClHashedString scType;

    void setOnColor(const ClColor& colour) { mOnColor = colour; }
    void setOffColor(const ClColor& colour) { mOffColor = colour; }
    void setGreyColor(const ClColor& colour) { mGreyColor = colour; }

private:
    ClColor mOnColor{{255, 255, 255, 255}};
    ClColor mOffColor{{255, 255, 255, 255}};
    ClColor mGreyColor{{255, 255, 255, 255}};
};
