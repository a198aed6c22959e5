#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

// A storage dialog's button: on its input mask it reports its event to the
// load-game management.
class ClStorageEventAction : public ClHudAction
{
public:
    enum eEvent
    {
        E_NOP = 0,
        E_NEW_GAME = 1,
        E_LOAD_GAME = 2,
        E_BACK = 3,
        E_ACCEPT = 4,
        E_SELECT_SLOT = 5,
        E_SELECT_NEW_SLOT = 6,
        E_SELECT_EMPTY_SLOT = 7,
        E_SELECT_DEVICE = 8,
        E_SELECT_DIFFICULTY = 9,
        E_PROCEED_WITHOUT_AUTOSAVING = 10,
        E_ACK_NO_SAVE_DEVICES_FOUND = 11,
        E_ACK_AUTOSAVE_DISABLED = 12,
        E_PREALLOCATE_OPTIONS = 13,
        E_PREALLOCATE_MULTIPLAYER = 14,
        E_PREALLOCATE = 15
    };

    void setEvent(eEvent event, int argument)
    {
        mEvent = event;
        mArg0 = argument;
    }
    void setMask(unsigned int mask) { mMask = mask; }
    // Reports its event (E_NOP too) on every match and consumes its mask then.
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"storageevent"};

    static ClStorageEventAction* findInstance(ClHudAction* action)
    {
        return action ? static_cast<ClStorageEventAction*>(action->getAction(scType)) : nullptr;
    }

    unsigned int mMask = 0x4;
    eEvent mEvent = E_NOP;
    int mArg0 = 0;
};
