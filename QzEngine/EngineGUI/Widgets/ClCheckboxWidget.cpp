/*
 * Keeps a state number, the child shown for it and an optional bound value in step. setChecked
 * stores the state, writes the bound value and shows the matching child; activate reads the bound
 * value and sends it through setChecked.
 */
#include "QzEngine/EngineGUI/Widgets/ClCheckboxWidget.h"

const ClHashedString ClCheckboxWidget::scType("checkbox");

void ClCheckboxWidget::setControlledValue(InControlledValue<bool>* value)
{
    // Binding one kind drops the other, and null unbinds. The shown child does not change until
    // the next activate or setChecked.
    mpBool = value;
    mpInt = nullptr;
    mEControlledType = value ? 1 : 0;
}

void ClCheckboxWidget::setControlledValue(InControlledValue<int>* value)
{
    mpInt = value;
    mpBool = nullptr;
    mEControlledType = value ? 2 : 0;
}

void ClCheckboxWidget::setChecked(int checked)
{
    mChecked = checked;
    if (mEControlledType == 1)
    {
        mpBool->set(checked != 0);
    }
    else if (mEControlledType == 2)
    {
        mpInt->set(checked);
    }
    int index = 0;
    for (InHudElement* child = getChild(); child; child = child->getSibling(), ++index)
    {
        // A state without a child of that index, such as 2 with two children, hides them all.
        child->setVisible(index == checked);
    }
    resetLayout();
}

void ClCheckboxWidget::addChild(InHudElement* child, InAnchor* anchor)
{
    ClWidget::addChild(child, anchor);
    if (child)
    {
        child->setVisible(getChildIndex(child) == mChecked);
    }
}

void ClCheckboxWidget::activate()
{
    ClEmptyWidget::activate();
    if (mEControlledType == 1)
    {
        setChecked(mpBool->get() ? 1 : 0);
    }
    else if (mEControlledType == 2)
    {
        setChecked(mpInt->get());
    }
}
