#pragma once
#include "QzEngine/Graphics/World/ClWorldRecords.h"
#include "QzMachine/Dev/ClLinkedList.h"

struct ClCollisionArg;
class ClWorldPropObj;

// A hanging edge of a world prop's sub-object, moved to where the sub-object
// is each time characters ask for a ledge.
class ClDynamicLedgeElement : public ClListElement
{
public:
    ClDynamicLedgeElement() { clear(); }
    void clear();

    ClWorld::ClHangingEdge mHangingEdge;
    const ClWorld::ClHangingEdge* mpOriginalEdge; // in the sub-object's space
    ClWorldPropObj* mpOwner;
    const ClWorld::ClInstanceDefinitionSubObject* mpDefSubObject;
    int mSubObjectId;
};

using ClDynamicLedgeList = ClLinkedList;

// The world props of each sector, switched on and off as sectors stream in
// and out, and the level's pool of their dynamic ledges. Main thread only.
class ClWorldPropManager
{
public:
    static constexpr int scMaxSectors = 32;
    static constexpr int scMaxDynamicLedges = 64;

    static void initialize();
    static void reset();
    // The sector named "Default", else 31 (which then counts as loaded).
    static void setDefaultSector();
    static int getDefaultSector() { return sDefaultSector; }
    // The level loader's props: one per world instance, initialised by name
    // without collision or physics, in the instance's sector (the default
    // sector outside the world's) and activated. Instances a script already
    // bound are left to the script's prop.
    static void createInstanceProps();
    // Activates and deactivates the props of sectors whose loaded state changed.
    static void tick(float dt);

    static void add(ClWorldPropObj* prop);
    // Out of its sector's list: a prop another binding took over.
    static void remove(ClWorldPropObj* prop);
    static void activate(ClWorldPropObj* prop);
    static void deactivate(ClWorldPropObj* prop);
    // Moves the prop between sector lists; a loaded new sector activates it.
    // Sectors outside 0 to 31 are refused with a log line.
    static bool setSectorIndex(ClWorldPropObj* prop, int oldSector, int newSector);
    // True for -1, else the sector's state as `tick` last saw it.
    static bool isSectorActive(int sector);
    // The managed prop bound to the instance, other than `except`; null for none.
    static ClWorldPropObj* findByInstance(const ClWorld::ClInstance* instance, const ClWorldPropObj* except);
    static ClWorldPropObj* getSectorList(int sector);

    static void addDynamicLedge(ClWorldPropObj* prop, const ClWorld::ClInstanceDefinitionSubObject* subObject,
                                int subObjectId);
    static void removeDynamicLedge(ClWorldPropObj* prop);
    // Moves every enabled ledge to its sub-object and tests the query against
    // them until one takes it; the result is in the query.
    static void isHangableCollision(ClCollisionArg& arg);
    static int getNumDynamicLedges() { return smNumDynamicLedges; }
    static int getNumFreeDynamicLedges() { return smNumFreeDynamicLedges; }
    static ClDynamicLedgeList& getActiveDynamicLedges() { return smActiveDynamicLedges; }

private:
    static ClWorldPropObj* sapSectorLists[scMaxSectors];
    static bool sabSectorLoaded[scMaxSectors];
    static int sDefaultSector;
    static ClDynamicLedgeElement saDynamicLedges[scMaxDynamicLedges];
    static ClDynamicLedgeList smFreeDynamicLedges;
    static ClDynamicLedgeList smActiveDynamicLedges;
    static int smNumDynamicLedges;
    static int smNumFreeDynamicLedges;
};
