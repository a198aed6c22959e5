/*
 * Stops the walk at the first active weapon that QzWeaponAtBone finds on the bone; when there is
 * none, mHeldWeaponOnBone keeps its initial null.
 */
#include "Tarvo/GameObjs/Character/ClWeaponDetectionVisitor.h"

#include "Tarvo/GameObjs/Character/ClWeaponCollisionVisitor.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

int ClWeaponDetectionVisitor::visit(ClTransformLeaf* leaf)
{
    ClWeaponObj* const weapon = QzWeaponAtBone(leaf, mBoneIndex);
    if (!weapon || !weapon->isActive())
    {
        return eVisitContinue;
    }
    mHeldWeaponOnBone = weapon;
    return eVisitStop;
}
