#pragma once
#include "QzEngine/InAssetRetriever.h"

// The game's asset retriever: a name names an asset collection, and in it the
// asset of the kind's fixed name ("texture", "font", "mesh", "anim",
// "controlMap"). The one instance installs itself as the engine-wide retriever
// for the whole run.
class ClAssetRetriever final : public InAssetRetriever
{
public:
    // A compressed texture and the uncompressed copy drawn for it; free while
    // both are null.
    struct ClTextureEntry
    {
        ClTextureAsset* mpCompressed;
        ClTextureAsset* mpUncompressed;
        InMemoryAllocator* mpAllocator; // holds the copy
        int mCount;                     // users of the copy
    };
    static constexpr unsigned int scDictionarySize = 32;

    ClAssetRetriever();
    ~ClAssetRetriever() override;
    ClAssetRetriever(const ClAssetRetriever&) = delete;
    ClAssetRetriever& operator=(const ClAssetRetriever&) = delete;

    using InAssetRetriever::getAnimation;
    using InAssetRetriever::getControlMap;
    using InAssetRetriever::getFont;
    using InAssetRetriever::getModel;
    using InAssetRetriever::getTexture;
    ClTextureAsset* getTexture(SYMBOL name) override;
    ClFontAsset* getFont(SYMBOL name) override;
    ClModelAsset* getModel(SYMBOL name) override;
    ClAnimationAsset* getAnimation(SYMBOL name) override;
    ClControlMapAsset* getControlMap(SYMBOL name) override;

    ClTextureAsset* createTextureAsset(int unused, unsigned short width, unsigned short height,
                                       eTextureFormat format) override;
    // A texture stored uncompressed is drawn as it is; a compressed one only
    // through a copy already in the dictionary: none is made at run time.
    ClTextureAsset* uncompressTexture(ClTextureAsset* texture, InMemoryAllocator* allocator) override;
    // Gives back a copy from uncompressTexture; the last user frees it. Any
    // other texture is left alone.
    void freeTexture(ClTextureAsset* texture, InMemoryAllocator* allocator) override;

    // The first entry for the texture as its compressed (`compressed`) or its
    // uncompressed side, held by `allocator`; null when none.
    ClTextureEntry* findEntry(ClTextureAsset* texture, InMemoryAllocator* allocator, bool compressed);

    // The dictionary, for tests that stand in a copy.
    ClTextureEntry* hostDictionary() { return maUncompressedDictionary; }

private:
    ClTextureEntry maUncompressedDictionary[scDictionarySize] = {};
};

extern ClAssetRetriever gAssetRetriever;
