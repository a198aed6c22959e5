#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

// A player's character object. It carries the player's state between levels
// through the persistent store; the character itself joins with the characters'
// work, and until then it records its calls.
class ClPlayerObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClPlayerObj();

    // After a level's set-up: health and weapons from the current store.
    void loadState();
    // When the level unloads: the state back into the current store.
    void saveState();

    // Told when the character's action state changes.
    void addActionStateChangeListener(ClListener<void>& listener) { mActionStateChangeListeners.add(&listener); }

    ClListenerList<void> mActionStateChangeListeners;
};
