/*
 * Keeps the world props in one linked list per sector, remembers which sectors are loaded, and
 * switches props when that changes. A prop enters through add, activate marks it as wanted, and
 * tick compares the world's loaded state with the remembered flags and walks the list of a sector
 * that differs. The rest is a fixed pool of ledge elements that move between a free list and an
 * active list: a prop takes them when it is activated and returns them when it is deactivated. The
 * free list is filled by reset, so reset must run before the first ledge is added.
 */
#include "Tarvo/GameObjs/Prop/ClWorldPropManager.h"

#include <cstring>
#include <new>

#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameObjs/Prop/ClWorldPropObj.h"

ClWorldPropObj* ClWorldPropManager::sapSectorLists[scMaxSectors] = {};
bool ClWorldPropManager::sabSectorLoaded[scMaxSectors] = {};
int ClWorldPropManager::sDefaultSector = scMaxSectors - 1;
ClDynamicLedgeElement ClWorldPropManager::saDynamicLedges[scMaxDynamicLedges];
ClDynamicLedgeList ClWorldPropManager::smFreeDynamicLedges;
ClDynamicLedgeList ClWorldPropManager::smActiveDynamicLedges;
int ClWorldPropManager::smNumDynamicLedges = 0;
int ClWorldPropManager::smNumFreeDynamicLedges = 0;

// Wipes the ledge data but not the list links, so it must not be relied on to unlink an element;
// reset clears the links itself.
void ClDynamicLedgeElement::clear()
{
    std::memset(static_cast<void*>(&mHangingEdge), 0, sizeof(mHangingEdge));
    mpOriginalEdge = nullptr;
    mpOwner = nullptr;
    mpDefSubObject = nullptr;
    mSubObjectId = 0;
}

void ClWorldPropManager::initialize()
{
    QzCallLog::record("ClWorldPropManager::initialize");
    reset();
}

// Forgets the props without deactivating them; their own links and flags are not touched here.
void ClWorldPropManager::reset()
{
    QzCallLog::record("ClWorldPropManager::reset");
    for (int s = 0; s < scMaxSectors; ++s)
    {
        sapSectorLists[s] = nullptr;
        sabSectorLoaded[s] = false;
    }
    sDefaultSector = scMaxSectors - 1;
    // Both lists are emptied before the elements are relinked, because the loop below overwrites
    // the links by hand and would cut a list still in use.
    while (smActiveDynamicLedges.removeFirstElement())
    {
    }
    while (smFreeDynamicLedges.removeFirstElement())
    {
    }
    for (ClDynamicLedgeElement& element : saDynamicLedges)
    {
        element.clear();
        element.mOnList = 0;
        element.mpNext = element.mpPrevious = nullptr;
        smFreeDynamicLedges.addAtTail(&element);
    }
    smNumDynamicLedges = 0;
    smNumFreeDynamicLedges = scMaxDynamicLedges;
}

void ClWorldPropManager::setDefaultSector()
{
    // The fallback is set first, so an early return is needed just for a sector that matches by
    // name.
    sDefaultSector = scMaxSectors - 1;
    for (int s = 0; s < ClWorld::getSectorCount() && s < scMaxSectors; ++s)
    {
        const char* name = ClWorld::getSectorName(s);
        if (name && std::strcmp(name, "Default") == 0)
        {
            sDefaultSector = s;
            return;
        }
    }
    // A world with 20 sectors has tick visit 0 to 19, so slot 31 keeps this flag and props placed
    // there become active at once.
    sabSectorLoaded[scMaxSectors - 1] = true;
}

void ClWorldPropManager::createInstanceProps()
{
    setDefaultSector();
    const int count = ClWorld::getInstanceCount();
    for (int i = 0; i < count; ++i)
    {
        ClWorld::ClInstance* instance = ClWorld::getInstance(unsigned(i));
        // Skipping bound instances also makes a second call harmless: it creates props just for
        // instances that still have none.
        if (findByInstance(instance, nullptr))
        {
            continue;
        }
        void* memory = ClMemory::allocate(sizeof(ClWorldPropObj), 16);
        if (!memory)
        {
            ClDevConsole::printf("ClWorldPropManager: {rERROR}: no memory for the world prop of instance %d\n", i);
            // Running out of memory ends the whole pass; props made before this point stay.
            return;
        }
        ClWorldPropObj* prop = new (memory) ClWorldPropObj();
        // Named as its instance, for the log.
        if (char* name = static_cast<char*>(ClMemory::allocate(sizeof(instance->maName) + 1, 4)))
        {
            std::memcpy(name, instance->maName, sizeof(instance->maName));
            name[sizeof(instance->maName)] = '\0';
            prop->mpObjName = name;
        }
        // The order matters: initialising binds the prop and puts it on a list, the next call
        // moves it to its final sector, and activate then looks at that sector. An instance with
        // sector -1 is first put in 0 and then moved to the default sector.
        prop->initializeFromInstance(i);
        const int sector = instance->mSectorIndex;
        prop->setSectorIndex(sector >= 0 && sector < ClWorld::getSectorCount() ? sector : sDefaultSector);
        prop->activate();
    }
}

void ClWorldPropManager::tick(float)
{
    QzCallLog::record("ClWorldPropManager::tick");
    const int sectors = ClWorld::getSectorCount() < scMaxSectors ? ClWorld::getSectorCount() : scMaxSectors;
    for (int s = 0; s < sectors; ++s)
    {
        const bool loaded = ClWorld::isSectorLoaded(s);
        // Work is done on a change of state, so a prop activated or deactivated by other calls in
        // between is left as it is.
        if (loaded == sabSectorLoaded[s])
        {
            continue;
        }
        for (ClWorldPropObj* prop = sapSectorLists[s]; prop;)
        {
            // Read before the call, so the walk does not depend on the prop's link afterwards.
            ClWorldPropObj* next = prop->mpNextManagedWorldPropObj;
            if (!loaded)
            {
                // mbActivePending is left set, which is how the prop comes back when the sector
                // loads again.
                prop->deactivateInternal();
            }
            else if (prop->mbActivePending)
            {
                prop->activateInternal();
            }
            prop = next;
        }
        // Stored after the walk, so isSectorActive still gives the old state while the props are
        // being switched.
        sabSectorLoaded[s] = loaded;
    }
}

namespace
{
bool validSector(int sector)
{
    return sector >= 0 && sector < ClWorldPropManager::scMaxSectors;
}

// Takes the prop out of the sector's list; false when it is not on it.
bool unlink(ClWorldPropObj*& head, ClWorldPropObj* prop)
{
    // Walking the links instead of the props lets the head and a middle element be taken out by
    // the same assignment.
    for (ClWorldPropObj** link = &head; *link; link = &(*link)->mpNextManagedWorldPropObj)
    {
        if (*link == prop)
        {
            *link = prop->mpNextManagedWorldPropObj;
            prop->mpNextManagedWorldPropObj = nullptr;
            return true;
        }
    }
    return false;
}
} // namespace

void ClWorldPropManager::add(ClWorldPropObj* prop)
{
    // A newly added prop is not wanted yet; it waits for activate.
    prop->mbActivePending = false;
    const int sector = prop->mSectorIndex;
    if (!validSector(sector))
    {
        ClDevConsole::printf("ClWorldPropManager: {rERROR}: sector %d of \"%s\" is outside 0 to 31\n", sector,
                             prop->mpObjName ? prop->mpObjName : "");
        // The prop stays unmanaged, so a later initialise will try to add it again.
        return;
    }
    prop->mpNextManagedWorldPropObj = sapSectorLists[sector];
    sapSectorLists[sector] = prop;
    prop->mbManaged = true;
}

void ClWorldPropManager::remove(ClWorldPropObj* prop)
{
    // Looks in the list named by mSectorIndex, so that index must change together with the list
    // the prop is on.
    if (prop->mbManaged && validSector(prop->mSectorIndex))
    {
        unlink(sapSectorLists[prop->mSectorIndex], prop);
    }
    prop->mbManaged = false;
}

void ClWorldPropManager::activate(ClWorldPropObj* prop)
{
    // Set even when the sector is not loaded: tick reads it once the sector arrives.
    prop->mbActivePending = true;
    if (isSectorActive(prop->mSectorIndex))
    {
        prop->activateInternal();
    }
}

void ClWorldPropManager::deactivate(ClWorldPropObj* prop)
{
    // Without clearing this, the next load of the sector would bring the prop back.
    prop->mbActivePending = false;
    prop->deactivateInternal();
}

// Moves the prop between lists but does not write its mSectorIndex; the caller stores the new
// index when this returns true.
bool ClWorldPropManager::setSectorIndex(ClWorldPropObj* prop, int oldSector, int newSector)
{
    if (!validSector(newSector))
    {
        ClDevConsole::printf("ClWorldPropManager: {rERROR}: sector %d for \"%s\" is outside 0 to 31, refused\n",
                             newSector, prop->mpObjName ? prop->mpObjName : "");
        return false;
    }
    if (oldSector == newSector)
    {
        return true;
    }
    if (prop->mbManaged)
    {
        if (validSector(oldSector))
        {
            unlink(sapSectorLists[oldSector], prop);
        }
        prop->mpNextManagedWorldPropObj = sapSectorLists[newSector];
        sapSectorLists[newSector] = prop;
    }
    if (sabSectorLoaded[newSector])
    {
        prop->activateInternal();
    }
    return true;
}

bool ClWorldPropManager::isSectorActive(int sector)
{
    if (sector == -1)
    {
        return true;
    }
    return validSector(sector) && sabSectorLoaded[sector];
}

ClWorldPropObj* ClWorldPropManager::findByInstance(const ClWorld::ClInstance* instance, const ClWorldPropObj* except)
{
    for (ClWorldPropObj* head : sapSectorLists)
    {
        for (ClWorldPropObj* prop = head; prop; prop = prop->mpNextManagedWorldPropObj)
        {
            // A null instance matches nothing, so unbound props are not returned for it.
            if (prop != except && instance && prop->mpWorldPropInstance == instance)
            {
                return prop;
            }
        }
    }
    return nullptr;
}

ClWorldPropObj* ClWorldPropManager::getSectorList(int sector)
{
    return validSector(sector) ? sapSectorLists[sector] : nullptr;
}

// Takes one pool element per hanging edge. When the pool runs dry the remaining edges are left out
// without a message: 5 edges with 3 free elements give 3 ledges.
void ClWorldPropManager::addDynamicLedge(ClWorldPropObj* prop, const ClWorld::ClInstanceDefinitionSubObject* subObject,
                                         int subObjectId)
{
    const ClHangingEdgeData* data = subObject ? subObject->mpHangingEdgeData.get() : nullptr;
    const ClWorld::ClHangingEdge* edges = data ? data->mpEdge.get() : nullptr;
    const int count = edges ? int(data->mEdgeCount) : 0;
    for (int e = 0; e < count && smFreeDynamicLedges.getFirstElement(); ++e)
    {
        ClDynamicLedgeElement* element = static_cast<ClDynamicLedgeElement*>(smFreeDynamicLedges.removeFirstElement());
        --smNumFreeDynamicLedges;
        // The element may carry the data of the prop that used it before.
        element->clear();
        element->mpOwner = prop;
        element->mpDefSubObject = subObject;
        // Points into the sub-object's own data, so the element must go back to the pool before
        // that data is unloaded.
        element->mpOriginalEdge = &edges[e];
        element->mSubObjectId = subObjectId;
        const ClWorld::ClHangingEdge& edge = edges[e];
        element->mHangingEdge.mXyz1 = edge.mXyz1;
        element->mHangingEdge.mXyz2 = edge.mXyz2;
        element->mHangingEdge.mFlags = edge.mFlags;
        element->mHangingEdge.mPoint1ConnectionCount = edge.mPoint1ConnectionCount;
        element->mHangingEdge.mPoint2ConnectionCount = edge.mPoint2ConnectionCount;
        element->mHangingEdge.mSectorIndex = edge.mSectorIndex;
        smActiveDynamicLedges.addAtTail(element);
        ++smNumDynamicLedges;
    }
}

void ClWorldPropManager::removeDynamicLedge(ClWorldPropObj* prop)
{
    for (ClListElement* e = smActiveDynamicLedges.getFirstElement(); e && smNumDynamicLedges > 0;)
    {
        // Read first, because moving the element to the free list changes its links.
        ClListElement* next = e->mpNext;
        ClDynamicLedgeElement* element = static_cast<ClDynamicLedgeElement*>(e);
        if (element->mpOwner == prop)
        {
            smActiveDynamicLedges.removeElement(element);
            // Done while the element still belongs to this prop; once it is in the free list
            // another prop may overwrite the edge.
            ClWorld::unregisterHangingLedgeBeforeUnload(&element->mHangingEdge);
            smFreeDynamicLedges.addAtTail(element);
            --smNumDynamicLedges;
            ++smNumFreeDynamicLedges;
        }
        e = next;
    }
}

void ClWorldPropManager::isHangableCollision(ClCollisionArg& arg)
{
    for (ClListElement* e = smActiveDynamicLedges.getFirstElement(); e; e = e->mpNext)
    {
        ClDynamicLedgeElement* element = static_cast<ClDynamicLedgeElement*>(e);
        const ClWorldPropObj* owner = element->mpOwner;
        if (!owner || !owner->mbLedgesEnabled)
        {
            continue;
        }
        const ClMatrix m = owner->getSubobjToWorldMatrix(element->mSubObjectId, *element->mpDefSubObject);
        // Worked out from the untouched original edge, so repeated queries do not add up rounding
        // errors.
        element->mHangingEdge.mXyz1.set(m.transform4x3(element->mpOriginalEdge->mXyz1.get()));
        element->mHangingEdge.mXyz2.set(m.transform4x3(element->mpOriginalEdge->mXyz2.get()));
        // After a ledge has taken the query the later ones are still moved, but no longer tested.
        if (!arg.mIsCollision)
        {
            ClHangingEdgeData::isHangableCollision(&element->mHangingEdge, arg);
        }
    }
}
