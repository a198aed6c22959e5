/*
 * Manages two fixed arrays of transform nodes and leaves through index lists, so creating and
 * releasing an entry allocates no memory. Each pool has a free list, linked through maNext alone,
 * and a used list linked both ways. The create methods take an index and construct the entry in
 * place; the release methods turn a pointer back into its index and check that it is in use before
 * giving it back.
 */
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"

#include <cstdint>
#include <new>

#include "QzEngine/Game/TransformGraph/ClTransformLeaf.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzMachine/Dev/ClDevConsole.h"

namespace
{
// The index of an entry of `pool`, or -1 for a pointer that is not one.
template <typename T> int indexIn(const T* pool, const T* entry)
{
    // Compared as integers, because ordering pointers that do not belong to the same array is
    // unspecified.
    const uintptr_t begin = reinterpret_cast<uintptr_t>(pool);
    const uintptr_t at = reinterpret_cast<uintptr_t>(entry);
    if (at < begin || (at - begin) % sizeof(T) != 0 || (at - begin) / sizeof(T) >= ClTransformGraphManager::scPoolSize)
    {
        return -1;
    }
    return static_cast<int>((at - begin) / sizeof(T));
}
} // namespace

ClTransformGraphManager& ClTransformGraphManager::instance()
{
    static ClTransformGraphManager manager;
    return manager;
}

ClTransformGraphManager::ClTransformGraphManager()
{
    reset();
}

void ClTransformGraphManager::ClPoolLists::reset()
{
    for (unsigned int i = 0; i < scPoolSize; ++i)
    {
        maPrevious[i] = -1;
        // Each entry leads to the one after it; the last, 383, gets -1 to end the free list.
        maNext[i] = static_cast<short>(i + 1 < scPoolSize ? i + 1 : -1);
    }
    mCount = 0;
    mFreeHead = 0;
    mUsedHead = -1;
}

int ClTransformGraphManager::ClPoolLists::take()
{
    const int i = mFreeHead;
    if (i < 0)
    {
        return -1;
    }
    // Must be read before maNext[i] is reused for the used list.
    mFreeHead = maNext[i];
    maPrevious[i] = -1;
    maNext[i] = mUsedHead;
    if (mUsedHead >= 0)
    {
        maPrevious[mUsedHead] = static_cast<short>(i);
    }
    mUsedHead = static_cast<short>(i);
    ++mCount;
    return i;
}

void ClTransformGraphManager::ClPoolLists::give(int i)
{
    // An entry without a predecessor is the head of the used list, so the head moves instead.
    if (maPrevious[i] >= 0)
    {
        maNext[maPrevious[i]] = maNext[i];
    }
    else
    {
        mUsedHead = maNext[i];
    }
    if (maNext[i] >= 0)
    {
        maPrevious[maNext[i]] = maPrevious[i];
    }
    // Free entries must keep -1 here, since the release methods tell used from free by it.
    maPrevious[i] = -1;
    maNext[i] = mFreeHead;
    mFreeHead = static_cast<short>(i);
    --mCount;
}

void ClTransformGraphManager::reset()
{
    mNodes.reset();
    mLeaves.reset();
}

ClTransformNode* ClTransformGraphManager::createTransformNode(const char* name)
{
    const int i = mNodes.take();
    if (i < 0)
    {
        ClDevConsole::printf("ClTransformGraphManager: {yWARNING}: all %u transform nodes are in use, none for %s\n",
                             scPoolSize, name ? name : "an unnamed object");
        return nullptr;
    }
    // Construction in place gives a reused entry its initial state again.
    return new (&maNodePool[i]) ClTransformNode();
}

ClTransformLeaf* ClTransformGraphManager::createTransformLeaf(ClAttributeObj* object)
{
    const int i = mLeaves.take();
    if (i < 0)
    {
        ClDevConsole::printf("ClTransformGraphManager: {yWARNING}: all %u transform leaves are in use\n", scPoolSize);
        return nullptr;
    }
    ClTransformLeaf* const leaf = new (&maLeafPool[i]) ClTransformLeaf();
    leaf->mpAttributeObj = object;
    return leaf;
}

void ClTransformGraphManager::releaseTransformNode(ClTransformNode* node)
{
    if (!node)
    {
        return;
    }
    const int i = indexIn(maNodePool, node);
    // Only entries in use go back, so a second release cannot break the lists.
    if (i < 0 || (mNodes.maPrevious[i] < 0 && mNodes.mUsedHead != i))
    {
        return;
    }
    mNodes.give(i);
}

void ClTransformGraphManager::releaseTransformLeaf(ClTransformLeaf* leaf)
{
    if (!leaf)
    {
        return;
    }
    const int i = indexIn(maLeafPool, leaf);
    if (i < 0 || (mLeaves.maPrevious[i] < 0 && mLeaves.mUsedHead != i))
    {
        return;
    }
    mLeaves.give(i);
}
