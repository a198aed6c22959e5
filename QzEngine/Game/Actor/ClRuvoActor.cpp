#include "QzEngine/Game/Actor/ClRuvoActor.h"

#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Game/Physics/ClSimulationHeader.h"
#include "QzMachine/Memory/ClImageView.h"

void ClRuvoActor::attachSimulationCollisionSpheres(const ClSimulationHeader* header, uint32_t size)
{
    ClSimulationLayout layout;
    if (header == nullptr ||
        !ClSimulationLayout::locate(ClImageView(const_cast<ClSimulationHeader*>(header), size, "ClRuvoActor"), true,
                                    layout))
    {
        return;
    }
    for (int i = 0; i < layout.mSphereCount && mNumCollisionSpheres < scMaxCollisionSpheres; ++i)
    {
        const ClCollisionSphere& record = layout.mpSpheres[i];
        const ClVector3d offset(record.mOffset[0].get(), record.mOffset[1].get(), record.mOffset[2].get());
        const int group = record.mSphereGroup.get();
        const float radius = record.mRadius.get();
        const int bone = record.mBone.get();
        bool present = false;
        for (int s = 0; s < mNumCollisionSpheres && !present; ++s)
        {
            present = mapCollisionSpheres[s]->isEquivalent(group, offset, radius, bone);
        }
        if (present)
        {
            continue;
        }
        ClConstraintSphere* sphere =
            ClConstraintSphere::add(group, offset, radius, bone, mpOwner != nullptr ? mpOwner->mpObjName : nullptr);
        if (sphere == nullptr)
        {
            return;
        }
        mapCollisionSpheres[mNumCollisionSpheres++] = sphere;
        if (mpOwner != nullptr && bone >= 0)
        {
            sphere->attachToBone(mpOwner, static_cast<unsigned int>(bone));
        }
    }
}

void ClRuvoActor::clearAllCollisionSpheres()
{
    for (int s = 0; s < mNumCollisionSpheres; ++s)
    {
        mapCollisionSpheres[s]->destroy();
        ClConstraintSphere::release(mapCollisionSpheres[s]);
        mapCollisionSpheres[s] = nullptr;
    }
    mNumCollisionSpheres = 0;
}

bool ClRuvoActor::hasMatchingCollisionSpheres(int group) const
{
    for (int s = 0; s < mNumCollisionSpheres; ++s)
    {
        if (mapCollisionSpheres[s]->mSphereGroup == group)
        {
            return true;
        }
    }
    return false;
}

void ClRuvoActor::linkToSphere(ClCollisionConstraint* constraint, int group, int simulationId) const
{
    for (int s = 0; s < mNumCollisionSpheres; ++s)
    {
        if (mapCollisionSpheres[s]->mSphereGroup == group)
        {
            constraint->setCollisionConstraintParams(mapCollisionSpheres[s], simulationId);
        }
    }
}
