/*
 * Writes wads of control map texts to a test disc, loads them and looks up the map for a fake
 * device. The search goes through asset collections to a text that names the device's type, and
 * the cheat map comes from the collection that matched. A second test checks how a malformed text
 * is turned away at load time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/LogLines.h"
#include "FakeInputDevice.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineHID/ClControlMapAsset.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/TestDisc.h"
#include "support/WadWriter.h"
#include "support/MachineFixtures.h"

namespace
{
class ClControlMapAssetTest : public DiscTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first. The locale must match the "ww" folder in which the tests
        // place their wads.
        DiscTest::SetUp();
        QzAssetRepository::setLocales("ww");
    }
};
} // namespace

TEST_F(ClControlMapAssetTest, FindsTheMapOfTheDeviceTypeInTheControlMapCollections)
{
    const std::string remote = "Device[\"1-1-1-0\"] = { }";
    const std::string nunchuk = "Device[\"1-1-1-1\"] = { }";
    // The first two collections are traps. "Decoy" points at a fitting map but has the wrong
    // collection type, and "NoDevice" has the right type but a text without a Device entry.
    const std::vector<uint8_t> map =
        AssetMapWriter()
            .addCollection("Decoy", "Other", {{"controlMap", "nunchukMap"}})
            .addCollection("NoDevice", "ControlMap", {{"controlMap", "plainMap"}})
            .addCollection("Remote", "ControlMap", {{"controlMap", "remoteMap"}, {"cheatMap", "cheats"}})
            .addCollection("Nunchuk", "ControlMap", {{"controlMap", "nunchukMap"}})
            .write();
    mDisc.addFile("ww/Wads/Controls.wad", WadWriter()
                                              .add("remoteMap", "ControlMap", remote)
                                              .add("nunchukMap", "ControlMap", nunchuk)
                                              .add("plainMap", "ControlMap", "Controls[\"1-1-1-0\"] = { }")
                                              .add("cheats", "ControlMap", "Cheats[\"x\"] = { }")
                                              .add("map", "AssetMap", map)
                                              .writeInline());
    ASSERT_TRUE(QzAssetRepository::loadWad("Controls"));

    FakeDevice device;
    // Type 1-1-1-0 has both maps, 1-1-1-1 has no cheat map in its collection, and the last two
    // types are named by no text, so both lookups give null.
    const struct
    {
        ClInputDeviceTypeId id;
        const char* controlMap;
        const char* cheatMap;
    } cases[] = {
        {ClInputDeviceTypeId(1, 1, 1, 0), "Device[\"1-1-1-0\"] = { }", "Cheats[\"x\"] = { }"},
        {ClInputDeviceTypeId(1, 1, 1, 1), "Device[\"1-1-1-1\"] = { }", nullptr},
        {ClInputDeviceTypeId(1, 1, 1, 2), nullptr, nullptr},
        {ClInputDeviceTypeId(), nullptr, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.id.getData4());
        device.mTypeId = c.id;
        const ClControlMapAsset* found = ClControlMapAsset::findAsset(&device);
        // The string comparison accepts null and treats it as equal to null alone, so a missing
        // map is checked by the same line as a found one.
        EXPECT_STREQ(found ? found->getText() : nullptr, c.controlMap);
        const ClControlMapAsset* cheat = ClControlMapAsset::findCheatAsset(&device);
        EXPECT_STREQ(cheat ? cheat->getText() : nullptr, c.cheatMap);
    }
    // Having no device is a valid question with a null answer, even while maps are loaded.
    EXPECT_EQ(ClControlMapAsset::findAsset(nullptr), nullptr);
    EXPECT_TRUE(QzAssetRepository::unloadWad("Controls"));
}

TEST_F(ClControlMapAssetTest, AMapTextWithoutItsTerminatorIsRefused)
{
    // The asset is the three letters with no zero byte after them, so reading it as a C string
    // would run past its end.
    mDisc.addFile("ww/Wads/Broken.wad",
                  WadWriter().add("map", "ControlMap", std::vector<uint8_t>{'D', 'e', 'v'}, 4).writeInline());
    EXPECT_FALSE(QzAssetRepository::loadWad("Broken"));
    // The refusal must come from the missing terminator and be logged once, not merely be some
    // failed load.
    EXPECT_EQ(logCount("ClControlMapAsset: {rERROR}: control map text is not terminated"), 1);
    // The wad keeps its slot, with no asset in it.
    EXPECT_TRUE(QzAssetRepository::unloadWad("Broken"));
}
