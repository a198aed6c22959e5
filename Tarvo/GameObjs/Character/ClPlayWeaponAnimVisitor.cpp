/*
 * Starts one animation on the actors of the figure weapons at a given bone, and walks on after
 * each so that several weapons there all play it.
 */
#include "Tarvo/GameObjs/Character/ClPlayWeaponAnimVisitor.h"

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "Tarvo/GameObjs/Character/ClWeaponCollisionVisitor.h"
#include "Tarvo/GameObjs/Weapon/ClRuvoWeaponObj.h"

int ClPlayWeaponAnimVisitor::visit(ClTransformLeaf* leaf)
{
    ClWeaponObj* const weapon = QzWeaponAtBone(leaf, mBoneIndex);
    if (weapon && weapon->isKindOf(&ClRuvoWeaponObj::msRTTI))
    {
        // A figure weapon can be without an actor, so it is tested before use.
        if (ClRuvoActor* const actor = static_cast<ClRuvoWeaponObj*>(weapon)->getRuvoActor())
        {
            actor->setRuvoAnim(mAnimId, mBlendTime, 0, 1.0f, mbLooping, 0xFFFFFFFFu, 0);
        }
    }
    return eVisitContinue;
}
