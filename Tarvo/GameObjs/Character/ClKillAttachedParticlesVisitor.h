#pragma once
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"

// Kills and detaches the first particle effect met, then stops the walk: the
// kill changes the graph, so its user walks again until a walk completes.
class ClKillAttachedParticlesVisitor final : public ClTransformGraphVisitor
{
public:
    int visit(ClTransformLeaf* leaf) override;
};

// Every leaf below `node`, at any depth.
int QzCountTransformLeaves(const ClTransformNode* node);

// Walks below `above` with a fresh visitor until a walk completes; each walk
// takes one attachment off. An attachment that would not come off would stop
// every walk again, so there is at most one walk for each: false then.
template <typename Visitor> bool QzKillAttached(ClTransformNode* above)
{
    const int attachments = QzCountTransformLeaves(above);
    for (int walk = 0; walk <= attachments; ++walk)
    {
        Visitor visitor;
        if (above->accept(&visitor) != ClTransformGraphVisitor::eVisitStop)
        {
            return true;
        }
    }
    return false;
}
