#pragma once
#include "QzEngine/EngineGUI/InControlledValue.h"
#include "QzEngine/EngineGUI/Widgets/ClEmptyWidget.h"

// Shows one of its children per state, bound to a controlled boolean or integer.
class ClCheckboxWidget : public ClEmptyWidget
{
public:
    void activate() override;
    // The new child shows only when its index is the state.
    void addChild(InHudElement* child, InAnchor* anchor) override;
    ClHashedString getElementType() const override { return scType; }

    void setControlledValue(InControlledValue<bool>* value);
    void setControlledValue(InControlledValue<int>* value);
    int getChecked() const { return mChecked; }
    // Writes the bound value and shows the child of that index.
    void setChecked(int checked);

    static ClCheckboxWidget* findInstance(InHudElement* element) { return QzFindElement<ClCheckboxWidget>(element); }
    static const ClHashedString scType;

private:
    InControlledValue<bool>* mpBool = nullptr;
    InControlledValue<int>* mpInt = nullptr;
    int mEControlledType = 0; // 0 none, 1 a boolean, 2 an integer
    int mChecked = 0;
};
