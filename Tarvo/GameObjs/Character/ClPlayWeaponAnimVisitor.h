#pragma once
#include "QzEngine/Game/TransformGraph/ClTransformGraphVisitor.h"

// Plays an animation on the figure of every figure weapon hanging on one
// bone of the walked owner.
class ClPlayWeaponAnimVisitor final : public ClTransformGraphVisitor
{
public:
    ClPlayWeaponAnimVisitor(int animId, int blendTime, bool looping, int boneIndex)
        : mAnimId(animId), mBlendTime(blendTime), mbLooping(looping), mBoneIndex(boneIndex)
    {
    }
    int visit(ClTransformLeaf* leaf) override;

    int mAnimId;
    int mBlendTime;
    bool mbLooping;
    int mBoneIndex;
};
