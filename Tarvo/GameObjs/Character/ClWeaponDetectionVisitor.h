#pragma once
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"

class ClWeaponObj;

// Finds the first active weapon hanging on one bone of the walked owner; an
// inactive one held there (put away) does not count.
class ClWeaponDetectionVisitor final : public ClTransformGraphVisitor
{
public:
    explicit ClWeaponDetectionVisitor(int boneIndex) : mBoneIndex(boneIndex) {}
    int visit(ClTransformLeaf* leaf) override;

    ClWeaponObj* mHeldWeaponOnBone = nullptr;
    int mBoneIndex;
};
