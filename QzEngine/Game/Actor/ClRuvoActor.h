#pragma once
#include <cstdint>

#include "QzEngine/Game/Actor/ClActor.h"
#include "QzMath/ClVector3d.h"

class ClRuvoFigure;
class ClCollisionConstraint;
class ClConstraintSphere;
struct ClSimulationHeader;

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

    // Spheres the strands of a simulation record's group collide with: each
    // record not yet present takes a sphere riding on the owner's bone. A
    // record that does not fit its `size` bytes adds nothing.
    void attachSimulationCollisionSpheres(const ClSimulationHeader* header, uint32_t size);
    void clearAllCollisionSpheres();
    bool hasMatchingCollisionSpheres(int group) const;
    // Hands every sphere of the group, in table order, to the constraint.
    void linkToSphere(ClCollisionConstraint* constraint, int group, int simulationId) const;

    static constexpr int scMaxCollisionSpheres = 64;

    ClRuvoFigure* mpThisFramesRuvoFigure = nullptr;
    ClVector3d mHeadTargetPos{0.0f, 0.0f, 0.0f};
    float mHeadInterp = 0.0f;
    bool mbHeadTargetSet = false;
    bool mbHeadTrackingSet = false;
    int mNumCollisionSpheres = 0;
    ClConstraintSphere* mapCollisionSpheres[scMaxCollisionSpheres] = {};
};
