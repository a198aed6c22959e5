#pragma once
#include "QzEngine/Game/Actor/ClActor.h"

// An actor with no figure: it keeps the velocity, speed and matrix it is
// given, so movers can be driven and read without animation data.
class StillActor final : public ClActor
{
public:
    // Not a figure actor, so nothing takes it for one.
    ClActorType getType() const override { return static_cast<ClActorType>(1); }
    void initialize(const ClActorInitData&, bool, ClMorpherAllocator*) override {}
    void release() override {}
    void updatePosition(float, PositionUpdateMethod) override {}
    void buildActor() override {}
    void draw(ClCamera&, int, int) override {}
    void setSurfaceType(unsigned int) override {}
    unsigned int getSurfaceType() override { return 0; }
    void setMatrix(const ClMatrix& matrix) override
    {
        mMatrix = matrix;
        ++mMatrixSets;
    }
    void getVisibilityExtents(const ClMatrix&, ClVector3d&, ClVector3d&) const override {}
    bool animExists(int) const override { return false; }
    void setGlobalSpeed(float speed) override { mSpeed = speed; }
    float getGlobalSpeed() override { return mSpeed; }
    void dispossess() override {}

    float mSpeed = 1.0f;
    ClMatrix mMatrix;
    int mMatrixSets = 0;
};
