#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

class ClListWidget;
class InHudElement;

// Drives a list: next and previous move the selection, and select, drag and
// value input go to the selected item's trigger decorator.
class ClListDefaultAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    void setList(ClListWidget* list) { mpList = list; }

    static const ClHashedString scType;

private:
    ClListWidget* mpList = nullptr;
};

// Forwards to an item of a list.
class ClListItemForwardAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    void setDestination(InHudElement* destination, ClListWidget* list)
    {
        mpDestination = destination;
        mpList = list;
    }

    static const ClHashedString scType;

private:
    InHudElement* mpDestination = nullptr;
    ClListWidget* mpList = nullptr;
};
