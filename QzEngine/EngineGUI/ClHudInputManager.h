#pragma once
#include <cstdint>

#include "QzEngine/EngineHID/ClControlState.h"
#include "QzMachine/Signals/Callbacks/ClValidator.h"

// Sees every controller's control state before the game does: while an
// element holds the focus it takes movement away from the game and hands the
// focus player's HUD controls to the focus element as a trigger mask.
class ClHudInputManager
{
public:
    static ClHudInputManager& instance();

    // Counted: the validators are in the controller lists while any manager exists.
    void registerValidator();
    void unregisterValidator();
    // Joins the current controller manager when the validators are registered
    // but were added to an earlier one (or to none), which a host reset of the
    // controllers leaves behind while the HUD managers live on.
    void attachValidators();
    bool handleInput(ClControlState& state);
    void updateCursor(ClControlState& state);
    int getCurrentControllerPort() const { return mCurrentControllerPort; }
    void setCurrentControllerPort(int port) { mCurrentControllerPort = port; }
    // The lock stops the masks only.
    void lockUI() { mFlags |= scFlagLocked; }
    void unlockUI() { mFlags &= ~scFlagLocked; }
    bool isUILocked() const { return (mFlags & scFlagLocked) != 0; }
    void enableScreenPointer(bool showCursor);
    void disableScreenPointer() { mFlags |= scFlagPointerOff | scFlagCursorHidden; }
    bool isScreenPointerEnabled() const { return (mFlags & scFlagPointerOff) == 0; }
    bool isCursorHidden() const { return (mFlags & scFlagCursorHidden) != 0; }

    // Host tests: unlocked, the pointer on, no port.
    void hostReset();

private:
    static constexpr uint32_t scFlagLocked = 0x1;
    static constexpr uint32_t scFlagPointerOff = 0x2;
    static constexpr uint32_t scFlagCursorHidden = 0x4;

    ClMethodValidator<ClControlState, ClHudInputManager> mActiveValidator{this, &ClHudInputManager::handleInput};
    ClMethodValidator<ClControlState, ClHudInputManager> mInactiveValidator{this, &ClHudInputManager::handleInput};
    unsigned int mRegistrationCount = 0;
    unsigned int mAttachedGeneration = 0; // 0: in no controller manager's lists
    int mCurrentControllerPort = -1;
    uint32_t mFlags = 0;
    class ClCursorWidget* mpCurrentCursor = nullptr;
    // Whether a cursor was shown at the last update, whichever it was.
    bool mbCursorShown = false;
};
