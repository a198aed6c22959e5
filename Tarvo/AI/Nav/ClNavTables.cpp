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

int ClTriTable::lowerCellOf(float v, float min, float scale, int cells) const
{
    // On the boundary between two cells the lower one, else as cellOf.
    const float f = (v - min) * scale;
    if (f >= 1.0f && f <= float(cells - 1) && float(static_cast<int>(f)) == f)
    {
        return static_cast<int>(f) - 1;
    }
    return cellOf(v, min, scale, cells);
}

void ClTriTable::cellsOf(float v, float min, float scale, int cells, int& lower, int& cell) const
{
    // cellOf and lowerCellOf from one scaled value.
    const float f = (v - min) * scale;
    cell = !(f >= 0.0f) ? 0 : f >= float(cells - 1) ? cells - 1 : static_cast<int>(f);
    lower = f >= 1.0f && f <= float(cells - 1) && float(static_cast<int>(f)) == f ? static_cast<int>(f) - 1 : cell;
}

namespace
{
// Squared distance from (x, y) to the box widened by slack; 0 inside.
float boxDistSquared(float minX, float minY, float maxX, float maxY, float slack, float x, float y)
{
    const float gx = std::max({0.0f, (minX - slack) - x, x - (maxX + slack)});
    const float gy = std::max({0.0f, (minY - slack) - y, y - (maxY + slack)});
    return gx * gx + gy * gy;
}
} // namespace

float ClTriTable::boxSlack(float x, float y) const
{
    // Far above the rounding of the edge tests, which scales with the size
    // of the coordinates involved.
    return 1.0e-4f * (1.0f + mLargestCoord + std::fabs(x) + std::fabs(y));
}

void ClTriTable::buildSummaries()
{
    mpSummaries = nullptr;
    mLargestCoord = 0.0f;
    if (mNumTris <= 0)
    {
        return;
    }
    float largest = 0.0f;
    for (int t = 0; t < mNumTris; ++t)
    {
        for (const ClNavPointData& p : mpTriData[t].maPointData)
        {
            largest = std::max({largest, std::fabs(float(p.mMeshX)), std::fabs(float(p.mMeshY))});
        }
    }
    // Finite coordinates only: a file of wild numbers keeps the plain search.
    if (!std::isfinite(largest))
    {
        return;
    }
    auto* summaries = static_cast<Summary*>(ClMemory::allocate(uint32_t(mNumTris) * sizeof(Summary), 16));
    if (!summaries)
    {
        return;
    }
    for (int t = 0; t < mNumTris; ++t)
    {
        const ClNavTri& tri = mpTriData[t];
        Summary& s = summaries[t];
        s.mMinX = s.mMaxX = tri.maPointData[0].mMeshX;
        s.mMinY = s.mMaxY = tri.maPointData[0].mMeshY;
        for (const ClNavPointData& p : tri.maPointData)
        {
            s.mMinX = std::min(s.mMinX, float(p.mMeshX));
            s.mMaxX = std::max(s.mMaxX, float(p.mMeshX));
            s.mMinY = std::min(s.mMinY, float(p.mMeshY));
            s.mMaxY = std::max(s.mMaxY, float(p.mMeshY));
        }
        const ClVector3d centre = tri.getCenter();
        s.mCentreX = centre.x;
        s.mCentreY = centre.y;
        s.mCentreZ = centre.z;
        s.mNormalZ = tri.getNormal().z;
        for (int k = 0; k < 3; ++k)
        {
            const ClNavPointData& a = tri.maPointData[k];
            const ClNavPointData& b = tri.maPointData[(k + 1) % 3];
            s.mEdgeX[k] = a.mMeshX;
            s.mEdgeY[k] = a.mMeshY;
            s.mEdgeDX[k] = b.mMeshX - a.mMeshX;
            s.mEdgeDY[k] = b.mMeshY - a.mMeshY;
            s.mEdgeLength[k] = tri.maEdgeLength[k];
        }
        recordVerticalSpan(t, s.mLowestFloor, s.mTop);
    }
    mLargestCoord = largest;
    mpSummaries = summaries;
}

float ClTriTable::distSquared(const Summary& s, float x, float y)
{
    int outside = -1;
    for (int k = 0; k < 3 && outside < 0; ++k)
    {
        if (-s.mEdgeDY[k] * (x - s.mEdgeX[k]) + s.mEdgeDX[k] * (y - s.mEdgeY[k]) < 0.0f)
        {
            outside = k;
        }
    }
    if (outside < 0)
    {
        return 0.0f;
    }
    const int next = outside == 2 ? 0 : outside + 1;
    return QzNavDistSquaredToEdge(s.mEdgeX[outside], s.mEdgeY[outside], s.mEdgeX[next], s.mEdgeY[next],
                                  s.mEdgeDX[outside], s.mEdgeDY[outside], s.mEdgeLength[outside], x, y);
}

float ClTriTable::distSquaredTo(int tri, float x, float y) const
{
    return mpSummaries ? distSquared(mpSummaries[tri], x, y) : mpTriData[tri].distSquaredToPoint(x, y);
}

void ClTriTable::recordVerticalSpan(int tri, float& lowest, float& top) const
{
    const ClNavTri& record = mpTriData[tri];
    lowest = record.getFloor(0);
    top = record.getFloor(0) + record.getCeiling(0);
    for (int k = 1; k < 3; ++k)
    {
        lowest = std::min(lowest, record.getFloor(k));
        top = std::max(top, record.getFloor(k) + record.getCeiling(k));
    }
}

int ClTriTable::holds(const Summary& s, float x, float y, float nearEdge)
{
    float least = 0.0f;
    bool outside = false;
    for (int k = 0; k < 3; ++k)
    {
        const float c = -s.mEdgeDY[k] * (x - s.mEdgeX[k]) + s.mEdgeDX[k] * (y - s.mEdgeY[k]);
        outside |= c < 0.0f;
        least = std::min(least, c);
    }
    if (!outside)
    {
        return 1;
    }
    // Just outside an edge the record's distance may round to 0.
    return least < -nearEdge ? 0 : -1;
}

int ClTriTable::sureTriangle(double minX, double minY, double maxX, double maxY) const
{
    // The float edge tests round by a few units in the last place of |d|
    // times the coordinates' size; these margins are far above that.
    const double size = 1.0 + 2.0 * double(mLargestCoord);
    const double xs[2] = {minX, maxX};
    const double ys[2] = {minY, maxY};
    const auto margin = [size](const Summary& s, int k)
    { return 1.0e-5 * (std::fabs(double(s.mEdgeDX[k])) + std::fabs(double(s.mEdgeDY[k]))) * size; };
    // Edge k's test is affine: its least and greatest over the region are at corners.
    const auto range = [&xs, &ys](const Summary& s, int k, double& lo, double& hi)
    {
        lo = std::numeric_limits<double>::max();
        hi = -lo;
        for (const double x : xs)
        {
            for (const double y : ys)
            {
                const double c = -double(s.mEdgeDY[k]) * (x - double(s.mEdgeX[k])) +
                                 double(s.mEdgeDX[k]) * (y - double(s.mEdgeY[k]));
                lo = std::min(lo, c);
                hi = std::max(hi, c);
            }
        }
    };
    // Every point held, whatever the rounding.
    const auto inside = [&](const Summary& s)
    {
        for (int k = 0; k < 3; ++k)
        {
            double lo = 0.0, hi = 0.0;
            range(s, k, lo, hi);
            if (!(lo >= margin(s, k)))
            {
                return false;
            }
        }
        return true;
    };
    // Well outside one edge of a triangle wound the holding way round: no
    // point is held, and none is at distance 0 from it.
    const auto outside = [&](const Summary& s)
    {
        const double area = double(s.mEdgeDX[0]) * double(s.mEdgeDY[1]) - double(s.mEdgeDY[0]) * double(s.mEdgeDX[1]);
        const double least = 1.0e-5 * (std::fabs(double(s.mEdgeDX[0])) + std::fabs(double(s.mEdgeDY[0]))) *
                             (std::fabs(double(s.mEdgeDX[1])) + std::fabs(double(s.mEdgeDY[1])));
        if (!(area > least))
        {
            return false;
        }
        for (int k = 0; k < 3; ++k)
        {
            double lo = 0.0, hi = 0.0;
            range(s, k, lo, hi);
            if (hi <= -margin(s, k))
            {
                return true;
            }
        }
        return false;
    };
    // The coarse cells a point of the region may search (one or both sides
    // of a boundary).
    const int x0 = cellOf(float(minX), mIndexMinX, mScaleX, mCellsX);
    const int x1 = cellOf(float(maxX), mIndexMinX, mScaleX, mCellsX);
    const int y0 = cellOf(float(minY), mIndexMinY, mScaleY, mCellsY);
    const int y1 = cellOf(float(maxY), mIndexMinY, mScaleY, mCellsY);
    // The least triangle listed there that may hold a point: every one
    // before it holds none, so if it holds all, the search answers it.
    int first = std::numeric_limits<int>::max();
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            const int cell = y * mCellsX + x;
            for (int32_t i = mpCellStart[cell]; i < mpCellStart[cell + 1] && mpCellTris[i] < first; ++i)
            {
                if (!outside(mpSummaries[mpCellTris[i]]))
                {
                    first = mpCellTris[i];
                    break;
                }
            }
        }
    }
    if (first == std::numeric_limits<int>::max() || !inside(mpSummaries[first]))
    {
        return -1;
    }
    // Whichever of those cells a point searches must list it.
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            const int cell = y * mCellsX + x;
            if (!std::binary_search(mpCellTris + mpCellStart[cell], mpCellTris + mpCellStart[cell + 1], first))
            {
                return -1;
            }
        }
    }
    return first;
}

void ClTriTable::buildSureCells()
{
    mpSureCells = nullptr;
    // Up to eight fine cells a side in each coarse one, at most 64 a side
    // in all: on small meshes a point's search is most of a query.
    const int per = std::min(8, 64 / std::max(mCellsX, mCellsY));
    if (!mpSummaries || !mpCellStart || per < 4 || !(mScaleX > 0.0f) || !(mScaleY > 0.0f))
    {
        return;
    }
    const int sureX = mCellsX * per, sureY = mCellsY * per;
    const float scaleX = mScaleX * float(per), scaleY = mScaleY * float(per);
    auto* cells = static_cast<int32_t*>(ClMemory::allocate(uint32_t(sureX * sureY) * sizeof(int32_t), 16));
    if (!cells)
    {
        return;
    }
    for (int j = 0; j < sureY; ++j)
    {
        for (int i = 0; i < sureX; ++i)
        {
            // The cell as a query maps points to it, widened by a hundredth
            // of a cell, far past the rounding of that mapping.
            cells[j * sureX + i] = sureTriangle(double(mIndexMinX) + (double(i) - 0.01) / double(scaleX),
                                                double(mIndexMinY) + (double(j) - 0.01) / double(scaleY),
                                                double(mIndexMinX) + (double(i) + 1.01) / double(scaleX),
                                                double(mIndexMinY) + (double(j) + 1.01) / double(scaleY));
        }
    }
    mSureX = sureX;
    mSureY = sureY;
    mSureScaleX = scaleX;
    mSureScaleY = scaleY;
    mpSureCells = cells;
}

void ClTriTable::buildIndex()
{
    mpCellStart = nullptr;
    mpCellTris = nullptr;
    mpSureCells = nullptr;
    buildSummaries();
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
        // A box ending on a cell boundary stays out of the cell beyond: a
        // point on that boundary searches the cells on both sides.
        x0 = cellOf(lx, mIndexMinX, mScaleX, mCellsX);
        x1 = std::max(x0, lowerCellOf(hx, mIndexMinX, mScaleX, mCellsX));
        y0 = cellOf(ly, mIndexMinY, mScaleY, mCellsY);
        y1 = std::max(y0, lowerCellOf(hy, mIndexMinY, mScaleY, mCellsY));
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
    buildSureCells();
}

unsigned char* ClTriTable::setup(int count, unsigned char* data)
{
    mNumTris = count;
    mpTriData = reinterpret_cast<ClNavTri*>(data);
    return data + sizeof(ClNavTri) * static_cast<size_t>(count);
}

int ClTriTable::findNearestTri(const ClVector3d& pos, float* distance) const
{
    const bool onGrid =
        mpCellStart && pos.x >= mIndexMinX && pos.x <= mIndexMaxX && pos.y >= mIndexMinY && pos.y <= mIndexMaxY;
    if (onGrid && mpSureCells)
    {
        const float fx = (pos.x - mIndexMinX) * mSureScaleX;
        const float fy = (pos.y - mIndexMinY) * mSureScaleY;
        const int x = fx >= float(mSureX - 1) ? mSureX - 1 : static_cast<int>(fx);
        const int y = fy >= float(mSureY - 1) ? mSureY - 1 : static_cast<int>(fy);
        const int sure = mpSureCells[y * mSureX + x];
        if (sure >= 0)
        {
            if (distance)
            {
                *distance = 0.0f;
            }
            return sure;
        }
    }
    const float slack = mpSummaries ? boxSlack(pos.x, pos.y) : 0.0f;
    const float nearEdge = 2.0e4f * slack * slack;
    // A triangle holding the point overlaps the point's cell (or, on a
    // boundary, one of the cells that meet there), and each cell lists its
    // triangles in table order: the least holder found is the first holder.
    if (onGrid)
    {
        int cx, cy, lx, ly;
        cellsOf(pos.x, mIndexMinX, mScaleX, mCellsX, lx, cx);
        cellsOf(pos.y, mIndexMinY, mScaleY, mCellsY, ly, cy);
        int holder = -1;
        for (int y = ly; y <= cy; ++y)
        {
            for (int x = lx; x <= cx; ++x)
            {
                const int cell = y * mCellsX + x;
                for (int32_t i = mpCellStart[cell]; i < mpCellStart[cell + 1]; ++i)
                {
                    const int t = mpCellTris[i];
                    if (holder >= 0 && t >= holder)
                    {
                        break;
                    }
                    const int held = mpSummaries ? holds(mpSummaries[t], pos.x, pos.y, nearEdge) : -1;
                    if (held == 1 || (held < 0 && distSquaredTo(t, pos.x, pos.y) <= 0.0f))
                    {
                        holder = t;
                        break;
                    }
                }
            }
        }
        if (holder >= 0)
        {
            if (distance)
            {
                *distance = 0.0f;
            }
            return holder;
        }
    }
    float best = std::numeric_limits<float>::max();
    int answer = -1;
    for (int t = 0; t < mNumTris; ++t)
    {
        // The box, widened past rounding, is never farther than the triangle:
        // a box beyond the best so far cannot hold a nearer triangle.
        if (mpSummaries)
        {
            const Summary& s = mpSummaries[t];
            if (boxDistSquared(s.mMinX, s.mMinY, s.mMaxX, s.mMaxY, slack, pos.x, pos.y) > best)
            {
                continue;
            }
        }
        const float d = distSquaredTo(t, pos.x, pos.y);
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
