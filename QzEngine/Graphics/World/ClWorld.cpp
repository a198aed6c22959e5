/*
 * Holds the loaded world in one static record and answers queries about its sectors, portals,
 * instances, light and collision. initialize comes first; load then sets up the header, the
 * per-sector arrays, the lights and the teleportals, and raises the status to 1 as its last step;
 * unload drops the header again. Sector and portal lookups give null without a header, and the
 * counts give 0, which the loops built on them rely on. tick drives streaming and animation and
 * empties the list of portal views gathered since the tick before.
 */
#include "QzEngine/Graphics/World/ClWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <strings.h>

#include "QzEngine/Game/Physics/ClCloth.h"
#include "QzEngine/Game/Physics/ClWindManager.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzEngine/Graphics/Shader/ClShaderTextureManager.h"
#include "QzEngine/Graphics/World/ClCollisionArg.h"
#include "QzEngine/Graphics/World/ClPortalDrawManager.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldData.h"
#include "QzEngine/Graphics/World/ClWorldDrawData.h"
#include "QzEngine/Graphics/World/ClWorldMemory.h"
#include "QzEngine/Graphics/World/ClWorldNode.h"
#include "QzEngine/Graphics/World/ClWorldPlant.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/Sky/ClSkyBox.h"
#include "QzEngine/Graphics/Decal/ClDecal.h"
#include "QzEngine/Graphics/World/ClGrass.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"

ClWorld::ClData ClWorld::ClData::smData;

namespace
{
ClWorld::ClData& sData = ClWorld::ClData::smData;
// Kept outside sData, so loading, unloading and terminating leave it as it is. A negative index
// means that no sky box is set.
int sSkyBoxIndex = -1;

constexpr float scDefaultShadowLightHeight = 30.0f;

// Null without a world, and also when the world has no options record, so callers have to test the
// result.
const ClWorld::ClWorldOptions* options()
{
    return sData.mpHeader ? sData.mpHeader->mpOptions.get() : nullptr;
}

void fillFoliageDefaults(ClWorld::ClWorldOptions& out)
{
    // Fields that are not set below, such as the clear colour and the shadow values, stay 0.
    std::memset(&out, 0, sizeof(out));
    out.mFoliage = 30.0f;
    const struct
    {
        int mInteger;
        float mFloat0;
    } defaults[4] = {{30, 0.0f}, {18, 0.05f}, {29, 0.05f}, {10, 0.005f}};
    for (int i = 0; i < 4; ++i)
    {
        out.maFoliage[i].mInteger = defaults[i].mInteger;
        out.maFoliage[i].mFloat0 = defaults[i].mFloat0;
        out.maFoliage[i].mFloat1 = 0.0f;
    }
}

// Sector depths by a breadth-first search: the search from a portal reaches a
// sector at the least number of crossings, and is cut at the portal's limit.
// `distance[s]` becomes the fewest crossings from s to `to` along the
// sectors' own portal lists, -1 when there is no way.
void crossingsTo(int to, int count, int* distance)
{
    for (int s = 0; s < count; ++s)
    {
        distance[s] = -1;
    }
    distance[to] = 0;
    // A sector enters the queue at most once, because its distance marks it as visited. One slot
    // per sector is therefore enough, as long as count is no more than scMaxSectors.
    int queue[ClWorld::scMaxSectors];
    int head = 0;
    int tail = 0;
    queue[tail++] = to;
    // Walking backwards: s reaches t when one of s's portals leads to t.
    while (head < tail)
    {
        // In a chain of sectors 0, 1, 2 with target 2, the search takes 2 at distance 0, then 1 at
        // distance 1, then 0 at distance 2.
        const int t = queue[head++];
        for (int s = 0; s < count; ++s)
        {
            if (distance[s] >= 0)
            {
                continue;
            }
            const ClWorld::ClSector* sector = ClWorld::getSector(s);
            const QzBE<int32_t>* list = sector->mpPortalList.get();
            for (int p = 0; list && p < sector->mPortalCount; ++p)
            {
                const ClWorld::ClPortal* portal = ClWorld::getPortal(list[p]);
                // The entry on the other side from s is the sector that the portal leads to. One
                // such portal is enough, since a second one to t would give the same distance.
                if (portal->maSector[1 - portal->sideOf(s)] == t)
                {
                    distance[s] = distance[t] + 1;
                    queue[tail++] = s;
                    break;
                }
            }
        }
    }
}

// The depth from `from` given the crossings of every sector to the target.
int depthFrom(int from, const int* distance)
{
    // 255 stands for out of reach. It is also the largest value that fits the byte table of
    // calcSectorDepthTable.
    int best = 255;
    const ClWorld::ClSector* sector = ClWorld::getSector(from);
    const QzBE<int32_t>* list = sector->mpPortalList.get();
    for (int p = 0; list && p < sector->mPortalCount; ++p)
    {
        const ClWorld::ClPortal* portal = ClWorld::getPortal(list[p]);
        const int side = portal->sideOf(from);
        // The limit belongs to the side being left, so a portal can reach further one way than the
        // other. The mask reads it as 0 to 255, and 0 closes the portal for this side.
        const int limit = portal->maDepthLimit[side] & 0xFF;
        const int beyond = distance[portal->maSector[1 - side]];
        // Only the limit of the first portal on the way counts. If the sector beyond is 2
        // crossings from the target, the path takes 3: a portal with limit 2 is passed over, and
        // one with limit 3 gives a depth of 3.
        if (limit > 0 && beyond >= 0 && beyond + 1 <= limit && beyond + 1 < best)
        {
            best = beyond + 1;
        }
    }
    return best;
}

int sectorDepth(int from, int to)
{
    const int count = sData.mpHeader->mSectorCount;
    // Indices outside the world are answered as out of reach, which keeps them away from the
    // distance array.
    if (from < 0 || to < 0 || from >= count || to >= count)
    {
        return 255;
    }
    if (from == to)
    {
        return 0;
    }
    int distance[ClWorld::scMaxSectors];
    crossingsTo(to, count, distance);
    return depthFrom(from, distance);
}
} // namespace

// Life cycle.

void ClWorld::initialize(float cloudScale)
{
    ClWorldMemory::initialize();
    ClWorldDrawData::initialize();
    ClDecal::initialize();
    ClGrass::initialize();
    sData.mStatus = 0;
    sData.mCurrentFogIndex = -1;
    // Kept for load, which hands it to the header's correctPointers for each new world.
    sData.mCloudScale = cloudScale;
    sData.mFrameFoliageMapMatrix.loadIdentity();
    sData.mpLedgeUnloadCallback = nullptr;
    sData.mbShaderCallbacksRequested = false;
    sData.mbShaderCallbacksApplied = false;
}

bool ClWorld::load(const char* name)
{
    // Puts the status back to 0, so the world does not count as stable while the new one is being
    // set up or if a step below fails.
    reset();
    ClDevConsole::printf("ClWorld: Static load \"%s\"... ", name ? name : "");
    if (!ClData::loadStatic(name))
    {
        return false;
    }
    ClDevConsole::printf("Ok\n");
    ClDevConsole::printf("ClWorld: Static initialize... ");
    ClHeader* header = sData.mpHeader;
    header->correctPointers(sData.mCloudScale);
    const int sectors = header->mSectorCount;
    if (!ClWorldStreamingManager::initialize(header->mStaticSize, header->mChunkSize, header->mMaxResidentChunks) ||
        !ClData::prepareChunks())
    {
        // Each failure from here on drops the header, so getSector and the counts answer as if
        // there were no world instead of serving one that is half set up.
        sData.mpHeader = nullptr;
        return false;
    }

    sData.mSectorActivity.mCount = sectors;
    sData.mSectorActivity.mpEntries = static_cast<ClData::ClSectorActivityEntry*>(
        ClMemory::allocate(sizeof(ClData::ClSectorActivityEntry) * uint32_t(sectors), 16));
    if (!sData.mSectorActivity.mpEntries)
    {
        ClDevConsole::printf("ClWorld: {rERROR}: no memory for the sector activity\n");
        sData.mpHeader = nullptr;
        return false;
    }
    for (int s = 0; s < sectors; ++s)
    {
        sData.mSectorActivity.mpEntries[s] = {0, 0, -1};
    }

    // Sun and ambient light.
    ClEngineLightProperties sun;
    sun.mType = ClEngineLightProperties::eTypeSun;
    sun.mPosition = ClVector3d(header->maSunDirection[0], header->maSunDirection[1], header->maSunDirection[2]);
    sun.mMinColor = ClVector3d(header->maSunColor[0], header->maSunColor[1], header->maSunColor[2]);
    sun.mMinRadius = 1000000.0f;
    ClDynamicLightManager::setSunProperties(sun);
    ClEngineLightProperties ambient;
    ambient.mType = ClEngineLightProperties::eTypeAmbient;
    ambient.mMinColor = ClVector3d(header->maAmbientColor[0], header->maAmbientColor[1], header->maAmbientColor[2]);
    ClDynamicLightManager::setAmbientProperties(ambient);

    // Without portals, sectors are drawn by bytes that the level may set.
    sData.mbUserDefinedSectorVisibility = header->mPortalCount == 0;
    // Cleared even when the world has portals, because the old pointer belongs to the world before
    // it.
    sData.mpUserSectorVisibility = nullptr;
    if (sData.mbUserDefinedSectorVisibility)
    {
        sData.mpUserSectorVisibility = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(sectors), 1));
        if (!sData.mpUserSectorVisibility)
        {
            ClDevConsole::printf("ClWorld: {rERROR}: no memory for the sector visibility\n");
            sData.mpHeader = nullptr;
            return false;
        }
        // Every sector starts out visible; a byte of 0 hides it from sectorSetAsVisible.
        std::memset(sData.mpUserSectorVisibility, 1, uint32_t(sectors));
    }

    ClVector3d shadow(header->maSunDirection[0], header->maSunDirection[1], header->maSunDirection[2]);
    const float squared = shadow.x * shadow.x + shadow.y * shadow.y + shadow.z * shadow.z;
    // A sun direction of zero length stays zero instead of being divided by its length.
    if (squared > 0.0f && std::sqrt(squared) > 0.0f)
    {
        shadow = shadow * (1.0f / std::sqrt(squared));
    }
    // The vector is now 25 long and points against the sun direction, but only its x and y are
    // kept, as z is replaced by the height. A direction of (0.6, 0, 0.8) gives (-15, 0, -20) and,
    // with the default height, (-15, 0, 30).
    shadow = shadow * -25.0f;
    float height = scDefaultShadowLightHeight;
    // The result needs no test: without an options record the call leaves height alone, and the
    // default stays.
    getShadowLightHeight(height);
    shadow.z = height;
    sData.mShadowVector = shadow;
    sData.mCurrentPortalTransformIndex = -1;

    // Teleportals.
    sData.mbHasTeleportals = false;
    sData.mpTeleportalSectorFlags = nullptr;
    int teleportals = 0;
    for (int p = 0; p < header->mPortalCount; ++p)
    {
        // Counted before anything is allocated, because the draw manager has to be told its
        // capacity up front.
        teleportals += getPortal(p)->isTeleportal() ? 1 : 0;
    }
    if (teleportals > 0)
    {
        sData.mbHasTeleportals = true;
        sData.mpTeleportalSectorFlags = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(sectors), 16));
        if (!sData.mpTeleportalSectorFlags)
        {
            ClDevConsole::printf("ClWorld: {rERROR}: no memory for the teleportal flags\n");
            sData.mpHeader = nullptr;
            return false;
        }
        for (int s = 0; s < sectors; ++s)
        {
            const ClSector* sector = getSector(s);
            uint8_t flag = 0;
            for (int p = 0; p < sector->mPortalCount; ++p)
            {
                // Once a teleportal has set the flag, the sector's later portals cannot clear it.
                flag = getPortal(sector->mpPortalList.get()[p])->isTeleportal() ? 1 : flag;
            }
            sData.mpTeleportalSectorFlags[s] = flag;
        }
    }
    // Called with 0 as well, which drops the records of the world before. Otherwise the count
    // matches the loop below, which adds one record for each teleportal.
    ClPortalDrawManager::initialize(teleportals);
    for (int p = 0; teleportals > 0 && p < header->mPortalCount; ++p)
    {
        const ClPortal* portal = getPortal(p);
        if (portal->isTeleportal())
        {
            ClPortalDrawManager::addPortal(portal->mId, portal->mDrawScale, portal->mRotationRate);
        }
    }

    ClDevConsole::printf("Ok\n");
    // Set only now that every table exists: isStable and getFoliageParameters take a status of 1
    // to mean that the world is ready.
    sData.mStatus = 1;
    header->cprint(name);
    return true;
}

void ClWorld::reset()
{
    ClShaderTextureManager::reset();
    sData.mStatus = 0;
    disableSectorLoadThrottle();
    // Callbacks registered for one level must not decide whether the next one is visible, so a
    // level has to add its own after load.
    sData.mOcclusionCallbacks.clear();
    // The texture list was taken in the level's memory, which goes with the
    // world's wad: no tick may walk it after that.
    ClShaderTextureManager::SetTexturePool(0, 0, 0, nullptr);
}

void ClWorld::unload()
{
    reset();
    // The last ellipsoid hit's node goes with the world.
    ClWorldCollisionNode::setLastEllipsoidCollisionNode(nullptr);
    // The world lay in the level's memory: nothing may read its header once
    // that goes, and the next world opens a file of its own.
    if (sData.mFileHandle)
    {
        ClFile::close(sData.mFileHandle);
    }
    // With no header getSectorCount gives 0, so sectorSetAsVisible and sectorHasTeleportals fail
    // their range test before they read the per-sector arrays, whose pointers are left as they
    // were.
    sData.mpHeader = nullptr;
}

void ClWorld::terminate()
{
    ClWorldCollisionNode::setLastEllipsoidCollisionNode(nullptr);
    if (sData.mFileHandle)
    {
        ClFile::close(sData.mFileHandle);
    }
    unregister();
    ClShaderTextureManager::reset();
    // Unlike unload, this also drops what initialize set, such as the cloud scale and the foliage
    // matrix, so initialize has to run again before the next load.
    sData = ClData();
    sData.mStatus = 0;
    ClWorldMemory::terminate();
}

void ClWorld::resetForRespawn()
{
    // The hidden flag is stored in the sector records themselves, so it would otherwise last
    // through a respawn, where the world is not loaded again.
    for (int s = 0; s < getSectorCount(); ++s)
    {
        hideSectorByIndex(false, s);
    }
}

void ClWorld::tick(float dt)
{
    ClWorldStreamingManager::tick(dt);
    ClWorldDrawData::tick(dt);
    ClCloth::tick(dt);
    ClWindManager::tick(dt);
    ClShaderTextureManager::tick(dt);
    ClPortalDrawManager::tick(dt);
    ClWorldPlant::tick(dt);
    sData.mCurrentPortalTransformIndex = -1;
    // Portal views last from one tick to the next. Setting the count to 0 is enough to drop them,
    // since the readers check their index against it.
    sData.mPortalStateCount = 0;
    sData.mCurrentPortalTransformIndex = -1;
    // A request takes effect here, between frames, so the applied flag does not change in the
    // middle of one.
    if (sData.mbShaderCallbacksRequested != sData.mbShaderCallbacksApplied)
    {
        sData.mbShaderCallbacksApplied = sData.mbShaderCallbacksRequested;
    }
}

int ClWorld::getStatus()
{
    return sData.mStatus;
}

bool ClWorld::isStable()
{
    return sData.mStatus == 1 && ClWorldStreamingManager::isStable();
}

bool ClWorld::isVisible()
{
    // The occlusion callbacks are asked only once the world is stable; until then it counts as not
    // visible without them.
    return isStable() && !sData.mOcclusionCallbacks();
}

void ClWorld::addOcclusionCallback(ClBoolCallback* callback)
{
    sData.mOcclusionCallbacks.add(callback);
}

void ClWorld::removeOcclusionCallback(ClBoolCallback* callback)
{
    sData.mOcclusionCallbacks.remove(callback);
}

void ClWorld::disableSectorLoadThrottle()
{
    ClWorldStreamingManager::setSectorLoadThrottle(0.0f);
}

ClWorld::ClHeader* ClWorld::getHeader()
{
    return sData.mpHeader;
}

// Sectors.

int ClWorld::getSectorCount()
{
    return sData.mpHeader ? int(sData.mpHeader->mSectorCount) : 0;
}

ClWorld::ClSector* ClWorld::getSector(int sector)
{
    // Callers may pass any index, -1 included, and test the result for null instead of checking
    // the range themselves.
    if (!sData.mpHeader || sector < 0 || sector >= sData.mpHeader->mSectorCount)
    {
        return nullptr;
    }
    // The table is null until the sectors are placed.
    auto* const table = sData.mpHeader->mpSectorTable.get();
    return table ? table[sector].get() : nullptr;
}

const char* ClWorld::getSectorName(int sector)
{
    const ClSector* record = getSector(sector);
    return record ? record->maName : "";
}

int ClWorld::getSectorIndex(const char* name)
{
    for (int s = 0; name && s < getSectorCount(); ++s)
    {
        // The comparison is case-sensitive, unlike the one in getDummy.
        if (std::strcmp(getSector(s)->maName, name) == 0)
        {
            return s;
        }
    }
    // An unknown or null name gives 0, which is also the index of the first sector, so the caller
    // cannot tell the two apart from the result.
    return 0;
}

void ClWorld::setInitialSectorIndex(int sector)
{
    const ClSector* record = getSector(sector);
    if (!record)
    {
        return;
    }
    ClDevConsole::printf("ClWorld: Set initial sector to \"%s\"\n", record->maName);
    ClWorldStreamingManager::setSectorActivityMask(sector, record->mActivityMask, true);
}

void ClWorld::preDraw(int sector)
{
    const ClSector* record = getSector(sector);
    if (record)
    {
        ClWorldStreamingManager::setSectorActivityMask(sector, record->mActivityMask, false);
    }
}

void ClWorld::hideSectorByIndex(bool hide, int sector)
{
    if (ClSector* record = getSector(sector))
    {
        record->mHidden = hide ? 1 : 0;
    }
}

bool ClWorld::areSectorsLoaded()
{
    return ClWorldStreamingManager::areSectorsLoaded();
}

bool ClWorld::isSectorLoaded(int sector)
{
    return ClWorldStreamingManager::isSectorLoaded(sector);
}

bool ClWorld::userDefinedSectorVisibility()
{
    return sData.mbUserDefinedSectorVisibility;
}

bool ClWorld::sectorSetAsVisible(int sector)
{
    // The pointer is null in a world with portals, so this is false for every sector there.
    // userDefinedSectorVisibility tells whether the answer means anything.
    return sData.mpUserSectorVisibility && sector >= 0 && sector < getSectorCount() &&
           sData.mpUserSectorVisibility[sector] != 0;
}

bool ClWorld::sectorHasTeleportals(int sector)
{
    return sData.mbHasTeleportals && sData.mpTeleportalSectorFlags && sector >= 0 && sector < getSectorCount() &&
           sData.mpTeleportalSectorFlags[sector] != 0;
}

ClWorldNode* ClWorld::getRootNode(int sector)
{
    const ClSector* record = getSector(sector);
    return record ? record->mpRootNode.get() : nullptr;
}

ClWorldCollisionNode* ClWorld::getRootCollisionNode(int sector)
{
    const ClSector* record = getSector(sector);
    return record ? record->mpRootCollisionNode.get() : nullptr;
}

const QzBE<int32_t>* ClWorld::getSectorStreamingChunkIndexList(int sector, int& count)
{
    // Set before the checks, so a null result comes with a count of 0 and a loop over the list
    // does nothing.
    count = 0;
    const ClSector* record = getSector(sector);
    const ClStreamChunkIndexList* list = record ? record->mpChunkIndexList.get() : nullptr;
    if (!list || !list->mpChunkIds.get())
    {
        return nullptr;
    }
    count = list->mCount;
    return list->mpChunkIds.get();
}

ClWorld::ClChunkInfo* ClWorld::getStreamingChunkInfoById(int chunkId)
{
    const ClStreamingInfo* info = sData.mpHeader ? sData.mpHeader->mpStreamingInfo.get() : nullptr;
    if (!info || chunkId < 0 || chunkId >= info->mChunkCount)
    {
        return nullptr;
    }
    return info->mpChunkInfos.get()[chunkId].get();
}

int ClWorld::calcSectorDepth(int from, int to)
{
    return sData.mpHeader ? sectorDepth(from, to) : 255;
}

void ClWorld::calcSectorDepthTable(uint8_t* table)
{
    const int count = getSectorCount();
    int distance[scMaxSectors];
    for (int to = 0; to < count; ++to)
    {
        // One search serves a whole column: it gives the crossings of every sector to this target,
        // so the search does not have to be repeated for each pair.
        crossingsTo(to, count, distance);
        for (int from = 0; from < count; ++from)
        {
            // Rows are the sectors left and columns the targets, so the table needs count * count
            // bytes; with 3 sectors, the depth from 1 to 2 is byte 5. Equal sectors are set to 0
            // here, because depthFrom would count a way out and back.
            table[from * count + to] = uint8_t(from == to ? 0 : depthFrom(from, distance));
        }
    }
}

void ClWorld::outputSectorHeaderToConsole(int sector, float seconds)
{
    static const char* const scLine =
        "ClWorld: -------------------------------------------------------------------------\n";
    const ClSector* record = getSector(sector);
    if (!record)
    {
        return;
    }
    int chunks = 0;
    // Only the count is wanted here, so the returned list is dropped.
    getSectorStreamingChunkIndexList(sector, chunks);
    const int chunkSize = sData.mpHeader->mChunkSize;
    ClDevConsole::printf("%s", scLine);
    ClDevConsole::printf("ClWorld: Sector:\t{g%s} (loaded in %.1fs)\n", record->maName, double(seconds));
    // The product is taken in 64 bits: 3000 chunks of 1048576 bytes are 3145728000, too much for a
    // 32-bit int, while the 3072000K that is printed fits.
    ClDevConsole::printf("ClWorld: Sizes:\t%d chunks (%dK)\n", chunks, int(int64_t(chunks) * chunkSize / 1024));
    ClDevConsole::printf("ClWorld: Counts:\t%d geometry instances, %d hanging edges\n",
                         record->mGeometryInstanceCount.get(), record->mHangingEdgeCount.get());
    ClDevConsole::printf("%s", scLine);
}

// Portals and teleportals.

int ClWorld::getPortalCount()
{
    return sData.mpHeader ? int(sData.mpHeader->mPortalCount) : 0;
}

ClWorld::ClPortal* ClWorld::getPortal(int portal)
{
    if (!sData.mpHeader || portal < 0 || portal >= sData.mpHeader->mPortalCount)
    {
        return nullptr;
    }
    return &sData.mpHeader->mpPortals.get()[portal];
}

void ClWorld::setPortalActive(int portal, bool active)
{
    if (ClPortal* record = getPortal(portal))
    {
        record->mActive = active ? 1 : 0;
    }
}

ClMatrix ClWorld::getTeleportalTransform(const ClPortal& portal, int departureSide, const ClPortal& destination,
                                         int arrivalSide)
{
    // A copy, because the steps below change the matrix in place and the portal's own must stay as
    // it is.
    ClMatrix from = portal.mMatrix.get();
    // A crossing runs from the departure side to the other one. Arriving on the destination's
    // other side therefore needs no turn, but with equal sides the traveller would come out on the
    // wrong side without it.
    if (departureSide == arrivalSide)
    {
        // Half a turn about the portal's own z axis.
        ClMatrix turn;
        turn.loadIdentity();
        turn._11 = -1.0f;
        turn._22 = -1.0f;
        turn.multMatrix(from);
        from = turn;
    }
    // The inverse takes a world point into the departure portal's frame, and the destination's
    // matrix then takes it back out into the world at the other portal.
    from.fastInverse();
    from.multMatrix(destination.mMatrix.get());
    return from;
}

bool ClWorld::ClPortal::isPointCollision(ClCollisionArg& arg) const
{
    bool hit = false;
    for (const ClCollisionTriangle& triangle : maTriangle)
    {
        float fraction = 0.0f;
        ClVector3d normal;
        hit = triangle.isPointCollision(arg.mPosition, arg.mDelta, fraction, normal);
        if (hit)
        {
            // At this stage the field holds a side of the portal, 0 or 1, and not a sector.
            // isPortalCollision looks up the sector from it.
            arg.mSectorIndex = 1;
            arg.mNormal = normal;
            arg.mDeltaRatio = fraction;
            arg.mpCollisionTriangle = &triangle;
            arg.mIsCollision = 1;
        }
    }
    for (const ClCollisionTriangle& triangle : maTriangle)
    {
        // A hit from the front ends this loop at once, so the way back is tried only when the
        // front test found nothing.
        if (arg.mIsCollision)
        {
            break;
        }
        float fraction = 0.0f;
        ClVector3d normal;
        // The triangle test hits front faces only, so a crossing from behind is found by running
        // the path backwards from its end point.
        hit = triangle.isPointCollision(arg.mEndPosition, arg.mDelta * -1.0f, fraction, normal);
        if (hit)
        {
            arg.mSectorIndex = 0;
            arg.mNormal = normal;
            arg.mDeltaRatio = fraction;
            arg.mpCollisionTriangle = &triangle;
            arg.mIsCollision = 1;
        }
    }
    return hit;
}

void ClWorld::isPortalCollision(int sector, ClCollisionArg& arg, bool& teleport, ClMatrix& transform)
{
    // Old results are cleared first, because the loop compares each new hit with what arg holds.
    // teleport and transform are not cleared: they are written only on a hit, so the caller has to
    // give them a starting value.
    arg.mDeltaRatio = 0.0f;
    arg.mSectorIndex = -1;
    arg.mpCollisionTriangle = nullptr;
    arg.mIsCollision = 0;
    const ClSector* record = getSector(sector);
    const QzBE<int32_t>* list = record ? record->mpPortalList.get() : nullptr;
    for (int p = 0; list && p < record->mPortalCount; ++p)
    {
        const ClPortal* portal = getPortal(list[p]);
        if (!portal->mActive)
        {
            continue;
        }
        // Tested on a copy, so that arg keeps the best hit so far until a better one is found.
        ClCollisionArg copy = arg;
        portal->isPointCollision(copy);
        // The copy carries the hit flag and ratio of an earlier portal along. If this portal is
        // missed, the two ratios are equal and the strict comparison rejects it.
        if (!copy.mIsCollision || (arg.mIsCollision && !(copy.mDeltaRatio < arg.mDeltaRatio)))
        {
            continue;
        }
        const int arrival = copy.mSectorIndex;
        arg = copy;
        // Turns the side into the sector that lies there. An arrival on side 1 means that side 0
        // was left, and the destination tables below are indexed by the side left.
        arg.mSectorIndex = portal->maSector[arrival];
        teleport = portal->isTeleportal();
        if (teleport)
        {
            const int departure = 1 - arrival;
            const ClPortal* destination = getPortal(portal->maDestinationPortal[departure]);
            const int side = portal->maArrivalSide[departure];
            // getPortal gives null for an index outside the table, and a negative side means no
            // arrival; in both cases transform keeps the caller's value.
            if (destination && side >= 0)
            {
                transform = getTeleportalTransform(*portal, departure, *destination, side);
                arg.mSectorIndex = destination->maSector[side];
            }
        }
    }
}

bool ClWorld::teleportalDrawThisFrame()
{
    return sData.mPortalStateCount > 0;
}

bool ClWorld::preDrawTeleportal()
{
    return teleportalDrawThisFrame() && isSkyBoxSet();
}

const ClCamera* ClWorld::getPortalLookFromCamera(int state)
{
    // The pointer leads into the shared array, so it is good only until the next tick, after which
    // the slot may be filled again.
    return state >= 0 && state < sData.mPortalStateCount ? &sData.maPortalStateLookFromCamera[state] : nullptr;
}

int ClWorld::getCurrentPortalTransformIndex()
{
    return sData.mCurrentPortalTransformIndex;
}

void ClWorld::setCurrentPortalTransformIndex(int index)
{
    sData.mCurrentPortalTransformIndex = index;
}

int ClWorld::addPortalState(ClPortal* portal, const ClCamera& lookFrom, const ClCamera& source,
                            const ClMatrix& transform)
{
    return sData.addPortalState(portal, lookFrom, source, transform);
}

int ClWorld::ClData::addPortalState(ClPortal* portal, const ClCamera& lookFrom, const ClCamera& source,
                                    const ClMatrix& transform)
{
    // When the slots are full nothing is stored, and callers have to be ready for -1 as the state.
    if (mPortalStateCount >= scMaxPortalStates)
    {
        return -1;
    }
    const int state = mPortalStateCount++;
    mapPortalStatePortal[state] = portal;
    // The cameras and the matrix are copied, so the caller's own may change after the call. The
    // portal is kept as a pointer and has to outlive the state.
    maPortalStateLookFromCamera[state] = lookFrom;
    maPortalStateSourceCamera[state] = source;
    maPortalStateMatrix[state] = transform;
    return state;
}

int ClWorld::getPortalStateCount()
{
    return sData.mPortalStateCount;
}

// Instances and dummies.

int ClWorld::getInstanceCount()
{
    return sData.mpHeader ? int(sData.mpHeader->mInstanceCount) : 0;
}

ClWorld::ClInstance* ClWorld::getInstance(unsigned index)
{
    // There is no null answer here: a world must be loaded and the index must be below
    // getInstanceCount. getInstanceDefinition asks the same with its own count.
    return &sData.mpHeader->mpInstances.get()[index];
}

int ClWorld::getInstanceDefinitionCount()
{
    return sData.mpHeader ? int(sData.mpHeader->mInstanceDefinitionCount) : 0;
}

ClWorld::ClInstanceDefinition* ClWorld::getInstanceDefinition(unsigned index)
{
    return &sData.mpHeader->mpInstanceDefinitions.get()[index];
}

ClWorld::ClDummy* ClWorld::getDummy(const char* name)
{
    const ClHeader* header = sData.mpHeader;
    for (int i = 0; header && name && i < header->mDummyCount; ++i)
    {
        ClDummy* dummy = &header->mpDummies.get()[i];
        // Upper and lower case count as equal, and the first match in the table wins.
        if (strcasecmp(dummy->maName, name) == 0)
        {
            return dummy;
        }
    }
    return nullptr;
}

ClWorld::ClInstanceStreamedData* ClWorld::ClInstance::getStreamedData() const
{
    // The stored address is used only while the loaded flag is set, so callers get null until the
    // streamed data is there.
    return mDataLoaded != 0 ? QzFromAddressAs<ClInstanceStreamedData>(mpStreamedData) : nullptr;
}

void ClWorld::ClInstance::draw(const ClCamera& camera, unsigned int lightMask, unsigned int clipFlags,
                               const ClMatrix* matrices, int matrixCount) const
{
    const ClInstanceStreamedData* data = getStreamedData();
    const QzBEAddr<ClWorldDrawData>* subObjects = data ? data->mpSubObjects.get() : nullptr;
    if (!subObjects || !matrices)
    {
        return;
    }
    // Sub-object i is drawn with matrix i, so the shorter list sets the end: 5 sub-objects with 3
    // matrices draw the first 3. A null sub-object is skipped but still uses up its matrix.
    const int count = std::min(int(data->mNumSubObjects), matrixCount);
    for (int i = 0; i < count; ++i)
    {
        if (ClWorldDrawData* drawData = subObjects[i].get())
        {
            drawData->drawData(camera, int(clipFlags), lightMask, &matrices[i]);
        }
    }
}

ClWorld::ClInstanceDefinitionStreamedData* ClWorld::ClInstanceDefinition::getStreamedData() const
{
    return mDataLoaded != 0 ? QzFromAddressAs<ClInstanceDefinitionStreamedData>(mpStreamedData) : nullptr;
}

int ClWorld::ClInstanceDefinition::getAnimIndex(const char* name) const
{
    const ClAnimationHeader* animations = mpAnimations.get();
    for (int i = 0; animations && name && i < mNumAnimations; ++i)
    {
        if (std::strcmp(animations[i].maAnimName, name) == 0)
        {
            return i;
        }
    }
    return -1;
}

ClWorld::ClAnimationHeader* ClWorld::ClInstanceDefinition::getAnimHeader(const char* name) const
{
    // A missing animation gives -1, which has to become null before it can be used as an index.
    const int index = getAnimIndex(name);
    return index >= 0 ? &mpAnimations.get()[index] : nullptr;
}

// Light, weather and options.

void ClWorld::getSunDirection(ClVector3d& out)
{
    const ClHeader* header = sData.mpHeader;
    // Without a world the direction is the zero vector, so callers should not normalise it
    // unchecked.
    out = header ? ClVector3d(header->maSunDirection[0], header->maSunDirection[1], header->maSunDirection[2])
                 : ClVector3d(0.0f, 0.0f, 0.0f);
}

const ClVector3d& ClWorld::getShadowVector()
{
    return sData.mShadowVector;
}

bool ClWorld::getShadowLightHeight(float& out)
{
    const ClWorldOptions* record = options();
    if (!record)
    {
        // out is left untouched on failure, so a caller can put a default in it beforehand, as
        // load does with the shadow height.
        return false;
    }
    out = record->mShadowLightHeight;
    return true;
}

bool ClWorld::getShadowTranslucency(int& out)
{
    const ClWorldOptions* record = options();
    if (!record)
    {
        return false;
    }
    out = record->mShadowTranslucency;
    return true;
}

void ClWorld::getFoliageParameters(ClWorldOptions& out)
{
    // The status test matters while a world is loading: its options may already be readable, but
    // the defaults are given until load has finished.
    const ClWorldOptions* record = sData.mStatus == 1 ? options() : nullptr;
    if (record)
    {
        std::memcpy(&out, record, sizeof(out));
    }
    else
    {
        fillFoliageDefaults(out);
    }
}

void ClWorld::setFrameFoliageMapMatrix(const ClMatrix& matrix)
{
    sData.mFrameFoliageMapMatrix = matrix;
}

const ClMatrix& ClWorld::getFrameFoliageMapMatrix()
{
    return sData.mFrameFoliageMapMatrix;
}

void ClWorld::getClearColor(unsigned char& r, unsigned char& g, unsigned char& b)
{
    const ClWorldOptions* record = options();
    // Black when there is no world or it has no options.
    r = record ? record->maClearColor[0] : 0;
    g = record ? record->maClearColor[1] : 0;
    b = record ? record->maClearColor[2] : 0;
}

bool ClWorld::isRain()
{
    const ClRain* rain = sData.mpHeader ? sData.mpHeader->mpRain.get() : nullptr;
    // Kind 0 is rain and kind 1 is snow, so a world without a record has to be told apart by the
    // null test; it has neither.
    return rain && rain->mKind == 0;
}

bool ClWorld::isSnow()
{
    const ClRain* rain = sData.mpHeader ? sData.mpHeader->mpRain.get() : nullptr;
    return rain && rain->mKind == 1;
}

void ClWorld::setCurrentSkyBox(int index)
{
    sSkyBoxIndex = index;
}

int ClWorld::getCurrentSkyBox()
{
    return sSkyBoxIndex;
}

bool ClWorld::isSkyBoxSet()
{
    return sSkyBoxIndex >= 0;
}

uint8_t* ClWorld::getCollisionMaterial(int sector, int index)
{
    const ClHeader* header = sData.mpHeader;
    if (!header || index < 0)
    {
        return nullptr;
    }
    // A negative sector chooses the world's own material list instead of a sector's. Records are
    // 96 bytes long, so index 2 starts at byte 192, and each list is checked against its own
    // count.
    if (sector >= 0)
    {
        const ClSector* record = getSector(sector);
        return record && index < record->mCollisionMaterialCount ? record->mpCollisionMaterials.get() + 96 * index
                                                                 : nullptr;
    }
    return index < header->mCollisionMaterialCount ? header->mpCollisionMaterials.get() + 96 * index : nullptr;
}

void ClWorld::isPointCollision(ClCollisionArg& arg)
{
    // A radius of 0 makes the moving shape a point.
    arg.mRadius = 0.0f;
    // Begin and end enclose the whole walk, so all sectors are tested as one query that shares
    // arg, and not as one query each.
    ClWorldCollisionNode::beginCollision(arg, 0);
    for (int s = 0; s < getSectorCount(); ++s)
    {
        ClWorldCollisionNode* root = getRootCollisionNode(s);
        // Sectors that are not loaded are left out, so a path through one finds nothing there.
        if (root && isSectorLoaded(s))
        {
            root->isPointCollisionRecursive(true, arg, true, false);
        }
    }
    ClWorldCollisionNode::endCollision();
}

void ClWorld::isHangableCollision(ClCollisionArg& arg)
{
    for (int s = 0; s < getSectorCount(); ++s)
    {
        ClWorldCollisionNode* root = getRootCollisionNode(s);
        if (root && isSectorLoaded(s))
        {
            // arg is passed from sector to sector, so whatever one tree stores in it is there when
            // the next is searched.
            root->isHangableCollisionRecursive(arg);
        }
    }
}

void ClWorld::setLedgeUnloadCallback(void (*callback)(ClHangingEdge*))
{
    // There is one slot: a new callback replaces the old one, and null turns the notice off.
    sData.mpLedgeUnloadCallback = callback;
}

void ClWorld::unregisterHangingLedgeBeforeUnload(ClHangingEdge* edge)
{
    if (sData.mpLedgeUnloadCallback)
    {
        sData.mpLedgeUnloadCallback(edge);
    }
}

bool ClWorld::getShaderCallbacksRequested()
{
    // Gives the requested flag, which can differ from the applied one until the next tick.
    return sData.mbShaderCallbacksRequested;
}
