/*
 * Keeps static tables that lead from a texture id to a slot and from the slot to a ClShaderTex
 * entry. SetTexturePool sizes the tables and fills the first slots; RegisterTexture and
 * UnRegisterTexture then fill and empty slots, GetTexture looks ids up and tick walks the slots.
 * While the id count is zero, as after reset or a failed setup, ids are refused before a table is
 * read. Entries are held by pointer, so a texture must outlive its registration.
 */
#include "QzEngine/Graphics/Shader/ClShaderTextureManager.h"

#include <cstring>

#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"

namespace
{
struct ClTextureManagerData
{
    int mLevelTextureCount;
    int mNonStreamingTextureCount;
    int mMaxConcurrentStreamingTextureCount;
    // Slot of each id. Slot 0 is a real slot, so a zero here counts only when the id's
    // mpTextureState is 1.
    int32_t* mpLookupTable;
    uint8_t* mpTextureState;
    ClShaderTex** mppTextureList;
};
ClTextureManagerData sData;

bool validId(int id)
{
    return id >= 0 && id < sData.mLevelTextureCount;
}
} // namespace

bool ClShaderTextureManager::SetTexturePool(int nonStreaming, int streamedIds, int concurrent, ClShaderTex* pool)
{
    // Old tables are dropped, not freed. Each failure below leaves the counts at zero, so lookups
    // answer null.
    std::memset(&sData, 0, sizeof(sData));
    // The sums are taken in 64 bits because two large ints would overflow before the test. The
    // limit keeps the byte counts below in range: 4 * 0x100000 is 4 MB.
    if (nonStreaming < 0 || streamedIds < 0 || concurrent < 0 || (nonStreaming > 0 && !pool) ||
        int64_t(nonStreaming) + streamedIds > 0x100000 || int64_t(nonStreaming) + concurrent > 0x100000)
    {
        ClDevConsole::printf("ClShaderTextureManager: {rERROR}: bad texture counts %d, %d, %d\n", nonStreaming,
                             streamedIds, concurrent);
        return false;
    }
    // With 3 pool entries, 5 further ids and 2 concurrent there are 8 ids but 5 slots; the pool
    // takes slots 0 to 2.
    const int ids = nonStreaming + streamedIds;
    const int slots = nonStreaming + concurrent;
    if (ids > 0)
    {
        sData.mpLookupTable = static_cast<int32_t*>(ClMemory::allocate(4u * unsigned(ids), 4));
        sData.mpTextureState = static_cast<uint8_t*>(ClMemory::allocate(unsigned(ids), 4));
    }
    if (slots > 0)
    {
        sData.mppTextureList = static_cast<ClShaderTex**>(ClMemory::allocate(sizeof(void*) * unsigned(slots), 8));
    }
    if ((ids > 0 && (!sData.mpLookupTable || !sData.mpTextureState)) || (slots > 0 && !sData.mppTextureList))
    {
        ClDevConsole::printf("ClShaderTextureManager: {rERROR}: cannot allocate the texture tables\n");
        std::memset(&sData, 0, sizeof(sData));
        return false;
    }
    // The counts must be set before the pool loop, as validId tests against them.
    sData.mLevelTextureCount = ids;
    sData.mNonStreamingTextureCount = nonStreaming;
    sData.mMaxConcurrentStreamingTextureCount = concurrent;
    if (ids > 0)
    {
        std::memset(sData.mpLookupTable, 0, 4u * unsigned(ids));
        std::memset(sData.mpTextureState, 0, unsigned(ids));
    }
    if (slots > 0)
    {
        std::memset(sData.mppTextureList, 0, sizeof(void*) * unsigned(slots));
    }
    for (int i = 0; i < nonStreaming; ++i)
    {
        const int id = pool[i].mIndex;
        if (!validId(id))
        {
            ClDevConsole::printf("ClShaderTextureManager: {rERROR}: texture id %d of pool entry %d outside %d ids\n",
                                 id, i, ids);
            std::memset(&sData, 0, sizeof(sData));
            return false;
        }
        // If two entries share an id, the later one wins the lookup while the earlier keeps its
        // slot.
        sData.mppTextureList[i] = &pool[i];
        sData.mpLookupTable[id] = i;
        sData.mpTextureState[id] = 1;
    }
    return true;
}

void ClShaderTextureManager::RegisterTexture(ClShaderTex* texture, int)
{
    const int id = texture->mIndex;
    if (!validId(id))
    {
        ClDevConsole::printf("ClShaderTextureManager: {rERROR}: texture id %d outside %d ids\n", id,
                             sData.mLevelTextureCount);
        return;
    }
    if (sData.mpTextureState[id])
    {
        return;
    }
    const int slots = sData.mNonStreamingTextureCount + sData.mMaxConcurrentStreamingTextureCount;
    // The search starts at slot 0, so a pool slot emptied by UnRegisterTexture can go to a
    // streamed texture.
    for (int slot = 0; slot < slots; ++slot)
    {
        if (!sData.mppTextureList[slot])
        {
            sData.mppTextureList[slot] = texture;
            sData.mpTextureState[id] = 1;
            sData.mpLookupTable[id] = slot;
            return;
        }
    }
}

void ClShaderTextureManager::UnRegisterTexture(ClShaderTex* texture)
{
    const int id = texture->mIndex;
    // The pointer test keeps a texture that was turned away, because its id was taken, from
    // removing the entry that holds the id.
    if (!validId(id) || !sData.mpTextureState[id] || sData.mppTextureList[sData.mpLookupTable[id]] != texture)
    {
        return;
    }
    sData.mppTextureList[sData.mpLookupTable[id]] = nullptr;
    sData.mpTextureState[id] = 0;
    sData.mpLookupTable[id] = 0;
}

ClShaderTex* ClShaderTextureManager::GetTexture(int id)
{
    return validId(id) && sData.mpTextureState[id] ? sData.mppTextureList[sData.mpLookupTable[id]] : nullptr;
}

void ClShaderTextureManager::reset()
{
    std::memset(&sData, 0, sizeof(sData));
}

int ClShaderTextureManager::getLevelTextureCount()
{
    return sData.mLevelTextureCount;
}

void ClShaderTextureManager::tick(float seconds)
{
    const int slots = sData.mNonStreamingTextureCount + sData.mMaxConcurrentStreamingTextureCount;
    for (int slot = 0; sData.mppTextureList && slot < slots; ++slot)
    {
        const ClShaderTex* texture = sData.mppTextureList[slot];
        if (ClImageWii* image = texture ? texture->tex0.get() : nullptr)
        {
            image->tick(seconds);
        }
    }
}
