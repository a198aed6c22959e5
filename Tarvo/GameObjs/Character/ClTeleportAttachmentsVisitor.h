#pragma once
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"

class ClCharacterObj;

// Passes a teleport on to everything hanging on the owner (particles, props,
// held weapons), so that none of them streaks across the jump; the owner's
// own leaf is skipped.
class ClTeleportAttachmentsVisitor final : public ClTransformGraphVisitor
{
public:
    explicit ClTeleportAttachmentsVisitor(ClCharacterObj* owner) : mpOwner(owner) {}
    int visit(ClTransformLeaf* leaf) override;

    ClCharacterObj* mpOwner;
};
