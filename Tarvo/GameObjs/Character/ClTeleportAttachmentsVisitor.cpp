/*
 * Calls teleported on the object of each leaf visited, passing over empty leaves and the owner,
 * and always continues the walk.
 */
#include "Tarvo/GameObjs/Character/ClTeleportAttachmentsVisitor.h"

#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

int ClTeleportAttachmentsVisitor::visit(ClTransformLeaf* leaf)
{
    ClAttributeObj* const object = leaf->mpAttributeObj;
    if (object && object != mpOwner)
    {
        object->teleported();
    }
    return eVisitContinue;
}
