#pragma once

#include <cstdint>

#include "QzEngine/Game/Physics/ClSimulationHeader.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/QzBE.h"

struct ClControlPoint;
class ClCamera;
class ClSegmentLengthConstraint;
class ClStaticAttachmentConstraint;

// A set of control points with a world matrix; the concrete simulations make
// their points and constraints from a simulation record.
class ClSimulationBase
{
public:
    ClSimulationBase() { mMatrix.loadIdentity(); }
    virtual ~ClSimulationBase() = default;
    ClSimulationBase(const ClSimulationBase&) = delete;
    ClSimulationBase& operator=(const ClSimulationBase&) = delete;

    // From a simulation record of `size` bytes (the record and what may follow
    // it); a record that does not fit is refused with a log line.
    virtual bool initialize(const ClSimulationHeader* header, uint32_t size) = 0;
    virtual void controlPointInitialize();
    virtual void constraintInitialize() {}
    virtual void tick(float dt) = 0;
    virtual void postTick() = 0;
    // Queues the simulation's drawn strings for the camera (camera, frustum
    // flags, light mask, modulation colour).
    virtual void draw(const ClCamera& camera, int planeFlags, int lightMask, ClVector3d colour);
    virtual void addControlPoint(ClControlPoint* point);
    virtual bool isInitialized() const { return mbIsInitialized != 0; }
    virtual void deactivate();
    virtual void freeSubSimulation(int subObjectId);
    // n below 1 gives the head; null at or past the end.
    virtual ClControlPoint* getNthControlPoint(int n) const;
    // The new sub-object id, or -1.
    virtual int cut(int segmentId, float ratio) = 0;

    ClControlPoint* getControlPointByInitializationId(int initializationId) const;
    void releaseControlPoint(ClControlPoint* point);
    // A teleport carries every point along without adding velocity.
    void setMatrix(const ClMatrix& matrix, const ClMatrix& previous, bool teleport, bool useOriginal);

    ClSimulationBase* mpNext = nullptr;
    int mSimulationID = -1;
    float mGravity = 0.0f;
    float mSpringConstant = 0.0f;
    uint8_t mbIsInitialized = 0;
    ClMatrix mMatrix;
    int mControlPointCount = 0;
    ClControlPoint* mpControlPoints = nullptr;
    int mCutCount = 0;
    const ClSDFCut* mpCuts = nullptr;
    bool mbPaused = false;

protected:
    // Starts an initialization: empty lists, identity matrix, gravity; then
    // the record's groups, located and checked.
    bool beginInitialize(const ClSimulationHeader* header, uint32_t size, bool character, const char* component,
                         ClSimulationLayout& layout);
    // A pool point made from a point record; null when the pool is empty.
    ClControlPoint* addControlPointFromRecord(const ClSDFControlPoint& record);
    // Null when the pool is full or a point the record names is not in the list.
    ClSegmentLengthConstraint* addSegmentLengthFromRecord(const ClSDFSegmentLength& record, float stiffness,
                                                          const char* component);
    ClStaticAttachmentConstraint* addStaticAttachmentFromRecord(const ClSDFStaticAttachment& record,
                                                                const char* component);
    // Keeps the cut records and registers the drawn strings.
    void endInitialize(const ClSimulationLayout& layout);
    // Each point's force, then its step.
    void tickControlPoints(float dt);

private:
    // Unlinks the point from the list and gives it back to the pool.
    void unlinkAndFree(ClControlPoint* point);
};
