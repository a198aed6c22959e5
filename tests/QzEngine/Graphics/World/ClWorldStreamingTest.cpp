/*
 * Writes small world files, loads them from the test disc and follows their chunks as sectors are
 * switched on and off. A sector mask asks the streaming manager for chunks; each takes a slot and
 * a block of world memory, is fixed up and is then attached to the nodes and instances of the
 * static part. The tests look at each stage of that path: slot and sector states, mapped blocks,
 * attached pointers and log lines. Damaged files are made by patching the written bytes at offsets
 * taken from the layout the writer returns.
 */
#include <algorithm>
#include <cstdio>

#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldNode.h"
#include "QzEngine/Graphics/World/ClWorldStreamingManager.h"
#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzEngine/Graphics/Shader/ClShaderTextureManager.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "WorldFixture.h"
#include "support/ImageWriter.h"
#include "support/SampleWorld.h"
#include "support/TextureWriter.h"

namespace
{
using Manager = ClWorldStreamingManager;
using Slot = ClStreamingDataHeader;

// A chunk with the collision triangle and the draw data of a sector's root.
WorldChunkDesc rootChunk(int sector)
{
    WorldChunkDesc chunk;
    // The triangle lies in the plane z = sector number, so reading its z back tells which chunk
    // was attached: sector 3's triangle has z 3.
    const float z = float(sector);
    chunk.mCollision = {{worldNodeId(sector, 0), {{{{{0, 0, z}, {1, 0, z}, {0, 1, z}}}, 5, -1}}}};
    chunk.mDrawData = {{worldNodeId(sector, 0), {}}};
    return chunk;
}

// Sectors in a row; sector i > 0 streams chunk i - 1.
WorldWriter streamedChain(int sectors)
{
    WorldWriter writer = WorldWriter::chain(sectors);
    for (int s = 1; s < sectors; ++s)
    {
        writer.mSectors[size_t(s)].mChunks = {s - 1};
        // Pushed in sector order, so that chunk s - 1 really holds the data of sector s; sector 0
        // has none.
        writer.mChunks.push_back(rootChunk(s));
    }
    return writer;
}

// The sector's triangle as the chunk holds it, once attached.
float attachedTriangleZ(int sector)
{
    const ClWorldCollisionData* data = ClWorld::getRootCollisionNode(sector)->mpCollisionData.get();
    // The answer -1 means nothing attached or a wrong triangle count. It cannot be taken for a
    // real triangle, whose z is a sector number and so never negative.
    if (!data || data->mCollisionTriangleCount != 1)
    {
        return -1.0f;
    }
    return data->mpCollisionTriangle.get()->mXyz1.z;
}

int slotState(int index)
{
    // The index is that of a slot, not of a chunk: a file with one chunk can still have a second
    // slot that stays free.
    const Slot* slot = Manager::getSlot(index);
    return slot ? slot->mState : -1;
}

// Sectors in a row, each streaming chunk i.
WorldWriter everySectorStreamed(int sectors)
{
    WorldWriter writer = WorldWriter::chain(sectors);
    for (int s = 0; s < sectors; ++s)
    {
        writer.mSectors[size_t(s)].mChunks = {s};
        writer.mChunks.push_back(rootChunk(s));
    }
    return writer;
}

// The parameter chooses the file's form: false loads it plain, true compressed. Both must pass
// through the same states and give the same data.
class ClWorldStreamingTest : public WorldTest, public testing::WithParamInterface<bool>
{
};

TEST_P(ClWorldStreamingTest, AChunkStepsThroughItsStatesOneTickAtATimeAndArrivesAsStored)
{
    ASSERT_TRUE(load(everySectorStreamed(2), GetParam()));
    // The first change always blocks.
    EXPECT_TRUE(Manager::setSectorActivityMask(0, 0b01, false));
    EXPECT_EQ(slotState(0), Slot::eResident);
    EXPECT_EQ(Manager::getSectorState(0), Manager::eSettling);

    // Sector 0 stays wanted and sector 1 is added. This change does not block, so it returns false
    // with the chunk merely queued, and the ticks below do the work.
    EXPECT_FALSE(Manager::setSectorActivityMask(0, 0b11, false));
    EXPECT_EQ(slotState(1), Slot::eQueued);
    EXPECT_EQ(Manager::getSectorState(1), Manager::eLoading);
    // Each row is what must hold after one more tick. The slot is resident one tick before the
    // sector counts as loaded, and the world is stable only with the last row.
    const struct
    {
        int mSlot;
        int mSector;
        bool mStable;
    } rows[] = {
        {Slot::eLoaded, Manager::eLoading, false},    // mapped, read and loaded
        {Slot::eResident, Manager::eSettling, false}, // textures, then the rest
        {Slot::eResident, Manager::eSectorLoaded, true},
    };
    for (const auto& row : rows)
    {
        ClWorld::tick(0.25f);
        EXPECT_EQ(slotState(1), row.mSlot);
        EXPECT_EQ(Manager::getSectorState(1), row.mSector);
        EXPECT_EQ(ClWorld::isStable(), row.mStable);
    }
    // Three ticks of 0.25 s make 0.75 s, which the log line below rounds to 0.8.
    EXPECT_FLOAT_EQ(Manager::getSectorTimer(1), 0.75f);
    EXPECT_FLOAT_EQ(attachedTriangleZ(1), 1.0f);
    const ClWorldNode* root = ClWorld::getRootNode(1);
    EXPECT_NE(root->mpDrawData.get(), nullptr);
    EXPECT_EQ(root->mFlags & 1u, 1u);
    EXPECT_EQ(logCount("ClWorld: Sector:\t{gSector1} (loaded in 0.8s)"), 1);
}

TEST_P(ClWorldStreamingTest, TheInitialSectorBlocksUntilEveryChunkIsResident)
{
    ASSERT_TRUE(load(streamedChain(4), GetParam()));
    ClWorld::setInitialSectorIndex(0);
    EXPECT_EQ(logCount("ClWorld: Set initial sector to \"Sector0\""), 1);
    // Four sectors but three chunks, as sector 0 streams nothing; the mapped block count below is
    // 3 for the same reason.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(slotState(i), Slot::eResident);
    }
    EXPECT_EQ(ClWorldMemory::getMappedBlockCount(), 3);
    for (int s = 1; s < 4; ++s)
    {
        EXPECT_FLOAT_EQ(attachedTriangleZ(s), float(s));
    }
    // The blocking call leaves the chunks resident but the sectors still settling. One tick is
    // needed before they count as loaded.
    ClWorld::tick(1.0f / 60.0f);
    EXPECT_TRUE(ClWorld::isStable());
    for (int s = 0; s < 4; ++s)
    {
        EXPECT_TRUE(ClWorld::isSectorLoaded(s)) << s;
    }
}

TEST_P(ClWorldStreamingTest, AnUnwantedChunkIsReleasedAndReadAgainFreshWhenWanted)
{
    ASSERT_TRUE(load(streamedChain(2), GetParam()));
    EXPECT_TRUE(Manager::setSectorActivityMask(0, 0b11, true));
    // A resident chunk takes one more tick to go.
    EXPECT_FALSE(Manager::setSectorActivityMask(0, 0b01, false));
    EXPECT_EQ(Manager::getMode(), 0);
    EXPECT_EQ(Manager::getSectorState(1), Manager::eUnloadingSector);
    // The node loses its pointer with the request itself, before the slot is given up, so nothing
    // reaches into the chunk while it waits to go. The next tick frees the slot and unmaps the
    // block, after which the chunk's file offset has no address.
    EXPECT_EQ(ClWorld::getRootCollisionNode(1)->mpCollisionData.get(), nullptr);
    ClWorld::tick(0.0f);
    EXPECT_EQ(Manager::getMode(), 1);
    EXPECT_EQ(Manager::getSectorState(1), Manager::eUnloaded);
    EXPECT_EQ(slotState(0), Slot::eFree);
    EXPECT_EQ(ClWorldMemory::getMappedBlockCount(), 0);
    EXPECT_EQ(ClWorldMemory::getAddress(mLayout.maChunk[0]), 0u);

    // Fixed up again from the file's bytes, not from the addresses of last time.
    EXPECT_TRUE(Manager::setSectorActivityMask(0, 0b11, true));
    EXPECT_FLOAT_EQ(attachedTriangleZ(1), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, ClWorldStreamingTest, testing::Bool());

TEST_F(WorldTest, ASharedChunkIsQueuedOnceAndStaysWhileOneOfItsSectorsWantsIt)
{
    WorldWriter writer = streamedChain(3);
    // Sectors 1 and 2 now both name chunk 0, and the chunk list is cut to that one. The second
    // slot is there to show that the chunk is not queued twice.
    writer.mSectors[2].mChunks = {0};
    writer.mChunks.resize(1);
    writer.mMaxResidentChunks = 2;
    ASSERT_TRUE(load(writer));
    EXPECT_TRUE(Manager::setSectorActivityMask(0, 0b111, true));
    EXPECT_EQ(Manager::getSlot(0)->mSectorMask, 0b110u);
    EXPECT_EQ(slotState(1), Slot::eFree);
    // Sector 2 is dropped while sector 1 still wants the chunk, so the slot must stay resident.
    // Its mask remains 0b110: it names the sectors that use the chunk, not those wanted at the
    // moment.
    Manager::setSectorActivityMask(0, 0b011, true);
    EXPECT_EQ(slotState(0), Slot::eResident);
    EXPECT_EQ(Manager::getSlot(0)->mSectorMask, 0b110u);
}

TEST_F(WorldTest, NearerSectorsAreQueuedFirst)
{
    // Sectors 2 and 7 are next to sector 0; sector 4 lies behind sector 2.
    WorldWriter writer = WorldWriter::chain(8);
    // The chain's own portals are removed from both the world and its sectors, as they would give
    // other distances than the joins below.
    writer.mPortals.clear();
    for (auto& sector : writer.mSectors)
    {
        sector.mPortals.clear();
    }
    const int joins[][2] = {{0, 2}, {0, 7}, {2, 4}};
    for (const auto& join : joins)
    {
        WorldPortalDesc portal;
        portal.maSector = {join[0], join[1]};
        // The portal's index is the list's size before it is added, so both sectors must be given
        // it ahead of the push at the end of the loop.
        writer.mSectors[size_t(join[0])].mPortals.push_back(int(writer.mPortals.size()));
        writer.mSectors[size_t(join[1])].mPortals.push_back(int(writer.mPortals.size()));
        writer.mPortals.push_back(portal);
    }
    // The chunks are numbered against the distance: sector 4 gets chunk 0, sector 7 chunk 1 and
    // sector 2 chunk 2. Loading by chunk number would give 4, 7, 2 and by sector number 2, 4, 7.
    // Only distance first, then sector number, gives the expected 2, 7, 4.
    for (int s : {4, 7, 2})
    {
        writer.mSectors[size_t(s)].mChunks = {int(writer.mChunks.size())};
        writer.mChunks.push_back(rootChunk(s));
    }
    ASSERT_TRUE(load(writer));
    EXPECT_EQ(Manager::getSectorDepth(0, 4), 2);
    // The first change blocks, so it is spent on sector 0 alone. The log is emptied after it,
    // which leaves only the lines of the change under test.
    EXPECT_TRUE(Manager::setSectorActivityMask(0, 0b1, false));
    ClDevConsole::reset();
    // Bits 0, 2, 4 and 7: the starting sector and the three with chunks.
    Manager::setSectorActivityMask(0, 0b10010101, false);
    std::vector<std::string> order;
    for (const std::string& line : logLines())
    {
        if (line.find("Loading sector") != std::string::npos)
        {
            order.push_back(line);
        }
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"ClWorld: Loading sector \"Sector2\"", "ClWorld: Loading sector \"Sector7\"",
                                        "ClWorld: Loading sector \"Sector4\""}));
}

TEST_F(WorldTest, ASectorWhoseChunksFindNoSlotIsReportedFailedNotLoaded)
{
    // Two small chunks in the room of one block: the file fits world memory,
    // but only one chunk can be resident.
    WorldWriter writer = streamedChain(3);
    // Sector 1 needs chunk 0, sector 2 chunks 1 and 0. With a single slot, chunk 0 goes in for
    // sector 1 and chunk 1 finds no room, so sector 2 fails although one of its chunks is
    // resident.
    writer.mSectors[2].mChunks = {1, 0};
    writer.mMaxResidentChunks = 1;
    writer.mBlockSize = 4096;
    ASSERT_TRUE(load(writer));
    ClWorld::setInitialSectorIndex(0);
    ClWorld::tick(0.0f);
    EXPECT_TRUE(ClWorld::isSectorLoaded(1));
    EXPECT_EQ(Manager::getSectorState(2), Manager::eFailed);
    EXPECT_FALSE(ClWorld::isSectorLoaded(2));
    EXPECT_EQ(logCount("Sector \"Sector2\" not loaded: no chunk slot free"), 1);
    EXPECT_EQ(logCount("already loaded"), 0);
    // A failed sector counts as settled; otherwise the world would never become stable.
    EXPECT_TRUE(ClWorld::isStable());
    // Asking again every frame neither retries nor logs again.
    ClWorld::preDraw(0);
    ClWorld::tick(0.0f);
    EXPECT_EQ(logCount("not loaded"), 1);
}

TEST_F(WorldTest, ACorruptChunkTakesItsSectorsOutAndAttachesNothing)
{
    ASSERT_TRUE(load(streamedChain(2)));
    // The chunk's collision table claims more entries than the chunk holds.
    std::vector<uint8_t> file = streamedChain(2).write(&mLayout);
    QzImageWrite32(
        file, mLayout.maChunk[0] + WorldFile::StreamingEntry::scCounts + 4 * WorldFile::StreamingEntry::eCollisionData,
        100000);
    // The undamaged world is still loaded at this point and has to go before the damaged file can
    // take its place.
    ClWorld::terminate();
    ClWorld::initialize(1024.0f);
    ASSERT_TRUE(load(file));
    ClWorld::setInitialSectorIndex(0);
    EXPECT_EQ(Manager::getSectorState(1), Manager::eFailed);
    EXPECT_EQ(logCount("Sector \"Sector1\" not loaded: its chunk is corrupt"), 1);
    // The refusal names the file and where the chunk starts in it.
    char where[64];
    std::snprintf(where, sizeof(where), "outside the chunk (in ww/World.wiiw at 0x%x)", mLayout.maChunk[0]);
    EXPECT_EQ(logCount(where), 1);
    EXPECT_EQ(ClWorld::getRootCollisionNode(1)->mpCollisionData.get(), nullptr);
    // The refused chunk must give its block back as well, not only stay off the node.
    EXPECT_EQ(ClWorldMemory::getMappedBlockCount(), 0);
    ClWorld::tick(0.0f);
    EXPECT_TRUE(ClWorld::isStable());
}

TEST_F(WorldTest, AnInstanceWhoseDrawDataLeavesTheChunkIsCaughtBeforeItsFixUp)
{
    const struct
    {
        const char* mCase;
        int mTable;          // in the chunk's entry
        uint32_t mDataField; // of the instance record
    } cases[] = {
        {"geometry instance", WorldFile::StreamingEntry::eGeometryInstances, WorldFile::GeometryInstance::scDrawData},
        {"grass instance", WorldFile::StreamingEntry::eGrassInstances, WorldFile::GrassInstance::scDrawData},
    };
    for (const auto& c : cases)
    {
        WorldWriter writer = streamedChain(2);
        // The root needs a free slot of each kind. Without one the instances would have no place
        // to go, and the empty slot checked at the end would prove nothing.
        writer.mSectors[1].mDrawNodes[0].mGeometrySlots = 1;
        writer.mSectors[1].mDrawNodes[0].mGrassSlots = 1;
        writer.mChunks[0].mGeometryInstances = {{worldNodeId(1, 0), 0}};
        writer.mChunks[0].mGrassInstances = {{worldNodeId(1, 0), 0}};
        std::vector<uint8_t> file = writer.write(&mLayout);
        // Offsets in the written file count from its start, so they can be followed by hand: the
        // chunk's entry gives the list, the list's first word the record, and the record's field
        // the draw data. Only the instance count there is damaged; the tables leading to it stay
        // correct.
        const uint32_t list =
            QzImageRead32(file, mLayout.maChunk[0] + WorldFile::StreamingEntry::scTables + 4 * uint32_t(c.mTable));
        const uint32_t data = QzImageRead32(file, QzImageRead32(file, list) + c.mDataField);
        QzImageWrite32(file, data + WorldFile::DrawData::scInstanceCount, 100000);
        ClWorld::terminate();
        ClWorld::initialize(1024.0f);
        // Emptied for each case, so that the single message counted below belongs to this case and
        // not to the one before.
        ClDevConsole::reset();
        ASSERT_TRUE(load(file)) << c.mCase;
        ClWorld::setInitialSectorIndex(0);
        EXPECT_EQ(Manager::getSectorState(1), Manager::eFailed) << c.mCase;
        EXPECT_EQ(logCount("draw data at"), 1) << c.mCase;
        // The grass slot is empty in both cases: one bad record keeps the whole chunk off,
        // including the instances that are in order.
        EXPECT_EQ(ClWorld::getRootNode(1)->mpGrassSlots.get()[0].raw(), 0u) << c.mCase;
    }
}

TEST_F(WorldTest, ChunkRecordsAreAttachedToTheirNodesAndInstancesAndTakenOffAgain)
{
    WorldWriter writer = WorldWriter::chain(2);
    writer.mSectors[1].mDrawNodes[0].mGeometrySlots = 2;
    writer.mSectors[1].mDrawNodes[0].mGrassSlots = 1;
    writer.mSectors[1].mChunks = {0};
    // The chunk's records name their targets by id: 4 is the lamp and 9 its definition. The 77 and
    // 55 are marker values that are followed through attaching and taking off below.
    writer.mInstances = {{"Lamp", 4, 9, 1, 77}};
    writer.mDefinitions = {{9, {}, 55}};
    WorldChunkDesc chunk = rootChunk(1);
    // The second number is the slot on the node. Slot 1 of two is used, so slot 0 must be found
    // untouched.
    chunk.mGeometryInstances = {{worldNodeId(1, 0), 1}};
    chunk.mGrassInstances = {{worldNodeId(1, 0), 0}};
    chunk.mInstanceData = {{4, 2, {1}}};
    chunk.mDefinitionData = {{9, 1, 2, 1, 1}};
    chunk.mHangingEdges = {{worldNodeId(1, 0), 3, {}}};
    chunk.mTextures = {{2, {}}};
    writer.mChunks = {chunk};
    writer.mStreamedTextureIds = 3;
    ASSERT_TRUE(load(writer));
    ClWorld::setInitialSectorIndex(1);
    const ClWorldNode* node = ClWorld::getRootNode(1);
    // Read while the chunk is mapped, since its offset has no address before or after that. The
    // range is half-open: the first byte past the block is already outside.
    const uint32_t chunkStart = ClWorldMemory::getAddress(mLayout.maChunk[0]);
    const uint32_t chunkEnd = chunkStart + uint32_t(ClWorldMemory::getBlockSize());
    auto inChunk = [&](uint32_t address) { return address >= chunkStart && address < chunkEnd; };
    EXPECT_EQ(node->mpGeometrySlots.get()[0].raw(), 0u);
    EXPECT_TRUE(inChunk(node->mpGeometrySlots.get()[1].raw()));
    EXPECT_TRUE(inChunk(node->mpGrassSlots.get()[0].raw()));
    EXPECT_TRUE(inChunk(ClWorld::getRootCollisionNode(1)->mpHangingEdgeData.raw()));
    const ClWorld::ClInstance* lamp = ClWorld::getInstance(0);
    // Attaching parks the word that the static record held, here 77, in this field and puts the
    // chunk's address in its place. Taking the chunk off swaps the word back and clears this
    // field, so the record is again as it was loaded.
    EXPECT_EQ(lamp->mDataLoaded, 77u);
    EXPECT_TRUE(inChunk(lamp->mpStreamedData));
    EXPECT_EQ(lamp->getStreamedData()->mNumSubObjects, 2);
    const ClWorld::ClInstanceDefinition* definition = ClWorld::getInstanceDefinition(0);
    EXPECT_EQ(definition->mDataLoaded, 55u);
    const auto* sub = definition->getStreamedData()->mpSubObjects.get();
    EXPECT_EQ(sub->mpCollisionData.get()->mCollisionTriangleCount, 2);
    EXPECT_TRUE(inChunk(sub->mpTracks.get()->mpRotationFrames.raw()));

    // Drops sector 1 and blocks until it is done, so the pointers can be checked without a tick.
    Manager::setSectorActivityMask(0, 0b01, true);
    EXPECT_EQ(node->mpGeometrySlots.get()[1].raw(), 0u);
    EXPECT_EQ(node->mpGrassSlots.get()[0].raw(), 0u);
    EXPECT_EQ(node->mpDrawData.raw(), 0u);
    EXPECT_EQ(ClWorld::getRootCollisionNode(1)->mpHangingEdgeData.raw(), 0u);
    EXPECT_EQ(lamp->mpStreamedData, 77u);
    EXPECT_EQ(lamp->mDataLoaded, 0u);
    EXPECT_EQ(definition->mpStreamedData, 55u);
}

TEST_F(WorldTest, WorldMemoryMapsBlocksAndGivesNoAddressOutsideWhatIsResident)
{
    ASSERT_TRUE(load(streamedChain(4)));
    const int first = int(mLayout.maChunk[0]);
    const int third = int(mLayout.maChunk[2]);
    // The offset lies within the file, but its chunk is not mapped yet; being in the file is not
    // enough to have an address.
    EXPECT_EQ(ClWorldMemory::getAddress(uint32_t(first)), 0u);
    EXPECT_EQ(ClWorldMemory::getAddress(mLayout.mFileSize), 0u);
    // Close to the top of the 32-bit range, adding a size can wrap round to a small offset, which
    // must not pass for a valid one.
    EXPECT_EQ(ClWorldMemory::getAddress(0xFFFFFFF0u), 0u);
    // The range begins in the static part but runs four bytes past it into a chunk that is not
    // mapped. The whole range has to be resident, not just its start.
    EXPECT_EQ(ClWorldMemory::getPointer(mLayout.mStaticSize - 4, 8), nullptr);
    ASSERT_TRUE(ClWorldMemory::mapBlock(first, 2048));
    ASSERT_TRUE(ClWorldMemory::mapBlock(int(mLayout.maChunk[1]), 2048));
    ASSERT_TRUE(ClWorldMemory::mapBlock(third, 2048));
    EXPECT_FALSE(ClWorldMemory::mapBlock(third, 2048)); // its pages are taken
    // The first block lies straight behind the static part, so offset 8 of the chunk is at the
    // static size plus 8.
    EXPECT_EQ(ClWorldMemory::getAddress(uint32_t(first) + 8),
              QzToAddress(ClWorldMemory::getBase() + mLayout.mStaticSize + 8));
    // The first of three mappings is removed. The third keeps block 2, so pointers into it stay
    // valid even though its place in the list changes.
    ClWorldMemory::unmapBlock(first);
    EXPECT_EQ(ClWorldMemory::getMappedBlockCount(), 2);
    EXPECT_EQ(ClWorldMemory::getBlockIndex(third), 2);
    EXPECT_EQ(ClWorldMemory::getAddress(uint32_t(first)), 0u);
    // The third block took the first one's list place; the next mapping takes block 0.
    ASSERT_TRUE(ClWorldMemory::mapBlock(first, 2048));
    EXPECT_EQ(ClWorldMemory::getBlockIndex(first), 0);
}
} // namespace

namespace
{
TEST_F(WorldTest, TheSampleWorldStreamsEveryRoomWithItsTexturesPrepared)
{
    ASSERT_TRUE(load(QzWriteSampleWorld()));
    ClWorld::setInitialSectorIndex(0);
    ClWorld::tick(0.0f);
    EXPECT_TRUE(ClWorld::isStable());
    for (int room = 0; room < 4; ++room)
    {
        const ClWorldCollisionData* data = ClWorld::getRootCollisionNode(room)->mpCollisionData.get();
        ASSERT_NE(data, nullptr);
        // A floor and four walls, those between rooms in three pieces round the
        // doorway; the second room's two steps, a top and four sides each.
        EXPECT_EQ(data->mCollisionTriangleCount, (room == 0 || room == 3 ? 14 : 18) + (room == 1 ? 20 : 0));
        EXPECT_NE(ClWorld::getRootNode(room)->mpDrawData.get(), nullptr);
    }
    const ClShaderTex* floor = ClShaderTextureManager::GetTexture(0);
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(floor->tex0.get(), nullptr);
    // A prepared image holds its own address in this field, which shows that the preparation ran
    // on the image where it now lies.
    EXPECT_EQ(floor->tex0.get()->mInitialized, floor->tex0.raw());
    EXPECT_EQ(floor->tex0.get()->mWidth, 16);
}

TEST_F(WorldTest, AnImageThatItsOwnChecksRefuseLeavesItsTextureWithout)
{
    WorldWriter writer = WorldWriter::chain(1);
    std::vector<uint8_t> image =
        ImageWriter(8, 8, GX_TF_RGB565).addFrame(TextureWriter::solid(8, 8, 0xFF0000FFu)).write();
    // An 8 by 8 image at two bytes a texel needs only 128 bytes, so the size written here reaches
    // far past the record.
    QzImageWrite32(image, ImageWriter::scTexelSizeOffset, 0x10000); // texels past the record
    writer.mTextures = {{0, image}};
    ASSERT_TRUE(load(writer));
    // The load as a whole succeeds and the texture still exists; only its image pointer is
    // cleared.
    EXPECT_EQ(ClShaderTextureManager::GetTexture(0)->tex0.raw(), 0u);
    EXPECT_EQ(logCount("a world texture's image is refused"), 1);
}
} // namespace

namespace
{
TEST_F(WorldTest, APlainReadInWholeDiscUnitsStaysInsideWorldMemory)
{
    // Pages of 16 bytes and a file exactly as large as world memory that ends
    // half-way through a 32-byte disc unit: the read's last unit runs 16 bytes
    // past the file, where the block records are taken next.
    WorldWriter writer = streamedChain(2);
    writer.mAlignment = 16;
    // Written once just to learn the static size. The finished chunk is 2048 bytes, a multiple of
    // 32, so the file can end half-way through a unit only if the static part does.
    writer.write(&mLayout);
    if (mLayout.mStaticSize % 32 == 0)
    {
        // A static part that is a multiple of 32 is made longer by one extra name, and the layout
        // is then taken again because the chunk has moved.
        writer.mDummies = {"Pad"};
        writer.write(&mLayout);
    }
    // Tops the chunk up to exactly 2048 bytes. It is the last thing in the file, so its present
    // length is the file size less its start.
    writer.mChunks[0].mPadding = 2048 - (mLayout.mFileSize - mLayout.maChunk[0]);
    const std::vector<uint8_t> file = writer.write(&mLayout);
    ASSERT_EQ(file.size() % 32, 16u);
    ASSERT_TRUE(load(file));
    ASSERT_EQ(ClWorldMemory::getSize(), int(file.size()));
    ClWorld::setInitialSectorIndex(0);
    EXPECT_FLOAT_EQ(attachedTriangleZ(1), 1.0f);
}
} // namespace
