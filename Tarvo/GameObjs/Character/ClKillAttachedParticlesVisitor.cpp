/*
 * Takes one particle effect off a transform graph per walk, and counts the leaves below a node so
 * that a caller can limit how many walks it makes.
 */
#include "Tarvo/GameObjs/Character/ClKillAttachedParticlesVisitor.h"

#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"

int ClKillAttachedParticlesVisitor::visit(ClTransformLeaf* leaf)
{
    ClAttributeObj* const object = leaf->mpAttributeObj;
    if (!object || !object->isKindOf(&ClParticleObj::msRTTI))
    {
        return eVisitContinue;
    }
    ClParticleObj* const particle = static_cast<ClParticleObj*>(object);
    particle->hardKill();
    particle->attachToNode(nullptr);
    return eVisitStop;
}

int QzCountTransformLeaves(const ClTransformNode* node)
{
    int count = 0;
    for (const ClTransformLeaf* leaf = node->mpChildLeafList; leaf; leaf = leaf->mpSibling)
    {
        ++count;
    }
    for (const ClTransformNode* child = node->mpChildNodeList; child; child = child->mpSibling)
    {
        // A child node adds its whole subtree: two leaves here and a child holding three give 5.
        count += QzCountTransformLeaves(child);
    }
    return count;
}
