/*
 * Checks how the particle machine takes a file over in place: finding systems and props, sizing
 * the pool, refusing damaged files and letting go of the file with its wad. Loading goes through
 * checkFile and then initialize; two tests call these directly to come between the steps. The
 * damage tests write one good file and overwrite single values at offsets that the writer reports
 * in its layout. The machine is static, so a refused file must leave no header behind.
 */
#include "Tarvo/GameAssets/ClParticleAsset.h"

#include <functional>

#include "QzEngine/Assets/AssetFixture.h"
#include "QzEngine/Graphics/Particle/ClPfxFile.h"
#include "QzEngine/Graphics/Particle/ClPfxMachine.h"
#include "QzEngine/Graphics/Particle/ClPfxMachineFuncs.h"
#include "QzEngine/Graphics/Prop/ClProp.h"
#include "QzMath/ClHashedString.h"
#include "Tarvo/DB/ClConfigDB.h"
#include "support/ImageBytes.h"
#include "support/ImageWriter.h"
#include "support/DbWriter.h"
#include "support/LogLines.h"
#include "support/ParticleWriter.h"
#include "support/PropWriter.h"

namespace
{
class ClParticleAssetTest : public AssetFixture
{
protected:
    ClParticleAsset* loadParticles(const std::vector<uint8_t>& file)
    {
        return load<ClParticleAsset>("Particles", file);
    }
};

TEST_F(ClParticleAssetTest, TheMachineTakesTheFileInPlaceAndFindsItsSystems)
{
    // The sample holds two systems, Spark with id 7 and then Smoke with id 9; the tests rely on
    // that order when they index the system table.
    ParticleWriter writer = ParticleWriter::sample();
    // All ones is never found; a repeated name finds the first.
    writer.maSystem.push_back(ParticleWriter::system(0xFFFFFFFFu, "Ghost", {ParticleWriter::Pattern()}));
    writer.maSystem.push_back(ParticleWriter::system(11, "Spark", {ParticleWriter::Pattern()}));
    // The texture's 64 bytes are one frame of 4 by 4 pixels at 4 bytes each.
    writer.maProp.push_back(
        {42, PropWriter::crate(0.5f, ImageWriter(4, 4, GX_TF_RGBA8).addFrame(std::vector<uint8_t>(64, 0x80)).write())
                 .write()});
    ASSERT_NE(loadParticles(writer.write()), nullptr);
    const ClPfxFileHeader* header = ClPfxMachine::getHeader();
    ASSERT_NE(header, nullptr);

    EXPECT_EQ(ClPfxMachine::findPfxSystemIdByName("Smoke"), 9);
    EXPECT_EQ(ClPfxMachine::findPfxSystemIdByName("Spark"), 7);
    EXPECT_EQ(ClPfxMachine::findPfxSystemIdByName("Fog"), -1);
    ClHashedString name;
    ASSERT_TRUE(ClPfxMachine::findPfxSystemNameById(7, name));
    EXPECT_TRUE(name.hasBeenSet());
    EXPECT_EQ(name.getSymbol(), QzMakeSymbol("Spark"));
    // All ones read as a signed number is -1, which is what the lookup by name returns for a miss.
    // An id lookup therefore fails for it, although the file does hold a system with that id.
    EXPECT_FALSE(ClPfxMachine::findPfxSystemNameById(0xFFFFFFFFu, name));
    EXPECT_FALSE(ClPfxMachine::findPfxSystemNameById(8, name));

    // Every container holds the function of its id; an absent mover stays 0.
    const ClPfxSystemHeader* smoke = header->mpSystems.get()[1].mpHeader.get();
    EXPECT_EQ(smoke->mpPatterns[2].raw(), 0u);
    const ClPfxPatternHeader* movers = smoke->mpPatterns[1].get();
    ASSERT_NE(movers, nullptr);
    // In the file a container begins with a 16-bit function id. After loading, mpFunction leads to
    // the function itself, whose own id and kind show that the right one was picked.
    EXPECT_EQ(movers->mpEmitCont.get()->mpFunction.get()->mId, 1009);
    EXPECT_EQ(movers->mpTick2Cont.get()->mpFunction.get()->mKind, ClPfxFunction::TICK);
    EXPECT_EQ(movers->mpKillCont.get()->mpFunction.get()->mId, 3002);
    EXPECT_TRUE(movers->mpParams.get()->getEarlyDraw());
    EXPECT_EQ(smoke->mpPatterns[0].get()->mpTick1Cont.raw(), 0u);

    ClProp* prop = ClPfxMachine::findProp(42);
    ASSERT_NE(prop, nullptr);
    EXPECT_NE(prop->mFixed.get(), 0);
    EXPECT_EQ(ClPfxMachine::findProp(43), nullptr);

    // No configuration record: the default pool.
    EXPECT_EQ(ClPfxMachine::getMaxNormalParticles(), 2560u);
    // Asks whether that many elements are still free, so the full pool passes at exactly its size
    // and fails one above it.
    EXPECT_TRUE(ClPfxMachine::elementsFree(2560));
    EXPECT_FALSE(ClPfxMachine::elementsFree(2561));
    unsigned int taken = 0;
    // Nothing is given back here, so the loop drains the pool and ends at the first null. The
    // number taken must equal the size reported above.
    while (ClPfxMachine::emitElement())
    {
        ++taken;
    }
    EXPECT_EQ(taken, 2560u);
    // Asking for none succeeds even with an empty pool.
    EXPECT_TRUE(ClPfxMachine::elementsFree(0));
    // Geometry elements do not come out of the pool just drained, so one can still be had.
    EXPECT_NE(ClPfxMachine::emitGeometryElement(), nullptr);

    // The file goes with its wad.
    QzAssetRepository::unloadWad(mWad.c_str());
    EXPECT_EQ(ClPfxMachine::getHeader(), nullptr);
    EXPECT_EQ(ClPfxMachine::findPfxSystemIdByName("Smoke"), -1);
    EXPECT_EQ(ClPfxMachine::findProp(42), nullptr);
}

TEST_F(ClParticleAssetTest, AFileThatBreaksItsBoundsIsRefusedWithALogLine)
{
    ParticleWriter::Layout layout;
    const ParticleWriter writer = ParticleWriter::sample();
    const std::vector<uint8_t> good = writer.write(&layout);
    const uint32_t spark = layout.maSystem[0];
    const uint32_t smoke = layout.maSystem[1];
    const uint32_t fountain = layout.maPattern[0][0];
    const uint32_t kill = layout.maKill[0][0];
    // In the file as written, links are offsets from its start, so they can be used directly as
    // positions in the byte vector. The word at 16 in a pattern header is the offset of its
    // parameters.
    const uint32_t params = QzImageRead32(good, fountain + 16);
    // mBreak damages a copy of the good file, and mpLine is a part of the log line that must
    // follow. Checking the line as well as the refusal shows that the file failed for the intended
    // reason and not for another.
    struct Case
    {
        const char* mpWhat;
        std::function<void(std::vector<uint8_t>&)> mBreak;
        const char* mpLine;
    };
    // Offsets such as 0xfffff000 and 0xfffffff0 lie just below the top of 32 bits, where adding a
    // large enough length wraps round to a small number. A bounds test that adds first and
    // compares afterwards would accept them. The count 0x80000000 covers the other edge, being
    // negative when read as signed.
    const Case cases[] = {
        {"short", [](std::vector<uint8_t>& b) { b.resize(20); }, "too short"},
        {"negative systems", [](std::vector<uint8_t>& b) { QzImageWrite32(b, 12, 0x80000000); }, "systems at"},
        {"systems past the end", [](std::vector<uint8_t>& b) { QzImageWrite32(b, 12, 0x1000000); }, "systems at"},
        {"seventeen props", [](std::vector<uint8_t>& b) { QzImageWrite32(b, 20, 17); }, "props at"},
        {"prop outside",
         [](std::vector<uint8_t>& b)
         {
             // The count is set to 1 so that entry 0 is looked at; the word at 4 in that entry is
             // then moved out of the file.
             QzImageWrite32(b, 20, 1);
             QzImageWrite32(b, QzImageRead32(b, 24) + 4, 0xfffff000);
         },
         "prop 0"},
        {"texture block outside", [](std::vector<uint8_t>& b) { QzImageWrite32(b, 16, 0xfffffff0); }, "texture block"},
        {"no image record", [&](std::vector<uint8_t>& b) { b[layout.mImage] = 'X'; }, "texture image"},
        {"system header outside",
         [&](std::vector<uint8_t>& b) { QzImageWrite32(b, layout.mSystemTable + 4, 0x100000); }, "system header"},
        {"pattern outside", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, spark + 32, 0x100000); },
         "pattern header"},
        {"no emitter", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, fountain, 0); }, "function container"},
        {"container longer than the file", [&](std::vector<uint8_t>& b) { QzImageWrite16(b, kill + 2, 0xfff0); },
         "claims"},
        {"kill id none", [&](std::vector<uint8_t>& b) { QzImageWrite16(b, kill, 3004); }, "names no function"},
        {"unknown emitter", [&](std::vector<uint8_t>& b) { QzImageWrite16(b, QzImageRead32(b, fountain), 1014); },
         "names no function"},
        // Called as a kill test, an emitter would get another function's arguments.
        {"emitter as kill test", [&](std::vector<uint8_t>& b) { QzImageWrite16(b, kill, 1000); }, "names no function"},
        {"params outside", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, fountain + 16, 0x100000); },
         "pattern parameters"},
        {"no texture", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, params + 40, 0); }, "textures of"},
        {"texture past the rectangles", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, params + 48, 0x10000); },
         "names no rectangle"},
        // A pattern header four bytes into another reads a tick container as its emitter.
        {"pattern header inside another", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, smoke + 32, fountain + 4); },
         "names no function"},
        // Each function reads its parameters: a container shorter than that is refused.
        {"fountain short of its parameters",
         [&](std::vector<uint8_t>& b) { QzImageWrite16(b, QzImageRead32(b, fountain) + 2, 52); }, "of the 56 it reads"},
        {"kill test without its threshold", [&](std::vector<uint8_t>& b) { QzImageWrite16(b, kill + 2, 8); },
         "claims 8 bytes"},
        {"gravity short of its wind",
         [&](std::vector<uint8_t>& b) { QzImageWrite16(b, QzImageRead32(b, fountain + 4) + 2, 36); },
         "of the 40 it reads"},
        // The rectangles run from the block to the image: two of them.
        {"texture id just past the rectangles", [&](std::vector<uint8_t>& b) { QzImageWrite32(b, params + 48, 2); },
         "no rectangle of the 2"},
        {"animation that takes no time",
         [&](std::vector<uint8_t>& b)
         {
             // Pattern slots start at 32 in a system header and take four bytes each, so 36 is
             // Smoke's second pattern. The word at 16 there leads to its parameters, where the
             // value at 44 is cleared.
             const uint32_t movers = QzImageRead32(b, QzImageRead32(b, smoke + 36) + 16);
             QzImageWrite32(b, movers + 44, 0);
         },
         "takes no time"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mpWhat);
        // Each case starts from the undamaged file, so no damage carries over.
        std::vector<uint8_t> bad = good;
        c.mBreak(bad);
        // Several cases expect the same text, so a line left from the case before could pass for
        // this one's if the log were not cleared.
        ClDevConsole::reset();
        EXPECT_EQ(loadParticles(bad), nullptr);
        EXPECT_GE(logCount(c.mpLine), 1) << lastLogLine();
        EXPECT_EQ(ClPfxMachine::getHeader(), nullptr);
    }
}

TEST_F(ClParticleAssetTest, ASharedPatternHeaderIsRelocatedOnceAndStaysShared)
{
    ParticleWriter::Layout layout;
    std::vector<uint8_t> file = ParticleWriter::sample().write(&layout);
    // Smoke's first slot now leads to the pattern header that Spark uses, so the machine comes to
    // that header twice while it turns offsets into pointers. Doing so twice would add the base a
    // second time and ruin them; the emitter id 1000 and the rate of 30 read below show that it
    // did not happen.
    QzImageWrite32(file, layout.maSystem[1] + PfxOffsets::kPatterns, layout.maPattern[0][0]);
    ASSERT_NE(loadParticles(file), nullptr);
    const ClPfxSystemEntry* systems = ClPfxMachine::getHeader()->mpSystems.get();
    const ClPfxPatternHeader* spark = systems[0].mpHeader.get()->mpPatterns[0].get();
    EXPECT_EQ(systems[1].mpHeader.get()->mpPatterns[0].get(), spark);
    EXPECT_EQ(spark->mpEmitCont.get()->mpFunction.get()->mId, 1000);
    EXPECT_EQ(spark->mpParams.get()->mSpawnPerSecond.get(), 30);
}

TEST_F(ClParticleAssetTest, AnImageThatFailsItsSetUpRefusesTheFile)
{
    ParticleWriter::Layout layout;
    std::vector<uint8_t> file = ParticleWriter::sample().write(&layout);
    // The asset loader is bypassed, because the bytes have to change between the check and the
    // initialize.
    auto* data = static_cast<unsigned char*>(ClMemory::allocate(static_cast<unsigned int>(file.size()), 32));
    std::memcpy(data, file.data(), file.size());
    std::vector<uint8_t> scratch(4096);
    ASSERT_TRUE(ClPfxMachine::checkFile(ClImageView(data, static_cast<uint32_t>(file.size()), "ClPfxMachine"),
                                        scratch.data(), static_cast<uint32_t>(scratch.size())));
    // The file has already passed its check, so only the set-up of the image is left to notice the
    // broken record.
    data[layout.mImage] = 'X';
    EXPECT_FALSE(ClPfxMachine::initialize(data, 16, false));
    EXPECT_EQ(logCount("could not be set up"), 1);
    // A failure this late leaves nothing half taken: there is no header, and its systems can't be
    // found.
    EXPECT_EQ(ClPfxMachine::getHeader(), nullptr);
    EXPECT_EQ(ClPfxMachine::findPfxSystemIdByName("Spark"), -1);
}

TEST_F(ClParticleAssetTest, TheLevelsConfigurationRecordSizesThePool)
{
    // The default row has no pool size, so the 300 expected below can come only from the row named
    // "bog".
    const std::vector<uint8_t> config = DbWriter()
                                            .row()
                                            .setString("NAME", "default")
                                            .row()
                                            .setString("NAME", "bog")
                                            .setInt("PARTICLE_POOLSIZE", 300)
                                            .write();
    auto* image = static_cast<uint8_t*>(ClMemory::allocate(static_cast<unsigned int>(config.size()), 32));
    std::memcpy(image, config.data(), config.size());
    ASSERT_TRUE(ClDB::load(QzMakeSymbol("ConfigDB"), image, static_cast<unsigned int>(config.size()),
                           ClMemory::getAllocator()));
    // The level is chosen before the particles are loaded, since the pool gets its size during
    // that load.
    ClConfigDB::instance().setCurrentLevel("bog");
    ASSERT_NE(loadParticles(ParticleWriter::sample().write()), nullptr);
    EXPECT_EQ(ClPfxMachine::getMaxNormalParticles(), 300u);
    EXPECT_FALSE(ClPfxMachine::elementsFree(301));
    // The particles go first, then the selected level, and the table last, so that it is not
    // unloaded while one of its rows is selected.
    QzAssetRepository::unloadWad(mWad.c_str());
    ClConfigDB::instance().setCurrentLevel(nullptr);
    ClDB::unload(QzMakeSymbol("ConfigDB"));
}

TEST_F(ClParticleAssetTest, OnlyACheckedFileIsTakenAndAPoolThatDoesNotFitIsRefused)
{
    std::vector<uint8_t> file = ParticleWriter::sample().write();
    unsigned char* data = static_cast<unsigned char*>(ClMemory::allocate(static_cast<unsigned int>(file.size()), 32));
    std::memcpy(data, file.data(), file.size());
    // The same bytes are offered three ways: unchecked, checked with a pool too large for the
    // arena, and checked with a pool that fits. Only the last is accepted.
    EXPECT_FALSE(ClPfxMachine::initialize(data, 16, false));
    EXPECT_EQ(logCount("was not checked"), 1);

    std::vector<uint8_t> scratch(4096);
    ASSERT_TRUE(ClPfxMachine::checkFile(ClImageView(data, static_cast<uint32_t>(file.size()), "ClPfxMachine"),
                                        scratch.data(), static_cast<uint32_t>(scratch.size())));
    EXPECT_FALSE(ClPfxMachine::initialize(data, 0x7fffffff, false));
    EXPECT_EQ(logCount("do not fit in arena 1"), 1);
    EXPECT_EQ(ClPfxMachine::getHeader(), nullptr);

    ASSERT_TRUE(ClPfxMachine::checkFile(ClImageView(data, static_cast<uint32_t>(file.size()), "ClPfxMachine"),
                                        scratch.data(), static_cast<uint32_t>(scratch.size())));
    // The small pool whatever size is asked for.
    ASSERT_TRUE(ClPfxMachine::initialize(data, 16, true));
    // The last argument selects the small pool: 1024 elements, although 16 were asked for.
    EXPECT_EQ(ClPfxMachine::getMaxNormalParticles(), 1024u);
    // Taken in place once: a second initialize of the same bytes is refused.
    EXPECT_FALSE(ClPfxMachine::initialize(data, 16, true));
    // No wad owns this file, so no unload would release it.
    ClPfxMachine::terminate();
}
} // namespace
