/*
 * Builds a mesh from a block of level data and picks which variant of its tables answers a query.
 * In setup the block is walked in storage order, each table's setup returning where the next one
 * begins. The tables keep pointers into the block instead of copying it, so it must outlive the
 * mesh. On a mesh with holes, each query asks ClNavManager for the hole states again.
 */
#include "Tarvo/AI/Nav/ClNavMesh.h"

#include <new>

#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"
#include "Tarvo/AI/Nav/ClNavManager.h"

namespace
{
int32_t readInt(const unsigned char* at)
{
    return reinterpret_cast<const QzBE<int32_t>*>(at)->get();
}

template <typename T> T* allocateTable()
{
    void* block = ClMemory::allocate(sizeof(T), 16);
    return block ? new (block) T() : nullptr;
}
} // namespace

void ClNavMesh::initialize()
{
    mNumTris[0] = 0;
    for (int& id : mDynamicHoleIDs)
    {
        id = -1;
    }
}

bool ClNavMesh::setup(unsigned char* pNavMeshData, ClVector3d& min, ClVector3d& max)
{
    unsigned char* at = pNavMeshData;
    mNavMeshID = readInt(at);
    mNumDynamicHoles = readInt(at + 4);
    at += 8;
    for (int k = 0; k < mNumDynamicHoles; ++k, at += 4)
    {
        mDynamicHoleIDs[k] = readInt(at);
    }
    for (int v = 0; v < (1 << mNumDynamicHoles); ++v)
    {
        const int count = readInt(at);
        at += 4;
        mNumTris[v] = count;
        ClTriTable* tris = allocateTable<ClTriTable>();
        ClAdjTable* adj = allocateTable<ClAdjTable>();
        ClNavTable* nav = allocateTable<ClNavTable>();
        if (!tris || !adj || !nav)
        {
            return false;
        }
        at = tris->setup(count, at);
        // The index is built from the triangle records, so the table's pointer and count must be
        // set first.
        tris->buildIndex();
        at = adj->setup(count, at, tris);
        at = nav->setup(count, at, tris, adj);
        mTriTable[v] = tris;
        mAdjTable[v] = adj;
        mNavTable[v] = nav;
    }
    mBoundingMin = min;
    mBoundingMax = max;
    return true;
}

int ClNavMesh::holeVariant() const
{
    int index = 0;
    for (int k = 0; k < mNumDynamicHoles && k < scMaxHoles; ++k)
    {
        if (ClNavManager::getNavMeshHoleState(mDynamicHoleIDs[k]) == 1)
        {
            // Bit k stands for hole k: holes 0 and 2 in state 1 give 1 + 4 = 5, the sixth set of
            // tables read by setup.
            index |= 1 << k;
        }
    }
    return index;
}

int ClNavMesh::getNumTris() const
{
    return mNumTris[getActiveTableIndex()];
}

ClVector3d ClNavMesh::getTriCenter(int tri) const
{
    const ClTriTable* table = getTriTable();
    return table ? table->getTriCenter(tri) : ClVector3d(0.0f, 0.0f, 0.0f);
}
