#pragma once
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"

// Kills and detaches the first particle effect met, then stops the walk: the
// kill changes the graph, so its user walks again until a walk completes.
class ClKillAttachedParticlesVisitor final : public ClTransformGraphVisitor
{
public:
    int visit(ClTransformLeaf* leaf) override;
};
