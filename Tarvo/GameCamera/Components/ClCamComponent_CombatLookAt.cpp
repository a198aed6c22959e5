/*
 * Turns a stationary camera towards a character's head: the position is taken from the incoming
 * matrix and just the orientation is rebuilt. setCameraSubject picks the character and seeds the
 * look-at point; onCameraTick then recomputes that point and may hand the subject over to its
 * combat target. With no subject the tick leaves the output untouched.
 */
#include "Tarvo/GameCamera/Components/ClCamComponent_CombatLookAt.h"

#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

void ClCamComponent_CombatLookAt::setCameraSubject(ClAttributeObj*)
{
    mpCameraSubject = ClCharacterManager::getFirstHumanControlledCharacter();
    if (!mpCameraSubject)
    {
        return;
    }
    ClVector3d head;
    if (mpCameraSubject->getHeadTargetPos(head))
    {
        const ClMatrix& m = mpCameraSubject->mLocation.mMatrix;
        mvTargetLocation = head + ClVector3d(m._31, m._32, m._33);
    }
    else
    {
        mvTargetLocation = mpCameraSubject->mLocation.mPosition;
    }
}

void ClCamComponent_CombatLookAt::onCameraTick(const ClCameraParams& in, ClCameraParams& out)
{
    if (!mpCameraSubject)
    {
        return;
    }
    const ClMatrix head = mpCameraSubject->getHeadTarget();
    mvTargetLocation = ClVector3d(head._41, head._42, head._43);
    ClAttributeObj* target = mpCameraSubject->getTarget();
    ClVector3d aim;
    if (target && mpCameraSubject->isHumanControlled() && mpCameraSubject->getHeadTargetPos(aim))
    {
        const float dx = mvTargetLocation.x - aim.x;
        const float dy = mvTargetLocation.y - aim.y;
        // Squared, so no root is needed, and without z, so height does not count: offsets of 2 and
        // 2 give 8, under 12.25, while 3 and 2 give 13 and fail.
        if (dx * dx + dy * dy < 3.5f * 3.5f)
        {
            mvTargetLocation = aim;
            if (target->isKindOf(&ClCharacterObj::msRTTI))
            {
                mpCameraSubject = static_cast<ClCharacterObj*>(target);
            }
        }
    }
    const ClVector3d at(in.worldMatrix._41, in.worldMatrix._42, in.worldMatrix._43);
    ClVector3d direction = mvTargetLocation - at;
    constructMatrixFromLookAtAndLocation(out.worldMatrix, direction, at);
    out.usingLookAtPoint = true;
    out.lookAtPoint = mvTargetLocation;
}
