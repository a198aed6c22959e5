#pragma once
#include "QzMath/ClVector3d.h"
#include "Tarvo/AI/Nav/ClNavTables.h"

// One navigation mesh: up to eight variants of its tables, one for each
// combination of the states of the holes that touch it.
class ClNavMesh
{
public:
    static constexpr int scMaxHoles = 3;
    static constexpr int scMaxVariants = 1 << scMaxHoles;

    void initialize();
    // Reads a mesh block the manager has checked; false when memory runs out.
    bool setup(unsigned char* pNavMeshData, ClVector3d& min, ClVector3d& max);

    // The variant matching the current hole states (recomputed every call).
    int getActiveTableIndex() const { return mNumDynamicHoles == 0 ? 0 : holeVariant(); }
    int getNumTris() const;
    // The centre of a triangle of the active variant; the origin out of range.
    ClVector3d getTriCenter(int tri) const;

    // Sets nextPos to the triangle's centre and answers the heading to it.
    float getHeadingToTri(const ClVector3d& pos, int triIndex, ClVector3d& nextPos) const;
    // One step of the route inside the mesh; false without a next triangle.
    bool getTriToTriHeading(const ClVector3d& curPos, const ClVector3d& desiredPos, int curTriIndex,
                            int desiredTriIndex, float currentHeading, float& navHeading, ClVector3d& nextPos,
                            float& wallHeight) const;
    // Distance from the box (both bounds lowered 1.0); 0 inside.
    float distToBBox(const ClVector3d& pos) const;
    // Distance from the mesh and its nearest triangle; the largest float and
    // -1 when the active variant has no triangles.
    float distToMesh(const ClVector3d& pos, int& triIndex) const;

    ClTriTable* getTriTable() const { return mTriTable[getActiveTableIndex()]; }
    ClAdjTable* getAdjTable() const { return mAdjTable[getActiveTableIndex()]; }
    ClNavTable* getNavTable() const { return mNavTable[getActiveTableIndex()]; }

    // The variant of the holes' current states.
    int holeVariant() const;

    int mNavMeshID = 0;
    int mNumDynamicHoles = 0;
    int mNumTris[scMaxVariants] = {};
    ClTriTable* mTriTable[scMaxVariants] = {};
    ClAdjTable* mAdjTable[scMaxVariants] = {};
    ClNavTable* mNavTable[scMaxVariants] = {};
    int mDynamicHoleIDs[scMaxHoles] = {-1, -1, -1};
    ClVector3d mBoundingMin = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mBoundingMax = ClVector3d(0.0f, 0.0f, 0.0f);
};
