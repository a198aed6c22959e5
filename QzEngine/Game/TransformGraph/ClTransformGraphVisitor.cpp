/*
 * Gives every visited leaf's object the visitor's sector index; a leaf without an object is passed
 * over and the walk goes on.
 */
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"

int ClSetSectorIndexVisitor::visit(ClTransformLeaf* leaf)
{
    if (leaf->mpAttributeObj)
    {
        leaf->mpAttributeObj->setSectorIndex(mSectorIndex);
    }
    return eVisitContinue;
}
