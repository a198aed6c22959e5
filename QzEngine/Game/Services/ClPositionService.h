#pragma once

#include "QzEngine/Game/Services/ClMotionService.h"
#include "QzMath/ClVector3d.h"

// Moves its owner along the key positions of a path, carrying its sector
// across the portals it passes.
class ClPositionService final : public ClMotionService
{
public:
    static constexpr int scType = 8;

    ClPositionService() : ClMotionService(scType) {}

    void process(float dt) override;
    ClVector3d interpolate(float t) const;
    ClVector3d getSplinePos(unsigned int segment, float t) const;
    // sector becomes the sector beyond a portal the move from -> to crosses.
    void updateSectorIndex(const ClVector3d& from, const ClVector3d& to, int& sector) const;

private:
    ClVector3d key(int index) const;
    ClVector3d blended(const ClBlend& b) const;
};
