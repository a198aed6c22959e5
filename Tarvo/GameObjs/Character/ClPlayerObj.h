#pragma once
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

// A player's character: playable, and it carries the player's state between
// levels through the persistent store (recorded until the store's work joins).
class ClPlayerObj : public ClCharacterObj
{
public:
    static const ClRTTI msRTTI;

    ClPlayerObj();

    bool isPlayable() const override { return true; }
    // The camera takes its sector from the character again.
    void teleported() override;

    // After a level's set-up: health and weapons from the current store.
    void loadState();
    // When the level unloads: the state back into the current store.
    void saveState();

    // Binds the character to the engine player of that number, whom a human
    // then plays, and makes it the cameras' subject.
    virtual void setPlayerType(unsigned int index);
    // Unsigned player number: setPlayerType, then the state from the store.
    void sauSetPlayerType();
    static void registerScriptMethods();

    // Told when the character's action state changes.
    void addActionStateChangeListener(ClListener<void>& listener) { mActionStateChangeListeners.add(&listener); }

    ClListenerList<void> mActionStateChangeListeners;
};
