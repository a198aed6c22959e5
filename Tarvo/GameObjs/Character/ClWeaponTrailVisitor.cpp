/*
 * Switches weapon trails through QzWeaponAtBone, the same bone test the collision visitor uses,
 * and walks on after a match to reach further weapons there.
 */
#include "Tarvo/GameObjs/Character/ClWeaponTrailVisitor.h"

#include "Tarvo/GameObjs/Character/ClWeaponCollisionVisitor.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"

int ClWeaponTrailVisitor::visit(ClTransformLeaf* leaf)
{
    if (ClWeaponObj* const weapon = QzWeaponAtBone(leaf, mBoneIndex))
    {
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
