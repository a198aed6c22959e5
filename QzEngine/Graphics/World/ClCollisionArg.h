/*
 * Bundles a query's inputs and results in one struct whose defaults describe a zero-length move
 * with no contact; setSegment writes the three motion vectors together and leaves every other
 * field, earlier results included, as it was.
 */
#pragma once
#include <cstdint>

#include "QzMath/ClVector3d.h"

class ClCollisionAttrib;
struct ClCollisionTriangle;

// A collision query for a point, a sphere or an ellipsoid and its result.
struct ClCollisionArg
{
    ClVector3d mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mEndPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    // Writing either end directly leaves this stale; setSegment keeps the three in step.
    ClVector3d mDelta = ClVector3d(0.0f, 0.0f, 0.0f);
    float mRadius = 0.0f;
    float mRadiusXY = 0.0f;
    float mRadiusZ = 0.0f;
    // Not owned: copies of the struct share the pointed-to objects.
    ClCollisionAttrib* mpSelfCollObj = nullptr;
    ClCollisionAttrib* mpOtherCollObj = nullptr;
    uint32_t mObjectInclusionMask = 0xFFFFFFFFu;
    uint32_t mObjectExclusionMask = 0;
    uint32_t mExclusionFlagMask = 0;
    uint32_t mInclusionFlagMask = 0xFFFFFFFFu;
    ClVector3d mNormal = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mPointVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
    float mDeltaRatio = 0.0f;
    int mSectorIndex = -1;
    const ClCollisionTriangle* mpCollisionTriangle = nullptr;
    ClCollisionAttrib* mpCollAttrib = nullptr;
    const void* mpHangingEdge = nullptr;
    uint32_t mIsCollision = 0;
    uint32_t mIsEdgeCollision = 0;
    // Setting mRadius does not update this.
    float mRadiusSquared = 0.0f;
    float mS = 0.0f;
    float mT = 0.0f;

    // Start and end; the delta follows.
    void setSegment(const ClVector3d& start, const ClVector3d& end)
    {
        mPosition = start;
        mEndPosition = end;
        // Full length, not unit: (1, 0, 0) to (4, 0, 0) gives (3, 0, 0), so fraction 0.5 lands at
        // x = 2.5.
        mDelta = end - start;
    }
};
