#pragma once
#include "QzMachine/Signals/Callbacks/ClListener.h"

class ClGameCamera;

// The game camera: reset for every level (no stack runs until one is
// pushed), ticked once a frame.
class ClCameraMgr
{
public:
    static void initialize();
    static void reset();
    static void tick(float dt);
    static ClGameCamera* getGameCamera();

    // Told when the camera stack changes; reset forgets the listeners.
    static void addStackChangeListener(ClListener<void>& listener);
    static void removeStackChangeListener(ClListener<void>& listener);
    static void notifyStackChange();
};
