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
    // Host copies of each triangle's x-y box, centre and normal z, and a grid
    // over the boxes (level memory) so that a point on the mesh is found among
    // a few; without them every triangle is read from the file and tried.
    void buildIndex();
    // The triangle's centre and the z of its normal (origin and 0 out of
    // range), the same values the record gives.
    ClVector3d getTriCenter(int tri) const;
    float getTriNormalZ(int tri) const;
    // The lowest floor of the triangle's corners and the highest ceiling
    // (floor plus ceiling); false out of range.
    bool getTriVerticalSpan(int tri, float& lowest, float& top) const;

    int mNumTris = 0;
    ClNavTri* mpTriData = nullptr;

private:
    struct Summary
    {
        float mMinX, mMinY, mMaxX, mMaxY;
        float mCentreX, mCentreY, mCentreZ;
        float mNormalZ;
        // Each edge's start and direction, as the edge tests compute them.
        float mEdgeX[3], mEdgeY[3], mEdgeDX[3], mEdgeDY[3];
        float mEdgeLength[3];
        float mLowestFloor, mTop;
    };
    // ClNavTri::distSquaredToPoint from the summary: the same operations on
    // the same values, so the same bits, without reading the record.
    static float distSquared(const Summary& s, float x, float y);
    // The triangle's squared distance to (x, y), from the summary when there is one.
    float distSquaredTo(int tri, float x, float y) const;
    // Whether the triangle holds (x, y) by the edge tests from the summary:
    // 1 yes, 0 no, -1 too near an edge to tell without the record.
    static int holds(const Summary& s, float x, float y, float nearEdge);
    // The cell of a coordinate, clamped to the grid.
    int cellOf(float v, float min, float scale, int cells) const;
    void recordVerticalSpan(int tri, float& lowest, float& top) const;
    int lowerCellOf(float v, float min, float scale, int cells) const;
    // Both at once: the cell of a coordinate and, on a boundary, the one below.
    void cellsOf(float v, float min, float scale, int cells, int& lower, int& cell) const;
    void buildSummaries();
    // How far outside a triangle's box a point may be found by the edge
    // tests' rounding, for a point at (x, y): boxes are widened by it.
    float boxSlack(float x, float y) const;
    // The finer grid of cells whose answer is known (see buildSureCells).
    void buildSureCells();
    // The triangle every point of the region gets from the coarse cells'
    // search, or -1 when that cannot be shown with room to spare.
    int sureTriangle(double minX, double minY, double maxX, double maxY) const;

    Summary* mpSummaries = nullptr;
    float mLargestCoord = 0.0f;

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
    // Per fine cell the triangle that holds all of it and that the coarse
    // cells' search answers for each of its points; -1 where not shown.
    int mSureX = 0;
    int mSureY = 0;
    float mSureScaleX = 0.0f;
    float mSureScaleY = 0.0f;
    int32_t* mpSureCells = nullptr;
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

// The lookups every query makes, inline.

inline const ClNavTri* ClTriTable::getTri(int tri) const
{
    return tri >= 0 && tri < mNumTris ? &mpTriData[tri] : nullptr;
}

inline ClVector3d ClTriTable::getTriCenter(int tri) const
{
    if (tri < 0 || tri >= mNumTris)
    {
        return ClVector3d(0.0f, 0.0f, 0.0f);
    }
    if (mpSummaries)
    {
        const Summary& s = mpSummaries[tri];
        return ClVector3d(s.mCentreX, s.mCentreY, s.mCentreZ);
    }
    return mpTriData[tri].getCenter();
}

inline float ClTriTable::getTriNormalZ(int tri) const
{
    if (tri < 0 || tri >= mNumTris)
    {
        return 0.0f;
    }
    return mpSummaries ? mpSummaries[tri].mNormalZ : mpTriData[tri].getNormal().z;
}

inline bool ClTriTable::getTriVerticalSpan(int tri, float& lowest, float& top) const
{
    if (tri < 0 || tri >= mNumTris)
    {
        return false;
    }
    if (mpSummaries)
    {
        lowest = mpSummaries[tri].mLowestFloor;
        top = mpSummaries[tri].mTop;
    }
    else
    {
        recordVerticalSpan(tri, lowest, top);
    }
    return true;
}

inline ClAdjTri* ClAdjTable::getAdjTri(int tri) const
{
    return tri >= 0 && tri < mNumTris ? &mpAdjTriData[tri] : nullptr;
}

inline ClNavEntry* ClNavTable::getNavEntry(int from, int to) const
{
    if (from < 0 || to < 0 || from >= mTriangleCount || to >= mTriangleCount)
    {
        return nullptr;
    }
    return &mpNavEntries[static_cast<size_t>(from) * static_cast<size_t>(mTriangleCount) + static_cast<size_t>(to)];
}

inline int ClNavTable::getNextTri(int from, int to) const
{
    if (from == to)
    {
        return from;
    }
    const ClNavEntry* entry = getNavEntry(from, to);
    const int exit = entry ? entry->mExitNum.get() : -1;
    const ClAdjTri* adj = mpAdjTable ? mpAdjTable->getAdjTri(from) : nullptr;
    if (exit < 0 || exit > 2 || !adj)
    {
        return -1;
    }
    return adj->maAdjTris[exit];
}
