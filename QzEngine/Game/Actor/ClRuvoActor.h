#pragma once
#include "QzEngine/Game/Actor/ClActor.h"
#include "QzMath/ClVector3d.h"

class ClRuvoFigure;

// The figure actor: owner of a skeleton. What the skeleton asks of it: the head
// target, the head-tracking switch and the figure drawn this frame.
class ClRuvoActor : public ClActor
{
public:
    // True when a head target is set: the point and its weight (0 or more blends
    // the turn with the animation, negative asks for a speed-limited turn).
    bool getHeadTargetPos(ClVector3d& target, float& weight) const
    {
        target = mHeadTargetPos;
        weight = mHeadInterp;
        return mbHeadTargetSet;
    }

    ClRuvoFigure* mpThisFramesRuvoFigure = nullptr;
    ClVector3d mHeadTargetPos{0.0f, 0.0f, 0.0f};
    float mHeadInterp = 0.0f;
    bool mbHeadTargetSet = false;
    bool mbHeadTrackingSet = false;
};
