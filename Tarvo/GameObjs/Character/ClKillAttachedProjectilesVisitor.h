#pragma once
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"

// Detaches the first projectile met, then stops the walk: the detach changes
// the graph, so its user walks again until a walk completes.
class ClKillAttachedProjectilesVisitor final : public ClTransformGraphVisitor
{
public:
    int visit(ClTransformLeaf* leaf) override;
};
