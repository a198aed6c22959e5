/*
 * Finds weapons by the bone their parent node is linked to and switches their collision sweep. The
 * visitor never stops early, so several weapons on one bone are all switched.
 */
#include "Tarvo/GameObjs/Character/ClWeaponCollisionVisitor.h"

#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

ClWeaponObj* QzWeaponAtBone(const ClTransformLeaf* leaf, int boneIndex)
{
    ClAttributeObj* const object = leaf->mpAttributeObj;
    // The kind check is what makes the cast below valid. A leaf without a parent has no bone to
    // compare and gives null.
    if (object && object->isKindOf(&ClWeaponObj::msRTTI) && leaf->mpParent &&
        leaf->mpParent->mBoneLinkIndex == boneIndex)
    {
        return static_cast<ClWeaponObj*>(object);
    }
    return nullptr;
}

int ClWeaponCollisionVisitor::visit(ClTransformLeaf* leaf)
{
    if (ClWeaponObj* const weapon = QzWeaponAtBone(leaf, mBoneIndex))
    {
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
