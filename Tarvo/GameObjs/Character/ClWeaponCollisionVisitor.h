#pragma once
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"

class ClTransformLeaf;
class ClWeaponObj;

// The weapon hanging on the leaf when its node follows the bone, else null.
ClWeaponObj* QzWeaponAtBone(const ClTransformLeaf* leaf, int boneIndex);

// Starts or stops the sweep of every weapon hanging on one bone of the walked owner.
class ClWeaponCollisionVisitor final : public ClTransformGraphVisitor
{
public:
    ClWeaponCollisionVisitor(bool start, int boneIndex) : mStartWeaponCollision(start), mBoneIndex(boneIndex) {}
    int visit(ClTransformLeaf* leaf) override;

    bool mStartWeaponCollision;
    int mBoneIndex;
};
