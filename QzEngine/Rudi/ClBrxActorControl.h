#pragma once
#include <cstdint>

#include "QzMath/ClQuaternion.h"
#include "QzMath/ClVector3d.h"

class ClAttributeObj;
class ClRuvoActor;

// Pushes a cinematic actor's positions, rotations and animations into its game
// object and figure: teleports, turns at a fixed rate toward a target rotation
// and walks (the figure's root motion moves it) toward a target point.
class ClBrxActorControl
{
public:
    // Degrees per second.
    static constexpr float scTurnRate = 270.0f;
    // Horizontal distance within which a walk has arrived.
    static constexpr float scArrivalDistance = 1.0f;
    // Milliseconds of blending for walk, run and idle animations.
    static constexpr int scWalkBlend = 300;

    void setActor(ClAttributeObj* object, ClRuvoActor* figure);
    void setPosition(const ClVector3d& position, bool teleport);
    void setRotation(const ClQuaternion& rotation, bool teleport);
    void setTargetRotation(const ClQuaternion& rotation);
    void setTargetPosition(const ClVector3d& point, unsigned int run, unsigned int ground, float value,
                           unsigned int second);
    void doAnimation(unsigned int anim, unsigned int second, float value, unsigned int fourth, int blend, bool flag);
    void tick(int milliseconds);

    bool isMoving() const { return mbMoving != 0; }
    bool isRotating() const { return mbRotating != 0; }

    // The rotation whose Y axis is `forward` and whose Z axis leans up.
    static ClQuaternion facing(const ClVector3d& forward);

    ClQuaternion mTargetRotation;
    ClQuaternion mCurrentRotation;
    uint8_t mbRotating;
    float mTurnRate;
    ClVector3d mTargetPosition;
    uint32_t mSecondValue;
    ClAttributeObj* mpObj;
    ClRuvoActor* mpFigure;
    uint8_t mbMoving;
    uint8_t mbFollowGround;
};
