#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"

class ClWidget;
class InHudElement;

// An action on a subtree: the one named, else the one the element given is
// registered under.
class ClSubtreeAction : public ClHudAction
{
public:
    void setSubtreeName(const ClHashedString& name) { mSubtreeName = name; }
    // Keeps the element's widget.
    void setSubtreePointer(const InHudElement* element);

protected:
    ~ClSubtreeAction() = default;
    // Empty when neither names a subtree.
    ClHashedString subtreeName() const;

    ClHashedString mSubtreeName;
    const ClWidget* mpSubtree = nullptr;
};

// Closes the subtree on its mask (back).
class ClDeactivateAction : public ClSubtreeAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    void setMask(uint32_t mask) { mMask = mask; }
    uint32_t getMask() const { return mMask; }

    static const ClHashedString scType;

private:
    uint32_t mMask = MASK_BACK;
};

// Drops the focus request of the subtree on back.
class ClRemoveFocusAction : public ClSubtreeAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    static const ClHashedString scType;
};
