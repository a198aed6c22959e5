#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

// Tells its listeners, in the order they were added, when its mask bits arrive.
class ClEventAction : public ClHudAction
{
public:
    // Consumes its mask when it acts.
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"event"};

    void setMask(int mask) { mMask = mask; }
    void addListener(ClListener<void>* listener) { mListeners.add(listener); }

    // Every user sets it at once; until then the action reacts to nothing.
    int mMask = 0;
    ClListenerList<void> mListeners;
};

// Saves the hardware configuration when its mask bits arrive (leaving the
// audio options with back).
class ClHardwareConfigSaveAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"hardware_config"};

    void setMask(unsigned int mask) { mMask = mask; }

    unsigned int mMask = 0;
};
