#include "Tarvo/GameObjs/Character/ClWeaponTrailVisitor.h"

#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

int ClWeaponTrailVisitor::visit(ClTransformLeaf* leaf)
{
    ClAttributeObj* const object = leaf->mpAttributeObj;
    if (object && object->isKindOf(&ClWeaponObj::msRTTI) && leaf->mpParent &&
        leaf->mpParent->mBoneLinkIndex == mBoneIndex)
    {
        ClWeaponObj* const weapon = static_cast<ClWeaponObj*>(object);
        if (mStartWeaponTrail)
        {
            weapon->startWeaponTrail();
        }
        else
        {
            weapon->stopWeaponTrail();
        }
    }
    return eVisitContinue;
}
