#pragma once
#include <cstdint>

#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"

// Opens a named subtree on its mask (select), also when nothing holds the name.
class ClActivateAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    const ClHashedString& getSubtreeName() const { return mSubtreeName; }
    void setSubtreeName(const ClHashedString& name) { mSubtreeName = name; }
    void setPriority(QzHudManagement::ePriority priority) { mPriority = priority; }
    void setMask(uint32_t mask) { mMask = mask; }
    uint32_t getMask() const { return mMask; }

    static const ClHashedString scType;

protected:
    // The mask holds one of the bits and a name is set.
    bool applies(int mask) const;

    ClHashedString mSubtreeName;
    QzHudManagement::ePriority mPriority = QzHudManagement::PRIORITY_HUD;
    uint32_t mMask = MASK_SELECT;
};

// Opens the subtree as a modal screen: it takes the focus of a player and
// brings the pointer up.
class ClActivateModalAction : public ClActivateAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }

    // 0: the player with the focus at the time.
    void setFocusPlayer(unsigned int player) { mPlayerIndex = player; }

    static ClActivateModalAction* findInstance(ClHudAction* action)
    {
        return action ? static_cast<ClActivateModalAction*>(action->getAction(scType)) : nullptr;
    }
    static const ClHashedString scType;

private:
    uint32_t mPlayerIndex = 0;
};
