#pragma once
#include "QzMath/ClVector3d.h"

class ClAttributeObj;

// Small helpers shared by the character actions.
class ClActionUtils
{
public:
    // Bit numbers separated by spaces (at most 255 characters read); each
    // number is taken modulo 64, and 32 to 63 set nothing. Null gives 0.
    static unsigned int parseAttackMask(const char* text);
    // The point projectiles aim at on an object: a character's head target, a
    // prop's own projectile target, otherwise the object's position.
    static ClVector3d getProjectileTarget(ClAttributeObj* object);
};
