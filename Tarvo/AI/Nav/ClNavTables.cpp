#include "Tarvo/AI/Nav/ClNavTables.h"

#include <cmath>
#include <limits>

void ClTriTable::initialize()
{
    mNumTris = 0;
    mpTriData = nullptr;
}

unsigned char* ClTriTable::setup(int count, unsigned char* data)
{
    mNumTris = count;
    mpTriData = reinterpret_cast<ClNavTri*>(data);
    return data + sizeof(ClNavTri) * static_cast<size_t>(count);
}

const ClNavTri* ClTriTable::getTri(int tri) const
{
    return tri >= 0 && tri < mNumTris ? &mpTriData[tri] : nullptr;
}

int ClTriTable::findNearestTri(const ClVector3d& pos, float* distance) const
{
    float best = std::numeric_limits<float>::max();
    int answer = -1;
    for (int t = 0; t < mNumTris; ++t)
    {
        const float d = mpTriData[t].distSquaredToPoint(pos.x, pos.y);
        if (d < best)
        {
            best = d;
            answer = t;
            if (d <= 0.0f)
            {
                break;
            }
        }
    }
    if (distance)
    {
        *distance = std::sqrt(best);
    }
    return answer;
}

unsigned char* ClAdjTable::setup(int count, unsigned char* data, ClTriTable* triTable)
{
    mNumTris = count;
    mpAdjTriData = reinterpret_cast<ClAdjTri*>(data);
    mpTriTable = triTable;
    return data + sizeof(ClAdjTri) * static_cast<size_t>(count);
}

ClAdjTri* ClAdjTable::getAdjTri(int tri) const
{
    return tri >= 0 && tri < mNumTris ? &mpAdjTriData[tri] : nullptr;
}

void ClNavTable::initialize()
{
    *this = ClNavTable();
}

unsigned char* ClNavTable::setup(int count, unsigned char* data, ClTriTable* triTable, ClAdjTable* adjTable)
{
    // The loader keeps T below 2^16 (T² bytes fit in the asset), so T² fits an int.
    mNumEntries = count * count;
    mTriangleCount = count;
    mpNavEntries = reinterpret_cast<ClNavEntry*>(data);
    mpTriTable = triTable;
    mpAdjTable = adjTable;
    return data + static_cast<size_t>(count) * static_cast<size_t>(count);
}

ClNavEntry* ClNavTable::getNavEntry(int from, int to) const
{
    if (from < 0 || to < 0 || from >= mTriangleCount || to >= mTriangleCount)
    {
        return nullptr;
    }
    return &mpNavEntries[static_cast<size_t>(from) * static_cast<size_t>(mTriangleCount) + static_cast<size_t>(to)];
}

int ClNavTable::getNextTri(int from, int to) const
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
