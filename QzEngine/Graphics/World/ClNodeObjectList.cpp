#include "QzEngine/Graphics/World/ClNodeObjectList.h"

#include "HostSdk/OS/OSHostPoison.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
struct ClNodeObjectListData
{
    ClNodeObjectList::ClListElement* mpObjectPool;
    ClNodeObjectList::ClListElement* mpFreeObjectRoot;
    int mObjectsInUse;
    // The console memory the pool was taken from: a pool of memory started
    // again since is gone.
    unsigned int mGeneration;
};
ClNodeObjectListData sData;

ClNodeObjectList::ClListElement* livePool()
{
    return sData.mGeneration == ClMemory::hostGetGeneration() ? sData.mpObjectPool : nullptr;
}
} // namespace

bool ClNodeObjectList::initialize()
{
    // Every element the loaded world's nodes hold is the old pool's: no
    // registration outlives it. (Memory started again took both.)
    for (int s = 0; livePool() && s < ClWorld::getSectorCount(); ++s)
    {
        if (ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(s))
        {
            root->emptyObjectListsRecursive();
        }
    }
    sData = {};
    auto* pool = static_cast<ClListElement*>(ClMemory::allocate(sizeof(ClListElement) * scPoolSize, 16));
    if (!pool)
    {
        ClDevConsole::printf("ClNodeObjectList: {rERROR}: cannot allocate %d elements\n", scPoolSize);
        return false;
    }
    for (int i = 0; i < scPoolSize; ++i)
    {
        pool[i].mId = i;
        pool[i].mpObject = nullptr;
        pool[i].mpNext = i + 1 < scPoolSize ? &pool[i + 1] : nullptr;
        pool[i].mpPrevious = nullptr;
    }
    // Free elements are poisoned: a node still holding one after it went back
    // is reported.
    OSHostPoison(pool, sizeof(ClListElement) * scPoolSize);
    sData.mpObjectPool = pool;
    sData.mpFreeObjectRoot = pool;
    sData.mGeneration = ClMemory::hostGetGeneration();
    return true;
}

ClNodeObjectList::ClListElement* ClNodeObjectList::ClListElement::getNodeObject()
{
    ClListElement* element = livePool() ? sData.mpFreeObjectRoot : nullptr;
    if (!element)
    {
        ClDevConsole::printf("ClNodeObjectList: {yWARNING}: all %d elements in use\n", scPoolSize);
        return nullptr;
    }
    OSHostUnpoison(element, sizeof(ClListElement));
    sData.mpFreeObjectRoot = element->mpNext;
    element->mpNext = nullptr;
    ++sData.mObjectsInUse;
    return element;
}

void ClNodeObjectList::ClListElement::freeNodeObject(ClListElement* element)
{
    element->mpPrevious = nullptr;
    element->mpObject = nullptr;
    element->mpNext = sData.mpFreeObjectRoot;
    OSHostPoison(element, sizeof(ClListElement));
    sData.mpFreeObjectRoot = element;
    --sData.mObjectsInUse;
}

ClNodeObjectList::ClListElement* ClNodeObjectList::getNodeByID(int id)
{
    return livePool() && id >= 0 && id < scPoolSize ? &sData.mpObjectPool[id] : nullptr;
}

int ClNodeObjectList::getObjectsInUse()
{
    return sData.mObjectsInUse;
}
