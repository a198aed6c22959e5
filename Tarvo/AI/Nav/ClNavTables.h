#pragma once
#include "Tarvo/AI/Nav/ClNavData.h"

// The three tables of one variant of a mesh, over the asset's bytes.

class ClTriTable
{
public:
    void initialize();
    unsigned char* setup(int count, unsigned char* data);
    int getNumTris() const { return mNumTris; }
    // The triangle, or null out of range.
    const ClNavTri* getTri(int tri) const;
    // The first triangle holding (pos.x, pos.y), else the nearest; -1 when empty.
    int findNearestTri(const ClVector3d& pos, float* distance) const;
    // A grid over the triangles' x-y boxes (level memory) so that a point on
    // the mesh is found among a few; without it every triangle is tried.
    void buildIndex();

    int mNumTris = 0;
    ClNavTri* mpTriData = nullptr;

private:
    // The cell of a coordinate, clamped to the grid.
    int cellOf(float v, float min, float scale, int cells) const;

    int mCellsX = 0;
    int mCellsY = 0;
    float mIndexMinX = 0.0f;
    float mIndexMinY = 0.0f;
    float mIndexMaxX = 0.0f;
    float mIndexMaxY = 0.0f;
    float mScaleX = 0.0f;
    float mScaleY = 0.0f;
    // Per cell its first entry in mpCellTris (cells + 1 of them); each cell's
    // triangles in table order.
    int32_t* mpCellStart = nullptr;
    int32_t* mpCellTris = nullptr;
};

class ClAdjTable
{
public:
    void initialize() {}
    unsigned char* setup(int count, unsigned char* data, ClTriTable* triTable);
    ClAdjTri* getAdjTri(int tri) const;

    int mNumTris = 0;
    ClAdjTri* mpAdjTriData = nullptr;
    ClTriTable* mpTriTable = nullptr;
};

class ClNavTable
{
public:
    void initialize();
    unsigned char* setup(int count, unsigned char* data, ClTriTable* triTable, ClAdjTable* adjTable);
    // The entry for (from, to), or null when either is out of range.
    ClNavEntry* getNavEntry(int from, int to) const;
    // The next triangle from `from` towards `to`; -1 without a route.
    int getNextTri(int from, int to) const;

    ClNavEntry* mpNavEntries = nullptr;
    int mNumEntries = 0;
    int mTriangleCount = 0;
    ClTriTable* mpTriTable = nullptr;
    ClAdjTable* mpAdjTable = nullptr;
};
