#pragma once
#include "QzMachine/MachineHID/ClDeviceEvent.h"
#include "QzMath/ClHashedString.h"

// Freezes the game with a message for the player whose controller was lost,
// changed to another kind or runs low, until the message is acknowledged.
// Device events only record themselves; the tick acts on the newest one.
class QzDeviceEventHandler
{
public:
    enum eMask
    {
        MASK_LOST = 1,
        MASK_CHANGED = 2,
        MASK_LOW_BATTERY = 4
    };

    static void initialize();
    static void tick();
    // Hides any message and drops the pending event.
    static void reset();
    static void unfreeze();
    // A message is shown, so the game is frozen by it.
    static bool isMessage();
    static void setDisableMask(int mask);

    // The element shown, empty when none.
    static const ClHashedString& getDisplayedName();
};

void QzOnDeviceEvent(const ClDeviceEvent& event);
