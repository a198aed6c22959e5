#pragma once

#include "QzEngine/Game/Physics/ClSimulationBase.h"

// A free-standing set of points, segments and static anchors that can be cut apart.
class ClGenericSimulation : public ClSimulationBase
{
public:
    bool initialize(const ClSimulationHeader* header, uint32_t size) override;
    void tick(float dt) override;
    void postTick() override {}
    // Cuts segment `segmentId` at ratio t from its point A towards B: the new
    // sub-object id, or -1 for a segment of another simulation or one that no
    // drawn string runs through.
    int cut(int segmentId, float t) override;

    int mNextSubObjectId = 1;
    float mWidestDrawStringWidth = 0.0f;
};
