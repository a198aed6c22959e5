/*
 * Checks the retriever that turns collection names into textures and fonts, and its table of
 * uncompressed texture copies. The fixture writes a small wad and loads it, and the lookup test
 * reads through it. The copy test fills a table entry by hand and follows its user count up and
 * down, with FreeLog noting what is released. The retriever is a global object, so entries left in
 * its table would outlive a test unless TearDown cleared them.
 */
#include "Tarvo/GameUI2/ClAssetRetriever.h"

#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClFontAsset.h"
#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "support/FontWriter.h"
#include "support/ImageWriter.h"
#include "support/MachineFixtures.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

namespace
{
// Records what it is given back.
class FreeLog final : public InMemoryAllocator
{
public:
    // Never hands out memory, so the blocks seen by free() are just the addresses a test has put
    // into the table. Recording them releases nothing, which lets local objects play the copies.
    void* allocate(unsigned int, unsigned int) override { return nullptr; }
    void reset() override {}
    void free(void* block) override { maFreed.push_back(block); }
    std::vector<void*> maFreed;
};

// The game's own retriever over a wad whose collections hold a texture, a
// font, or a texture with no font.
class ClAssetRetrieverTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        QzAssetRepository::setLocales("ww");
        WadWriter writer;
        // Two levels of names: a collection such as "Small" maps a kind, "font", to the asset
        // "SmallFont". The map is written into the wad after its collections are added, as write()
        // turns them into data.
        AssetMapWriter map;
        writer.add("CursorImage", "Image",
                   ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFFFFFFFF)).write(), 32);
        writer.add("SmallFont", "Font", FontWriter::rasterise({12, false, false}).write(), 32);
        map.addCollection("cursor_wii_pc", "Image", {{"texture", "CursorImage"}});
        map.addCollection("Small", "Font", {{"font", "SmallFont"}});
        writer.add("UiAssets", "AssetMap", map.write());
        mDisc.addFile("ww/Wads/Ui.wad", writer.writeInline());
        ASSERT_TRUE(QzAssetRepository::loadWad("Ui"));
    }
    void TearDown() override
    {
        // Entries may point to textures and allocators that were locals of the test just ended, so
        // they are emptied before anything else can search the table.
        for (unsigned int i = 0; i < ClAssetRetriever::scDictionarySize; ++i)
        {
            gAssetRetriever.hostDictionary()[i] = {};
        }
        QzAssetRepository::unloadWad("Ui");
        DiscTest::TearDown();
    }
    ClAssetRetriever& mRetriever = gAssetRetriever;
};

TEST_F(ClAssetRetrieverTest, NamesAreCollectionsAndEachKindTakesItsFixedAsset)
{
    EXPECT_EQ(InAssetRetriever::smpRetriever, &gAssetRetriever) << "installed before main";
    ClTextureAsset* cursor = mRetriever.getTexture("cursor_wii_pc");
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(mRetriever.getTexture(QzMakeSymbol("cursor_wii_pc")), cursor);
    EXPECT_NE(mRetriever.getFont("Small"), nullptr);
    // The lookups run while the array is being filled and just their outcome is kept. The loop
    // then reports each wrong hit by its description.
    struct Case
    {
        const char* mWhat;
        bool mFound;
    } const cases[] = {
        {"a font where the collection holds only a texture", mRetriever.getFont("cursor_wii_pc") != nullptr},
        {"a texture where it holds only a font", mRetriever.getTexture("Small") != nullptr},
        {"a texture of no collection", mRetriever.getTexture("cursor_gc") != nullptr},
        {"a null name", mRetriever.getTexture(static_cast<const char*>(nullptr)) != nullptr},
        {"a model", mRetriever.getModel("cursor_wii_pc") != nullptr},
        {"an animation", mRetriever.getAnimation("cursor_wii_pc") != nullptr},
        {"a control map", mRetriever.getControlMap("cursor_wii_pc") != nullptr},
    };
    for (const Case& c : cases)
    {
        EXPECT_FALSE(c.mFound) << c.mWhat;
    }
}

// Traces one table entry from no users to two and back. The count moves just for the copy together
// with its own allocator; the other combinations must leave it alone.
TEST_F(ClAssetRetrieverTest, OnlyStoredCopiesOfCompressedTexturesAreDrawnAndTheLastUserFreesThem)
{
    FreeLog heap, other;
    ClTextureAsset* plain = mRetriever.getTexture("cursor_wii_pc");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(mRetriever.uncompressTexture(nullptr, &heap), nullptr);
    EXPECT_EQ(mRetriever.uncompressTexture(plain, &heap), plain);
    mRetriever.freeTexture(plain, &heap);
    EXPECT_TRUE(heap.maFreed.empty()) << "a texture returned as it is has no entry";
    EXPECT_EQ(mRetriever.getTexture("cursor_wii_pc"), plain);

    ClTextureAssetWii compressed(0, 8, 8, 0, nullptr);
    ClTextureAssetWii copy(0, 8, 8, 0, nullptr);
    ASSERT_NE(compressed.getImage(), nullptr);
    compressed.setImageCompressionState(ClTextureAsset::eCompressionState1);
    EXPECT_EQ(mRetriever.uncompressTexture(&compressed, &heap), nullptr) << "no copy is made at run time";

    // Slot 3 is used so the search has to get past empty slots. The entry holds the compressed
    // texture, its copy, the allocator and a count of 0 users.
    mRetriever.hostDictionary()[3] = {&compressed, &copy, &heap, 0};
    // The last argument picks the side to match: false looks for the copy, true for the compressed
    // original.
    EXPECT_EQ(mRetriever.findEntry(&copy, &heap, false), &mRetriever.hostDictionary()[3]);
    EXPECT_EQ(mRetriever.findEntry(&copy, &heap, true), nullptr);
    EXPECT_EQ(mRetriever.uncompressTexture(&compressed, &other), nullptr) << "another allocator's copy";
    EXPECT_EQ(mRetriever.uncompressTexture(&compressed, &heap), &copy);
    EXPECT_EQ(mRetriever.uncompressTexture(&compressed, &heap), &copy);
    EXPECT_EQ(mRetriever.hostDictionary()[3].mCount, 2);

    // The count is 2 here. The wrong allocator and the compressed original change nothing, the
    // copy brings it to 1, and the next call brings it to 0 and frees the copy.
    mRetriever.freeTexture(&copy, &other);
    mRetriever.freeTexture(&compressed, &heap);
    mRetriever.freeTexture(&copy, &heap);
    EXPECT_TRUE(heap.maFreed.empty()) << "one user left";
    mRetriever.freeTexture(&copy, &heap);
    EXPECT_EQ(heap.maFreed, std::vector<void*>{&copy});
    EXPECT_EQ(mRetriever.findEntry(&compressed, &heap, true), nullptr) << "the entry is free again";
    // One release too many finds no entry any more, so the log stays at one block.
    mRetriever.freeTexture(&copy, &heap);
    EXPECT_EQ(heap.maFreed.size(), 1u);
    EXPECT_TRUE(other.maFreed.empty());
}

TEST_F(ClAssetRetrieverTest, BlankTexturesHaveTheirSizeAndFormat)
{
    struct Case
    {
        InAssetRetriever::eTextureFormat mFormat;
        GXTexFmt mStored;
    } const cases[] = {{InAssetRetriever::TEX_FMT_32, GX_TF_RGBA8}, {InAssetRetriever::TEX_FMT_A8, GX_TF_IA8}};
    for (const Case& c : cases)
    {
        ClTextureAsset* texture = mRetriever.createTextureAsset(7, 32, 16, c.mFormat);
        ASSERT_NE(texture, nullptr);
        int width = 0, height = 0;
        EXPECT_TRUE(texture->getSize(width, height));
        EXPECT_EQ(width, 32);
        EXPECT_EQ(height, 16);
        EXPECT_EQ(texture->getImage()->mFormat.get(), uint32_t(c.mStored));
        // A blank texture is not compressed, so it comes back as it is and a null allocator does
        // no harm.
        EXPECT_EQ(mRetriever.uncompressTexture(texture, nullptr), texture);
    }
}
} // namespace
