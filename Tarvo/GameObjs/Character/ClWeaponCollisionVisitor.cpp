#include "Tarvo/GameObjs/Character/ClWeaponCollisionVisitor.h"

#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

int ClWeaponCollisionVisitor::visit(ClTransformLeaf* leaf)
{
    ClAttributeObj* const object = leaf->mpAttributeObj;
    if (object && object->isKindOf(&ClWeaponObj::msRTTI) && leaf->mpParent &&
        leaf->mpParent->mBoneLinkIndex == mBoneIndex)
    {
        ClWeaponObj* const weapon = static_cast<ClWeaponObj*>(object);
        if (mStartWeaponCollision)
        {
            weapon->startWeaponCollision();
        }
        else
        {
            weapon->stopWeaponCollision();
        }
    }
    return eVisitContinue;
}
