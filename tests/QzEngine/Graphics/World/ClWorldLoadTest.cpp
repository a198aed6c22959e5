/*
 * Builds small worlds in memory with WorldWriter, loads them through the WorldTest fixture and
 * checks what ClWorld, the texture manager and the log show afterwards. Writing a world also
 * records the file offset of its records in mLayout, so one test can compare loaded pointers with
 * base plus offset, and the refusal cases can overwrite a chosen word before the load. Refused
 * worlds must make load return false, leave no header and log the reason. fixtureWorld supplies
 * the sample shared by these tests, so its numbers reappear as expected values and have to change
 * together with them.
 */
#include <algorithm>
#include <cstring>
#include <functional>

#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzEngine/Graphics/Shader/ClShaderTex.h"
#include "QzEngine/Graphics/Shader/ClShaderTextureManager.h"
#include "QzEngine/Graphics/Sky/ClCloud.h"
#include "QzEngine/Graphics/World/ClWorldCollisionNode.h"
#include "QzEngine/Graphics/World/ClWorldDrawData.h"
#include "QzEngine/Graphics/World/ClWorldNode.h"
#include "QzMachine/File/ClZLib.h"
#include "WorldFixture.h"
#include "support/CompressedFile.h"

namespace
{
// Three sectors in a row, a teleportal from the last back to the first, two
// chunks, instances with streamed data in the static part and in a chunk,
// a definition with animations, dummies, sky boxes, options and rain.
WorldWriter fixtureWorld()
{
    WorldWriter writer = WorldWriter::chain(3);
    WorldPortalDesc tele;
    tele.mId = 7;
    tele.mFlags = 1;
    // Index 0 is one side and index 1 the other: side 0 lies in sector 2 and leads to portal 0,
    // arriving on that portal's side 1. Side 1 lies in sector 0 and has no destination (-1).
    tele.maSector = {2, 0};
    tele.maDestination = {0, -1};
    tele.maArrivalSide = {1, 0};
    tele.mDrawScale = 2.0f;
    tele.mRotationRate = 0.5f;
    tele.mHeaderRelative = 0x40;
    writer.mPortals.push_back(tele);
    // The chain of three sectors already brings portals 0 and 1, so the teleportal just pushed has
    // index 2. Both of its sectors must list it, as a sector finds its portals only through its
    // own list.
    writer.mSectors[2].mPortals.push_back(2);
    writer.mSectors[0].mPortals.push_back(2);
    // The second value is the parent's index in this sector's node list, so 0 hangs the new node
    // under the root. The chunk records below refer to the same node by its id, worldNodeId(0, 1).
    writer.mSectors[0].mDrawNodes.push_back({worldNodeId(0, 1), 0});
    writer.mSectors[0].mDrawNodes[1].mGeometrySlots = 2;
    writer.mSectors[0].mCollisionNodes.push_back({worldNodeId(0, 1), 0});
    // Sector 0 needs chunk 0 and sector 1 needs chunk 1; sector 2 gets no chunk here. The values
    // are indices into mChunks.
    writer.mSectors[0].mChunks = {0};
    writer.mSectors[1].mChunks = {1};
    WorldChunkDesc chunk0;
    chunk0.mDrawData = {{worldNodeId(0, 1), {}}};
    chunk0.mCollision = {{worldNodeId(0, 1), {{{{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}}, 3, -1}}}};
    chunk0.mGeometryInstances = {{worldNodeId(0, 1), 1}};
    chunk0.mTextures = {{5, {}}};
    chunk0.mInstanceData = {{2, 1, {}}};
    chunk0.mHangingEdges = {{worldNodeId(0, 1), 2, {}}};
    WorldChunkDesc chunk1;
    chunk1.mDrawData = {{worldNodeId(1, 0), {}}};
    chunk1.mDefinitionData = {{1, 1, 1, 1, 1}};
    writer.mChunks = {chunk0, chunk1};
    writer.mInstances = {{"Barrel", 1, 1, 0}, {"Crate", 2, 1, 0}};
    writer.mDefinitions = {{1, {"Open", "Close"}}};
    // This is the data of instance id 1, the barrel, and it is in memory as soon as the world is
    // loaded. The data of id 2, the crate, travels in chunk 0, so the crate still counts as not
    // loaded right after the load.
    writer.mStaticInstanceData = {{1, 2, {3}}};
    writer.mDummies = {"SpawnPoint", "Exit"};
    writer.mTextures = {{3, {}}};
    // Four streamed ids and the one static texture give the level texture count of 5 checked
    // below, with 4 as the highest valid id.
    writer.mStreamedTextureIds = 4;
    writer.mSkyBoxes = 2;
    writer.mFogs = 1;
    // Refers to the only fog by its index. The "fog" refusal case writes 1 here, the first index
    // past the end.
    writer.mSectors[1].mFog = 0;
    // Kind 1 is read back as snow: isSnow() is true and isRain() false.
    writer.mRainKind = 1;
    writer.mHasOptions = true;
    writer.mOptions.mShadowLightHeight = 40.0f;
    // Given as a positive number and read back negated, as -2. Zero or less would select the
    // default of -1.25 instead.
    writer.mOptions.mKValueBias = 2.0f;
    // The length of 2 does not reach the result: the shadow vector ends at z 40, the height set in
    // the options, not at 80.
    writer.maSunDirection = {0.0f, 0.0f, 2.0f};
    return writer;
}

// The parameter goes straight to load as its second argument: false loads the plain image, true
// the compressed one. Both must give the same world, so no expectation depends on it.
class ClWorldLoadTest : public WorldTest, public testing::WithParamInterface<bool>
{
};

TEST_P(ClWorldLoadTest, FixtureLoadsAndEveryOffsetBecomesTheAddressOfItsRecord)
{
    // An assertion rather than an expectation, because the rest of the test dereferences what the
    // load has set up.
    ASSERT_TRUE(load(fixtureWorld(), GetParam()));
    const WorldLayout& l = mLayout;
    ClWorld::ClHeader& h = header();
    EXPECT_EQ(ClWorld::getStatus(), 1);
    EXPECT_EQ(QzToAddress(&h), addressOf(0));
    EXPECT_EQ(h.mpSectorTable.raw(), addressOf(l.mSectorTable));
    for (int s = 0; s < 3; ++s)
    {
        const ClWorld::ClSector* sector = ClWorld::getSector(s);
        EXPECT_EQ(QzToAddress(sector), addressOf(l.maSector[size_t(s)]));
        // One bit for each sector of the world: three sectors give binary 111, which is 7.
        EXPECT_EQ(sector->mActivityMask, 7u);
        EXPECT_EQ(sector->mpRootNode.raw(), addressOf(l.maDrawNode[size_t(s)][0]));
        EXPECT_EQ(sector->mpRootCollisionNode.raw(), addressOf(l.maCollisionNode[size_t(s)][0]));
    }
    // Trees: children and parents point at their nodes, run-time fields start empty.
    const ClWorldNode* root0 = ClWorld::getRootNode(0);
    EXPECT_EQ(root0->mapChild[0].raw(), addressOf(l.maDrawNode[0][1]));
    const ClWorldCollisionNode* collision0 = ClWorld::getRootCollisionNode(0);
    // The parent link is an offset in the file too, so it has to be relocated just like the child
    // links; going down to the child and back up checks both.
    EXPECT_EQ(collision0->mapChildNode[0].get()->mpParentNode.raw(), addressOf(l.maCollisionNode[0][0]));
    EXPECT_EQ(collision0->mChildNodesCollisionCount, 0);
    // Portals: the header-relative word moves by the header's address, word 92 is cleared.
    EXPECT_EQ(h.mpPortals.raw(), addressOf(l.mPortals));
    // 0x40 in the file becomes the base address plus 0x40. Portal 0 has 0 there and keeps it: zero
    // means no address and must not turn into the address of the header.
    EXPECT_EQ(ClWorld::getPortal(2)->mHeaderRelative, addressOf(0x40));
    EXPECT_EQ(ClWorld::getPortal(0)->mHeaderRelative, 0u);
    EXPECT_EQ(ClWorld::getPortal(1)->mCleared, 0u);
    // Streaming info, chunk infos and chunk lists.
    EXPECT_EQ(ClWorld::getStreamingChunkInfoById(1),
              reinterpret_cast<ClWorld::ClChunkInfo*>(ClWorldMemory::getBase() + l.maChunkInfo[1]));
    EXPECT_EQ(ClWorld::getStreamingChunkInfoById(1)->mOffset, int(l.maChunk[1]));
    int count = 0;
    const QzBE<int32_t>* ids = ClWorld::getSectorStreamingChunkIndexList(1, count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(ids[0], 1);
    // Definitions, dummies, sky boxes (header-relative), options, rain.
    EXPECT_EQ(ClWorld::getInstanceDefinition(0)->getAnimIndex("Close"), 1);
    EXPECT_EQ(ClWorld::getInstanceDefinition(0)->getAnimIndex("close"), -1);
    EXPECT_FLOAT_EQ(ClWorld::getInstanceDefinition(0)->getAnimHeader("Close")->mTotalTime, 2.0f);
    // The table entries are addresses as well, so both the pointer to the table and each word in
    // it have to be moved; entry 1 shows that this goes past the first one.
    EXPECT_EQ(h.mpSkyBoxTable.get()[1].get(), addressOf(l.maSkyBox[1]));
    EXPECT_EQ(ClWorld::getCurrentSkyBox(), 0);
    EXPECT_TRUE(ClWorld::isSnow());
    EXPECT_FALSE(ClWorld::isRain());
    EXPECT_FALSE(ClFog::isEnabled());
    EXPECT_FLOAT_EQ(ClWorldDrawData::getKValueBias(), -2.0f);
    EXPECT_FALSE(ClCloud::getCloudsOn());
    // Static streamed data is installed on its instance: the marker moves aside.
    const ClWorld::ClInstance* barrel = ClWorld::getInstance(0);
    EXPECT_EQ(barrel->mDataLoaded, 1u);
    EXPECT_EQ(barrel->mpStreamedData, addressOf(l.mStaticInstanceData));
    const ClWorld::ClInstanceStreamedData* data = barrel->getStreamedData();
    ASSERT_NE(data, nullptr);
    // Entry 1 is the last of the two sub-objects written for the barrel, so pointers nested inside
    // the streamed record must have been relocated over the whole table.
    EXPECT_NE(data->mpSubObjects.get()[1].get(), nullptr);
    EXPECT_NE(data->mpAnimation.get()[0].mpBBoxFrame.get(), nullptr);
    EXPECT_EQ(ClWorld::getInstance(1)->mDataLoaded, 0u);
    // The static texture is registered under its id.
    EXPECT_EQ(ClShaderTextureManager::GetTexture(3),
              reinterpret_cast<ClShaderTex*>(ClWorldMemory::getBase() + l.mTexturePool));
    EXPECT_EQ(ClShaderTextureManager::getLevelTextureCount(), 5);
    // Its tables are forgotten with the world (they lie in its memory).
    ClWorld::reset();
    EXPECT_EQ(ClShaderTextureManager::GetTexture(3), nullptr);
    EXPECT_EQ(ClShaderTextureManager::getLevelTextureCount(), 0);
    // Light and shadow: sun (0, 0, 2), shadow light height 40.
    const ClVector3d shadow = ClWorld::getShadowVector();
    EXPECT_FLOAT_EQ(shadow.x, 0.0f);
    EXPECT_FLOAT_EQ(shadow.y, 0.0f);
    EXPECT_FLOAT_EQ(shadow.z, 40.0f);
    // Sector 0 lists the teleportal with index 2, while sector 1 lists only the plain portals of
    // the chain. Because the world has portals, visibility is not left to the user. These answers,
    // like the shadow vector, still hold after reset().
    EXPECT_TRUE(ClWorld::sectorHasTeleportals(0));
    EXPECT_FALSE(ClWorld::sectorHasTeleportals(1));
    EXPECT_FALSE(ClWorld::userDefinedSectorVisibility());
}

INSTANTIATE_TEST_SUITE_P(PlainAndCompressed, ClWorldLoadTest, testing::Bool());
} // namespace

namespace
{
TEST_F(WorldTest, SummaryGivesTheFileSizesCountsAndTheEffectiveSizeColour)
{
    WorldWriter writer = fixtureWorld();
    // The effective size counts the static part and a full set of resident chunks, not the chunks
    // in the file: 6 + 4 * 2 = 14K. The {y} mark in the expected line goes with a size above that
    // of the file.
    writer.mMaxResidentChunks = 4; // 6K static + 4 x 2K chunks: 14K, more than the 10K file
    ASSERT_TRUE(load(writer));
    const std::vector<std::string> expected = {
        "ClWorld: -------------------------------------------------------------------------",
        "ClWorld: File:\t\t{gWorld.wiiw}",
        "ClWorld: Version:\t\tWII {gv2} (2K alignment, 2K header)",
        "ClWorld: Sizes:\t\tFile 10K (6K static, 2K streaming)",
        "ClWorld: Streaming:\t2 chunks, 2K chunk size, 4 concurrent chunks maximum",
        "ClWorld: Streaming:\t{y14K} effective file size",
        "ClWorld: Static:\t\t1 fogs, 2 skyboxes, 2 dummies",
        "ClWorld: Static:\t\t2 props, 1 prop definitions (0 collision materials)",
        "ClWorld: Sectoring:\t3 sectors, 3 portals",
        "ClWorld: -------------------------------------------------------------------------",
    };
    const std::vector<std::string> lines = logLines();
    // The opening and closing rules are the same text, so the search has to stop at the first one
    // for the block to line up.
    const auto first = std::find(lines.begin(), lines.end(), expected[0]);
    ASSERT_NE(first, lines.end());
    // Checked before the copy below, since first plus the expected size would otherwise run past
    // the end of the log.
    ASSERT_GE(size_t(lines.end() - first), expected.size());
    EXPECT_EQ(std::vector<std::string>(first, first + long(expected.size())), expected);
}

TEST_F(WorldTest, WorldWithoutPortalsOptionsOrSkyBoxesTakesTheDefaults)
{
    WorldWriter writer = WorldWriter::chain(1);
    writer.maSunDirection = {0.0f, 0.0f, 2.0f};
    ASSERT_TRUE(load(writer));
    // Without portals there is nothing to derive visibility from, so it counts as user-defined and
    // the sector starts visible.
    EXPECT_TRUE(ClWorld::userDefinedSectorVisibility());
    EXPECT_TRUE(ClWorld::sectorSetAsVisible(0));
    EXPECT_FALSE(ClWorld::sectorHasTeleportals(0));
    EXPECT_EQ(ClWorld::getCurrentSkyBox(), -1);
    EXPECT_FLOAT_EQ(ClWorldDrawData::getKValueBias(), -1.25f);
    EXPECT_FLOAT_EQ(ClWorld::getShadowVector().z, 30.0f);
    // The world carries no options record, so the values copied out here are the built-in foliage
    // defaults.
    ClWorld::ClWorldOptions options;
    ClWorld::getFoliageParameters(options);
    EXPECT_FLOAT_EQ(options.mFoliage, 30.0f);
    EXPECT_EQ(options.maFoliage[1].mInteger, 18);
    EXPECT_FLOAT_EQ(options.maFoliage[3].mFloat0, 0.005f);
}

TEST_F(WorldTest, ANonPositiveBiasGivesTheDefaultAndThirtyTwoSectorsGetEveryBit)
{
    WorldWriter writer = WorldWriter::chain(32);
    writer.mHasOptions = true;
    writer.mOptions.mKValueBias = -3.0f;
    ASSERT_TRUE(load(writer));
    // -3 is neither negated to 3 nor passed on; it is replaced by the default.
    EXPECT_FLOAT_EQ(ClWorldDrawData::getKValueBias(), -1.25f);
    // 32 is the largest sector count allowed. Shifting a 32-bit one by 32 is undefined in C++, so
    // a mask formed as (1 << count) - 1 would not do for this case.
    EXPECT_EQ(ClWorld::getSector(31)->mActivityMask, 0xFFFFFFFFu);
}

// A header field of a written world changed on purpose, and the message that
// refuses it.
struct HeaderCase
{
    const char* mName;
    // Gets the finished image and its layout. It may overwrite words or resize the image, as the
    // "short" and "tiny" cases do.
    std::function<void(std::vector<uint8_t>&, const WorldLayout&)> mBreak;
    // A part of the log line that is enough to tell which check refused the world.
    const char* mMessage;
};

// Runs once for each entry of scaHeaderCases, starting from a freshly written world so that no
// damage carries over.
class WorldRefusalTest : public WorldTest, public testing::WithParamInterface<HeaderCase>
{
};

TEST_P(WorldRefusalTest, IsRefusedWithItsMessageAndLeavesNoWorld)
{
    // The layout must be filled before mBreak runs, because many cases find their word through it.
    std::vector<uint8_t> file = fixtureWorld().write(&mLayout);
    GetParam().mBreak(file, mLayout);
    EXPECT_FALSE(load(file));
    EXPECT_EQ(ClWorld::getStatus(), 0);
    EXPECT_EQ(ClWorld::getHeader(), nullptr);
    // Exactly one line: loading stops at the first failed check and does not report follow-up
    // errors.
    EXPECT_EQ(logCount(GetParam().mMessage), 1) << GetParam().mName;
}

using namespace WorldFile;

void put(std::vector<uint8_t>& file, uint32_t offset, uint32_t value)
{
    // The offset counts from the start of the file, like those in WorldLayout, so a record's
    // offset plus a field constant reaches that field.
    QzImageWrite32(file, offset, value);
}

// Each entry damages an otherwise valid world, so its message points to one check. Several values
// sit right at a limit: 33 sectors where 32 are allowed, sky box 2 of two, portal 3 of 3, chunk 2
// of 2, texture id 5 of 5. An alignment of 48 is a multiple of 16 but no power of two. A new entry
// needs a unique name, as the name becomes part of the test's name.
const HeaderCase scaHeaderCases[] = {
    {"magic", [](auto& f, auto&) { f[3] = 'X'; }, "Invalid magic number"},
    {"version", [](auto& f, auto&) { put(f, Header::scVersion, 3); }, "Version mismatch (got v3, expected v2)"},
    {"alignment0", [](auto& f, auto&) { put(f, Header::scAlignment, 0); }, "Invalid alignment"},
    {"alignment48", [](auto& f, auto&) { put(f, Header::scAlignment, 48); }, "Invalid alignment"},
    {"static", [](auto& f, auto&) { put(f, Header::scStaticSize, QzImageRead32(f, Header::scStaticSize) + 16); },
     "Invalid alignment"},
    {"sectors0", [](auto& f, auto&) { put(f, Header::scSectorCount, 0); }, "0 sectors (1 to 32)"},
    {"sectors33", [](auto& f, auto&) { put(f, Header::scSectorCount, 33); }, "33 sectors (1 to 32)"},
    {"bigger", [](auto& f, auto&) { put(f, Header::scMaxResidentChunks, 1); }, "Sizes do not fit"},
    {"header", [](auto& f, auto&) { put(f, Header::scHeaderSize, 0); }, "Sizes do not fit"},
    {"short", [](auto& f, auto&) { f.resize(f.size() - 2048); }, "its header says"},
    {"tiny", [](auto& f, auto&) { f.resize(40); }, "File too short for a header (40 bytes)"},
    {"memory", [](auto& f, auto&) { put(f, Header::scMaxResidentChunks, 60000); }, "No world memory"},
    {"portal side", [](auto& f, auto& l) { put(f, l.mPortals + Portal::scSector + 4, 7); },
     "portal 0: side 1 names sector 7"},
    {"destination", [](auto& f, auto& l) { put(f, l.mPortals + 2 * Portal::scSize + Portal::scDestination, 9); },
     "portal 2: side 0"},
    {"tint", [](auto& f, auto& l) { put(f, l.maSector[1] + Sector::scTint, 4); }, "sector 1: tint 4"},
    {"fog", [](auto& f, auto& l) { put(f, l.maSector[1] + Sector::scFog, 1); }, "fog 1"},
    {"sky", [](auto& f, auto& l) { put(f, l.maSector[0] + Sector::scSkyBox, 2); }, "sky box 2"},
    {"cloud", [](auto& f, auto& l) { put(f, l.maSector[0] + Sector::scCloud, 0); }, "cloud 0"},
    {"name", [](auto& f, auto& l) { std::memset(&f[l.maSector[2] + Sector::scName], 'A', Sector::scIndex); },
     "sector 2: name not terminated"},
    {"index", [](auto& f, auto& l) { put(f, l.maSector[2] + Sector::scIndex, 1); }, "index 1"},
    {"portal list", [](auto& f, auto& l) { put(f, QzImageRead32(f, l.maSector[1] + Sector::scPortalList), 3); },
     "portal 3 of 3"},
    {"chunk id",
     [](auto& f, auto& l)
     { put(f, QzImageRead32(f, QzImageRead32(f, l.maSector[1] + Sector::scChunkList) + ChunkIndexList::scIds), 2); },
     "sector 1: chunk 2 of 2"},
    {"children", [](auto& f, auto& l) { put(f, l.maDrawNode[0][0] + Node::scChildCount, 9); }, "9 children"},
    {"child past count", [](auto& f, auto& l) { put(f, l.maDrawNode[0][0] + Node::scChildCount, 0); },
     "child 0 past its count"},
    {"shared root", [](auto& f, auto& l) { put(f, l.maSector[1] + Sector::scRootNode, l.maDrawNode[0][0]); },
     "or shared"},
    {"cycle",
     [](auto& f, auto& l)
     {
         // Makes the child point back at its own root. The count has to become 1 as well, or the
         // case would fail as a child past its count. A walk down the tree would never end here
         // without a record of nodes already claimed.
         put(f, l.maDrawNode[0][1] + Node::scChildren, l.maDrawNode[0][0]);
         put(f, l.maDrawNode[0][1] + Node::scChildCount, 1);
     },
     "or shared"},
    {"slots over header",
     [](auto& f, auto& l)
     {
         // Offset 48 is inside the file, so a bounds check alone would accept it. It lies within
         // the 2K header, though, whose bytes are already taken.
         put(f, l.maDrawNode[0][0] + Node::scGeometrySlotCount, 1);
         put(f, l.maDrawNode[0][0] + Node::scGeometrySlots, 48);
     },
     "slots or node offsets outside the file or shared"},
    {"parent", [](auto& f, auto& l) { put(f, l.maCollisionNode[0][1] + CollisionNode::scParentNode, 0); },
     "parent 0x0"},
    {"outside", [](auto& f, auto& l) { put(f, l.maSector[0] + Sector::scRootCollisionNode, 0x7FFFFFF0u); },
     "outside the file"},
    {"instance id", [](auto& f, auto& l) { put(f, l.mStaticInstanceData + InstanceStreamedData::scInstanceId, 99); },
     "instance 99"},
    {"negative", [](auto& f, auto&) { put(f, Header::scDummyCount, 0xFFFFFFFFu); }, "negative or oversized counts"},
    {"dummy name", [](auto& f, auto& l) { std::memset(&f[l.mDummies + Dummy::scName], 'B', 16); },
     "dummy 0: name not terminated"},
    {"chunk info", [](auto& f, auto& l) { put(f, l.maChunkInfo[0] + ChunkInfo::scOffset, 16); }, "chunk 0"},
    {"chunk size", [](auto& f, auto& l) { put(f, l.maChunkInfo[1] + ChunkInfo::scLength, 4096); }, "chunk 1"},
    {"texture id", [](auto& f, auto& l) { put(f, l.mTexturePool + ShaderTex::scIndex, 5); }, "texture 0: id 5 of 5"},
};

INSTANTIATE_TEST_SUITE_P(Corrupt, WorldRefusalTest, testing::ValuesIn(scaHeaderCases),
                         [](const testing::TestParamInfo<HeaderCase>& info)
                         {
                             // GoogleTest accepts only letters, digits and underscores in
                             // parameter names, so "portal side" becomes "portal_side".
                             std::string name = info.param.mName;
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(WorldTest, ARefusedStaticPartNamesItsFile)
{
    std::vector<uint8_t> file = fixtureWorld().write(&mLayout);
    // Twelve bytes into portal 0 is the sector of its side 1, the word the "portal side" case
    // changes too. Here the whole line is compared, including the untouched destination -1 and the
    // file's path.
    put(file, mLayout.mPortals + 12, 7);
    EXPECT_FALSE(load(file));
    EXPECT_EQ(logCount("ClWorld: {rERROR}: portal 0: side 1 names sector 7, portal -1 (in ww/World.wiiw)"), 1);
}

TEST_F(WorldTest, ACompressedWorldIsCheckedByTheHeaderInsideItsStream)
{
    std::vector<uint8_t> plain = fixtureWorld().write();
    // Changed before compressing, so the stream itself inflates properly and only the header found
    // inside it is wrong.
    plain[0] = 'X';
    EXPECT_FALSE(load(writeCompressedFile(scWorldZLibTag, plain)));
    EXPECT_EQ(logCount("Invalid magic number"), 1);
}

TEST_F(WorldTest, ACompressedWorldIsRefusedWhenTheHeapCannotSpareAWorkBuffer)
{
    const std::vector<uint8_t> file = fixtureWorld().writeCompressed();
    // The file goes onto the disc by hand and ClWorld::load is called directly, so that the heap
    // can be filled between the two steps. The loader is given the bare name and looks in ww/.
    mpDisc->addFile("ww/World.wiiw", file);
    // Leave less than the reserve free once world memory is taken.
    ASSERT_NE(ClMemory::allocate(unsigned(ClMemory::getFreeSize() - 0x30000 - 20 * 1024), 16), nullptr);
    EXPECT_FALSE(ClWorld::load("World.wiiw"));
    EXPECT_EQ(logCount("No memory to inflate the world"), 1);
}

TEST_F(WorldTest, AMissingFileIsReported)
{
    EXPECT_FALSE(ClWorld::load("Missing.wiiw"));
    // A null name is refused like a missing file and must not be dereferenced.
    EXPECT_FALSE(ClWorld::load(nullptr));
    EXPECT_EQ(ClWorld::getStatus(), 0);
}
} // namespace
