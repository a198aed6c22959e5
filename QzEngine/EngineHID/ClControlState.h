#pragma once
#include <cstdint>

#include "QzEngine/EngineHID/ClControlDictionary.h"

class ClPlayer;

// A port's controls with the permissions that validators withdraw each tick.
class ClControlState : public ClControlDictionary
{
public:
    explicit ClControlState(uint32_t port) : mPort(port) {}

    // The player of the state's port; null when the port has no controller or
    // no player.
    ClPlayer* getPlayer() const;

    uint32_t mPort;
    bool mAllowCameraMovement = true;
    bool mAllowCharacterMovement = true;
    bool mAllowCharacterControl = true;
    bool mAllowPause = true;
};
