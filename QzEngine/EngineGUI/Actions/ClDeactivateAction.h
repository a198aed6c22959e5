#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"

class ClWidget;
class InHudElement;

// Closes a subtree on its mask (back): the one named, else the one the
// element given is registered under.
class ClDeactivateAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    void setSubtreeName(const ClHashedString& name) { mSubtreeName = name; }
    // Keeps the element's widget.
    void setSubtreePointer(const InHudElement* element);

    static const ClHashedString scType;

private:
    ClHashedString mSubtreeName;
    const ClWidget* mpSubtree = nullptr;
    uint32_t mMask = MASK_BACK;
};

// Drops the focus request of a subtree on back.
class ClRemoveFocusAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    void setSubtreeName(const ClHashedString& name) { mSubtreeName = name; }
    // Keeps the element's widget.
    void setSubtreePointer(const InHudElement* element);

    static const ClHashedString scType;

private:
    ClHashedString mSubtreeName;
    const ClWidget* mpSubtreePointer = nullptr;
};
