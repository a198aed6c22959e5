#pragma once
#include "QzMath/ClVector3d.h"

class ClAttributeObj;
class ClCharacterObj;
class ClCollisionAttrib;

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

    // The frame's move of a character: animation and physical velocity with
    // gravity, separation, up to six passes of wall and ground tests, the
    // safety line for players, teleportals; the result goes to the actor. A
    // character without an enemy record is not moved (one log line).
    static void collideCharacter(ClCharacterObj* character, ClVector3d& charVelocity, float dT);
    // A linked pair's frame move as one body: each wall correction of one is
    // added to the other's move in the same pass; ground probes only for
    // those with link gravity; at most six passes.
    static void collideLinkedCharacters(ClCharacterObj* pAttacker, ClCharacterObj* pVictim, float dT);
    // The desired positions are not used; true when the first pass collided.
    static bool checkLinkedMovementCollisions(ClCharacterObj* pAttacker, ClCharacterObj* pVictim,
                                              ClVector3d& attackerDesired, ClVector3d& victimDesired,
                                              ClVector3d& attackerStart, ClVector3d& victimStart,
                                              ClVector3d& deltaAttacker, ClVector3d& deltaVictim,
                                              ClCollisionAttrib** ppContactObject, bool& bHorizontalCollision);
    static bool checkMovementCollisions(ClCharacterObj* character, ClVector3d& desiredPos, ClVector3d& lastCharPos,
                                        ClVector3d& vDelta, ClVector3d& collisionNormal, int& sectorIndex, float dT,
                                        ClCollisionAttrib** ppContactObject, bool& bAirborne);
    static bool doHorizontalTest(ClCharacterObj* character, const ClVector3d& lastCharPos, ClVector3d& vDelta,
                                 ClCollisionAttrib** ppCollider, ClVector3d& collisionNormal, float radiusXY,
                                 float radiusZ, bool unused);
    static bool doDownwardTest(ClCharacterObj* character, const ClVector3d& lastCharPos, ClVector3d& vDelta,
                               int& sectorIndex, float radiusZ, bool bAirborne);
    static bool doSafetyLineTest(ClCharacterObj* character, const ClVector3d& lastPos, ClVector3d& vDelta);
    // Pushes the delta away from overlapping characters; neighbours without a
    // record are skipped.
    static bool doCharacterSeparation(ClCharacterObj* character, const ClVector3d& curCharPos, ClVector3d& vDelta,
                                      float dT);
    static float computeSeparationDistance(const ClAttributeObj* obj1, const ClAttributeObj* obj2);
    // Pushes the rigid body of what was hit; nothing at dt <= 0. Always false.
    static bool applyForcesToCollisionObject(ClCharacterObj* character, ClVector3d& lastPos,
                                             ClCollisionAttrib* collider, ClVector3d& vDelta, float dT);
    static bool doFrustumLimitTest(ClCharacterObj*, const ClVector3d&, ClVector3d&) { return false; }
    static int testPortalCollision(int prevSectorIndex, const ClVector3d& from, const ClVector3d& to);
    static void testPortalCollision(ClCharacterObj* character);
    static void testTeleportalCollisions(ClCharacterObj* character, ClVector3d delta, ClVector3d& newPosition,
                                         int& newSectorIndex);
    // No physics region objects exist: the delta stays, false.
    static bool doPhysicsRegions(ClCharacterObj*, ClVector3d&, ClVector3d&, float) { return false; }

private:
    static int siZooAnimDirection;
};

// The character's four collision masks: the first three overwritten, the
// object exclusion mask ORed into.
void QzBuildMasksForCollider(ClCharacterObj* collider, unsigned int& inclusionFlagMask, unsigned int& exclusionFlagMask,
                             unsigned int& objectInclusionFlagMask, unsigned int& objectExclusionFlagMask);
