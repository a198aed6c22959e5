#pragma once
#include "QzMachine/Signals/Callbacks/ClListener.h"

class ClControlState;
class ClGameCamera;

// Owner of the game camera: made once in permanent memory, reset for every
// level, ticked once a frame. It forwards the first player's control state to
// the components that listen and tells listeners when the stack changed.
class ClCameraMgr
{
public:
    static void initialize();
    static void initDevMenu() {}
    // Empties the chain, both listener lists and the flags.
    static void reset();
    // The level's memory goes: no listener or stack of it is kept.
    static void unload();
    static void tick(float dt);
    static ClGameCamera* getGameCamera();

    static void addControlStateListener(ClListener<ClControlState>* listener);
    static void removeControlStateListener(ClListener<ClControlState>* listener);
    static void addStackChangeListener(ClListener<void>* listener);
    static void removeStackChangeListener(ClListener<void>* listener);
    // Every stack-change listener in list order.
    static void notifyStackChange();
    // The camera takes its sector from the player character at the next tick.
    static void notifyOfSectorChange();
};

// The development camera: nothing on this platform.
class QzDebugCamera
{
public:
    static void initialize() {}
    static void reset() {}
    static void tick(float) {}
    static void setActive(bool, unsigned int) {}
    static bool isActive() { return false; }
};
