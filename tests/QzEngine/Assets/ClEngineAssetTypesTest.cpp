/*
 * Checks the engine's asset types end to end: small images are built in memory, put on a test disc
 * as wads, loaded through the repository and then queried through the typed asset. Most tests go
 * through the fixture's load, which unloads the previous wad first, so earlier asset pointers end
 * there. The save banner and home menu tests need several assets joined by an AssetMap, so they
 * write and unload their own wads and look at the state that loading leaves in the storage manager
 * and ClHBM.
 */
#include <gtest/gtest.h>

#include "support/LogLines.h"
#include "AssetFixture.h"
#include "QzMath/QzBE.h"
#include "QzEngine/AssetRepository/ClAssetTypeMap.h"
#include "QzEngine/Assets/ClAudioEffectsAssetWii.h"
#include "QzEngine/Assets/ClFontAsset.h"
#include "QzEngine/Assets/ClModelAsset.h"
#include "support/ModelWriter.h"
#include "QzEngine/Assets/ClPlaylistAsset.h"
#include "QzEngine/Assets/ClStreamedCinematicAsset.h"
#include "QzEngine/Assets/ClSubtitlesAsset.h"
#include "QzEngine/Platform/ClHBM.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageManager_WII.h"
#include "QzMachine/Memory/QzAddress.h"
#include "support/StringsWriter.h"
#include <cstring>
#include "support/BrxWriter.h"
#include "support/ImageBytes.h"

namespace
{
class ClEngineAssetTypesTest : public AssetFixture
{
};

// Builds a minimal image: the magic, then the words, then zeros up to `size`. The size is a
// minimum and never cuts data off: "play" with two words is 12 bytes and grows to 64. A magic that
// holds a zero byte needs a std::string of explicit length, or the words after it would start one
// byte early.
std::vector<uint8_t> bytes(const std::string& magic, std::initializer_list<uint32_t> words, uint32_t size = 64)
{
    std::vector<uint8_t> data(magic.begin(), magic.end());
    for (uint32_t word : words)
    {
        QzImageAppend32(data, word);
    }
    data.resize(std::max<size_t>(data.size(), size));
    return data;
}

TEST_F(ClEngineAssetTypesTest, EveryEngineTypeIsRegistered)
{
    // The triple s in the Hbm names belongs to the type names; the home menu test below stores its
    // assets under the same spelling.
    const char* names[] = {
        "AiConstants",  "Animation",    "AnimationList", "AudioEffects", "ControlMap",        "Font",
        "HbmAsssetCsw", "HbmAsssetArc", "HbmAsssetBrs",  "HbmAsssetTxt", "LoadedCinematic",   "AssetMap",
        "Mesh",         "NavMesh",      "Playlist",      "Prop",         "StreamedCinematic", "Strings",
        "Subtitle",     "Table",        "Image",         "SaveIcon"};
    for (const char* name : names)
    {
        EXPECT_NE(QzAssetRepository::getTypeMap()[QzMakeSymbol(name)], nullptr) << name;
    }
}

std::vector<uint8_t> unterminatedStreamName()
{
    std::vector<uint8_t> header = QzWriteStreamedCinematicHeader("opening.brx", 4096);
    // Fills all 16 bytes of the name, 8 to 23, so no terminating zero is left inside the field.
    std::fill(header.begin() + 8, header.begin() + 24, uint8_t('a'));
    return header;
}

TEST_F(ClEngineAssetTypesTest, MagicAndVersionChecks)
{
    struct Case
    {
        const char* mType;
        std::vector<uint8_t> mData;
        bool mLoads;
    } cases[] = {
        {"Mesh", bytes("RM40", {}), true},
        {"Mesh", bytes("NM40", {}), false},
        {"Playlist", bytes("play", {0, 4}), true},
        {"Playlist", bytes("play", {0, 3}), false},
        {"StreamedCinematic", QzWriteStreamedCinematicHeader("opening.brx", 4096), true},
        {"StreamedCinematic", bytes(std::string("BSH\0", 4), {2}), false},
        {"StreamedCinematic", unterminatedStreamName(), false},
        {"StreamedCinematic", QzWriteStreamedCinematicHeader("opening.brx", 39), false},
        {"Subtitle", bytes("STTL", {1, 0}), true},
        {"Subtitle", bytes("STTL", {2, 0}), false},
        {"AudioEffects", bytes(std::string("EFW\0", 4), {3, 2, 16}, 16 + 2 * 92), true},
        {"AudioEffects", bytes(std::string("EFW\0", 4), {4, 2, 16}), false},
        {"AudioEffects", bytes("EFX", {3, 2, 16}), false},
        {"Font", bytes("FONT", {}), true},
    };
    for (const Case& c : cases)
    {
        // Loading as InAsset accepts whatever type was spawned, so null here means that the asset
        // did not load, not that the cast failed.
        EXPECT_EQ(load<InAsset>(c.mType, c.mData) != nullptr, c.mLoads) << c.mType;
    }
    // The log is not reset between cases, so these counts cover the whole table: one case has
    // version 4 and one has the magic EFX.
    EXPECT_EQ(logCount("Reverb settings got version 4, expected 3"), 1);
    EXPECT_EQ(logCount("Reverb magic number is incorrect!"), 1);
}

TEST_F(ClEngineAssetTypesTest, AudioEffectsFindTheirSettings)
{
    // Two 92-byte presets after the 16-byte head.
    const std::string magic("EFW\0", 4);
    // The words are version 3, two presets and their offset 16, so 0xABCD lands at byte 16 as the
    // first word of the first preset. The 200 bytes are exactly 16 + 2 * 92.
    const auto* effects = load<ClAudioEffectsAssetWii>("AudioEffects", bytes(magic, {3, 2, 16, 0xABCD}, 200));
    ASSERT_NE(effects, nullptr);
    EXPECT_EQ(effects->getReverbCount(), 2);
    EXPECT_EQ(QzReadBE32(effects->getReverbSettings()), 0xABCDu);
    EXPECT_EQ(load<ClAudioEffectsAssetWii>("AudioEffects", bytes(magic, {3, 2, 0x10000})), nullptr);
    // A count whose presets run past the asset is refused.
    EXPECT_EQ(load<ClAudioEffectsAssetWii>("AudioEffects", bytes(magic, {3, 3, 16}, 200)), nullptr);
    // The size check must not be done in 32 bits: 0x7FFFFFFF * 92 wraps to -92 there, which would
    // seem to fit.
    EXPECT_EQ(load<ClAudioEffectsAssetWii>("AudioEffects", bytes(magic, {3, 0x7FFFFFFF, 16}, 200)), nullptr);
}

TEST_F(ClEngineAssetTypesTest, ModelBonesAndMorphTargets)
{
    ModelWriter writer = ModelWriter::square();
    writer.mBonesLOD0 = 30;
    writer.mBonesLOD1 = 12;
    ClModelAsset* model = load<ClModelAsset>("Mesh", writer.write());
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->getNumBonesLOD(0), 30);
    EXPECT_EQ(model->getNumBonesLOD(1), 12);
    EXPECT_EQ(model->getNumBonesLOD(2), 0);
    EXPECT_FALSE(model->requiresMorpher());

    writer.mMeshes.push_back(writer.mMeshes[0]);
    // The second mesh starts as a copy of the first and is the one given morph deltas, so the
    // answer has to come from more than the first mesh.
    writer.mMeshes[1].mPieces[0].mMorphDeltas = {{}};
    model = load<ClModelAsset>("Mesh", writer.write());
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->requiresMorpher());

    std::vector<uint8_t> broken = writer.write();
    QzImageWrite32(broken, ModelBin::Header::scMeshes, 0x100000);
    EXPECT_EQ(load<ClModelAsset>("Mesh", broken), nullptr);
}

TEST_F(ClEngineAssetTypesTest, SubtitleEntriesInTheWindowAndInsideTheData)
{
    // Entries: {flag 0, start 1.0}, {flag 1, start 2.0}, {flag 1, start 5.0}.
    std::vector<uint8_t> data = bytes("STTL", {1, 3}, 16 + 3 * 16);
    const float starts[] = {1.0f, 2.0f, 5.0f};
    for (uint32_t i = 0; i < 3; ++i)
    {
        // Entries are 16 bytes each and follow a 16-byte head, with the start time at byte 4 and
        // the flag at byte 12. Entry 2 thus has its start at 16 + 32 + 4 = 52.
        QzWriteBEFloat(data.data() + 16 + 16 * i + 4, starts[i]);
        data[16 + 16 * i + 12] = i == 0 ? 0 : 1;
    }
    const ClSubtitlesAsset* subtitles = load<ClSubtitlesAsset>("Subtitle", data);
    ASSERT_NE(subtitles, nullptr);
    unsigned int index = 0;
    // The index is both input and output: the search begins there and leaves it one past the last
    // entry looked at. Entry 0 is passed over for its flag, entry 1 is returned, and the index
    // becomes 2.
    const void* entry = subtitles->getEntry(0.0f, 3.0f, index, true);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(QzReadBEFloat(static_cast<const uint8_t*>(entry) + 4), 2.0f);
    EXPECT_EQ(index, 2u) << "the flagless entry is skipped and passed";
    // Continues from entry 2, whose start of 5.0 is beyond the window's end of 3.0, so nothing is
    // found and the index still moves on to 3.
    EXPECT_EQ(subtitles->getEntry(0.0f, 3.0f, index, false), nullptr);
    EXPECT_EQ(index, 3u);

    // Byte 8 holds the entry count; 1000 entries would need 16 + 1000 * 16 = 16016 bytes and the
    // asset has 64.
    QzImageWrite32(data, 8, 1000);
    ClDevConsole::reset();
    EXPECT_EQ(load<ClSubtitlesAsset>("Subtitle", data), nullptr);
    EXPECT_EQ(logCount("1000 subtitle entries do not fit"), 1);
}
} // namespace

namespace
{
TEST_F(ClEngineAssetTypesTest, TheSaveBannerHandsTheSaveDataToStorage)
{
    QzStringRegistry::initialize(4);
    ClStorageManager_WII::instance()->hostReset();
    const std::vector<uint8_t> map =
        AssetMapWriter()
            .addCollection("AssetsWII", "SaveIcon", {{"save_game_banner", "banner"}, {"save_game_icon", "icon"}})
            .write();
    mDisc.addFile("ww/Wads/Save.wad",
                  WadWriter()
                      .add("banner", "SaveIcon", std::vector<uint8_t>(64, 1))
                      .add("icon", "SaveIcon", std::vector<uint8_t>(64, 2))
                      .add("texts", "Strings",
                           StringCollectionWriter().add("XU_19_003", "Tarvo").add("XU_19_004", "Saved").write())
                      .add("map", "AssetMap", map)
                      .writeInline());
    ASSERT_TRUE(QzAssetRepository::loadWad("Save"));
    static NANDBanner banner;
    ClStorageManager_WII::instance()->getNANDBannerInfo(&banner);
    // The banner text is stored as big-endian 16-bit characters, so each letter has a zero byte
    // before it, and the last pair is the terminator.
    const uint8_t title[] = {0, 'T', 0, 'a', 0, 'r', 0, 'v', 0, 'o', 0, 0};
    EXPECT_EQ(std::memcmp(banner.mComment[0], title, sizeof(title)), 0);
    EXPECT_EQ(banner.mComment[1][1], 'S');
    EXPECT_TRUE(QzAssetRepository::unloadWad("Save"));
    ClStorageManager_WII::instance()->hostReset();
}
} // namespace

namespace
{
TEST_F(ClEngineAssetTypesTest, TheHomeMenuDataReachTheMenuDriverOnceTheWadIsIn)
{
    ClHBM::initialize();
    // Each asset is filled with its own byte value, so the checks below can tell which one a menu
    // pointer leads to. The sound is in the wad either way; `withSpeaker` decides just whether the
    // map lists it, and that is what makes the collection incomplete.
    const auto wad = [](bool withSpeaker)
    {
        AssetMapWriter::Items items = {{"csw", "csw"},
                                       {"csw_nosave", "csw"},
                                       {"arc_button", "button"},
                                       {"arc_speaker", "speaker"},
                                       {"txt_menu", "text"}};
        if (withSpeaker)
        {
            items.push_back({"brs_speaker", "sound"});
        }
        return WadWriter()
            .add("csw", "HbmAsssetCsw", std::vector<uint8_t>(64, 1))
            .add("button", "HbmAsssetArc", std::vector<uint8_t>(64, 2))
            .add("speaker", "HbmAsssetArc", std::vector<uint8_t>(64, 3))
            .add("sound", "HbmAsssetBrs", std::vector<uint8_t>(64, 4))
            .add("text", "HbmAsssetTxt", std::vector<uint8_t>(64, 5))
            .add("map", "AssetMap", AssetMapWriter().addCollection("HBM_Assets", "Hbm", items).write())
            .writeInline();
    };
    // Without the speaker's sound the menu is not created from the data.
    const void* before = ClHBM::getInfo().mpTextData;
    mDisc.addFile("ww/Wads/HbmPart.wad", wad(false));
    ASSERT_TRUE(QzAssetRepository::loadWad("HbmPart"));
    EXPECT_EQ(ClHBM::getInfo().mpTextData, before);
    EXPECT_EQ(logCount("HBM_Assets lacks an item"), 1);
    QzAssetRepository::unloadWad("HbmPart");

    mDisc.addFile("ww/Wads/Hbm.wad", wad(true));
    ASSERT_TRUE(QzAssetRepository::loadWad("Hbm"));
    const HBMDataInfo& info = ClHBM::getInfo();
    ASSERT_NE(info.mpTextData, nullptr);
    EXPECT_EQ(*static_cast<const uint8_t*>(info.mpTextData), 5);
    EXPECT_EQ(*static_cast<const uint8_t*>(info.mpLayoutData), 2);
    EXPECT_EQ(*static_cast<const uint8_t*>(info.mpSpeakerData), 3);
    // Items csw and csw_nosave both map to the same asset, so a 1 here does not tell which of the
    // two was taken.
    EXPECT_EQ(*static_cast<const uint8_t*>(info.mpConfigData), 1);
    QzAssetRepository::unloadWad("Hbm");
}
} // namespace
