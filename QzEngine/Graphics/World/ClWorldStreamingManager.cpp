/*
 * Keeps the wanted sectors of a world in memory and hooks their contents into the world's trees.
 * All state sits in one static record, sData: a request changes slots and masks, and
 * tickStreamingState rebuilds the masks from the slots while work is pending. mMode decides what a
 * tick does, finish a waiting unload or move the slots on. initialize must come before any
 * request, which is refused without a depth table, and before setSectorLoadThrottle, whose value
 * it clears. Sector states and timers run beside the masks, so a sector can be resident while its
 * state is still settling.
 */
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"

#include <cstring>

#include "QzEngine/ClEngine.h"
#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzEngine/Graphics/Shader/ClShaderTextureManager.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldData.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Graphics/World/ClWorldDrawData.h"
#include "QzEngine/Graphics/World/ClWorldGrassInstance.h"
#include "QzEngine/Graphics/World/ClWorldMemory.h"
#include "QzEngine/Graphics/World/ClWorldNode.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"

// Brings the world's sectors in and out. A sector is a list of chunks of the
// world file; each chunk in play has a slot (ClStreamingDataHeader), and the
// slot table and the sector depth table are taken from the main heap once per
// world at initialize. A chunk's bytes go to a block of world memory
// (ClWorldMemory), one chunk read at a time. A slot moves queued -> mapped ->
// loaded -> textures registered -> resident (its pointers corrected, its
// passes and collision data attached) and back through unloading to free; a
// sector's state is the union of its slots', kept as bit masks of sectors.
// A chunk that cannot be mapped, read or checked takes its sectors out for
// this world. Main thread only: a blocking request ticks the file layer until
// its sectors are in. Start reading at setSectorActivityMask and
// tickSetSectorState (what to unload, then what to queue, nearest first), then
// tickStreamingState (one step for every slot), then the ClStreamingEntry
// functions at the end (pointer correction of a resident chunk).

namespace
{
using Slot = ClStreamingDataHeader;
using Entry = ClWorld::ClStreamingEntry;
using Manager = ClWorldStreamingManager;

// Chunk sizes are rounded up to a multiple of this. The mask arithmetic in queueDataStream needs
// it to be a power of two.
constexpr int scSlotRounding = 2048;
// Byte offset of the node id in a geometry instance record. The four bytes after it, at 72, hold
// the index of the slot the instance takes in that node.
constexpr uint32_t scGeometryNodeField = 68;
// The same pair for a grass instance: node id at 132, slot index at 136.
constexpr uint32_t scGrassNodeField = 132;

struct ClSectorRecord
{
    int mIndex;
    int mState;
    float mTimer;
};

struct ClWorldStreamingManagerData
{
    // 0 while an unload still has to be finished, so that tick repeats tickSetSectorState with
    // mPendingMask; 1 when tick runs tickStreamingState.
    int mMode;
    // Raised when mapCandidate succeeds and lowered when the slot leaves eMapped. A new chunk is
    // mapped only while this is 0.
    int mLoadsInFlight;
    // One byte for each pair of sectors, in rows by the sector looked from.
    uint8_t* mpDepthTable;
    // Counted from mResidentMask at the end of tickStreamingState. While it is 0 a request blocks,
    // whatever the caller asked for.
    int mLoadedSectorCount;
    // Sectors with a chunk that reached eLoaded in the latest step. Its textures are registered in
    // the step after, so the bit holds the sector back for one more round.
    uint32_t mJustLoadedMask;
    uint32_t mQueuedMask;
    uint32_t mTexturesRegisteredMask;
    uint32_t mResidentMask;
    uint32_t mUnloadPendingMask;
    // Set by failSector and cleared only by initialize, so a sector that failed is not tried again
    // in between.
    uint32_t mFailedMask;
    int mSlotCount;
    int mSectorCount;
    ClSectorRecord maSectors[ClWorld::scMaxSectors];
    // Least time in seconds from the start of a sector's loading until it counts as loaded.
    float mThrottle;
    Slot* mpSlots;
    // The wanted mask of an unload that did not finish in one call; it has a meaning only while
    // mMode is 0.
    uint32_t mPendingMask;
    int mCurrentSector;
    // Set when unload drops a mapped slot. The next tickStreamingState then lowers mLoadsInFlight,
    // which unload itself leaves alone.
    bool mbMappingDropped;
    bool mbBlocking;
    // Number given to the next queued chunk. The lowest one among the queued slots is mapped
    // first, so chunks are read in the order they were queued, wherever their slots lie in the
    // table.
    uint32_t mSequence;
};
ClWorldStreamingManagerData sData;

uint32_t bit(int sector)
{
    return 1u << sector;
}

uint32_t sectorsMask()
{
    // One bit for each sector of the world: 5 sectors give 32 - 1 = 31, binary 11111. The case of
    // 32 is split off because shifting a 32-bit value by 32 is undefined.
    return sData.mSectorCount >= 32 ? 0xFFFFFFFFu : bit(sData.mSectorCount) - 1u;
}

Entry* entryOf(const Slot& slot)
{
    return reinterpret_cast<Entry*>(slot.getDataStorage());
}

// Sector states.

void sectorLoadingHook(uint32_t mask)
{
    for (int s = 0; s < sData.mSectorCount; ++s)
    {
        // A sector that is loading already keeps its timer. The caller passes the whole queued
        // mask each time, so without this test every newly queued sector would restart the clocks
        // of the others.
        if ((mask & bit(s)) && sData.maSectors[s].mState != Manager::eLoading)
        {
            sData.maSectors[s].mState = Manager::eLoading;
            sData.maSectors[s].mTimer = 0.0f;
        }
    }
}

void sectorLoadedHook(int sector)
{
    // The timer is not reset here: settling goes on counting from the time the loading took.
    if (sData.maSectors[sector].mState != Manager::eSettling)
    {
        sData.maSectors[sector].mState = Manager::eSettling;
    }
}

void sectorUnloadingHook(uint32_t mask)
{
    for (int s = 0; s < sData.mSectorCount; ++s)
    {
        if ((mask & bit(s)) && sData.maSectors[s].mState != Manager::eUnloadingSector)
        {
            sData.maSectors[s].mState = Manager::eUnloadingSector;
            sData.maSectors[s].mTimer = 0.0f;
        }
    }
}

void sectorUnloadedHook(uint32_t mask)
{
    for (int s = 0; s < sData.mSectorCount; ++s)
    {
        if ((mask & bit(s)) && sData.maSectors[s].mState != Manager::eUnloaded)
        {
            sData.maSectors[s].mState = Manager::eUnloaded;
            sData.maSectors[s].mTimer = 0.0f;
        }
    }
}

void tickSector(float dt)
{
    for (int s = 0; s < sData.mSectorCount; ++s)
    {
        ClSectorRecord& sector = sData.maSectors[s];
        if (sector.mState == Manager::eLoading)
        {
            sector.mTimer += dt;
        }
        else if (sector.mState == Manager::eSettling)
        {
            sector.mTimer += dt;
            // With a throttle of 2 seconds, a sector whose chunks took 1.5 seconds settles for
            // another 0.5, and one that took 3 seconds passes at the next tick. Only tick gets
            // here, so after a blocking load the sectors stay in eSettling until the next tick.
            if (sector.mTimer >= sData.mThrottle)
            {
                sector.mState = Manager::eSectorLoaded;
                ClWorld::outputSectorHeaderToConsole(s, sector.mTimer);
            }
        }
    }
}

// What a chunk registers and unregisters.

void registerStreamedTextureData(Slot& slot)
{
    entryOf(slot)->correctTexturePointers(&slot);
}

void unregisterStreamedTextureData(Slot& slot)
{
    entryOf(slot)->unregisterTextures();
}

void registerStreamedNonTextureData(Slot& slot)
{
    entryOf(slot)->correctNonTexturePointers(&slot);
}

void unregisterStreamedNonTextureData(Slot& slot)
{
    entryOf(slot)->unregisterNonTextureData(&slot);
}

void unloadStreamingData(Slot& slot)
{
    // The last ellipsoid hit may lie in what goes.
    ClWorldCollisionNode::setLastEllipsoidCollisionNode(nullptr);
    // Freeing only lets go of the memory. Whatever the chunk registered must be unregistered
    // before this, because the unregister functions read the chunk's own tables through the
    // mapping that ends here.
    slot.mState = Slot::eFree;
    slot.mSectorMask = 0;
    // A slot that is only queued has no address yet, so there is nothing to unmap.
    if (slot.mpAddress)
    {
        ClWorldMemory::unmapBlock(slot.mFileOffset);
        slot.mpAddress = nullptr;
    }
}

// Takes a sector out for this world: its chunks are let go of, unless other
// sectors hold them too.
void failSector(int sector, const char* why)
{
    const uint32_t b = bit(sector);
    // The message comes once for a sector, even when several of its chunks fail.
    if (!(sData.mFailedMask & b))
    {
        ClDevConsole::printf("ClWorld: {rERROR}: Sector \"%s\" not loaded: %s\n", ClWorld::getSectorName(sector), why);
    }
    sData.mFailedMask |= b;
    sData.maSectors[sector].mState = Manager::eFailed;
    sData.mQueuedMask &= ~b;
    sData.mJustLoadedMask &= ~b;
    sData.mTexturesRegisteredMask &= ~b;
    sData.mResidentMask &= ~b;
    for (int i = 0; i < sData.mSlotCount; ++i)
    {
        Slot& slot = sData.mpSlots[i];
        if (slot.mState == Slot::eFree || !(slot.mSectorMask & b))
        {
            continue;
        }
        // Only this sector's hold is dropped. A slot with mask 0110 that loses sector 1 goes on as
        // 0100 for sector 2, with its state untouched.
        slot.mSectorMask &= ~b;
        if (slot.mSectorMask != 0)
        {
            continue;
        }
        // The load count goes down only for a mapped slot. When mapCandidate refuses a chunk, the
        // slot is still eQueued and was never counted.
        if (slot.mState == Slot::eMapped)
        {
            --sData.mLoadsInFlight;
        }
        // The undo follows how far the slot came: textures from eTexturesRegistered on, the rest
        // only when resident.
        if (slot.mState == Slot::eTexturesRegistered || slot.mState == Slot::eResident)
        {
            unregisterStreamedTextureData(slot);
        }
        if (slot.mState == Slot::eResident)
        {
            unregisterStreamedNonTextureData(slot);
        }
        unloadStreamingData(slot);
    }
}

void failChunk(Slot& slot, const char* why)
{
    // Copied first, because failSector clears bits in the slot's own mask while the loop runs.
    const uint32_t mask = slot.mSectorMask;
    for (int s = 0; s < sData.mSectorCount; ++s)
    {
        if (mask & bit(s))
        {
            failSector(s, why);
        }
    }
    // The last sector to let go has normally freed the slot already. This catches a slot whose
    // mask named no sector of this world.
    if (slot.mState != Slot::eFree)
    {
        unloadStreamingData(slot);
    }
}

// True when the chunk was queued; false when a slot already holds it (the
// sector joins that slot) or no slot is free.
bool queueDataStream(int offset, int size, uint32_t sectorBit, int chunkId)
{
    Slot* free = nullptr;
    for (int i = 0; i < sData.mSlotCount; ++i)
    {
        Slot& slot = sData.mpSlots[i];
        // A slot counts as holding a chunk from eQueued to eResident, so the code relies on those
        // states being in a row in the enum. The whole table is searched before a free slot is
        // used, since the holder may come after the first free one, and a chunk must not get two
        // slots.
        if (slot.mState >= Slot::eQueued && slot.mState <= Slot::eResident && slot.mChunkId == chunkId)
        {
            slot.mSectorMask |= sectorBit;
            return false;
        }
        if (!free && slot.mState == Slot::eFree)
        {
            free = &slot;
        }
    }
    if (!free)
    {
        return false;
    }
    free->mState = Slot::eQueued;
    free->mSectorMask = sectorBit;
    free->mChunkId = chunkId;
    free->mFileOffset = offset;
    // Rounds up to whole 2048-byte units: 5000 becomes 6144, and 4096 stays 4096.
    free->mSize = (size + scSlotRounding - 1) & ~(scSlotRounding - 1);
    free->mpAddress = nullptr;
    free->mPassInfoCount = 0;
    free->mSequence = sData.mSequence++;
    return true;
}

// How many of the sector's chunks no slot holds yet.
int slotsNeeded(const QzBE<int32_t>* ids, int count)
{
    int needed = 0;
    for (int c = 0; c < count; ++c)
    {
        bool held = false;
        // A chunk listed twice takes one slot, as queueDataStream would find it held the second
        // time. For the ids 7, 9, 7 with 9 already in a slot, the result is 1.
        for (int earlier = 0; earlier < c && !held; ++earlier)
        {
            held = ids[earlier].get() == ids[c].get();
        }
        for (int i = 0; i < sData.mSlotCount && !held; ++i)
        {
            const Slot& slot = sData.mpSlots[i];
            held = slot.mState >= Slot::eQueued && slot.mState <= Slot::eResident && slot.mChunkId == ids[c];
        }
        needed += held ? 0 : 1;
    }
    return needed;
}

int freeSlots()
{
    int free = 0;
    for (int i = 0; i < sData.mSlotCount; ++i)
    {
        free += sData.mpSlots[i].mState == Slot::eFree ? 1 : 0;
    }
    return free;
}

// Lets go of every slot that no wanted sector holds. A resident slot takes two calls: the first
// undoes its registrations, moves it to eUnloading and returns false, and the second frees its
// memory. The other states are freed in one call, so true means that no unwanted slot is left.
bool unload(uint32_t wanted)
{
    bool done = true;
    for (int i = 0; i < sData.mSlotCount; ++i)
    {
        Slot& slot = sData.mpSlots[i];
        // One wanted sector is enough to keep a slot. The slot's mask may then still carry the bit
        // of a sector that was let go, which is why tickStreamingState filters the masks by the
        // sectors in play.
        if (slot.mState == Slot::eFree || (slot.mSectorMask & wanted))
        {
            continue;
        }
        switch (slot.mState)
        {
        case Slot::eQueued:
        case Slot::eLoaded:
            unloadStreamingData(slot);
            break;
        case Slot::eMapped:
            unloadStreamingData(slot);
            sData.mbMappingDropped = true;
            break;
        case Slot::eTexturesRegistered:
            unregisterStreamedTextureData(slot);
            unloadStreamingData(slot);
            break;
        case Slot::eResident:
            // Both calls need the chunk's bytes, so they come while the block is still mapped.
            unregisterStreamedTextureData(slot);
            unregisterStreamedNonTextureData(slot);
            slot.mState = Slot::eUnloading;
            sData.mUnloadPendingMask = wanted;
            done = false;
            break;
        default:
            unloadStreamingData(slot);
            break;
        }
    }
    if (done)
    {
        sData.mUnloadPendingMask = 0;
    }
    return done;
}

// Maps the oldest queued chunk onto a block and brings its bytes in, checked.
void mapCandidate(Slot& slot)
{
    if (!ClWorldMemory::mapBlock(slot.mFileOffset, slot.mSize))
    {
        failChunk(slot, "its chunk cannot be mapped");
        return;
    }
    slot.mpAddress = ClWorldMemory::getPointer(uint32_t(slot.mFileOffset), 1);
    const int fileRest = ClWorldMemory::getFileSize() - slot.mFileOffset;
    // The rounded size can run past the end of the file, so the read is cut there. In a file of
    // 10000 bytes, a chunk at 8192 with a size of 2048 gets 1808 bytes.
    const int bytes = slot.mSize < fileRest ? slot.mSize : fileRest;
    if (!slot.mpAddress || !ClWorld::ClData::readChunk(slot.mFileOffset, bytes, slot.mpAddress))
    {
        failChunk(slot, "its chunk cannot be read");
        return;
    }
    if (!ClWorld::ClData::checkChunk(slot.mFileOffset, bytes))
    {
        failChunk(slot, "its chunk is corrupt");
        return;
    }
    // Set only after the read and the check passed, so a chunk that was refused never gets as far
    // as pointer correction.
    slot.mState = Slot::eMapped;
    ++sData.mLoadsInFlight;
}

// Unloads first and queues after, so that the slots and blocks set free can serve the new sectors.
// Returns true only when it blocked until the loads were through; false means that the rest is
// done by later ticks.
bool tickSetSectorState(uint32_t wanted, bool callerBlocking)
{
    ClWorldStreamingManagerData& data = sData;
    wanted &= sectorsMask();
    // With no sector in, the request is carried out at once, even when the caller did not ask to
    // block.
    const bool blocking = callerBlocking || data.mLoadedSectorCount == 0;
    data.mbBlocking = blocking;

    const uint32_t unwantedResident = data.mResidentMask & ~wanted;
    const uint32_t unwantedUnderWay =
        (data.mTexturesRegisteredMask | data.mJustLoadedMask | data.mQueuedMask) & ~wanted;
    if (unwantedResident | unwantedUnderWay)
    {
        if (!unload(wanted))
        {
            if (!blocking)
            {
                // The masks keep their unwanted bits here. The next call with the same wanted mask
                // therefore comes into this branch again, frees the slots now in eUnloading and
                // goes on to the loading part.
                data.mPendingMask = wanted;
                data.mMode = 0;
                sectorUnloadingHook(unwantedResident | unwantedUnderWay);
                return false;
            }
            // The call above left no unwanted slot resident, so this pass frees the rest and
            // returns true.
            while (!unload(wanted))
            {
            }
        }
        const uint32_t unwanted = unwantedResident | unwantedUnderWay;
        sectorUnloadedHook(unwanted);
        data.mResidentMask &= ~unwanted;
        data.mTexturesRegisteredMask &= ~unwanted;
        data.mJustLoadedMask &= ~unwanted;
        data.mQueuedMask &= ~unwanted;
    }

    // Nearest sectors first; failed sectors stay out for this world.
    const uint32_t toLoad = wanted & ~(data.mTexturesRegisteredMask | data.mResidentMask | data.mJustLoadedMask |
                                       data.mQueuedMask | data.mFailedMask);
    int order[ClWorld::scMaxSectors];
    int depth[ClWorld::scMaxSectors];
    int count = 0;
    for (int s = 0; s < data.mSectorCount; ++s)
    {
        if (toLoad & bit(s))
        {
            order[count] = s;
            depth[count] = Manager::getSectorDepth(data.mCurrentSector, s);
            ++count;
        }
    }
    for (int i = 0; i < count; ++i)
    {
        // Sorts sector numbers and depths together by exchange, which is enough for a handful of
        // sectors. Chunks are numbered as they are queued, so this order is also the order in
        // which they are read.
        for (int j = i + 1; j < count; ++j)
        {
            if (depth[i] > depth[j])
            {
                const int o = order[i];
                order[i] = order[j];
                order[j] = o;
                const int d = depth[i];
                depth[i] = depth[j];
                depth[j] = d;
            }
        }
    }
    for (int i = 0; i < count; ++i)
    {
        const int sector = order[i];
        int chunks = 0;
        const QzBE<int32_t>* ids = ClWorld::getSectorStreamingChunkIndexList(sector, chunks);
        // A sector without chunks has nothing to wait for and skips loading and settling.
        if (chunks == 0)
        {
            data.maSectors[sector].mState = Manager::eSectorLoaded;
            data.mResidentMask |= bit(sector);
            continue;
        }
        ClDevConsole::printf("ClWorld: Loading sector \"%s\"\n", ClWorld::getSectorName(sector));
        const int needed = slotsNeeded(ids, chunks);
        // Checked before anything is queued, so a sector is never queued in part. queueDataStream
        // also returns false both for a held chunk and for a full table, and this test makes sure
        // that false can only mean held below.
        if (needed > freeSlots())
        {
            failSector(sector, "no chunk slot free");
            continue;
        }
        bool queued = false;
        for (int c = 0; c < chunks; ++c)
        {
            const ClWorld::ClChunkInfo* info = ClWorld::getStreamingChunkInfoById(ids[c]);
            // The call stands left of the ||, so it runs for each chunk; the other way round, the
            // first success would skip the rest.
            queued = queueDataStream(info->mOffset, info->mSize, bit(sector), ids[c]) || queued;
        }
        if (queued)
        {
            data.mQueuedMask |= bit(sector);
            sectorLoadingHook(data.mQueuedMask);
        }
        else
        {
            ClDevConsole::printf("ClWorld: Sector \"%s\" already loaded\n", ClWorld::getSectorName(sector));
            data.maSectors[sector].mState = Manager::eSectorLoaded;
            ClWorld::outputSectorHeaderToConsole(sector, data.maSectors[sector].mTimer);
            data.mResidentMask |= bit(sector);
        }
    }

    data.mMode = 1;
    if (!blocking)
    {
        return false;
    }
    // Runs until no chunk of any sector is queued or half registered. Each step maps at most one
    // chunk, so the loop turns at least once for each chunk it has to read.
    while (data.mQueuedMask | data.mTexturesRegisteredMask | data.mJustLoadedMask)
    {
        if (data.mQueuedMask)
        {
            ClEngine::tickLoadIO();
        }
        Manager::tickStreamingState();
    }
    return true;
}
} // namespace

bool ClStreamingDataHeader::registerPassInfo(ClShaderPassInfo* info)
{
    // Each pass info is kept once for a chunk, because unregisterNonTextureData gives back each
    // entry of this list once. False means it was already there, or the list is full.
    for (int i = 0; i < mPassInfoCount; ++i)
    {
        if (mapPassInfos[i] == info)
        {
            return false;
        }
    }
    if (mPassInfoCount >= scMaxPassInfos)
    {
        ClDevConsole::printf("ClWorld: {rERROR}: chunk %d registers more than %d passes\n", mChunkId, scMaxPassInfos);
        return false;
    }
    mapPassInfos[mPassInfoCount++] = info;
    return true;
}

uint8_t* ClStreamingDataHeader::getDataStorage() const
{
    // Works the address out from the file offset on each call, so the chunk has to be mapped at
    // that time.
    return ClWorldMemory::getPointer(uint32_t(mFileOffset), sizeof(Entry));
}

// Takes the slot table and the depth table for the current world; the first two arguments are not
// used. If either allocation fails, mpDepthTable stays null and setSectorActivityMask refuses
// every request. With 0 slots it still succeeds, but then each sector that has chunks fails for
// want of a slot.
bool ClWorldStreamingManager::initialize(int, int, int slotCount)
{
    ClWorldStreamingManagerData& data = sData;
    std::memset(static_cast<void*>(&data), 0, sizeof(data));
    data.mMode = 1;
    data.mSectorCount = ClWorld::getSectorCount();
    data.mSlotCount = slotCount > 0 ? slotCount : 0;
    if (data.mSlotCount > 0)
    {
        data.mpSlots = static_cast<Slot*>(ClMemory::allocate(uint32_t(sizeof(Slot)) * uint32_t(data.mSlotCount), 8));
        if (!data.mpSlots)
        {
            ClDevConsole::printf("ClWorld: {rERROR}: no memory for %d chunk slots\n", data.mSlotCount);
            data.mSlotCount = 0;
            return false;
        }
        // Nothing else sets the slots up, so a zeroed slot has to read as eFree.
        std::memset(static_cast<void*>(data.mpSlots), 0, sizeof(Slot) * uint32_t(data.mSlotCount));
    }
    const int n = data.mSectorCount;
    // One byte for each ordered pair: 20 sectors take 400 + 4 bytes. The extra 4 keep the size
    // above zero in a world without sectors.
    data.mpDepthTable = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(n * n) + 4, 4));
    if (!data.mpDepthTable)
    {
        ClDevConsole::printf("ClWorld: {rERROR}: no memory for the sector depths\n");
        return false;
    }
    ClWorld::calcSectorDepthTable(data.mpDepthTable);
    for (int s = 0; s < ClWorld::scMaxSectors; ++s)
    {
        data.maSectors[s] = {s, eUnloaded, 0.0f};
    }
    return true;
}

void ClWorldStreamingManager::tick(float dt)
{
    // Timers go first, so a sector that starts to settle in this tick is first measured in the
    // next one.
    tickSector(dt);
    if (sData.mMode == 0)
    {
        tickSetSectorState(sData.mPendingMask, false);
    }
    else
    {
        tickStreamingState();
    }
}

void ClWorldStreamingManager::setSectorLoadThrottle(float seconds)
{
    sData.mThrottle = seconds;
}

// The sector is the one depths are measured from, and the mask names the sectors to have in.
// Returns true only when a blocking request was carried through.
bool ClWorldStreamingManager::setSectorActivityMask(int sector, uint32_t mask, bool blocking)
{
    ClWorldStreamingManagerData& data = sData;
    if (!data.mpDepthTable)
    {
        return false;
    }
    // A sector out of range counts as sector 0. This affects only the loading order, not which
    // sectors are wanted.
    data.mCurrentSector = sector >= 0 && sector < data.mSectorCount ? sector : 0;
    if (data.mMode == 0)
    {
        // A waiting unload is finished before anything new starts. A mask other than the pending
        // one is not stored, so the caller has to ask again once mMode is back at 1.
        if ((mask & sectorsMask()) != data.mPendingMask)
        {
            return tickSetSectorState(data.mPendingMask, false);
        }
        return tickSetSectorState(data.mPendingMask, blocking);
    }
    // Nothing to do when the wanted sectors are exactly those in or on their way. Failed ones are
    // left out of the comparison, or a request that names one would never match and would go
    // through the whole change each time.
    if ((mask & sectorsMask() & ~data.mFailedMask) ==
        (data.mJustLoadedMask | data.mQueuedMask | data.mTexturesRegisteredMask | data.mResidentMask))
    {
        return false;
    }
    return tickSetSectorState(mask, blocking);
}

void ClWorldStreamingManager::tickStreamingState()
{
    ClWorldStreamingManagerData& data = sData;
    if (data.mbMappingDropped && data.mLoadsInFlight > 0)
    {
        --data.mLoadsInFlight;
        data.mbMappingDropped = false;
    }
    // Sectors that are resident and settled need no work, and the masks stay as the last step left
    // them.
    if ((data.mQueuedMask | data.mJustLoadedMask | data.mUnloadPendingMask) == 0)
    {
        return;
    }
    // Taken before the masks are cleared. A shared slot may still name a sector that was unloaded,
    // and the filter keeps that sector from showing up again through it.
    const uint32_t inPlay = data.mJustLoadedMask | data.mQueuedMask | data.mTexturesRegisteredMask | data.mResidentMask;
    data.mJustLoadedMask = 0;
    data.mQueuedMask = 0;
    data.mTexturesRegisteredMask = 0;
    data.mResidentMask = 0;

    Slot* candidate = nullptr;
    for (int i = 0; i < data.mSlotCount; ++i)
    {
        Slot& slot = data.mpSlots[i];
        if (slot.mState == Slot::eQueued)
        {
            data.mQueuedMask |= slot.mSectorMask & inPlay;
            if (!candidate || slot.mSequence < candidate->mSequence)
            {
                candidate = &slot;
            }
        }
    }
    // One chunk at a time, and only while a block is free; otherwise the candidate stays queued
    // and is tried again in the next step.
    if (data.mLoadsInFlight == 0 && candidate && ClWorldMemory::getMappedBlockCount() < ClWorldMemory::getBlockCount())
    {
        mapCandidate(*candidate);
        if (candidate->mState == Slot::eFree)
        {
            // Refused: its sectors are out, and so are their bits.
            data.mQueuedMask &= ~data.mFailedMask;
        }
    }

    for (int i = 0; i < data.mSlotCount; ++i)
    {
        Slot& slot = data.mpSlots[i];
        switch (slot.mState)
        {
        case Slot::eMapped:
            // A chunk mapped just above arrives here in the same call. One that is alone in its
            // sector is thus loaded in the first step and resident in the second, while a second
            // chunk adds a step.
            slot.mState = Slot::eLoaded;
            --data.mLoadsInFlight;
            data.mJustLoadedMask |= slot.mSectorMask & inPlay;
            break;
        case Slot::eLoaded:
            registerStreamedTextureData(slot);
            slot.mState = Slot::eTexturesRegistered;
            data.mTexturesRegisteredMask |= slot.mSectorMask;
            break;
        case Slot::eResident:
            data.mResidentMask |= slot.mSectorMask & inPlay;
            break;
        case Slot::eUnloading:
            unloadStreamingData(slot);
            break;
        default:
            break;
        }
    }
    data.mUnloadPendingMask = 0;

    const uint32_t busy = data.mQueuedMask | data.mJustLoadedMask;
    // A sector is ready only when it has no chunk queued or just loaded. With textures registered
    // for 0110 and 0010 still busy, ready is 0100.
    const uint32_t ready = data.mTexturesRegisteredMask & ~busy;
    // One resident chunk does not make its sector resident: the bit goes while another chunk of
    // that sector is behind.
    data.mResidentMask &= ~(data.mTexturesRegisteredMask | busy);
    if (ready)
    {
        for (int s = 0; s < 32; ++s)
        {
            if ((ready & bit(s)) && s < data.mSectorCount)
            {
                sectorLoadedHook(s);
            }
        }
        for (int i = 0; i < data.mSlotCount; ++i)
        {
            Slot& slot = data.mpSlots[i];
            // Chunks that waited with their textures registered become resident together, so no
            // draw data is corrected before all the textures of the sector are registered. A chunk
            // shared with a busy sector goes as soon as one of its sectors is ready.
            if (slot.mState == Slot::eTexturesRegistered && (slot.mSectorMask & ready))
            {
                registerStreamedNonTextureData(slot);
                slot.mState = Slot::eResident;
            }
        }
        data.mResidentMask |= ready;
        data.mTexturesRegisteredMask &= ~ready;
    }
    int loaded = 0;
    for (int s = 0; s < data.mSectorCount; ++s)
    {
        loaded += (data.mResidentMask & bit(s)) ? 1 : 0;
    }
    data.mLoadedSectorCount = loaded;
}

// True as soon as one sector is loaded; it does not ask for all of them.
bool ClWorldStreamingManager::areSectorsLoaded()
{
    for (int s = 0; s < sData.mSectorCount; ++s)
    {
        if (sData.maSectors[s].mState == eSectorLoaded)
        {
            return true;
        }
    }
    return false;
}

bool ClWorldStreamingManager::isSectorLoading(int sector)
{
    return sector >= 0 && sector < sData.mSectorCount &&
           (sData.maSectors[sector].mState == eLoading || sData.maSectors[sector].mState == eSettling);
}

bool ClWorldStreamingManager::isSectorLoaded(int sector)
{
    return sector >= 0 && sector < sData.mSectorCount && sData.maSectors[sector].mState == eSectorLoaded;
}

// Stable means that no sector is loading or settling. Failed and unloading sectors do not count
// against it.
bool ClWorldStreamingManager::isStable()
{
    for (int s = 0; s < sData.mSectorCount; ++s)
    {
        if (isSectorLoading(s))
        {
            return false;
        }
    }
    return true;
}

int ClWorldStreamingManager::getSectorState(int sector)
{
    return sector >= 0 && sector < sData.mSectorCount ? sData.maSectors[sector].mState : eUnloaded;
}

float ClWorldStreamingManager::getSectorTimer(int sector)
{
    return sector >= 0 && sector < sData.mSectorCount ? sData.maSectors[sector].mTimer : 0.0f;
}

int ClWorldStreamingManager::getSectorDepth(int from, int to)
{
    const int n = sData.mSectorCount;
    if (!sData.mpDepthTable || from < 0 || to < 0 || from >= n || to >= n)
    {
        // The greatest value a table byte can hold, so a pair that cannot be looked up sorts
        // behind or level with the rest.
        return 255;
    }
    // With 10 sectors, the depth from 2 to 3 is byte 23.
    return sData.mpDepthTable[from * n + to];
}

int ClWorldStreamingManager::getSlotCount()
{
    return sData.mSlotCount;
}

const ClStreamingDataHeader* ClWorldStreamingManager::getSlot(int index)
{
    return index >= 0 && index < sData.mSlotCount ? &sData.mpSlots[index] : nullptr;
}

uint32_t ClWorldStreamingManager::getResidentMask()
{
    return sData.mResidentMask;
}

uint32_t ClWorldStreamingManager::getQueuedMask()
{
    return sData.mQueuedMask;
}

int ClWorldStreamingManager::getMode()
{
    return sData.mMode;
}

// Chunk contents.

void ClWorld::ClStreamingEntry::correctTexturePointers(ClStreamingDataHeader* slot)
{
    // A raw value of 0 means the chunk has no textures. The table's own pointer is translated
    // first, because its elements are reached through it.
    if (!mapArray[eTextures].raw())
    {
        return;
    }
    ClWorldMemory::setAddress(&mapArray[eTextures]);
    for (int i = 0; i < maCount[eTextures]; ++i)
    {
        ClWorldMemory::setAddress(&mapArray[eTextures].get()[i]);
        ClShaderTex* texture = get<ClShaderTex>(eTextures, i);
        // The image is set up before the texture is registered and can be found by others.
        QzInitializeWorldImage(texture->tex0);
        ClShaderTextureManager::RegisterTexture(texture, int(slot->mSectorMask));
    }
}

void ClWorld::ClStreamingEntry::unregisterTextures()
{
    if (!mapArray[eTextures].get())
    {
        return;
    }
    for (int i = 0; i < maCount[eTextures]; ++i)
    {
        ClShaderTextureManager::UnRegisterTexture(get<ClShaderTex>(eTextures, i));
    }
}

namespace
{
// A translated array of the chunk's table, or null when it has none.
bool translateArray(Entry& entry, Entry::eArray array)
{
    if (!entry.mapArray[array].raw())
    {
        return false;
    }
    ClWorldMemory::setAddress(&entry.mapArray[array]);
    for (int i = 0; i < entry.maCount[array]; ++i)
    {
        ClWorldMemory::setAddress(&entry.mapArray[array].get()[i]);
    }
    return true;
}

uint32_t nodeIdOf(const uint8_t* record, uint32_t field)
{
    return QzReadBE32(record + field);
}

int sectorOf(uint32_t nodeId)
{
    // The upper 16 bits, with their sign: 0x00030012 is in sector 3, and 0xFFFFFFFF gives -1.
    return int32_t(nodeId) >> 16;
}

// Empties the geometry or grass slot a chunk's instance took, when it still
// holds that instance.
void detachNodeInstance(const uint8_t* instance, uint32_t nodeField, bool grass)
{
    const uint32_t nodeId = nodeIdOf(instance, nodeField);
    const int slot = int32_t(QzReadBE32(instance + nodeField + 4));
    ClWorldNode* root = ClWorld::getRootNode(sectorOf(nodeId));
    ClWorldNode* node = root ? root->getNode(nodeId) : nullptr;
    const int count = node ? int(grass ? node->mGrassSlotCount : node->mGeometrySlotCount) : 0;
    const void* slots = !node   ? nullptr
                        : grass ? static_cast<const void*>(node->mpGrassSlots.get())
                                : static_cast<const void*>(node->mpGeometrySlots.get());
    // Compares the address stored in the node's table, 4 bytes to a slot, with this instance. When
    // another instance has taken the slot since, or the index is outside the table, nothing is
    // detached.
    if (!slots || slot < 0 || slot >= count ||
        QzReadBE32(static_cast<const uint8_t*>(slots) + 4 * slot) != QzToAddress(instance))
    {
        return;
    }
    if (grass)
    {
        node->attachGrassInstanceRecursive(nodeId, slot, nullptr);
    }
    else
    {
        node->attachGeometryInstanceRecursive(nodeId, slot, nullptr);
    }
}
} // namespace

// For each kind of data the array is translated, each record corrects its own pointers, and only
// then is it attached or installed, so the world's trees never reach a record with file offsets in
// it. Kinds that the chunk lacks are skipped.
void ClWorld::ClStreamingEntry::correctNonTexturePointers(ClStreamingDataHeader* slot)
{
    if (translateArray(*this, eDrawData))
    {
        for (int i = 0; i < maCount[eDrawData]; ++i)
        {
            ClWorldDrawData* data = get<ClWorldDrawData>(eDrawData, i);
            data->correctPointers(slot, ClWorld::getShaderCallbacksRequested());
            // Draw data with sector index -1 belongs to no node: it is corrected but not attached.
            if (data->getSectorIndex() != -1)
            {
                if (ClWorldNode* root = ClWorld::getRootNode(data->getSectorIndex()))
                {
                    root->attachDrawDataRecursive(data, data->mNodeId);
                }
            }
        }
    }
    if (translateArray(*this, eGeometryInstances))
    {
        for (int i = 0; i < maCount[eGeometryInstances]; ++i)
        {
            uint8_t* instance = get<uint8_t>(eGeometryInstances, i);
            reinterpret_cast<ClWorldGeometryInstance*>(instance)->correctPointers(slot);
            const uint32_t node = nodeIdOf(instance, scGeometryNodeField);
            if (ClWorldNode* root = ClWorld::getRootNode(sectorOf(node)))
            {
                root->attachGeometryInstanceRecursive(node, int32_t(QzReadBE32(instance + scGeometryNodeField + 4)),
                                                      instance);
            }
        }
    }
    if (translateArray(*this, eCollisionData))
    {
        for (int i = 0; i < maCount[eCollisionData]; ++i)
        {
            ClWorldCollisionData* data = get<ClWorldCollisionData>(eCollisionData, i);
            data->correctPointers();
            if (ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(sectorOf(data->mNodeID)))
            {
                root->attachCollisionDataRecursive(data);
            }
        }
    }
    if (translateArray(*this, eHangingEdgeData))
    {
        for (int i = 0; i < maCount[eHangingEdgeData]; ++i)
        {
            ClHangingEdgeData* data = get<ClHangingEdgeData>(eHangingEdgeData, i);
            data->correctPointers();
            if (sectorOf(data->mNodeID) != -1)
            {
                if (ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(sectorOf(data->mNodeID)))
                {
                    root->attachHangingEdgeDataRecursive(data);
                }
            }
        }
    }
    if (translateArray(*this, eInstanceStreamedData))
    {
        for (int i = 0; i < maCount[eInstanceStreamedData]; ++i)
        {
            ClInstanceStreamedData* data = get<ClInstanceStreamedData>(eInstanceStreamedData, i);
            data->correctPointers();
            QzInstallStreamedData(data);
        }
    }
    if (translateArray(*this, eDefinitionStreamedData))
    {
        for (int i = 0; i < maCount[eDefinitionStreamedData]; ++i)
        {
            ClInstanceDefinitionStreamedData* data = get<ClInstanceDefinitionStreamedData>(eDefinitionStreamedData, i);
            data->correctPointers();
            QzInstallStreamedData(data);
        }
    }
    if (translateArray(*this, eGrassInstances))
    {
        for (int i = 0; i < maCount[eGrassInstances]; ++i)
        {
            uint8_t* grass = get<uint8_t>(eGrassInstances, i);
            reinterpret_cast<ClWorldGrassInstance*>(grass)->correctPointers(slot);
            const uint32_t node = nodeIdOf(grass, scGrassNodeField);
            if (ClWorldNode* root = ClWorld::getRootNode(sectorOf(node)))
            {
                root->attachGrassInstanceRecursive(node, int32_t(QzReadBE32(grass + scGrassNodeField + 4)), grass);
            }
        }
    }
}

// The reverse of correctNonTexturePointers. It reads the translated arrays, so it runs while the
// chunk is still mapped, and nodes are changed only where they still point at this chunk's data.
void ClWorld::ClStreamingEntry::unregisterNonTextureData(ClStreamingDataHeader* slot)
{
    // The pass infos the chunk's passes took are given back once each.
    for (int i = 0; slot && i < slot->mPassInfoCount; ++i)
    {
        ClShaderSystem::unregisterPassByInfo(slot->mapPassInfos[i]);
    }
    if (slot)
    {
        slot->mPassInfoCount = 0;
    }
    // Only what this chunk attached is taken away again.
    for (int i = 0; mapArray[eDrawData].get() && i < maCount[eDrawData]; ++i)
    {
        ClWorldDrawData* data = get<ClWorldDrawData>(eDrawData, i);
        ClWorldNode* root = ClWorld::getRootNode(data->getSectorIndex());
        ClWorldNode* node = root ? root->getNode(data->mNodeId) : nullptr;
        if (node && node->mpDrawData.get() == data)
        {
            node->detachDrawDataRecursive(data->mNodeId);
        }
    }
    for (int i = 0; mapArray[eGeometryInstances].get() && i < maCount[eGeometryInstances]; ++i)
    {
        detachNodeInstance(get<uint8_t>(eGeometryInstances, i), scGeometryNodeField, false);
    }
    slot->mPassInfoCount = 0;
    for (int i = 0; mapArray[eHangingEdgeData].get() && i < maCount[eHangingEdgeData]; ++i)
    {
        ClHangingEdgeData* data = get<ClHangingEdgeData>(eHangingEdgeData, i);
        // Each ledge is unregistered by its address inside the chunk, which has to happen before
        // that memory goes.
        for (int e = 0; data->mpEdge.get() && e < data->mEdgeCount; ++e)
        {
            ClWorld::unregisterHangingLedgeBeforeUnload(data->mpEdge.get() + e);
        }
        ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(sectorOf(data->mNodeID));
        ClWorldCollisionNode* node = root ? root->getNode(data->mNodeID) : nullptr;
        if (node && node->mpHangingEdgeData.get() == data)
        {
            node->mpHangingEdgeData.setRaw(0);
        }
    }
    for (int i = 0; mapArray[eCollisionData].get() && i < maCount[eCollisionData]; ++i)
    {
        ClWorldCollisionData* data = get<ClWorldCollisionData>(eCollisionData, i);
        ClWorldCollisionNode* root = ClWorld::getRootCollisionNode(sectorOf(data->mNodeID));
        ClWorldCollisionNode* node = root ? root->getNode(data->mNodeID) : nullptr;
        if (node && node->mpCollisionData.get() == data)
        {
            node->mpCollisionData.setRaw(0);
        }
    }
    for (int i = 0; mapArray[eInstanceStreamedData].get() && i < maCount[eInstanceStreamedData]; ++i)
    {
        QzRemoveStreamedData(get<ClInstanceStreamedData>(eInstanceStreamedData, i));
    }
    for (int i = 0; mapArray[eDefinitionStreamedData].get() && i < maCount[eDefinitionStreamedData]; ++i)
    {
        QzRemoveStreamedData(get<ClInstanceDefinitionStreamedData>(eDefinitionStreamedData, i));
    }
    for (int i = 0; mapArray[eGrassInstances].get() && i < maCount[eGrassInstances]; ++i)
    {
        detachNodeInstance(get<uint8_t>(eGrassInstances, i), scGrassNodeField, true);
    }
}
