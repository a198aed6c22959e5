/*
 * Links a leaf into a node's leaf list and hands that node's accumulated matrix on to the leaf's
 * object.
 */
#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"

// Attaching passes no matrix on; the object gets the new parent's at the next update().
void ClTransformLeaf::attachToNode(ClTransformNode* n)
{
    if (mpParent)
    {
        mpParent->removeChild(this);
    }
    if (n)
    {
        n->addChild(this);
    }
    mpParent = n;
}

int ClTransformLeaf::accept(ClTransformGraphVisitor* v)
{
    return v->visit(this);
}

void ClTransformLeaf::update()
{
    if (!mpParent || !mpAttributeObj)
    {
        return;
    }
    const ClMatrix m = mpParent->mAccumulatedMatrix;
    mpAttributeObj->updateMatrixInternal(m);
}
