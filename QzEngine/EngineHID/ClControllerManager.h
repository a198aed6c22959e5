/*
 * Declares the hub between the input controllers and the code that approves or watches their
 * control states. Validators receive a state they may change, listeners a constant one, and the
 * manager's own callbacks decide by the state's port which list is run. Construct it once the
 * input device manager knows its device count, because the number of ports is fixed then.
 */
#pragma once
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/EngineHID/ClDeviceSource.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMachine/Signals/Callbacks/ClValidator.h"

class ClInputController;
class InInputDevice;

// One controller per port, and the two audiences that watch them: the ports of
// active players and the connected ports without one.
class ClControllerManager
{
public:
    ClControllerManager();

    void tick(float dt, float gameDt);
    unsigned int getMaxControllers() const { return mControllerCount; }
    // Valid ports run from 0 to getMaxControllers() - 1; any other gives null.
    ClInputController* getController(unsigned int port) const;
    ClInputController* findController(const InInputDevice* device) const;

    // The list takes the address of the caller's object, so that object has to live until it is
    // removed.
    void addActiveControllerValidator(ClValidator<ClControlState>& validator) { mActiveValidators.add(&validator); }
    void removeActiveControllerValidator(ClValidator<ClControlState>& validator)
    {
        mActiveValidators.remove(&validator);
    }
    void addInactiveControllerValidator(ClValidator<ClControlState>& validator) { mInactiveValidators.add(&validator); }
    void removeInactiveControllerValidator(ClValidator<ClControlState>& validator)
    {
        mInactiveValidators.remove(&validator);
    }
    void addActiveControllerListener(ClListener<ClControlState>& listener) { mActiveListeners.add(&listener); }
    void removeActiveControllerListener(ClListener<ClControlState>& listener) { mActiveListeners.remove(&listener); }
    void addInactiveControllerListener(ClListener<ClControlState>& listener) { mInactiveListeners.add(&listener); }
    void removeInactiveControllerListener(ClListener<ClControlState>& listener)
    {
        mInactiveListeners.remove(&listener);
    }
    void addActiveDeviceListener(ClListener<ClDeviceSource>& listener) { mActiveDeviceListeners.add(&listener); }

    void resetControllerStates();
    void updateTranslators();
    void clearVibrationRequests();

    bool onControllerValidate(ClControlState& state);
    void onControllerCheck(const ClControlState& state);
    void onClockFreeze(const bool& frozen);

    // Host: leaves the clock's freeze listeners, before the manager's memory goes.
    void hostDetach();

private:
    // Whether the port's player exists and is active.
    bool hasActivePlayer(const ClInputController& controller) const;

    // Stays 0 unless all three arrays were allocated, so it also tells whether they may be
    // indexed.
    unsigned int mControllerCount = 0;
    // The three arrays run in parallel: slot n belongs to port n. They come from permanent memory
    // and this class does not free them.
    ClInputController* mpControllers = nullptr;
    ClMethodValidator<ClControlState, ClControllerManager>* mpControllerValidators = nullptr;
    ClMethodListener<ClControlState, ClControllerManager>* mpControllerListeners = nullptr;
    ClValidatorList<ClControlState> mActiveValidators;
    ClListenerList<ClControlState> mActiveListeners;
    ClValidatorList<ClControlState> mInactiveValidators;
    ClListenerList<ClControlState> mInactiveListeners;
    ClListenerList<ClDeviceSource> mActiveDeviceListeners;
    // Bound to this object's address, so the manager must stay in place while the clock holds the
    // listener.
    ClMethodListener<bool, ClControllerManager> mFreezeListener;
};
