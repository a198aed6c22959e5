#pragma once
#include <atomic>

#include "QzMath/ClVector2d.h"

// The game's loading screen, drawn by the machine console's thread while the
// main thread loads: a load bar that fills in 5 seconds and, in the dynamic
// state, what the dynamic draw callback draws under it (the leaf transition).
// Everything the two threads share is atomic.
class ClGameConsole
{
public:
    enum eDrawState
    {
        STATE_STATIC = 0,
        STATE_DYNAMIC = 1,
    };
    static constexpr float scFillSeconds = 5.0f;

    // The machine parameters' callbacks.
    static void machineConsoleInitializeCallback();
    static void machineConsoleDrawCallback(float dt);

    static void setDynamicDrawCallback(void (*callback)(float));
    static void enableDynamicDraw(bool dynamic);
    // The bar back to empty.
    static void resetAnimation();

    static eDrawState getState();
    static float getLoadBarAmount();
    // Top left and bottom right, display pixels.
    static void getBarCoordinates(ClVector2d& topLeft, ClVector2d& bottomRight);
    static void getBorderCoordinates(ClVector2d& topLeft, ClVector2d& bottomRight);
};
