#include "Tarvo/AI/Nav/ClNavTables.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "QzMachine/Memory/ClMemory.h"

void ClTriTable::initialize()
{
    *this = ClTriTable();
}

int ClTriTable::cellOf(float v, float min, float scale, int cells) const
{
    const float f = (v - min) * scale;
    if (!(f >= 0.0f))
    {
        return 0;
    }
    return f >= float(cells - 1) ? cells - 1 : static_cast<int>(f);
}

void ClTriTable::buildIndex()
{
    mpCellStart = nullptr;
    mpCellTris = nullptr;
    if (mNumTris < 16)
    {
        return;
    }
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = -minX, maxY = -minX;
    for (int t = 0; t < mNumTris; ++t)
    {
        for (const ClNavPointData& p : mpTriData[t].maPointData)
        {
            const float x = p.mMeshX, y = p.mMeshY;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    // Finite extents only: a file of wild numbers keeps the plain search.
    if (!std::isfinite(maxX - minX) || !std::isfinite(maxY - minY))
    {
        return;
    }
    const int side = std::clamp(static_cast<int>(std::sqrt(float(mNumTris) * 0.5f)), 1, 64);
    mCellsX = side;
    mCellsY = side;
    mIndexMinX = minX;
    mIndexMinY = minY;
    mIndexMaxX = maxX;
    mIndexMaxY = maxY;
    mScaleX = maxX > minX ? float(side) / (maxX - minX) : 0.0f;
    mScaleY = maxY > minY ? float(side) / (maxY - minY) : 0.0f;
    const int cells = side * side;
    auto* start = static_cast<int32_t*>(ClMemory::allocate(uint32_t(cells + 1) * sizeof(int32_t), 16));
    if (!start)
    {
        return;
    }
    std::fill(start, start + cells + 1, 0);
    const auto span = [&](const ClNavTri& tri, int& x0, int& x1, int& y0, int& y1)
    {
        float lx = tri.maPointData[0].mMeshX, hx = lx, ly = tri.maPointData[0].mMeshY, hy = ly;
        for (const ClNavPointData& p : tri.maPointData)
        {
            lx = std::min(lx, float(p.mMeshX));
            hx = std::max(hx, float(p.mMeshX));
            ly = std::min(ly, float(p.mMeshY));
            hy = std::max(hy, float(p.mMeshY));
        }
        x0 = cellOf(lx, mIndexMinX, mScaleX, mCellsX);
        x1 = cellOf(hx, mIndexMinX, mScaleX, mCellsX);
        y0 = cellOf(ly, mIndexMinY, mScaleY, mCellsY);
        y1 = cellOf(hy, mIndexMinY, mScaleY, mCellsY);
    };
    uint64_t entries = 0;
    for (int t = 0; t < mNumTris; ++t)
    {
        int x0, x1, y0, y1;
        span(mpTriData[t], x0, x1, y0, y1);
        for (int y = y0; y <= y1; ++y)
        {
            for (int x = x0; x <= x1; ++x)
            {
                ++start[y * side + x + 1];
            }
        }
        entries += uint64_t(x1 - x0 + 1) * uint64_t(y1 - y0 + 1);
    }
    if (entries > 0x3FFFFFFFull)
    {
        return;
    }
    auto* tris = static_cast<int32_t*>(ClMemory::allocate(uint32_t(entries) * sizeof(int32_t), 16));
    if (!tris)
    {
        return;
    }
    for (int c = 0; c < cells; ++c)
    {
        start[c + 1] += start[c];
    }
    for (int t = 0; t < mNumTris; ++t)
    {
        int x0, x1, y0, y1;
        span(mpTriData[t], x0, x1, y0, y1);
        for (int y = y0; y <= y1; ++y)
        {
            for (int x = x0; x <= x1; ++x)
            {
                // Filled from each cell's start; the start is put back below.
                tris[start[y * side + x]++] = t;
            }
        }
    }
    for (int c = cells; c > 0; --c)
    {
        start[c] = start[c - 1];
    }
    start[0] = 0;
    mpCellStart = start;
    mpCellTris = tris;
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
    // A triangle holding the point overlaps the point's cell, and each cell
    // lists its triangles in table order: the first found is the first holder.
    if (mpCellStart && pos.x >= mIndexMinX && pos.x <= mIndexMaxX && pos.y >= mIndexMinY && pos.y <= mIndexMaxY)
    {
        const int cell = cellOf(pos.y, mIndexMinY, mScaleY, mCellsY) * mCellsX +
                         cellOf(pos.x, mIndexMinX, mScaleX, mCellsX);
        for (int32_t i = mpCellStart[cell]; i < mpCellStart[cell + 1]; ++i)
        {
            const int t = mpCellTris[i];
            if (mpTriData[t].distSquaredToPoint(pos.x, pos.y) <= 0.0f)
            {
                if (distance)
                {
                    *distance = 0.0f;
                }
                return t;
            }
        }
    }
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
