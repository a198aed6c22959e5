#include "QzEngine/Graphics/World/ClNodeObjectList.h"

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

namespace
{
struct ClNodeObjectListData
{
    ClNodeObjectList::ClListElement* mpObjectPool;
    ClNodeObjectList::ClListElement* mpFreeObjectRoot;
    int mObjectsInUse;
};
ClNodeObjectListData sData;
} // namespace

bool ClNodeObjectList::initialize()
{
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
        pool[i].mpPrevious = i > 0 ? &pool[i - 1] : nullptr;
    }
    sData.mpObjectPool = pool;
    sData.mpFreeObjectRoot = pool;
    return true;
}

ClNodeObjectList::ClListElement* ClNodeObjectList::ClListElement::getNodeObject()
{
    ClListElement* element = sData.mpFreeObjectRoot;
    if (!element)
    {
        ClDevConsole::printf("ClNodeObjectList: {yWARNING}: all %d elements in use\n", scPoolSize);
        return nullptr;
    }
    sData.mpFreeObjectRoot = element->mpNext;
    if (sData.mpFreeObjectRoot)
    {
        sData.mpFreeObjectRoot->mpPrevious = nullptr;
    }
    element->mpNext = nullptr;
    ++sData.mObjectsInUse;
    return element;
}

void ClNodeObjectList::ClListElement::freeNodeObject(ClListElement* element)
{
    element->mpPrevious = nullptr;
    element->mpObject = nullptr;
    element->mpNext = sData.mpFreeObjectRoot;
    if (sData.mpFreeObjectRoot)
    {
        sData.mpFreeObjectRoot->mpPrevious = element;
    }
    sData.mpFreeObjectRoot = element;
    --sData.mObjectsInUse;
}

ClNodeObjectList::ClListElement* ClNodeObjectList::getNodeByID(int id)
{
    return sData.mpObjectPool && id >= 0 && id < scPoolSize ? &sData.mpObjectPool[id] : nullptr;
}

int ClNodeObjectList::getObjectsInUse()
{
    return sData.mObjectsInUse;
}
