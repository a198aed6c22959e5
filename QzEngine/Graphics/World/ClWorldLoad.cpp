/*
 * Brings a world file into world memory and turns the offsets stored in it into addresses.
 * loadStatic peeks at the header, sizes world memory from it, reads or inflates the file and
 * checks the static part; prepareChunks then takes the buffers with which readChunk and checkChunk
 * serve streaming. ClHeader::correctPointers walks the static part, hands its settings to the
 * graphics systems and installs resident streamed data on the instance records. The steps share
 * smData, so loadStatic has to succeed before the others have a header, a file name and a
 * compression flag to work with.
 */
#include <cstring>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Graphics/Effects/ClContrast.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzEngine/Graphics/Effects/ClSoftFocus.h"
#include "QzEngine/Graphics/Shader/ClShaderInstance.h"
#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzEngine/Graphics/Shader/ClShaderTextureManager.h"
#include "QzEngine/Graphics/Sky/ClCloud.h"
#include "QzEngine/Graphics/Sky/ClSkyBoxArray.h"
#include "QzEngine/Graphics/World/ClWorldCheck.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldData.h"
#include "QzEngine/Graphics/World/ClWorldDrawData.h"
#include "QzEngine/Graphics/World/ClWorldMemory.h"
#include "QzEngine/Graphics/World/ClWorldNode.h"
#include "QzEngine/Graphics/World/ClWorldPlant.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/File/ClZLib.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"

namespace
{
constexpr uint32_t scPeekSize = 4096;
constexpr uint32_t scPeekedHeaderBytes = 52;
constexpr uint32_t scZLibPeekInput = 1024;
constexpr uint32_t scZLibReserve = 0x30000 + 8192;
constexpr uint32_t scZLibMaxTemp = 0x1400000;
constexpr uint32_t scChunkInputSize = 0x10000;
constexpr uint32_t scChunkWorkSize = 0x20000;

// The constant result lets a caller report and fail in one return statement.
bool refuse(const char* what)
{
    ClDevConsole::printf("\nClWorld: *** {rError}: %s ***\n", what);
    return false;
}

// Bytes taken from the bump heap for a moment and given back by moving its
// mark back to where they began.
class ClTemporary
{
public:
    ClTemporary(uint32_t size, uint32_t alignment) : mpBytes(ClMemory::allocate(size, alignment)) {}
    ~ClTemporary()
    {
        if (mpBytes)
        {
            // Moving the mark back also gives up whatever was allocated after these bytes, so
            // nothing taken during this object's life may be kept, and nested temporaries must end
            // in reverse order.
            ClMemory::change(mpBytes);
        }
    }
    void* get() const { return mpBytes; }

private:
    void* mpBytes;
};

// The bytes [offset, offset + size) of the file, in world memory.
ClImageView rangeView(const char* file, uint32_t offset, uint32_t size)
{
    return ClImageView(ClWorldMemory::getPointer(offset, size), size, "ClWorld", file, offset);
}

// Checks the static part with a claim bitmap of its own.
bool checkStatic(const char* file, uint32_t size, const ClWorld::ClHeader& header)
{
    // One 32-bit word for 128 bytes, rounded up, and one to spare: 1000 bytes take 8 + 1 = 9
    // words, 36 bytes in all.
    const uint32_t words = (size + 127) / 128 + 1;
    ClTemporary claims(words * 4, 16);
    if (!claims.get())
    {
        ClDevConsole::printf("ClWorld: {rERROR}: no memory to check the world file\n");
        return false;
    }
    std::memset(claims.get(), 0, words * 4);
    return ClWorldCheck(rangeView(file, 0, size), static_cast<uint32_t*>(claims.get())).staticPart(header);
}

// A field from the file holds an offset, and get() gives a usable pointer only after this call.
// That is why the fix-ups below translate a field first and follow it second.
void translate(void* field)
{
    ClWorldMemory::setAddress(field);
}
} // namespace

bool ClWorld::ClHeader::verifyMagic() const
{
    return maMagic[0] == 'W' && maMagic[1] == 'I' && maMagic[2] == 'I' && maMagic[3] == 'W';
}

bool ClWorld::ClHeader::verifyAlignment() const
{
    const uint32_t alignment = uint32_t(mAlignment.get());
    // A power of two shares no bit with the number below it: 0x8000 & 0x7FFF is 0 and passes,
    // 0x6000 & 0x5FFF is 0x4000 and fails. Zero is caught first, as it would pass the bit test and
    // then be divided by.
    if (alignment == 0 || (alignment & (alignment - 1)) != 0)
    {
        return false;
    }
    return uint32_t(mFileSize.get()) % alignment == 0 && uint32_t(mHeaderSize.get()) % alignment == 0 &&
           uint32_t(mStaticSize.get()) % alignment == 0 && uint32_t(mStreamingSize.get()) % alignment == 0;
}

bool ClWorld::ClData::loadStatic(const char* name)
{
    ClData& data = smData;
    if (!name || !QzAssetRepository::resolveFilename(name, data.maFileName, sizeof(data.maFileName)))
    {
        QzAssetRepository::noteMissingFile(name);
        return refuse("File not found");
    }

    // The header first: the first 4 KB, or all of a shorter file.
    alignas(32) static uint8_t saPeek[scPeekSize];
    // The buffer is static and still holds the bytes of the last world peeked at. Clearing it
    // makes whatever a short file does not fill read as zero.
    std::memset(saPeek, 0, sizeof(saPeek));
    int handle = 0;
    ClFile::load(data.maFileName, int(scPeekSize), saPeek, true, handle);
    const int status = handle ? ClFile::waitForLoad(handle) : ClFile::eStatusReadError;
    // The size belongs to the open handle, so it is taken before the close. For a compressed world
    // it is the size on disc, not that of the inflated world.
    const int discSize = handle ? ClFile::getSize(handle) : 0;
    ClFile::close(handle);
    if (status == ClFile::eStatusNotFound)
    {
        QzAssetRepository::noteMissingFile(data.maFileName);
        return refuse("File not found");
    }
    if (status != ClFile::eStatusDone)
    {
        return false;
    }
    const uint32_t peeked = uint32_t(discSize) < scPeekSize ? uint32_t(discSize) : scPeekSize;

    alignas(32) static uint8_t saInflated[128];
    const ClHeader* header = reinterpret_cast<const ClHeader*>(saPeek);
    uint32_t headerBytes = peeked;
    data.mbCompressed = ClZLib::isCompressed(saPeek, peeked);
    if (data.mbCompressed)
    {
        std::memset(saInflated, 0, sizeof(saInflated));
        // The guard keeps the unsigned subtraction from wrapping when the file is no longer than
        // the compression header.
        const uint32_t input = peeked > ClZLib::scHeaderSize ? peeked - ClZLib::scHeaderSize : 0;
        // Only the start of the stream is inflated, from at most 1024 input bytes into 128 output
        // bytes, which is enough for the fields read below. The count returned replaces the peeked
        // size in the length test that follows.
        headerBytes = ClZLib::decompressPartial(saInflated, sizeof(saInflated), saPeek + ClZLib::scHeaderSize,
                                                input < scZLibPeekInput ? input : scZLibPeekInput);
        header = reinterpret_cast<const ClHeader*>(saInflated);
    }
    // Only the fields before the sector count's end are read before the
    // whole file is in; the rest is checked against the file's own sizes.
    if (headerBytes < scPeekedHeaderBytes)
    {
        ClDevConsole::printf("\nClWorld: *** {rError}: File too short for a header (%u bytes) ***\n", headerBytes);
        return false;
    }
    if (!header->verifyMagic())
    {
        ClDevConsole::printf("\nClWorld: *** {rError:} Invalid magic number ***\n");
        return false;
    }
    if (header->mVersion != 2)
    {
        ClDevConsole::printf("\nClWorld: *** {rError}: Version mismatch (got v%d, expected v%d) ***\n",
                             header->mVersion.get(), 2);
        return false;
    }
    if (!header->verifyAlignment())
    {
        return refuse("Invalid alignment");
    }

    // What world memory is sized from must describe a world that fits it.
    const int fileSize = header->mFileSize;
    const int staticSize = header->mStaticSize;
    const int blocks = header->mMaxResidentChunks;
    const int blockSize = header->mStreamingSize;
    const int sectors = header->mSectorCount;
    if (sectors < 1 || sectors > scMaxSectors)
    {
        ClDevConsole::printf("\nClWorld: *** {rError}: %d sectors (1 to %d) ***\n", sectors, scMaxSectors);
        return false;
    }
    // The whole file is first loaded over the static part and the chunk blocks, so it may not be
    // larger than both together. With a static part of 1 MB and 4 blocks of 256 KB the file may
    // have up to 2 MB. The sum is done in 64 bits because blocks times block size can overflow an
    // int.
    if (fileSize < 0 || staticSize < 0 || blocks < 0 || blockSize < 0 || header->mChunkCount < 0 ||
        header->mHeaderSize < int(sizeof(ClHeader)) || header->mHeaderSize > staticSize || staticSize > fileSize ||
        int64_t(fileSize) > int64_t(staticSize) + int64_t(blocks) * blockSize)
    {
        ClDevConsole::printf("\nClWorld: *** {rError}: Sizes do not fit (file %d, header %d, static %d, %d x %d) ***\n",
                             fileSize, header->mHeaderSize.get(), staticSize, blocks, blockSize);
        return false;
    }
    // A compressed file's size on disc says nothing about this, so that case is settled after
    // inflation by comparing the inflated length.
    if (!data.mbCompressed && discSize < fileSize)
    {
        ClDevConsole::printf("\nClWorld: *** {rError}: File is %d bytes, its header says %d ***\n", discSize, fileSize);
        return false;
    }
    if (!ClWorldMemory::reset(header->mAlignment, staticSize, blocks, blockSize, fileSize))
    {
        return refuse("No world memory");
    }
    uint8_t* const base = ClWorldMemory::getBase();

    if (data.mbCompressed)
    {
        // The work buffer takes what the heap can spare beyond a reserve.
        const int free = ClMemory::getFreeSize();
        // The reserve is 204800 bytes, so the heap needs more than 208896 free and the work buffer
        // is never smaller than 4097 bytes.
        if (free <= int(scZLibReserve) + 4096)
        {
            return refuse("No memory to inflate the world");
        }
        const uint32_t spare = uint32_t(free) - scZLibReserve;
        // With 10 MB free the buffer takes 10485760 - 204800 = 10280960 bytes; large heaps stop at
        // the 20 MB cap. It is given back at the end of this branch, before checkStatic takes its
        // claim bitmap from the same heap.
        ClTemporary work(spare < scZLibMaxTemp ? spare : scZLibMaxTemp, 128);
        if (!work.get())
        {
            return refuse("No memory to inflate the world");
        }
        const int inflated = ClZLib::loadCompressedFile(data.maFileName, base, uint32_t(ClWorldMemory::getSize()),
                                                        work.get(), spare < scZLibMaxTemp ? spare : scZLibMaxTemp);
        // The lengths must match exactly, which catches a short stream as well as an error result.
        if (inflated != fileSize)
        {
            ClDevConsole::printf("\nClWorld: *** {rError}: Inflated %d bytes, the header says %d ***\n", inflated,
                                 fileSize);
            return false;
        }
    }
    else
    {
        // World memory ends on a whole 32-byte unit, so the read's last unit fits.
        ClFile::load(data.maFileName, fileSize, base, true, data.mFileHandle);
        const int readStatus = data.mFileHandle ? ClFile::waitForLoad(data.mFileHandle) : ClFile::eStatusReadError;
        if (readStatus != ClFile::eStatusDone)
        {
            ClFile::close(data.mFileHandle);
            return readStatus == ClFile::eStatusNotFound ? refuse("File not found") : false;
        }
    }

    ClHeader* loaded = reinterpret_cast<ClHeader*>(base);
    // The check comes while the fields still hold file offsets. The fix-up later follows many of
    // them without a test of its own, so nothing may be translated before this has passed.
    if (!checkStatic(data.maFileName, uint32_t(staticSize), *loaded))
    {
        ClFile::close(data.mFileHandle);
        return refuse("Corrupt world file");
    }
    // Set last, so a load that fails does not publish its header.
    data.mpHeader = loaded;
    return true;
}

bool ClWorld::ClData::prepareChunks()
{
    ClData& data = smData;
    const int blockSize = ClWorldMemory::getBlockSize();
    // Sized for a full block and reused by each chunk check: a block of 0x40000 bytes needs 2048 +
    // 1 words, 8196 bytes.
    data.mChunkClaimWords = uint32_t(blockSize) / 128u + 1u;
    data.mpChunkClaims = static_cast<uint32_t*>(ClMemory::allocate(data.mChunkClaimWords * 4u, 16));
    // A compressed world is inflated again up to each chunk; the play heap is
    // locked by then, so zlib works in memory of its own.
    data.mChunkWorkSize = data.mbCompressed ? scChunkWorkSize : 0;
    data.mpChunkWork = data.mbCompressed ? static_cast<uint8_t*>(ClMemory::allocate(scChunkWorkSize, 128)) : nullptr;
    if (!data.mpChunkClaims || (data.mbCompressed && !data.mpChunkWork))
    {
        ClDevConsole::printf("ClWorld: {rERROR}: no memory for streaming\n");
        return false;
    }
    return true;
}

bool ClWorld::ClData::checkChunk(int offset, int size)
{
    ClData& data = smData;
    const ClHeader& header = *data.mpHeader;
    // The same formula as in prepareChunks, so a size needing more bitmap than a full block is
    // refused before the clear and the check. A negative size turns into a huge unsigned one and
    // is refused too.
    if (!data.mpChunkClaims || uint32_t(size) / 128u + 1u > data.mChunkClaimWords)
    {
        return false;
    }
    std::memset(data.mpChunkClaims, 0, data.mChunkClaimWords * 4u);
    // The bytes are found in world memory by their file offset, so the chunk has to be read in
    // before it can be checked.
    ClWorldCheck check(rangeView(data.maFileName, uint32_t(offset), uint32_t(size)), data.mpChunkClaims);
    check.mSectorCount = header.mSectorCount;
    // The instance and definition tables are reached through get(), so ClHeader::correctPointers
    // must have translated them before the first chunk is checked.
    check.mpInstances = header.mpInstances.get();
    check.mInstanceCount = header.mInstanceCount;
    check.mpDefinitions = header.mpInstanceDefinitions.get();
    check.mDefinitionCount = header.mInstanceDefinitionCount;
    return check.chunk(uint32_t(offset));
}

bool ClWorld::ClData::readChunk(int offset, int size, uint8_t* destination)
{
    ClData& data = smData;
    if (data.mbCompressed)
    {
        if (!data.mpChunkWork)
        {
            return false;
        }
        unsigned int free = data.mChunkWorkSize;
        // Until the matching pop, allocations come out of the work buffer. The input buffer takes
        // 0x10000 of its 0x20000 bytes, which leaves somewhat less than half for zlib itself.
        ClMemory::pushTempHeap(data.mpChunkWork, &free, "ClWorld");
        void* input = ClMemory::allocate(scChunkInputSize, 32);
        // A failed allocation becomes a result of -1 instead of an early return, so the temporary
        // heap is popped on that path as well.
        const int read =
            input ? ClZLib::loadCompressedRange(data.maFileName, uint32_t(offset), destination, uint32_t(size),
                                                uint32_t(ClWorldMemory::getBlockSize()), input, scChunkInputSize)
                  : -1;
        ClMemory::popTempHeap();
        // A partial range counts as a failure, since the caller learns only true or false and not
        // how much arrived.
        return read == size;
    }
    if (!data.mFileHandle)
    {
        return false;
    }
    // On console time a load settles inside the queuing call.
    const int queued = ClFile::reload(data.mFileHandle, size, destination, offset, true);
    return (queued == ClFile::eStatusQueued || queued == ClFile::eStatusDone) &&
           ClFile::waitForLoad(data.mFileHandle) == ClFile::eStatusDone;
}

// Fix-up of the static part.

void ClWorld::ClStreamChunkIndexList::correctPointers(unsigned)
{
    // An empty list keeps its field as the file has it, since its offset leads to no ids.
    if (mCount != 0 && mpChunkIds.raw() != 0)
    {
        translate(&mpChunkIds);
    }
}

// The base passed in is not used, because translate works from world memory's own. Both trees are
// fixed up recursively from their roots, and a sector may lack either.
void ClWorld::ClSector::correctPointers(unsigned)
{
    translate(&mpRootNode);
    if (ClWorldNode* root = mpRootNode.get())
    {
        root->correctPointersRecursive(false, 0);
    }
    translate(&mpRootCollisionNode);
    if (ClWorldCollisionNode* root = mpRootCollisionNode.get())
    {
        root->correctPointersRecursive();
    }
    translate(&mpPortalList);
    translate(&mpCollisionMaterials);
    translate(&mpChunkIndexList);
    if (ClStreamChunkIndexList* list = mpChunkIndexList.get())
    {
        list->correctPointers(0);
    }
}

void ClWorld::ClPortal::correctPointers(unsigned base)
{
    // This field gets the base added by hand, and zero stays zero to mean none. With the header at
    // 0x900000, an offset of 0x200 becomes 0x900200.
    if (mHeaderRelative != 0)
    {
        mHeaderRelative = mHeaderRelative + base;
    }
    mCleared = 0;
}

void ClWorld::ClStreamingInfo::correctPointers(unsigned)
{
    translate(&mpChunkInfos);
    QzBEAddr<ClChunkInfo>* entries = mpChunkInfos.get();
    // Two levels are translated: the table's own address above, then each entry in it. The entries
    // can only be reached once the table has its address.
    for (int i = 0; entries && i < mChunkCount; ++i)
    {
        translate(&entries[i]);
    }
}

void ClWorld::ClRain::correctPointers(unsigned)
{
    translate(&mpData);
}

void ClWorld::ClInstanceDefinition::correctPointers()
{
    translate(&mpAnimations);
}

void ClWorld::ClInstanceStreamedData::correctPointers()
{
    translate(&mpSubObjects);
    QzBEAddr<ClWorldDrawData>* subObjects = mpSubObjects.get();
    for (int i = 0; subObjects && i < mNumSubObjects; ++i)
    {
        translate(&subObjects[i]);
        subObjects[i].get()->correctPointers(nullptr, false);
        // Drawn with the matrices of the prop that binds the instance.
        subObjects[i].get()->setInstanceType(ClShaderInstance::eObjectMatrix);
    }
    if (mNumAnimations != 0)
    {
        translate(&mpAnimation);
        ClInstanceAnimation* animations = mpAnimation.get();
        for (int i = 0; animations && i < mNumAnimations; ++i)
        {
            // The frame offset means something only with a count above zero, so an animation
            // without box frames is left untouched.
            if (animations[i].mBBoxFrameCount != 0)
            {
                translate(&animations[i].mpBBoxFrame);
            }
        }
    }
}

void ClWorld::ClInstanceDefinitionStreamedData::correctPointers()
{
    translate(&mpSubObjects);
    ClInstanceDefinitionSubObject* subObjects = mpSubObjects.get();
    for (int i = 0; subObjects && i < mNumSubObjects; ++i)
    {
        ClInstanceDefinitionSubObject& sub = subObjects[i];
        // Collision data, tracks and hanging edges are each optional, and a zero offset marks the
        // missing ones. Each is tested on its raw value because it is followed right after
        // translation.
        if (sub.mpCollisionData.raw())
        {
            translate(&sub.mpCollisionData);
            sub.mpCollisionData.get()->correctPointers();
        }
        if (sub.mpTracks.raw())
        {
            translate(&sub.mpTracks);
            ClCompressedAnimationTrack* tracks = sub.mpTracks.get();
            for (int t = 0; t < sub.mNumTracks; ++t)
            {
                // Rotation and translation frames are independent: a track may have one kind only,
                // and its count tells whether the offset is to be used.
                if (tracks[t].mRotationFrameCount != 0)
                {
                    translate(&tracks[t].mpRotationFrames);
                }
                if (tracks[t].mTranslationFrameCount != 0)
                {
                    translate(&tracks[t].mpTranslationFrames);
                }
            }
        }
        if (sub.mpHangingEdgeData.raw())
        {
            translate(&sub.mpHangingEdgeData);
            sub.mpHangingEdgeData.get()->correctPointers();
        }
    }
}

void ClWorldCollisionData::correctPointers()
{
    translate(&mpCollisionTriangle);
}

void ClWorldCollisionData::correctPointers(unsigned base)
{
    // This overload relocates against the base it is given, where the one without an argument goes
    // through world memory.
    mpCollisionTriangle.relocate(base);
}

void ClHangingEdgeData::correctPointers()
{
    translate(&mpEdge);
}

void ClWorldNode::correctPointersRecursive(bool, unsigned)
{
    translate(&mpGeometrySlots);
    translate(&mpGrassSlots);
    translate(&mpNode64);
    // Each child is translated before the walk goes down into it. The nodes must form a tree,
    // since one reachable by two paths would be fixed up twice.
    for (int i = 0; i < mChildCount; ++i)
    {
        translate(&mapChild[i]);
        if (ClWorldNode* child = mapChild[i].get())
        {
            child->correctPointersRecursive(false, 0);
        }
    }
    translate(&mpNode72);
    // What chunks attach starts empty, whatever the file holds.
    mpDrawData.setRaw(0);
    mFlags = 0;
    if (QzBEAddr<ClWorldGeometryInstance>* slots = mpGeometrySlots.get())
    {
        // A slot is a 32-bit address, so 6 slots clear 24 bytes. The slot array belongs to the
        // static part and was translated above; only its contents are emptied.
        std::memset(slots, 0, 4u * uint32_t(mGeometrySlotCount.get()));
    }
    if (QzBEAddr<uint8_t>* slots = mpGrassSlots.get())
    {
        std::memset(slots, 0, 4u * uint32_t(mGrassSlotCount.get()));
    }
}

void ClWorldCollisionNode::correctPointersRecursive()
{
    // The parent link is translated but not followed, so the walk goes downwards only and ends at
    // the leaves.
    translate(&mpParentNode);
    for (int i = 0; i < mChildNodeCount; ++i)
    {
        translate(&mapChildNode[i]);
        if (ClWorldCollisionNode* child = mapChildNode[i].get())
        {
            child->correctPointersRecursive();
        }
    }
    if (mpHangingEdgeData.raw())
    {
        translate(&mpHangingEdgeData);
        mpHangingEdgeData.get()->correctPointers();
    }
    // The run-time lists and counts start empty, whatever the file holds.
    mpCollisionData.setRaw(0);
    mpCollisionRoot.setRaw(0);
    mpCollisionTail.setRaw(0);
    mpDrawRoot.setRaw(0);
    mpDrawTail.setRaw(0);
    mRegisteredCollisionCount = 0;
    mChildNodesCollisionCount = 0;
    mRegisteredDrawCount = 0;
    mChildNodesDrawCount = 0;
}

void ClWorld::ClHeader::correctPointers(float cloudScale)
{
    const QzAddress base = QzToAddress(this);

    // 1-2: the texture pool.
    if (mStaticTextureCount != 0)
    {
        translate(&mpTexturePool);
        ClShaderTex* pool = mpTexturePool.get();
        for (int i = 0; i < mStaticTextureCount; ++i)
        {
            // Each texture has up to three images. One that is refused is set to null here, before
            // the pool is handed over, so later users see a missing image and not a bad one.
            QzInitializeWorldImage(pool[i].tex0);
            QzInitializeWorldImage(pool[i].tex1);
            QzInitializeWorldImage(pool[i].tex2);
        }
    }
    const int streamed = mStreamedTextureCountA + mStreamedTextureCountB;
    // Draw data finds its images by texture id, so the pool must be registered before the resident
    // streamed data at the end of this method has its draw data fixed up.
    ClShaderTextureManager::SetTexturePool(mStaticTextureCount, streamed, streamed, mpTexturePool.get());

    // 3: sectors, with every sector in each one's activity mask.
    const uint32_t allSectors = mSectorCount >= 32 ? 0xFFFFFFFFu : (1u << mSectorCount) - 1u;
    if (mpSectorTable.raw())
    {
        translate(&mpSectorTable);
        QzBEAddr<ClSector>* table = mpSectorTable.get();
        for (int i = 0; i < mSectorCount; ++i)
        {
            translate(&table[i]);
            table[i].get()->correctPointers(base);
            // Five sectors give (1 << 5) - 1 = 0x1F. From 32 sectors on the full mask is written
            // out, because shifting a 32-bit value by 32 is undefined.
            table[i].get()->mActivityMask = allSectors;
        }
    }

    // 4-9.
    translate(&mpPortals);
    translate(&mpStreamingInfo);
    if (ClStreamingInfo* info = mpStreamingInfo.get())
    {
        info->correctPointers(base);
    }
    translate(&mpDummies);
    translate(&mpInstances);
    translate(&mpInstanceDefinitions);
    for (int i = 0; i < mInstanceDefinitionCount; ++i)
    {
        mpInstanceDefinitions.get()[i].correctPointers();
    }
    translate(&mpCollisionMaterials);

    // 10: sky boxes, whose table holds offsets from the header.
    if (mpSkyBoxTable.raw())
    {
        translate(&mpSkyBoxTable);
        // Only the table's address is translated here; its entries are turned into addresses by
        // the sky box code from the base. The first sky box is selected after that, and -1 stands
        // for none.
        ClSkyBoxArray::correctPointers(mpSkyBoxTable.get(), mSkyBoxCount, base);
        ClWorld::setCurrentSkyBox(0);
    }
    else
    {
        ClWorld::setCurrentSkyBox(-1);
    }

    // 11-13.
    ::ClFog::setEnable(false);
    translate(&mpFogs);
    translate(&mpTints);
    translate(&mpBlooms);
    if (mpCloudData.raw())
    {
        translate(&mpCloudData);
        ClCloud::correctPointers(base, cloudScale);
        ClCloud::setCloudsOn(true);
    }
    else
    {
        ClCloud::setCloudsOn(false);
    }

    // 14-16.
    for (int i = 0; i < mPortalCount; ++i)
    {
        // The portal table got its address further up, so its records can be reached now. Unlike a
        // sector, a portal does use the base.
        mpPortals.get()[i].correctPointers(base);
    }
    translate(&mpRain);
    if (ClRain* rain = mpRain.get())
    {
        rain->correctPointers(base);
    }
    translate(&mpUnused136);

    // 17: the options.
    translate(&mpOptions);
    if (const ClWorldOptions* options = mpOptions.get())
    {
        const uint32_t specular = options->mSpecularColor;
        // The colour is packed with red in the lowest byte: 0x00804020 gives red 32, green 64 and
        // blue 128. The parts are passed as floats from 0 to 255, not scaled to 1.
        ClWorldDrawData::setDefaultSpecular(float(specular & 0xFF), float((specular >> 8) & 0xFF),
                                            float((specular >> 16) & 0xFF), options->mSpecularBrightness,
                                            options->mSpecularPower);
        const float bias = options->mKValueBias;
        // Zero, a negative number and NaN all fail the comparison and give 1.25, the value also
        // used for a world without options.
        ClWorldDrawData::setKValueBias(bias > 0.0f ? bias : 1.25f);
        ClSoftFocus::enable(options->mSoftFocusEnabled != 0);
        ClSoftFocus::setIntensity(options->mSoftFocusIntensity);
        ClSoftFocus::setRadius(options->mSoftFocusRadius);
        ClSoftFocus::setColor(uint8_t(options->maSoftFocusColor[0].get()), uint8_t(options->maSoftFocusColor[1].get()),
                              uint8_t(options->maSoftFocusColor[2].get()));
        ClContrast::enable(options->mContrastEnabled != 0);
        ClContrast::setColor(options->maContrastColor[0], options->maContrastColor[1], options->maContrastColor[2]);
        ClWorldPlant::setWindDirection(options->mWindDirection);
    }
    else
    {
        // Only the bias gets a default here; specular, soft focus, contrast and wind direction are
        // not touched when a world has no options.
        ClWorldDrawData::setKValueBias(1.25f);
    }

    // 18-19: streamed data that lives in the static part.
    if (mpStaticInstanceStreamedData.raw())
    {
        translate(&mpStaticInstanceStreamedData);
        for (int i = 0; i < mStaticInstanceStreamedDataCount; ++i)
        {
            ClInstanceStreamedData* data = &mpStaticInstanceStreamedData.get()[i];
            // Fixed up before it is installed, so that whoever reaches the data through its
            // instance finds addresses and not offsets. Installing looks the record up by id,
            // which is why this comes after the instance and definition tables are translated.
            data->correctPointers();
            QzInstallStreamedData(data);
        }
    }
    if (mpStaticDefinitionStreamedData.raw())
    {
        translate(&mpStaticDefinitionStreamedData);
        for (int i = 0; i < mStaticDefinitionStreamedDataCount; ++i)
        {
            ClInstanceDefinitionStreamedData* data = &mpStaticDefinitionStreamedData.get()[i];
            data->correctPointers();
            QzInstallStreamedData(data);
        }
    }
}

void ClWorld::ClHeader::cprint(const char* name) const
{
    static const char* const scLine =
        "ClWorld: -------------------------------------------------------------------------\n";
    const int fileK = mFileSize / 1024;
    // The memory the world takes while running, worked out in 64 bits: a static part of 6 MB and
    // 10 resident chunks of 512 KB give 6144 + 5120 = 11264 KB.
    const int effective = int((int64_t(mStaticSize) + int64_t(mMaxResidentChunks) * mChunkSize) / 1024);
    ClDevConsole::printf("%s", scLine);
    ClDevConsole::printf("ClWorld: File:\t\t{g%s}\n", name);
    ClDevConsole::printf("ClWorld: Version:\t\t%c%c%c {gv%d} (%dK alignment, %dK header)\n", maMagic[0], maMagic[1],
                         maMagic[2], mVersion.get(), mAlignment / 1024, mHeaderSize / 1024);
    ClDevConsole::printf("ClWorld: Sizes:\t\tFile %dK (%dK static, %dK streaming)\n", fileK, mStaticSize / 1024,
                         mStreamingSize / 1024);
    ClDevConsole::printf("ClWorld: Streaming:\t%d chunks, %dK chunk size, %d concurrent chunks maximum\n",
                         mChunkCount.get(), mChunkSize / 1024, mMaxResidentChunks.get());
    // The tag letter changes to y when the resident chunks make the world need more memory than
    // the size of its file.
    ClDevConsole::printf("ClWorld: Streaming:\t{%c%dK} effective file size\n", effective > fileK ? 'y' : 'g',
                         effective);
    ClDevConsole::printf("ClWorld: Static:\t\t%d fogs, %d skyboxes, %d dummies\n", mFogCount.get(), mSkyBoxCount.get(),
                         mDummyCount.get());
    ClDevConsole::printf("ClWorld: Static:\t\t%d props, %d prop definitions (%d collision materials)\n",
                         mInstanceCount.get(), mInstanceDefinitionCount.get(), mCollisionMaterialCount.get());
    ClDevConsole::printf("ClWorld: Sectoring:\t%d sectors, %d portals\n", mSectorCount.get(), mPortalCount.get());
    ClDevConsole::printf("%s", scLine);
}

void QzInitializeWorldImage(QzBEAddr<ClImageWii>& field)
{
    translate(&field);
    ClImageWii* image = field.get();
    // A texture need not fill each image field, so null is passed over without a warning.
    if (image && !image->initialize(image->mSize))
    {
        // Refused by its own checks: the texture has no image.
        ClDevConsole::printf("ClWorld: {yWARNING}: a world texture's image is refused\n");
        field.setRaw(0);
    }
}

namespace
{
// Streamed data hangs on the instance or definition of its id: the record keeps
// the file's marker aside while the data is installed and takes it back when
// the data is removed. A record holds one piece at a time.
template <typename R> bool install(R* (*record)(unsigned), int count, int id, QzAddress data, const char* what)
{
    for (int i = 0; i < count; ++i)
    {
        R* r = record(unsigned(i));
        if (r->mId == id)
        {
            // mDataLoaded doubles as the sign that the record is taken, which relies on the file's
            // marker not being zero. With a marker of 1, installing leaves 1 here and the data's
            // address in mpStreamedData.
            if (r->mDataLoaded != 0)
            {
                ClDevConsole::printf("ClWorld: {yWARNING}: %s %d has streamed data already\n", what, id);
                return false;
            }
            // The marker is saved before the next line overwrites it; in the other order it would
            // be lost and remove could not restore it.
            r->mDataLoaded = r->mpStreamedData;
            r->mpStreamedData = data;
            return true;
        }
    }
    // No record has this id. That is reported only through the result, without a message.
    return false;
}

template <typename R> void remove(R* (*record)(unsigned), int count, QzAddress data)
{
    for (int i = 0; i < count; ++i)
    {
        R* r = record(unsigned(i));
        // The match is by address and not by id. Data that install turned away because its record
        // was taken therefore removes nothing, and the piece installed first stays. A second
        // removal of the same data finds no match either.
        if (r->mpStreamedData == data)
        {
            r->mpStreamedData = r->mDataLoaded;
            // Zero frees the record for the next install, and may be written only after the marker
            // has been copied back.
            r->mDataLoaded = 0;
        }
    }
}
} // namespace

bool QzInstallStreamedData(ClWorld::ClInstanceStreamedData* data)
{
    // The record stores the address of the data itself, not a copy, so the data must stay where it
    // is until it is removed.
    return install(&ClWorld::getInstance, ClWorld::getInstanceCount(), data->mInstanceId, QzToAddress(data),
                   "instance");
}

bool QzInstallStreamedData(ClWorld::ClInstanceDefinitionStreamedData* data)
{
    return install(&ClWorld::getInstanceDefinition, ClWorld::getInstanceDefinitionCount(), data->mInstanceDefinitionId,
                   QzToAddress(data), "definition");
}

void QzRemoveStreamedData(ClWorld::ClInstanceStreamedData* data)
{
    // Has to run while the data's memory is still its own; afterwards the record would go on
    // pointing at bytes that another chunk may have filled.
    remove(&ClWorld::getInstance, ClWorld::getInstanceCount(), QzToAddress(data));
}

void QzRemoveStreamedData(ClWorld::ClInstanceDefinitionStreamedData* data)
{
    remove(&ClWorld::getInstanceDefinition, ClWorld::getInstanceDefinitionCount(), QzToAddress(data));
}
