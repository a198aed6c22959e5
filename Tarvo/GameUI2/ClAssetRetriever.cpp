/*
 * Gives the GUI its assets by name and keeps count of the users of uncompressed textures. The
 * getters share one lookup, in which the name selects a collection and a fixed symbol selects the
 * item inside it. uncompressTexture() and freeTexture() work on one dictionary through
 * findEntry(), the first searching by the compressed side and the second by the uncompressed side.
 * The global instance registers itself in smpRetriever when constructed.
 */
#include "Tarvo/GameUI2/ClAssetRetriever.h"

#include <new>

#include "QzEngine/AssetRepository/ClAssetCollection.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClAnimationAsset.h"
#include "QzEngine/Assets/ClFontAsset.h"
#include "QzEngine/Assets/ClModelAsset.h"
#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzEngine/EngineHID/ClControlMapAsset.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/InMemoryAllocator.h"

namespace
{
// These are item names within a collection, one for each kind of asset, and not names of
// collections.
const SYMBOL scTexture = QzMakeSymbol("texture");
const SYMBOL scFont = QzMakeSymbol("font");
const SYMBOL scMesh = QzMakeSymbol("mesh");
const SYMBOL scAnim = QzMakeSymbol("anim");
const SYMBOL scControlMap = QzMakeSymbol("controlMap");

// The asset `item` of the collection `collection`, of type T; null when either is missing.
template <typename T> T* QzRetrieveAsset(SYMBOL collection, SYMBOL item)
{
    const ClAssetCollection* assets = QzAssetRepository::getAssetCollection(collection);
    return assets ? assets->getAsset<T>(item) : nullptr;
}
} // namespace

// Installed before the program starts, for the whole run.
ClAssetRetriever gAssetRetriever;

ClAssetRetriever::ClAssetRetriever()
{
    // The retriever constructed last is the one in use.
    smpRetriever = this;
}

ClAssetRetriever::~ClAssetRetriever()
{
    // Clears the pointer only if it is still its own, so destroying an older retriever does not
    // unregister a newer one.
    if (smpRetriever == this)
    {
        smpRetriever = nullptr;
    }
}

ClTextureAsset* ClAssetRetriever::getTexture(SYMBOL name)
{
    // The caller's name is the collection and "texture" is the item, so a texture and a mesh can
    // share one name.
    return QzRetrieveAsset<ClTextureAsset>(name, scTexture);
}

ClFontAsset* ClAssetRetriever::getFont(SYMBOL name)
{
    return QzRetrieveAsset<ClFontAsset>(name, scFont);
}

ClModelAsset* ClAssetRetriever::getModel(SYMBOL name)
{
    return QzRetrieveAsset<ClModelAsset>(name, scMesh);
}

ClAnimationAsset* ClAssetRetriever::getAnimation(SYMBOL name)
{
    return QzRetrieveAsset<ClAnimationAsset>(name, scAnim);
}

ClControlMapAsset* ClAssetRetriever::getControlMap(SYMBOL name)
{
    return QzRetrieveAsset<ClControlMapAsset>(name, scControlMap);
}

ClTextureAsset* ClAssetRetriever::createTextureAsset(int unused, unsigned short width, unsigned short height,
                                                     eTextureFormat format)
{
    // Memory comes from the engine's heap, so the object is built in place instead of with a plain
    // new.
    void* block = ClMemory::allocate(sizeof(ClTextureAssetWii), 16);
    if (!block)
    {
        return nullptr;
    }
    auto* texture = new (block) ClTextureAssetWii(unused, width, height, int(format), ClMemory::getAllocator());
    // A texture object whose image could not be obtained is reported as null, just like a failed
    // allocation.
    return texture->getImage() ? texture : nullptr;
}

ClTextureAsset* ClAssetRetriever::uncompressTexture(ClTextureAsset* texture, InMemoryAllocator* allocator)
{
    if (!texture)
    {
        return nullptr;
    }
    // A texture in this state is handed back as it is, without an entry or a count.
    if (texture->getImageCompressionState() == ClTextureAsset::eCompressionState0)
    {
        return texture;
    }
    if (ClTextureEntry* entry = findEntry(texture, allocator, true))
    {
        // Each hit adds one user, to be matched by one freeTexture() call with the returned
        // texture and the same allocator.
        ++entry->mCount;
        return entry->mpUncompressed;
    }
    int width = 0;
    int height = 0;
    texture->getSize(width, height);
    return nullptr;
}

void ClAssetRetriever::freeTexture(ClTextureAsset* texture, InMemoryAllocator* allocator)
{
    // Callers hold the uncompressed texture, so that side is searched. One that
    // uncompressTexture() returned unchanged and that has no entry is left alone.
    ClTextureEntry* entry = findEntry(texture, allocator, false);
    if (!entry)
    {
        return;
    }
    // With a count of 2, the first call leaves 1 and keeps the texture; the second reaches 0,
    // frees it and clears the slot for reuse.
    if (--entry->mCount <= 0)
    {
        if (entry->mpAllocator)
        {
            // The allocator is part of the key, so the memory goes back to the one named by the
            // caller.
            entry->mpAllocator->free(entry->mpUncompressed);
        }
        *entry = {};
    }
}

ClAssetRetriever::ClTextureEntry* ClAssetRetriever::findEntry(ClTextureAsset* texture, InMemoryAllocator* allocator,
                                                              bool compressed)
{
    for (ClTextureEntry& entry : maUncompressedDictionary)
    {
        const ClTextureAsset* side = compressed ? entry.mpCompressed : entry.mpUncompressed;
        // The last test skips empty slots, which would otherwise match a null texture with a null
        // allocator.
        if (side == texture && entry.mpAllocator == allocator && (entry.mpCompressed || entry.mpUncompressed))
        {
            return &entry;
        }
    }
    return nullptr;
}
