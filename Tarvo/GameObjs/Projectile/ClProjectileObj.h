#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"

// A projectile in flight. Its flight and impact join with the projectiles'
// work; until then it has its type record and an impact that does nothing.
class ClProjectileObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;

    ClProjectileObj();

    // The impact on an object (null for the world) of that surface type.
    virtual void strike(ClAttributeObj*, int) {}
};
