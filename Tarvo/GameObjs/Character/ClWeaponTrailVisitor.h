#pragma once
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"

// Starts or stops the trail of every weapon hanging on one bone of the walked owner.
class ClWeaponTrailVisitor final : public ClTransformGraphVisitor
{
public:
    ClWeaponTrailVisitor(bool start, int boneIndex) : mStartWeaponTrail(start), mBoneIndex(boneIndex) {}
    int visit(ClTransformLeaf* leaf) override;

    bool mStartWeaponTrail;
    int mBoneIndex;
};
