/*
 * Takes one projectile off a transform graph per walk: leaves with no object or another kind of
 * object are passed over, and the first projectile met ends the walk.
 */
#include "Tarvo/GameObjs/Character/ClKillAttachedProjectilesVisitor.h"

#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "Tarvo/GameObjs/Projectile/ClProjectileObj.h"

int ClKillAttachedProjectilesVisitor::visit(ClTransformLeaf* leaf)
{
    ClAttributeObj* const object = leaf->mpAttributeObj;
    if (!object || !object->isKindOf(&ClProjectileObj::msRTTI))
    {
        return eVisitContinue;
    }
    ClProjectileObj* const projectile = static_cast<ClProjectileObj*>(object);
    projectile->detach();
    projectile->attachToNode(nullptr);
    return eVisitStop;
}
