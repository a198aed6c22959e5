/*
 * Answers where to head next from a position towards a destination, within one mesh or across
 * linked ones. getNavHeading places both points with findNearestMesh, which sorts meshes by box
 * distance and then measures the candidates triangle by triangle. If the meshes differ, the goal
 * becomes the triangle where a link to the next mesh starts, and the route inside the source mesh
 * is then taken one triangle at a time. Each call works out a single step from the current
 * position and keeps no route between calls.
 */
#include <xmmintrin.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "QzMath/ClMathUtil.h"
#include "Tarvo/AI/Nav/ClNavManager.h"

namespace
{
// Serves both as the height shift in the distance tests and as the distance at which getNavHeading
// still counts a point as on the mesh, so changing it moves both.
constexpr float scOnMesh = 1.0f;
constexpr float scLadderRise = 6.0f;
constexpr float scWallNormalZ = 0.5f;
constexpr float scJumpNormalZ = 0.8f;
constexpr int scMaxCandidates = 4;

float lowestFloor(const ClNavTri& tri)
{
    float low = 0.0f, high = 0.0f;
    tri.getZExtents(&low, &high);
    return low;
}

// x, y, z in lanes 0 to 2, lane 3 zero.
__m128 lanesOf(const ClVector3d& v)
{
    return _mm_setr_ps(v.x, v.y, v.z, 0.0f);
}

// The index must name a triangle in the table, because the result of getTri is used unchecked;
// both calls below come after such a check.
ClVector3d atFloor(const ClTriTable& tris, int index)
{
    ClVector3d centre = tris.getTriCenter(index);
    centre.z = lowestFloor(*tris.getTri(index));
    return centre;
}
} // namespace

float ClNavMesh::getHeadingToTri(const ClVector3d& pos, int triIndex, ClVector3d& nextPos) const
{
    nextPos = getTriCenter(triIndex);
    return ClMathUtil::computeHeading(pos, nextPos);
}

bool ClNavMesh::getTriToTriHeading(const ClVector3d& curPos, const ClVector3d& desiredPos, int curTriIndex,
                                   int desiredTriIndex, float currentHeading, float& navHeading,
                                   ClVector3d& nextPos, float& wallHeight) const
{
    wallHeight = 0.0f;
    const int variant = getActiveTableIndex();
    const ClTriTable* tris = mTriTable[variant];
    const ClNavTable* nav = mNavTable[variant];
    if (!tris || !nav)
    {
        navHeading = currentHeading;
        return false;
    }
    const int next = nav->getNextTri(curTriIndex, desiredTriIndex);
    const ClNavTri* nextTri = tris->getTri(next);
    // Only a steep next triangle gives a wall height, measured from the current position: an upper
    // extent of 12 with curPos.z at 4 gives 8.
    if (nextTri && std::fabs(tris->getTriNormalZ(next)) < scWallNormalZ)
    {
        float low = 0.0f, high = 0.0f;
        nextTri->getZExtents(&low, &high);
        wallHeight = high - curPos.z;
    }
    if (!nextTri)
    {
        navHeading = currentHeading;
        return false;
    }
    if (next == desiredTriIndex)
    {
        // On the last step the heading goes to the exact destination, not to a triangle centre,
        // and nextPos stays as the caller passed it.
        navHeading = ClMathUtil::computeHeading(curPos, desiredPos);
        return true;
    }
    ClVector3d aim = tris->getTriCenter(next);
    nextPos = ClVector3d(aim.x, aim.y, curPos.z);
    const ClNavTri* current = tris->getTri(curTriIndex);
    const bool jump = current && std::fabs(tris->getTriNormalZ(curTriIndex)) < scJumpNormalZ;
    const int after = nav->getNextTri(next, desiredTriIndex);
    if (tris->getTri(after))
    {
        if (after != next)
        {
            const ClVector3d beyond = tris->getTriCenter(after);
            // Aiming halfway between the next two centres cuts the corner: centres at (0, 0) and
            // (10, 4) give (5, 2). Only the heading uses this point; nextPos keeps a triangle
            // centre.
            aim = ClVector3d((aim.x + beyond.x) * 0.5f, (aim.y + beyond.y) * 0.5f, (aim.z + beyond.z) * 0.5f);
            if (jump)
            {
                // From a steep current triangle the target skips one triangle ahead and takes that
                // triangle's lowest floor instead of the current height.
                nextPos = atFloor(*tris, after);
            }
        }
        else if (jump)
        {
            nextPos = atFloor(*tris, next);
        }
    }
    navHeading = ClMathUtil::computeHeading(curPos, aim);
    return true;
}

float ClNavMesh::distToBBox(const ClVector3d& p) const
{
    // The largest of 0 and the six differences, in lanes: each lane's
    // differences are the scalar ones, and a NaN never wins (as with
    // std::max from 0), so the answer is the same.
    const __m128 one = _mm_set1_ps(scOnMesh);
    const __m128 point = lanesOf(p);
    const __m128 below = _mm_sub_ps(_mm_sub_ps(lanesOf(mBoundingMin), one), point);
    // With a box top of 10, a point at z 9.5 is 0.5 above the lowered bound of 9.
    const __m128 above = _mm_sub_ps(point, _mm_sub_ps(lanesOf(mBoundingMax), one));
    __m128 m = _mm_max_ps(below, _mm_setzero_ps());
    // The running value must be the second operand: _mm_max_ps returns the second one when either
    // is NaN, so swapping them would let a NaN through.
    m = _mm_max_ps(above, m);
    // Only lanes 0 to 2 are folded together. Lane 3 holds 0 - (0 - 1) = 1 by now and would keep
    // the result from ever being 0.
    m = _mm_max_ps(_mm_shuffle_ps(m, m, _MM_SHUFFLE(1, 1, 1, 1)), m);
    m = _mm_max_ps(_mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 2, 2, 2)), m);
    return _mm_cvtss_f32(m);
}

float ClNavMesh::distToMesh(const ClVector3d& pos, int& triIndex) const
{
    const ClTriTable* tris = getTriTable();
    float h = 0.0f;
    // The triangle is chosen by x and y alone; height is added only afterwards, for that one
    // triangle.
    triIndex = tris ? tris->findNearestTri(pos, &h) : -1;
    float lowest = 0.0f, top = 0.0f;
    if (!tris || !tris->getTriVerticalSpan(triIndex, lowest, top))
    {
        return std::numeric_limits<float>::max();
    }
    // Raising the point matches the lowered bounds in distToBBox: for a span of 0 to 10, a point
    // at z 9.5 becomes 10.5 and is 0.5 too high.
    const float z = pos.z + scOnMesh;
    const float v = std::max(0.0f, std::max(lowest - z, z - top));
    h = std::max(0.0f, h);
    return std::sqrt(h * h + v * v);
}

ClNavMesh* ClNavManager::findNearestMesh(const ClVector3d& pos, int& triIndex, float& dist)
{
    ClNavMesh* candidates[scMaxCandidates];
    int count = 0;
    ClNavMesh* nearestBox = nullptr;
    float nearestBoxDist = 0.0f;
    for (int m = 0; m < sNumNavMeshes && count < scMaxCandidates; ++m)
    {
        // Without branches: which box holds the point is no pattern to guess.
        ClNavMesh* const mesh = &sapNavMeshes[m];
        const float d = mesh->distToBBox(pos);
        // Written on every pass but kept only when count goes up, so the next mesh overwrites a
        // miss. The loop's test on count keeps this write inside the array.
        candidates[count] = mesh;
        count += d <= 0.0f ? 1 : 0;
        const bool nearer = !nearestBox || d < nearestBoxDist;
        nearestBox = nearer ? mesh : nearestBox;
        nearestBoxDist = nearer ? d : nearestBoxDist;
    }
    if (count == 0 && nearestBox)
    {
        // When no box holds the point, only the mesh with the nearest box is measured; on a tie
        // the earlier mesh wins.
        candidates[count++] = nearestBox;
    }
    ClNavMesh* best = nullptr;
    float bestDist = std::numeric_limits<float>::max();
    // A candidate at distance 0 cannot be beaten: the rest need not be asked.
    for (int c = 0; c < count && bestDist > 0.0f; ++c)
    {
        int tri = -1;
        const float d = candidates[c]->distToMesh(pos, tri);
        if (d < bestDist)
        {
            best = candidates[c];
            bestDist = d;
            triIndex = tri;
        }
    }
    // If no candidate has a usable triangle, dist and triIndex keep the caller's values, so check
    // the returned mesh before reading them.
    if (best)
    {
        dist = bestDist;
    }
    return best;
}

ClIntermeshEntry* ClNavManager::findIntermeshEntry(const ClVector3d& curPos, int srcMeshID, int dstMeshID)
{
    const ClNavMesh* source = getNavMeshFromID(srcMeshID);
    if (!source)
    {
        return nullptr;
    }
    ClIntermeshEntry* enabled = nullptr;
    ClIntermeshEntry* disabled = nullptr;
    float enabledDist = 0.0f, disabledDist = 0.0f;
    for (int e = 0; e < sNumIntermeshEntries; ++e)
    {
        ClIntermeshEntry& link = sapIntermeshEntries[e];
        if (link.mFromID != srcMeshID || link.mToID != dstMeshID || link.mFromTriIndex == -1)
        {
            continue;
        }
        const ClVector3d centre = source->getTriCenter(link.mFromTriIndex);
        const float d = (centre.x - curPos.x) * (centre.x - curPos.x) + (centre.y - curPos.y) * (centre.y - curPos.y);
        // Enabled and disabled links compete separately, and an enabled one wins at any distance:
        // enabled at squared distance 100 beats disabled at 4. A disabled link is still returned
        // when it is the only kind, so that getNavHeading can report it.
        ClIntermeshEntry*& keep = link.mEnabled.get() != 0 ? enabled : disabled;
        float& keptDist = link.mEnabled.get() != 0 ? enabledDist : disabledDist;
        if (!keep || d < keptDist)
        {
            keep = &link;
            keptDist = d;
        }
    }
    return enabled ? enabled : disabled;
}

bool ClNavManager::isOnSameMesh(const ClVector3d& a, const ClVector3d& b)
{
    int triA = -1, triB = -1;
    float distA = 1.0f, distB = 1.0f;
    const ClNavMesh* meshA = findNearestMesh(a, triA, distA);
    const ClNavMesh* meshB = findNearestMesh(b, triB, distB);
    // Stricter than getNavHeading: both points must be at distance 0, with no tolerance of 1.0.
    return meshA && meshA == meshB && distA <= 0.0f && distB <= 0.0f;
}

NavResult ClNavManager::getNavHeading(const ClVector3d& curPos, ClVector3d desiredPos, float currentHeading,
                                      float& navHeading, ClVector3d& nextPos, float& wallHeight)
{
    // These defaults stand on the early failures. wallHeight is written only by the final call to
    // getTriToTriHeading, so the other returns leave it as passed.
    navHeading = currentHeading;
    nextPos = desiredPos;
    if (!sNavMeshLoaded)
    {
        return RESULT_NOT_LOADED;
    }
    int srcTri = -1;
    float srcDist = 0.0f;
    ClNavMesh* srcMesh = findNearestMesh(curPos, srcTri, srcDist);
    if (!srcMesh || srcDist > scOnMesh)
    {
        return RESULT_SOURCE_OUTSIDE;
    }
    int dstTri = -1;
    float dstDist = 0.0f;
    ClNavMesh* dstMesh = findNearestMesh(desiredPos, dstTri, dstDist);
    if (!dstMesh)
    {
        return RESULT_PATH_NOT_FOUND;
    }
    if (dstMesh != srcMesh)
    {
        const int nextMeshID = getNextMeshID(srcMesh->mNavMeshID, dstMesh->mNavMeshID);
        ClNavMesh* nextMesh = getNavMeshFromID(nextMeshID);
        if (!nextMesh)
        {
            return RESULT_PATH_NOT_FOUND;
        }
        const ClIntermeshEntry* link = findIntermeshEntry(curPos, srcMesh->mNavMeshID, nextMeshID);
        if (!link || link->mToTriIndex == -1)
        {
            return RESULT_PATH_NOT_FOUND;
        }
        if (srcTri == link->mFromTriIndex)
        {
            // Set before the enabled test, so a caller stopped at a disabled link still learns
            // which way it leads.
            navHeading = nextMesh->getHeadingToTri(curPos, link->mToTriIndex, nextPos);
            if (link->mEnabled.get() == 0)
            {
                return RESULT_REACHED_DISABLED_LINK;
            }
            const ClVector3d from(link->mFromPos);
            const ClVector3d to(link->mToPos);
            const float dz = to.z - from.z;
            const float d2 = (from.x - to.x) * (from.x - to.x) + (from.y - to.y) * (from.y - to.y);
            // A ladder must rise by more than 6 and by more than it runs: up 8 across 5 qualifies
            // (64 > 25), up 8 across 10 does not (64 < 100). Going down is reported as a plain
            // link.
            return dz > scLadderRise && dz * dz > d2 ? RESULT_REACHED_LADDER : RESULT_SUCCESS_LINK;
        }
        // The rest of the function now steers to the link's triangle. Clearing dstDist drops the
        // real destination's distance, which says nothing about this nearer goal.
        desiredPos = srcMesh->getTriCenter(link->mFromTriIndex);
        dstTri = link->mFromTriIndex;
        dstDist = 0.0f;
    }
    const bool outside = dstDist > scOnMesh;
    // Reached only when both points lie on one mesh, since standing on the link's own triangle has
    // already returned above.
    if (srcTri == dstTri)
    {
        nextPos = desiredPos;
        navHeading = currentHeading;
        return outside ? RESULT_REACHED_EDGE : RESULT_SUCCESS;
    }
    return srcMesh->getTriToTriHeading(curPos, desiredPos, srcTri, dstTri, currentHeading, navHeading, nextPos,
                                       wallHeight)
               ? RESULT_SUCCESS
               : RESULT_PATH_NOT_FOUND;
}
