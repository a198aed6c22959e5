#pragma once
#include <cstdint>

#include "QzEngine/Game/Services/ClService.h"
#include "QzMath/ClVector3d.h"

class ClScriptObj;

// Raises a script event on its owner when a player's character comes nearer
// than the near distance, and another when it goes farther than the far one;
// between the two a player keeps its state. It never finishes by itself.
class ClPlayerProximityService final : public ClService
{
public:
    static constexpr int scType = 29;
    // One bit of mInRange per player.
    static constexpr unsigned int scMaxPlayers = 32;

    ClPlayerProximityService(const ClVector3d& position, float nearDistance, float farDistance, const char* enterEvent,
                             const char* exitEvent, ClScriptObj* follow)
        : ClService(scType), mPosition(position), mSquaredDistanceNear(nearDistance * nearDistance),
          mSquaredDistanceFar(farDistance * farDistance), mpEnterEvent(enterEvent), mpExitEvent(exitEvent), mInRange(0),
          mActive(true), mpObjOwner(follow)
    {
    }

    void process(float dt) override;

    ClVector3d mPosition;
    float mSquaredDistanceNear;
    float mSquaredDistanceFar;
    const char* mpEnterEvent;
    const char* mpExitEvent;
    uint32_t mInRange;
    bool mActive;
    ClScriptObj* mpObjOwner;
};

// The events go to owner's script object; null when the pool is full.
ClPlayerProximityService* QzCreatePlayerProximityService(ClVector3d position, float nearDistance, float farDistance,
                                                         const char* enterEvent, const char* exitEvent,
                                                         ClScriptObj* owner);
// The same around the position of follow, taken each frame.
ClPlayerProximityService* QzCreatePlayerProximityServiceDynamic(ClVector3d position, float nearDistance,
                                                                float farDistance, const char* enterEvent,
                                                                const char* exitEvent, ClScriptObj* owner,
                                                                ClScriptObj* follow);
