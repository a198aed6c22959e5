#pragma once

#include "QzEngine/Game/Services/ClMotionService.h"
#include "QzMath/ClQuaternion.h"

// Turns its owner through the key rotations of a path.
class ClRotationService final : public ClMotionService
{
public:
    static constexpr int scType = 9;

    ClRotationService() : ClMotionService(scType) {}

    void process(float dt) override;
    ClQuaternion interpolate(float t) const;
    ClQuaternion getSplineRot(unsigned int segment, float t) const;

private:
    ClQuaternion key(int index) const;
    ClQuaternion blended(const ClBlend& b) const;
};
