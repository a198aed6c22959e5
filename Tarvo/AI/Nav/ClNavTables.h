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

    int mNumTris = 0;
    ClNavTri* mpTriData = nullptr;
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
