#pragma once
#include "QzMath/ClVector3d.h"

class ClAttributeObj;
class ClCharacterObj;

// Small helpers shared by the character actions. A heading h faces
// (sin h, -cos h, 0); wraps are one step each way.
class ClActionUtils
{
public:
    static constexpr float scPi = 3.14159274f;
    static constexpr float scTwoPi = 6.28318548f;
    static constexpr float scDegreesToRadians = 0.017453292f;

    // atan2(-x, y) wrapped: the heading that faces (-x, -y).
    static float calcHeading(float x, float y);
    // At or above pi subtract 2 pi, then at or below -pi add 2 pi.
    static void clampHeading(float& heading);
    // The goal heading: turning adds the change (and keeps it relative to a
    // walkable object); not turning follows the walkable object.
    static float updateHeading(ClCharacterObj* character, bool turning, float heading, float change);
    // The aiming mode's pitch (camera and spine) and the goal heading; 0 for a
    // missing character or actor; the heading unchanged without an enemy record.
    static float updateTargetingModeHeading(ClCharacterObj* character, float pitchUpdate, float yawUpdate,
                                            float deltaTime);
    // The heading facing the current target when it is inside the engage
    // range and faced; else (and without an enemy record) the heading.
    static float getTargetLockedHeading(ClCharacterObj* character);
    // The actor's root-motion velocity turned by its owner's heading.
    static ClVector3d getDirectionalVelocity(ClCharacterObj* character);
    // x and y lose a share 30 x 0.2 x dt of themselves, at most all.
    static void dampenLateralMotion(ClVector3d& velocity, float deltaTime);
    // The heading towards `to` less myHeading, wrapped once (0: straight behind).
    static float calcRelativeHeading(const ClVector3d& from, float myHeading, const ClVector3d& to);
    // Bit numbers separated by spaces (at most 255 characters read); each
    // number is taken modulo 64, and 32 to 63 set nothing. Null gives 0.
    static unsigned int parseAttackMask(const char* text);
    // The point projectiles aim at on an object: a character's head target, a
    // prop's own projectile target, otherwise the object's position.
    static ClVector3d getProjectileTarget(ClAttributeObj* object);
    static int getZooAnimDirection() { return siZooAnimDirection; }

private:
    static int siZooAnimDirection;
};
