/*
 * Builds wad images in memory, rearranges or damages some of them, and runs them through check,
 * initialize, lookups and terminate. The fixture holds what these steps share: one block of
 * console memory with the image at its start, a load buffer over the rest, and the layout that is
 * passed to check and then on to initialize. For one image, place, check and initialize therefore
 * have to run in that order. Results are read from return values, the log and the events that the
 * test assets record.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingAsset.h"
#include "HostSdk/OS/OSMemory.h"
#include "support/LogLines.h"
#include "QzEngine/AssetRepository/ClAssetBuffer.h"
#include "QzEngine/AssetRepository/ClAssetTypeMap.h"
#include "QzEngine/AssetRepository/ClAssetWad.h"
#include "QzEngine/AssetRepository/ClFileAssetRecord.h"
#include "QzEngine/AssetRepository/ClInlineAssetRecord.h"
#include "QzEngine/AssetRepository/Impl/ClWadLayout.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "QzMachine/Memory/ClMemory.h"
#include "HostSdk/OS/OSHostPoison.h"
#include "support/WadWriter.h"
#include "support/MachineFixtures.h"

namespace
{
using ClInlineWad = ClAssetWad<ClInlineAssetRecord>;
using ClListWad = ClAssetWad<ClFileAssetRecord>;

// A wad image placed in console memory with a load buffer behind it.
class ClAssetWadTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        // The event list outlives a single test, so it is emptied before anything is loaded.
        assetEvents().clear();
        mpBlock = static_cast<uint8_t*>(ClMemory::allocate(scBlockSize, 32));
        // A failure here is fatal, and gtest then skips the test body instead of running it on a
        // null block.
        ASSERT_NE(mpBlock, nullptr);
    }

    template <typename W> W* place(const std::vector<uint8_t>& image)
    {
        // The block is used again for every wad: the last wad's poisoning goes.
        OSHostUnpoison(mpBlock, scBlockSize);
        std::memcpy(mpBlock, image.data(), image.size());
        // view() describes the image by this size, so the buffer behind the wad does not count as
        // part of it.
        mSize = static_cast<uint32_t>(image.size());
        // Rounds up to a multiple of 32, so the buffer starts as aligned as the block: 100 bytes
        // give 131 / 32 * 32 = 128, and 128 stays 128.
        const uint32_t used = (mSize + 31) / 32 * 32;
        // A new buffer per image drops the allocations and the reserved tail of the wad before it.
        mpBuffer = std::make_unique<ClAssetBuffer>(mpBlock + used, scBlockSize - used);
        return reinterpret_cast<W*>(mpBlock);
    }

    ClImageView view(const char* path) const { return ClImageView(mpBlock, mSize, "QzAssetRepository", path); }

    // The wad's check, with the buffer's free memory lent to it as the loader
    // does: the lower half to the overlap check, the top to the layout, which is
    // kept out of the buffer while the assets load.
    template <typename W> bool check(W* wad, const char* path)
    {
        // The memory is lent, not allocated. The spans object in the lower half ends with this
        // call, so assets may take that half afterwards.
        uint8_t* lent = mpBuffer->getCurrentPosition();
        const uint32_t bytes = mpBuffer->getRemainingLength();
        ClImageSpans spans(lent, bytes / 2);
        mLayout = ClWadLayout(lent + bytes / 2, lent + bytes, mSize);
        const bool result = wad->check(view(path), spans, mLayout);
        // Has to come after the check, which works on the layout, and before initialize takes
        // memory from the same buffer. Otherwise asset objects could land on the layout that
        // initialize still needs.
        mpBuffer->reserveTail(mLayout.getLentBytes());
        return result;
    }

    // The return value is false both when a single asset fails and when the wad is given up
    // midway; `refused` is how a test recognises the second case.
    template <typename W> bool initialize(W* wad, bool& refused)
    {
        return wad->initialize(view("test.wad"), mpBuffer.get(), QzAssetRepository::getTypeMap(), mLayout, refused);
    }
    template <typename W> bool initialize(W* wad)
    {
        bool refused = false;
        return initialize(wad, refused);
    }

    static constexpr uint32_t scBlockSize = 64 * 1024;
    uint8_t* mpBlock = nullptr;
    uint32_t mSize = 0;
    std::unique_ptr<ClAssetBuffer> mpBuffer;
    ClWadLayout mLayout;
};

TEST_F(ClAssetWadTest, InlineRecordsSpawnByTypeAndAFailedRecordLeavesANullAsset)
{
    // The four records cover three outcomes: alpha and beta load, gamma has a registered type
    // whose asset fails to initialize, and the type of delta is not registered.
    const std::vector<uint8_t> image = WadWriter()
                                           .add("alpha", scRecordingType, "a")
                                           .add("beta", scRecordingType, "b")
                                           .add("gamma", scFailingType, "g")
                                           .add("delta", "Unknown", "d")
                                           .writeInline();
    ClInlineWad* wad = place<ClInlineWad>(image);
    ASSERT_TRUE(check(wad, "test.wad"));
    // False because two of the four records failed, yet the other two stay usable: a bad record
    // does not take the wad down with it.
    EXPECT_FALSE(initialize(wad));

    EXPECT_EQ(assetText(wad->getAsset(QzMakeSymbol("alpha"))), "a");
    EXPECT_EQ(assetText(wad->getAsset(QzMakeSymbol("beta"))), "b");
    EXPECT_EQ(wad->getAsset(QzMakeSymbol("gamma")), nullptr);
    EXPECT_EQ(wad->getAsset(QzMakeSymbol("delta")), nullptr);
    EXPECT_EQ(wad->getAsset(QzMakeSymbol("epsilon")), nullptr);
    // Four records have the indexes 0 to 3, so 4 is the first one out of range; the name and the
    // asset at it are both null.
    EXPECT_EQ(wad->getName(4), SYMBOL_NULL);
    EXPECT_EQ(wad->getAsset(4u), nullptr);
    EXPECT_EQ(assetEvents().size(), 2u);

    // The unregistered type's data is named by its console address.
    EXPECT_EQ(logCount("{rType \"\" not registered for asset at location 0x9"), 1);
    EXPECT_EQ(logCount("{rUnable to initialize asset at location 0x9"), 1);

    // The assets live in the load buffer behind the wad.
    EXPECT_GT(reinterpret_cast<uint8_t*>(wad->getAsset(QzMakeSymbol("alpha"))), mpBlock + mSize);
    EXPECT_TRUE(wad->terminate());
    EXPECT_EQ(wad->getAsset(QzMakeSymbol("alpha")), nullptr);
}

// An asset's data end where the next record or asset data of the wad begin:
// an image that claims more than it holds never reaches into its neighbours.
TEST_F(ClAssetWadTest, EachInlineAssetIsHandedItsDataUpToTheNextPartOfTheWad)
{
    const std::vector<uint8_t> base = WadWriter()
                                          .add("one", scRecordingType, std::vector<uint8_t>(40, 1))
                                          .add("two", scRecordingType, std::vector<uint8_t>(8, 2))
                                          .add("three", scRecordingType, std::vector<uint8_t>(24, 3))
                                          .writeInline();
    // The second word of an inline record is the offset of its data, counted from the start of the
    // wad.
    const auto data = [](const std::vector<uint8_t>& w, const char* name)
    { return QzImageRead32(w, wadRecordOffset(w, name) + 4); };
    // The first start of a record or data behind `offset`, or the wad's end.
    const auto nextStart = [&](const std::vector<uint8_t>& w, uint32_t offset)
    {
        uint32_t next = static_cast<uint32_t>(w.size());
        for (const char* name : {"one", "two", "three"})
        {
            for (uint32_t start : {wadRecordOffset(w, name), data(w, name)})
            {
                // The comparison is strict, so an asset's own start is not taken for its end. With
                // starts at 60, 76 and 100, offset 60 gives 76 and offset 100 gives the wad's
                // size.
                next = start > offset && start < next ? start : next;
            }
        }
        return next;
    };
    // In the second case the 40 bytes of "one" start at some offset d and "three" is moved to d +
    // 16, so "one" is handed 16 bytes.
    struct Case
    {
        const char* what;
        std::function<void(std::vector<uint8_t>&)> arrange;
    } cases[] = {
        {"as written", [](auto&) {}},
        // "three" takes the second half of "one"'s data: "one" ends where it starts.
        {"data inside another's data", [&](auto& w) { QzImageWrite32(w, wadRecordOffset(w, "three") + 4, data(w, "one") + 16); }},
        // "one" and "two" swap data: the later data end at the next record.
        {"data in another order", [&](auto& w)
         {
             // Read before the next line overwrites the field it comes from.
             const uint32_t first = data(w, "one");
             QzImageWrite32(w, wadRecordOffset(w, "one") + 4, data(w, "two"));
             QzImageWrite32(w, wadRecordOffset(w, "two") + 4, first);
         }},
    };
    for (const Case& c : cases)
    {
        assetEvents().clear();
        std::vector<uint8_t> image = base;
        c.arrange(image);
        ClInlineWad* wad = place<ClInlineWad>(image);
        ASSERT_TRUE(check(wad, "test.wad")) << c.what;
        EXPECT_TRUE(initialize(wad)) << c.what;
        for (const char* name : {"one", "two", "three"})
        {
            const uint32_t start = data(image, name);
            // The expected size is worked out from the image as arranged, because moving one
            // asset's data also changes how far its neighbours reach.
            EXPECT_EQ(assetDataSize(wad->getAsset(QzMakeSymbol(name))), nextStart(image, start) - start)
                << c.what << ": " << name;
        }
        // Ends this wad before the next round copies another image over it.
        EXPECT_TRUE(wad->terminate());
    }
}

// In sanitizer builds the wad tells ASan where each asset's data end: a write
// one byte past them is reported at once, wherever the asset lies.
TEST_F(ClAssetWadTest, AWriteOneBytePastAnAssetIsReported)
{
    // Without poisoning the stray write would go unreported, and the death expected below would
    // not happen.
    if (!OSHostPoisoning())
    {
        GTEST_SKIP() << "the build does not poison";
    }
    // Data follow their records in key order; the last asset's next byte is
    // the load buffer's, which holds the asset objects.
    std::vector<std::string> names = {"a_asset", "b_asset", "c_asset"};
    // Sorted by symbol value rather than by text, so that `position` counts in the order in which
    // the data lie in the wad.
    std::sort(names.begin(), names.end(), [](const std::string& x, const std::string& y)
              { return QzMakeSymbol(x.c_str()) < QzMakeSymbol(y.c_str()); });
    for (size_t position = 0; position + 1 < names.size(); ++position)
    {
        WadWriter writer;
        for (size_t i = 0; i < names.size(); ++i)
        {
            // The text "overrun" makes the asset write past its data. The other assets hold
            // "quiet", so a report can be put down to the one at `position`.
            writer.add(names[i], scRecordingType, i == position ? "overrun" : "quiet");
        }
        ClInlineWad* wad = place<ClInlineWad>(writer.writeInline());
        ASSERT_TRUE(check(wad, "test.wad"));
        // The statement runs in a child process. Here the wad stays uninitialized, so the next
        // place can overwrite it without a terminate.
        EXPECT_DEATH(initialize(wad), "use-after-poison") << position;
    }
    // A well-behaved wad leaves only the bytes nothing claims poisoned.
    ClInlineWad* wad = place<ClInlineWad>(WadWriter().add("alpha", scRecordingType, "a").writeInline());
    ASSERT_TRUE(check(wad, "test.wad"));
    EXPECT_TRUE(initialize(wad));
    EXPECT_EQ(assetText(wad->getAsset(QzMakeSymbol("alpha"))), "a");
}

TEST_F(ClAssetWadTest, AnotherVersionOrMagicIsRefusedUntouched)
{
    for (uint32_t field : {0u, 4u})
    {
        std::vector<uint8_t> image = WadWriter().add("alpha", scRecordingType, "a").writeInline();
        // Field 0 gets a value one above the magic and field 4 gets version 2, one wrong field per
        // round.
        QzImageWrite32(image, field, field == 0 ? 0x41574144u + 1 : 2);
        ClInlineWad* wad = place<ClInlineWad>(image);
        // The check lets such a wad pass without a log line; it is initialize that turns it down,
        // before it changes a byte of the image.
        EXPECT_TRUE(check(wad, "test.wad"));
        EXPECT_FALSE(initialize(wad));
        EXPECT_EQ(std::memcmp(mpBlock, image.data(), image.size()), 0);
    }
    EXPECT_TRUE(assetEvents().empty());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(ClAssetWadTest, FileListTextRecordIsItsOwnData)
{
    const std::vector<uint8_t> image = WadWriter().addText("notes", scRecordingType, "hello").writeList();
    ClListWad* wad = place<ClListWad>(image);
    ASSERT_TRUE(check(wad, "test.lst"));
    EXPECT_TRUE(initialize(wad));
    EXPECT_EQ(assetText(wad->getAsset(QzMakeSymbol("notes"))), "hello");
    // A separate pass after initialize, which is why the events list the two steps in this order.
    EXPECT_TRUE(wad->postInitialize());
    EXPECT_EQ(assetEvents(), (std::vector<std::string>{"initialize hello", "postInitialize hello"}));
}

TEST_F(ClAssetWadTest, OffsetsCountsAndNamesOutsideTheWadAreRefusedBeforeUse)
{
    const std::vector<uint8_t> inlineWad =
        WadWriter().add("alpha", scRecordingType, "a").add("beta", scRecordingType, "b").writeInline();
    const std::vector<uint8_t> listWad = WadWriter()
                                             .addFile("alpha", scRecordingType, "Data/a.bin")
                                             .addFile("beta", scRecordingType, "Data/b.bin")
                                             .writeList();
    // The record count is at offset 8 and the record table starts at 12, with a key and a record
    // offset of 4 bytes each per entry. Offset 16 is therefore the first entry's record offset.
    const uint32_t firstRecord = QzImageRead32(inlineWad, 16);
    const std::vector<uint8_t> map =
        AssetMapWriter().addCollection("Heroes", scRecordingType, {{"lead", "alpha"}}).write();
    // The same map goes in twice under two keys, so that a case can point one key at the other's
    // bytes.
    const std::vector<uint8_t> mapWad = WadWriter()
                                            .add("alpha", scRecordingType, "a")
                                            .add("one", "AssetMap", map)
                                            .add("two", "AssetMap", map)
                                            .writeInline();
    const uint32_t mapOne = QzImageRead32(mapWad, wadRecordOffset(mapWad, "one") + 4);
    // Offsets inside a map count from the map's own start, hence the added mapOne. The word at 12
    // leads to the collection table, whose first entry has its offset 8 bytes in; the first item
    // follows 8 bytes into that collection.
    const uint32_t firstItem = mapOne + QzImageRead32(map, QzImageRead32(map, 12) + 8) + 8;
    // Some values are picked to wrap in 32 bits: 0x20000000 entries of 8 bytes come to 0, and so
    // do 0xFFFFFFF8 plus 8. A bounds check that multiplies or adds in 32 bits would let both
    // through.
    struct Case
    {
        const char* what;
        // Selects the record class the image is checked as and, when `base` is null, the image to
        // start from.
        bool inlineKind;
        std::function<void(std::vector<uint8_t>&)> corrupt;
        const std::vector<uint8_t>* base = nullptr; // the inline or list wad when null
    } cases[] = {
        {"shorter than its header", true, [](auto& w) { w.resize(10); }},
        {"record count past the end", true, [](auto& w) { QzImageWrite32(w, 8, 0x20000000u); }},
        {"record offset past the end", true, [](auto& w) { QzImageWrite32(w, 16, 0xFFFFFFF8u); }},
        {"record inside the record table", true, [](auto& w) { QzImageWrite32(w, 16, 8); }},
        {"data offset past the end", true,
         [&](auto& w) { QzImageWrite32(w, firstRecord + 4, static_cast<uint32_t>(w.size()) + 1); }},
        {"data inside the record table", true, [&](auto& w) { QzImageWrite32(w, firstRecord + 4, 12); }},
        {"file record past the end", false, [](auto& w) { QzImageWrite32(w, 16, static_cast<uint32_t>(w.size())); }},
        {"file name without terminator", false, [](auto& w) { w.pop_back(); }},
        // Records and asset maps that share bytes: initializing or relocating one rewrites another.
        {"two keys share an inline record", true,
         [](auto& w) { setWadRecordOffset(w, "beta", wadRecordOffset(w, "alpha")); }},
        {"two keys share a file record", false,
         [](auto& w) { setWadRecordOffset(w, "beta", wadRecordOffset(w, "alpha")); }},
        {"file record inside another's name", false,
         [](auto& w) { setWadRecordOffset(w, "beta", wadRecordOffset(w, "alpha") + 4); }},
        {"two asset maps on the same bytes", true,
         [&](auto& w) { QzImageWrite32(w, wadRecordOffset(w, "two") + 4, mapOne); }, &mapWad},
        {"record on an asset map's collection", true,
         [&](auto& w)
         {
             // Gives the item a valid data offset in the place where a record keeps its own, so
             // that the overlap with the map is what gets the wad refused.
             QzImageWrite32(w, firstItem + 4, QzImageRead32(w, wadRecordOffset(w, "alpha") + 4));
             // Has to follow the line above, which still looks up alpha's data through its old
             // record offset.
             setWadRecordOffset(w, "alpha", firstItem);
         },
         &mapWad},
        {"asset map with a table outside the wad", true,
         [&](auto& w) { QzImageWrite32(w, mapOne + 8, static_cast<uint32_t>(w.size())); }, &mapWad},
    };
    for (const Case& c : cases)
    {
        // Clears the log per case, so the counts of 1 below belong to this wad alone.
        ClDevConsole::reset();
        std::vector<uint8_t> image = c.base ? *c.base : c.inlineKind ? inlineWad : listWad;
        c.corrupt(image);
        const bool accepted =
            c.inlineKind ? check(place<ClInlineWad>(image), "bad.wad") : check(place<ClListWad>(image), "bad.wad");
        EXPECT_FALSE(accepted) << c.what;
        EXPECT_EQ(logCount("QzAssetRepository: {rERROR}: "), 1) << c.what;
        EXPECT_EQ(logCount("(in bad.wad)"), 1) << c.what;
        // A refused image is left byte for byte as it was placed, so the check has relocated
        // nothing by then.
        EXPECT_EQ(std::memcmp(mpBlock, image.data(), image.size()), 0) << c.what;
    }
}

TEST_F(ClAssetWadTest, ARecordRewrittenByAnEarlierAssetRefusesTheWadAndIsNeverHandedOut)
{
    // The scribbler is initialized first; its data is the other record, whose data field it rewrites.
    const bool alphaFirst = QzMakeSymbol("alpha") < QzMakeSymbol("zulu");
    // Records are initialized in key order, so the name with the lower symbol becomes the
    // scribbler. The victim is then the second record, which the log calls record 1.
    const char* scribbler = alphaFirst ? "alpha" : "zulu";
    const char* victim = alphaFirst ? "zulu" : "alpha";
    std::vector<uint8_t> image = WadWriter()
                                     .add(scribbler, scScribblingType, std::vector<uint8_t>(8, 0))
                                     .add(victim, scRecordingType, "victim")
                                     .writeInline();
    // The check accepts this overlap, as the asserted check below shows, so the damage can be
    // noticed only while the wad initializes.
    QzImageWrite32(image, wadRecordOffset(image, scribbler) + 4, wadRecordOffset(image, victim));
    ClInlineWad* wad = place<ClInlineWad>(image);
    ASSERT_TRUE(check(wad, "test.wad"));
    bool refused = false;
    EXPECT_FALSE(initialize(wad, refused));
    EXPECT_TRUE(refused);
    EXPECT_EQ(logCount("record 1 was rewritten by an earlier asset"), 1);
    // The asset initialized before the refusal stays reachable and still has to be terminated.
    EXPECT_NE(wad->getAsset(QzMakeSymbol(scribbler)), nullptr);
    EXPECT_EQ(wad->getAsset(QzMakeSymbol(victim)), nullptr);
    EXPECT_TRUE(wad->terminate());
    // The victim appears with no event at all: it was neither initialized nor terminated.
    EXPECT_EQ(assetEvents(), (std::vector<std::string>{"terminate scribbling"}));
}
} // namespace
