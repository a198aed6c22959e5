#pragma once
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"
#include "QzMath/ClSymbol.h"

class ClImageWidget;
class ClSliderWidget;
class ClTextWidget;

// The health of the family members who go along with the player: a bar with
// a leaf for each, in the character manager's order, rebuilt every frame.
class ClFamilyHealthWidget : public ClEmptyWidget
{
public:
    enum eFamilyMember
    {
        TAVIK = 0,
        ORRIN = 1,
        BRENNA = 2,
        MOM = 3,
        NUM_FAMILY_MEMBERS = 4,
        INVALID_MEMBER = 5,
    };
    struct HealthMeterSlot
    {
        ClTextWidget* mpLabel = nullptr;
        ClSliderWidget* mpSlider = nullptr;
        ClImageWidget* mpLeaf = nullptr;
        ClImageWidget* mpSliderBg = nullptr;
        SYMBOL mCurrentStringId = SYMBOL_NULL;
    };

    ClFamilyHealthWidget();
    static ClFamilyHealthWidget* findInstance(InHudElement* element)
    {
        return QzFindElement<ClFamilyHealthWidget>(element);
    }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"familyhealth"};
    void tick(float machineDelta, float gameDelta) override;

    static eFamilyMember getMemberIdFromName(const char* name);
    // A name that is no member changes nothing.
    void setMemberVisibility(const char* member, bool visible);
    bool isMemberVisible(const char* member) const;
    const HealthMeterSlot& getSlot(int index) const { return maSlot[index % NUM_FAMILY_MEMBERS]; }

private:
    HealthMeterSlot maSlot[NUM_FAMILY_MEMBERS];
    bool maMemberVisible[NUM_FAMILY_MEMBERS] = {true, true, true, true};
};
