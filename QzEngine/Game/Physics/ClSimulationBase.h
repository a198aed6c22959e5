#pragma once

#include <cstdint>

#include "QzEngine/Game/Physics/ClSimulationHeader.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/QzBE.h"

struct ClControlPoint;
class ClCamera;

// A cut record of the simulation data.
struct ClSDFCut
{
    QzBE<int32_t> mSegmentId;
    QzBE<float> mRatio;
    QzBE<int32_t> mPadding1;
    QzBE<int32_t> mPadding2;
};
static_assert(sizeof(ClSDFCut) == 16);

// A set of control points with a world matrix; the concrete simulations make
// their points and constraints from a simulation record.
class ClSimulationBase
{
public:
    ClSimulationBase() { mMatrix.loadIdentity(); }
    virtual ~ClSimulationBase() = default;
    ClSimulationBase(const ClSimulationBase&) = delete;
    ClSimulationBase& operator=(const ClSimulationBase&) = delete;

    virtual bool initialize(const ClSimulationHeader* header) = 0;
    virtual void controlPointInitialize();
    virtual void constraintInitialize() {}
    virtual void tick(float dt) = 0;
    virtual void postTick() = 0;
    virtual void draw(const ClCamera& camera, int, int, ClVector3d) = 0;
    virtual void addControlPoint(ClControlPoint* point);
    virtual bool isInitialized() const { return mbIsInitialized != 0; }
    virtual void deactivate();
    virtual void freeSubSimulation(int subObjectId);
    // n below 1 gives the head; null at or past the end.
    virtual ClControlPoint* getNthControlPoint(int n) const;
    virtual void cut(int segmentId, float ratio) = 0;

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

private:
    // Unlinks the point from the list and gives it back to the pool.
    void unlinkAndFree(ClControlPoint* point);
};
