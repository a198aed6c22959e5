#pragma once

#include "QzEngine/Game/Physics/ClSimulationBase.h"
#include "QzMath/ClVector3d.h"

class ClRuvoActor;

// The strands of a figure (hair, tails, cloth strips): strips of points that
// hang from bone-attached roots, keep their shape through force appliers and
// segments, and collide with spheres on the figure's bones.
class ClCharacterSimulation : public ClSimulationBase
{
public:
    static constexpr int scMaxStrips = 16;
    static constexpr int scMaxStripNodes = 48;
    static constexpr int scMaxCollisionConstraints = 32;

    struct ClStripNode
    {
        ClControlPoint* mpPoint = nullptr;
        ClStripNode* mpNext = nullptr;
    };

    ClCharacterSimulation();

    // Points past 16 strips or 48 nodes are refused with a log line.
    bool initialize(const ClSimulationHeader* header, uint32_t size) override;
    void tick(float dt) override;
    void postTick() override {}
    void deactivate() override;
    int cut(int, float) override { return -1; }

    void setAttachmentActor(ClRuvoActor* actor) { mpAttachmentActor = actor; }
    // The first node of strip i, or null outside the strips.
    const ClStripNode* getStripRootByIndex(int i) const;
    int getStripCount() const { return mStripCount; }
    const ClVector3d& getStripRootDirection(int i) const { return maStripRootDirections[i]; }

    ClRuvoActor* mpAttachmentActor = nullptr;
    int mStripCount = 0;
    ClStripNode* mapStripRoots[scMaxStrips] = {};
    // Zero for a strip whose records carry no root direction.
    ClVector3d maStripRootDirections[scMaxStrips];
    int mNodeCount = 0;
    ClStripNode maStripNodes[scMaxStripNodes];
    int mCollisionConstraintCount = 0;
    int maCollisionConstraintIds[scMaxCollisionConstraints];

private:
    // The strip of that strip number, or -1.
    int stripOf(int initializationId) const;
    // Puts the point's node into its strip in order; false when no node or strip is left.
    bool addToStrip(ClControlPoint* point, const ClSDFControlPoint& record);
    void addBoneAttachment(const ClSDFBoneAttachment& record);
    void addCollision(const ClSimulationHeader& header);
    void addForceAppliers();
};
