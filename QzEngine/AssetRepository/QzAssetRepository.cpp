/*
 * Loads wads into one block of the main heap and answers lookups of their assets and collections,
 * with the loaded records, registered maps and failure names kept in the shared sData. loadWad
 * takes the free heap less a reserve, reads each part's files into it, lets a wad record spawn the
 * assets, then resolves the asset maps and post-initializes the wad's records, in that order.
 * Types must be registered before a wad that uses them is loaded. Asset and collection lookups
 * walk the slots in order and stop at the first match. getDataSize, getDataView, getScratch and
 * refuseWad depend on the current spawn scope.
 */
#include "QzEngine/AssetRepository/QzAssetRepository.h"

#include <cstdio>
#include <cstring>

#include "QzEngine/AssetRepository/ClAssetBuffer.h"
#include "QzEngine/AssetRepository/ClAssetMap.h"
#include "QzEngine/AssetRepository/ClAssetTypeMap.h"
#include "QzEngine/AssetRepository/Impl/ClFilenameResolver.h"
#include "QzEngine/AssetRepository/Impl/ClWadRecord.h"
#include "QzEngine/AssetRepository/Impl/QzAssetLoad.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/File/ClZLib.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/QzAddress.h"

namespace
{
// What stays with the heap when a wad load takes the rest.
constexpr int scHeapReserve = 204800;
// Used twice: a plain read's limit is rounded down to it, and the inflater's work space starts on
// a multiple of it.
constexpr unsigned int scReadGranule = 2048;
constexpr unsigned int scWadAlignment = 32;
// The compressed reader inflates through chunks of this size.
constexpr unsigned int scZLibChunk = 4096;

struct ClWadKind
{
    const char* mpPrefix;
    const char* mpSuffix;
    bool mbCompressed;
    ClWadRecord::eKind mKind;
};
// The order is the priority: the first kind that reads a file for a part ends the search. A part
// "level" tries Wads/level.zwd, then Wads/level.wad, then Wads/level.lst.
constexpr ClWadKind scaSettings[] = {
    {"Wads/", ".zwd", true, ClWadRecord::KIND_INLINE},
    {"Wads/", ".wad", false, ClWadRecord::KIND_INLINE},
    {"Wads/", ".lst", false, ClWadRecord::KIND_FILE_LIST},
};

// One instance serves the whole repository. The path buffers are overwritten for every file
// loadWad tries, so nothing may keep a pointer into them.
struct ClRepositoryData
{
    ClFilenameResolver mFilenameResolver;
    char maFilenameBuffer[QzAssetRepository::scPathSize];
    char maResolvedBuffer[QzAssetRepository::scPathSize];
    // resolveNext finds the next locale from the path before it while writing over
    // maResolvedBuffer, so the previous path needs its own copy.
    char maPrevResolvedBuffer[QzAssetRepository::scPathSize];
    ClAssetMap* mapAssetMaps[QzAssetRepository::scMaxMaps];
    // A slot holds one file, not one wad: a wad read from three files takes three slots under the
    // same wad symbol.
    ClWadRecord maLoadedWads[QzAssetRepository::scMaxWads];
    QzAssetRepository::WadResolver mpWadResolver;
    char maFailedWadName[QzAssetRepository::scPartNameSize];
    char maFailedWadPath[QzAssetRepository::scPathSize];
    char maMissingFile[QzAssetRepository::scPathSize];
};
ClRepositoryData sData;

// Reads the whole file at the buffer's position and advances past it.
bool plainRead(const char* path, ClAssetBuffer* buffer, uint32_t& size)
{
    // Only whole granules are offered to the read: with 5000 bytes left the limit is 4096.
    const int limit = static_cast<int>(buffer->getRemainingLength() / scReadGranule * scReadGranule);
    int handle = 0;
    ClFile::load(path, limit, buffer->getCurrentPosition(), false, handle);
    const int status = ClFile::waitForLoad(handle);
    int fileSize = 0;
    if (handle != 0)
    {
        // Fetched before the close, since the handle is needed for it, and before the switch,
        // since the too-small message reports it as well.
        fileSize = ClFile::getSize(handle);
        // Closed after a read error too, so that the handle is not lost.
        ClFile::close(handle);
    }
    switch (status)
    {
    case ClFile::eStatusDone:
        size = static_cast<uint32_t>(fileSize);
        // The bytes are already in place; this only moves the buffer's position past them. The
        // failing cases leave the position where it was.
        buffer->allocateBuffer(size);
        return true;
    case ClFile::eStatusNotFound:
        ClDevConsole::printf("*** {rError}: %s: File not found ***\n", path);
        return false;
    case ClFile::eStatusBufferTooSmall:
        ClDevConsole::printf("*** {rError}: %s: Buffer too small (%d bytes required) ***\n", path, fileSize);
        return false;
    default:
        ClDevConsole::printf("*** {rError}: %s: Read error (status=%d) ***\n", path, status);
        return false;
    }
}

// Inflates a compressed file at the buffer's position, the rest of the buffer
// serving as the reader's work space.
bool compressedRead(const char* path, ClAssetBuffer* buffer, uint32_t& size)
{
    // The free part of the buffer is lent as work space for reading the header; nothing is carved
    // from it yet.
    const int uncompressed =
        ClZLib::getFileUncompressedSize(path, buffer->getCurrentPosition(), buffer->getRemainingLength());
    if (uncompressed < 1)
    {
        ClDevConsole::printf("QzAssetRepository: {rERROR}: %s: no compressed file header\n", path);
        return false;
    }
    // The inflated data, the work space's alignment and one chunk must all fit
    // before anything is written.
    uint8_t* destination = buffer->getCurrentPosition();
    const uint64_t remaining = buffer->getRemainingLength();
    const QzAddress end = QzToAddress(destination) + static_cast<uint32_t>(uncompressed);
    // Bytes from the end of the inflated data to the next granule. With an end at address 5000,
    // 5000 % 2048 is 904, so the padding is 1144 and the work space starts at 6144. The outer
    // modulo turns a full 2048 into 0 when the end is already aligned.
    const uint64_t padding = (scReadGranule - end % scReadGranule) % scReadGranule;
    // Summed in 64 bits so that a huge size from the header cannot wrap and pass the test.
    if (static_cast<uint64_t>(uncompressed) + padding + scZLibChunk > remaining)
    {
        ClDevConsole::printf("QzAssetRepository: {rERROR}: %s: %d bytes do not fit in the load buffer (%u bytes "
                             "left)\n",
                             path, uncompressed, static_cast<unsigned int>(remaining));
        return false;
    }
    // Claims the output first, so that the scratch buffer made from what remains cannot overlap
    // it. The scratch buffer is a separate object, and aligning it does not move the load buffer.
    buffer->allocateBuffer(static_cast<unsigned int>(uncompressed));
    ClAssetBuffer scratch(buffer->getCurrentPosition(), buffer->getRemainingLength());
    scratch.alignBuffer(scReadGranule);
    // loadWad holds the heap locked while parts load; it is opened for the inflate alone and
    // locked again before the result is looked at.
    ClMemory::unlock();
    const int result = ClZLib::loadCompressedFile(path, destination, static_cast<unsigned int>(uncompressed),
                                                  scratch.getCurrentPosition(), scratch.getRemainingLength());
    ClMemory::lock();
    size = static_cast<uint32_t>(uncompressed);
    if (result <= 0)
    {
        ClDevConsole::printf("QzAssetRepository: {rERROR}: %s: decompression failed\n", path);
        return false;
    }
    return true;
}

// Hands one file's bytes to the first free record, which is also given the buffer and the type
// map. Fails when all 32 slots are taken.
bool QzInitializeWad(const char* path, SYMBOL wad, void* data, uint32_t size, ClAssetBuffer* buffer,
                     ClWadRecord::eKind kind)
{
    for (ClWadRecord& record : sData.maLoadedWads)
    {
        if (record.isFree())
        {
            return record.load(wad, data, size, buffer, QzAssetRepository::getTypeMap(), kind, path);
        }
    }
    return false;
}

// Joins up to three strings, cutting the result to size - 1 characters and always terminating it.
// The output must not overlap an input.
void copyBounded(char* out, unsigned int size, const char* a, const char* b = "", const char* c = "")
{
    std::snprintf(out, size, "%s%s%s", a, b, c);
}
} // namespace

void QzAssetRepository::setLocales(const char* list)
{
    sData.mFilenameResolver.setLocales(list);
}

ClAssetTypeMap& QzAssetRepository::getTypeMap()
{
    static ClAssetTypeMap sTypeMap;
    return sTypeMap;
}

void QzAssetRepository::registerType(SYMBOL type, QzAssetSpawnFunc spawn)
{
    getTypeMap().add(type, spawn);
}

void QzAssetRepository::setWadResolver(WadResolver resolver)
{
    sData.mpWadResolver = resolver;
}

bool QzAssetRepository::loadWad(const char* name)
{
    if (!name || std::strlen(name) > scMaxWadNameLength)
    {
        return false;
    }
    // Every part is recorded under the symbol of the wad's own name, not the part's, which lets
    // unloadWad and the post-initialize step find them all.
    const SYMBOL wad = QzMakeSymbol(name);
    // Set before anything can fail from here on, and cleared again only at the end of a load that
    // succeeded.
    copyBounded(sData.maFailedWadName, sizeof(sData.maFailedWadName), name);
    sData.maFailedWadPath[0] = '\0';
    sData.maMissingFile[0] = '\0';

    // Signed on purpose: with less free than the reserve the length goes negative and the
    // allocation is skipped. With 1000000 bytes free, 795200 are taken.
    const int length = ClMemory::getFreeSize() - scHeapReserve;
    void* start = length > 0 ? ClMemory::allocate(static_cast<unsigned int>(length), 16) : nullptr;
    if (!start)
    {
        ClDevConsole::printf("QzAssetRepository: {rERROR}: no memory for the load buffer of %s (%d bytes free)\n", name,
                             ClMemory::getFreeSize());
        return false;
    }
    ClAssetBuffer buffer(start, static_cast<unsigned int>(length));
    ClMemory::lock();

    bool result = true;
    bool loaded = false;
    char partName[scPartNameSize];
    copyBounded(partName, sizeof(partName), name);
    // Part 0 is the wad itself; after each part the resolver may write the name of the next. The
    // loop ends when there is no resolver, or when it returns false or leaves an empty name.
    for (unsigned int part = 0; partName[0] != '\0'; ++part)
    {
        bool found = false;
        for (const ClWadKind& kind : scaSettings)
        {
            // Tested between kinds only, so an inline kind still loads its file from every locale
            // that has one before the search stops.
            if (found)
            {
                break;
            }
            copyBounded(sData.maFilenameBuffer, scPathSize, kind.mpPrefix, partName, kind.mpSuffix);
            bool more =
                sData.mFilenameResolver.resolveFirst(sData.maFilenameBuffer, sData.maResolvedBuffer, scPathSize);
            while (more)
            {
                const char* path = sData.maResolvedBuffer;
                // Of the file lists only the first that reads is taken; those of later locales are
                // passed over.
                if (!(found && kind.mKind == ClWadRecord::KIND_FILE_LIST))
                {
                    ClDevConsole::printf("QzAssetRepository: Loading {g\"%s\"}...\n", path);
                    buffer.alignBuffer(scWadAlignment);
                    uint8_t* data = buffer.getCurrentPosition();
                    uint32_t size = 0;
                    const bool read =
                        kind.mbCompressed ? compressedRead(path, &buffer, size) : plainRead(path, &buffer, size);
                    // A file that did not read never reaches a record.
                    const bool failed = !read || !QzInitializeWad(path, wad, data, size, &buffer, kind.mKind);
                    if (read)
                    {
                        // Set by the read alone: a file that reads but fails to initialize still
                        // stops the search, so no other kind is loaded in its place.
                        found = true;
                    }
                    // The first file that failed names the failure.
                    if (result)
                    {
                        // Copied before result is updated, so the path follows each good file and
                        // stops at the first bad one: if A loads, B fails and C loads, it stays at
                        // B.
                        copyBounded(sData.maFailedWadPath, scPathSize, path);
                    }
                    result = result && !failed;
                }
                copyBounded(sData.maPrevResolvedBuffer, scPathSize, path);
                more = sData.mFilenameResolver.resolveNext(sData.maFilenameBuffer, sData.maResolvedBuffer, scPathSize,
                                                           sData.maPrevResolvedBuffer);
            }
        }
        loaded = loaded || found;
        if (!sData.mpWadResolver || !sData.mpWadResolver(partName, sizeof(partName), name, part))
        {
            partName[0] = '\0';
        }
        // The resolver writes into this buffer; the terminator bounds the name for the next round
        // whatever it wrote.
        partName[sizeof(partName) - 1] = '\0';
    }
    if (!loaded)
    {
        result = false;
    }

    // All parts are in, so the heap is opened and the block is changed to end at the buffer's
    // position. Later carving from this buffer would run past that end.
    ClMemory::unlock();
    ClMemory::change(buffer.getCurrentPosition());

    if (loaded)
    {
        // Every registered map is resolved, not just those this wad touches, and a failure does
        // not stop the rest. This comes before postInitialize, which may count on resolved items.
        for (ClAssetMap* map : sData.mapAssetMaps)
        {
            if (map && !map->resolve())
            {
                result = false;
            }
        }
        for (ClWadRecord& record : sData.maLoadedWads)
        {
            if (!record.isFree() && record.getWadName() == wad && !record.postInitialize())
            {
                result = false;
            }
        }
    }
    if (result)
    {
        sData.maFailedWadName[0] = '\0';
        sData.maFailedWadPath[0] = '\0';
        sData.maMissingFile[0] = '\0';
    }
    // A false result undoes nothing here: parts that did load keep their records until unloadWad
    // is called.
    return result;
}

const char* QzAssetRepository::getFailedWadName()
{
    return sData.maFailedWadName;
}

const char* QzAssetRepository::getFailedWadPath()
{
    return sData.maFailedWadPath;
}

void QzAssetRepository::getLocales(char* out, unsigned int size)
{
    sData.mFilenameResolver.getLocales(out, size);
}

bool QzAssetRepository::unloadWad(const char* name)
{
    const SYMBOL wad = QzMakeSymbol(name);
    bool result = true;
    for (ClWadRecord& record : sData.maLoadedWads)
    {
        if (!record.isFree() && record.getWadName() == wad)
        {
            // unload stands first in the condition so that it runs for every part even after one
            // has failed. A name with no loaded part gives true.
            result = record.unload() && result;
        }
    }
    return result;
}

bool QzAssetRepository::loadFile(const char* name, ClAssetBuffer* buffer)
{
    char path[scPathSize];
    if (!sData.mFilenameResolver.resolveFirst(name, path, sizeof(path)))
    {
        ClDevConsole::printf("*** {rError}: %s: File not found ***\n", name);
        return false;
    }
    uint32_t size = 0;
    return plainRead(path, buffer, size);
}

bool QzAssetRepository::resolveFilename(const char* name, char* out, unsigned int size)
{
    return sData.mFilenameResolver.resolveFirst(name, out, size);
}

// If several wads hold the name, the lowest slot wins; as freed slots are reused, that need not be
// the wad loaded first.
InAsset* QzAssetRepository::getAsset(SYMBOL name)
{
    for (const ClWadRecord& record : sData.maLoadedWads)
    {
        InAsset* asset = nullptr;
        if (record.findAsset(name, asset))
        {
            return asset;
        }
    }
    return nullptr;
}

SYMBOL QzAssetRepository::getName(InAsset* asset)
{
    if (!asset)
    {
        return SYMBOL_NULL; // not the key of a record whose asset failed
    }
    for (const ClWadRecord& record : sData.maLoadedWads)
    {
        for (uint32_t i = 0; i < record.getAssetCount(); ++i)
        {
            if (record.getAsset(i) == asset)
            {
                return record.getName(i);
            }
        }
    }
    return SYMBOL_NULL;
}

void QzAssetRepository::registerMap(ClAssetMap* map)
{
    if (!map)
    {
        return;
    }
    for (ClAssetMap*& slot : sData.mapAssetMaps)
    {
        if (!slot)
        {
            slot = map;
            return;
        }
    }
}

// Clears every slot holding the map, so one registered twice is gone after a single call. The gap
// stays and the next registerMap fills it.
void QzAssetRepository::unregisterMap(ClAssetMap* map)
{
    for (ClAssetMap*& slot : sData.mapAssetMaps)
    {
        if (slot == map)
        {
            slot = nullptr;
        }
    }
}

ClAssetCollection* QzAssetRepository::getAssetCollection(SYMBOL name)
{
    for (ClAssetMap* map : sData.mapAssetMaps)
    {
        ClAssetCollection* collection = map ? map->getAssetCollection(name) : nullptr;
        if (collection)
        {
            return collection;
        }
    }
    return nullptr;
}

ClAssetCollection* QzAssetRepository::getAssetCollection(const char* name)
{
    return getAssetCollection(QzMakeSymbol(name));
}

unsigned int QzAssetRepository::getAssetCollectionCount()
{
    unsigned int count = 0;
    for (ClAssetMap* map : sData.mapAssetMaps)
    {
        count += map ? map->getAssetCollectionCount() : 0;
    }
    return count;
}

// Numbers the collections of all maps as one run in slot order. With maps of 3 and 5 collections,
// index 4 becomes index 1 of the second. An index at or past getAssetCollectionCount gives
// SYMBOL_NULL, and registering or unregistering a map can shift the numbers.
SYMBOL QzAssetRepository::getAssetCollectionName(unsigned int index)
{
    for (ClAssetMap* map : sData.mapAssetMaps)
    {
        if (!map)
        {
            continue;
        }
        const unsigned int count = map->getAssetCollectionCount();
        if (index < count)
        {
            return map->getAssetCollectionName(index);
        }
        index -= count;
    }
    return SYMBOL_NULL;
}

const char* QzAssetRepository::resolveHash(SYMBOL hash)
{
    for (ClAssetMap* map : sData.mapAssetMaps)
    {
        const char* text = map ? map->resolveHash(hash) : nullptr;
        if (text)
        {
            return text;
        }
    }
    return "";
}

InAsset* QzAssetRepository::spawnLooseAsset(SYMBOL type, void* data, unsigned int size, const char* file,
                                            ClAssetBuffer* buffer)
{
    const QzAssetSpawnFunc spawn = getTypeMap()[type];
    if (!spawn || !data || !buffer)
    {
        return nullptr;
    }
    bool refused = false;
    InAsset* asset = QzSpawnAsset(spawn, ClImageView(data, size, "loose asset", file), buffer, refused);
    // A refused asset skips postInitialize and goes straight to terminate. The resolve step is not
    // called for loose assets.
    if (asset && (refused || !asset->postInitialize()))
    {
        asset->terminate();
        return nullptr;
    }
    return refused ? nullptr : asset;
}

unsigned int QzAssetRepository::getDataSize(const void* data)
{
    const ClAssetSpawnScope* scope = ClAssetSpawnScope::current();
    uint32_t offset = 0;
    if (!scope || !data || !scope->getBlock().offsetOf(data, offset))
    {
        return 0;
    }
    // For a block of 1000 bytes and data 200 bytes into it, the answer is 800.
    return scope->getBlock().size() - offset;
}

ClImageView QzAssetRepository::getDataView(const void* data, const char* component)
{
    const ClAssetSpawnScope* scope = ClAssetSpawnScope::current();
    uint32_t offset = 0;
    if (!scope || !data || !scope->getBlock().offsetOf(data, offset))
    {
        return ClImageView(nullptr, 0, component);
    }
    return scope->getBlock().part(offset, component);
}

void* QzAssetRepository::getScratch(uint32_t& bytes)
{
    const ClAssetSpawnScope* scope = ClAssetSpawnScope::current();
    ClAssetBuffer* buffer = scope ? scope->getBuffer() : nullptr;
    bytes = buffer ? buffer->getRemainingLength() : 0;
    // Nothing is carved, so two calls in a row return the same memory.
    return bytes ? buffer->getCurrentPosition() : nullptr;
}

void QzAssetRepository::noteMissingFile(const char* path)
{
    // The first missing file is kept and later ones are ignored, until loadWad clears the name.
    if (path && !sData.maMissingFile[0])
    {
        copyBounded(sData.maMissingFile, scPathSize, path);
    }
}

const char* QzAssetRepository::getMissingFile()
{
    return sData.maMissingFile;
}

// Only marks the current spawn scope: the asset must still return from its initialize, and outside
// a scope the call does nothing.
void QzAssetRepository::refuseWad()
{
    ClAssetSpawnScope* scope = ClAssetSpawnScope::current();
    if (scope)
    {
        scope->refuse();
    }
}
