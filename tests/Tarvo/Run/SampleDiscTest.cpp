#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Assets/ClTextureAssetWii.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzMachine/Wii/Graphics/ClImageWii.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameStorage/QzLoadGameManagement.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "support/MachineFixtures.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using SampleDiscTest = DiscTest;

// The common wad holds the game's tables beside the engine's assets: it loads
// with the game's asset types registered.
TEST_F(SampleDiscTest, CommonWadLoads)
{
    ASSERT_TRUE(QzWriteSampleDisc(mDisc.root()));
    QzAssetRepository::setLocales("ww");
    QzStringRegistry::initialize(4);
    EXPECT_TRUE(QzAssetRepository::loadWad("Common"));
    EXPECT_STREQ(QzAssetRepository::resolveHash(QzMakeSymbol("CommonMap")), "CommonMap");
    const auto* loading = dynamic_cast<ClTextureAssetWii*>(QzAssetRepository::getAsset(QzMakeSymbol("LoadingScreen")));
    ASSERT_NE(loading, nullptr);
    EXPECT_STREQ(loading->getImage()->mpFilename.get(), "LoadingLeaf");
    EXPECT_STREQ(QzStringRegistry::get(QzMakeSymbol("XU_19_003")), "Tarvo");
    // The arena's row: multiplayer, out of the level list.
    const ClLevelRecord* arena = ClLevelDB::instance().getLevel("MGArena1");
    ASSERT_NE(arena, nullptr);
    EXPECT_STREQ(arena->getFilename(), "MGArena1");
    EXPECT_TRUE(arena->getIsMultiplayer());
    EXPECT_FALSE(arena->getVisible());
    EXPECT_STREQ(arena->getWidgetString(0), "BookWidget:book");
    EXPECT_FALSE(ClLevelDB::instance().getLevel(QzSampleStoryLevel)->getIsMultiplayer());
    EXPECT_TRUE(QzAssetRepository::unloadWad("Common"));
}

// Every text the storage screens (saving, loading, a new game, their
// questions and errors) and the controller notices can show is on the disc.
TEST_F(SampleDiscTest, TheStorageAndControllerScreensFindEveryText)
{
    ASSERT_TRUE(QzWriteSampleDisc(mDisc.root()));
    QzAssetRepository::setLocales("ww");
    QzStringRegistry::initialize(4);
    ASSERT_TRUE(QzAssetRepository::loadWad("Common"));
    std::vector<const char*> ids = {"XE_55",     "XE_51",     "XU_28_042", "XU_28_043",
                                    "XU_28_044", "XU_28_045", "XU_28_046", "XU_28_047"};
    using namespace QzLoadGameManagement;
    // The messages the save, load, new-game and autosave flows show.
    for (int activity = 0; activity <= 3; ++activity)
    {
        ids.push_back(getActivityMessageStringID(activity));
    }
    ids.push_back(getStorageEventMessageStringID(6));
    for (int error : {0, 2, 3, 4, 8, 9, 10, 14, 15, 16, 17, 19, 20, 24})
    {
        ids.push_back(getErrorMessageStringID(error));
    }
    for (int options = CONFIRM_OPTIONS_CONTINUE_BACK; options <= CONFIRM_OPTIONS_CONTINUENOSAVE_RETRY; ++options)
    {
        ids.push_back(getConfirmOptionAcceptStringID(eConfirmOptions(options)));
        ids.push_back(getConfirmOptionBackStringID(eConfirmOptions(options)));
    }
    for (const char* id : ids)
    {
        EXPECT_STRNE(QzStringRegistry::get(QzMakeSymbol(id)), QzStringRegistry::scMissingString) << id;
    }
    EXPECT_TRUE(QzAssetRepository::unloadWad("Common"));
}

// The dialogs' buttons (the credits', Load Game's, the options') say what
// they do; a question's yes and no use the same texts.
TEST_F(SampleDiscTest, TheDialogButtonsSayWhatTheyDo)
{
    ASSERT_TRUE(QzWriteSampleDisc(mDisc.root()));
    QzAssetRepository::setLocales("ww");
    QzStringRegistry::initialize(4);
    ASSERT_TRUE(QzAssetRepository::loadWad("Common"));
    EXPECT_STREQ(QzStringRegistry::get(QzMakeSymbol(ClMenuTheme::getDialogButtonTextId(0x1))), "OK");
    EXPECT_STREQ(QzStringRegistry::get(QzMakeSymbol(ClMenuTheme::getDialogButtonTextId(0x1000))), "Back");
    EXPECT_TRUE(QzAssetRepository::unloadWad("Common"));
}

// The capture page names the net's sprites as the first catch's message
// names what was caught.
TEST_F(SampleDiscTest, TheCapturePageNamesTheSpriteTheCatchReports)
{
    ASSERT_TRUE(QzWriteSampleDisc(mDisc.root()));
    QzAssetRepository::setLocales("ww");
    QzStringRegistry::initialize(4);
    ASSERT_TRUE(QzAssetRepository::loadWad("Common"));
    const std::string caught = QzStringRegistry::get(QzMakeSymbol("XU_21_026"));
    for (const char* level : {QzSampleStoryLevel, "Orchard"})
    {
        std::string name = QzStringRegistry::get(QzMakeSymbol((std::string(level) + "NetSprite").c_str()));
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_NE(caught.find(name), std::string::npos) << level << ": \"" << name << "\" in \"" << caught << "\"";
    }
    EXPECT_TRUE(QzAssetRepository::unloadWad("Common"));
}
} // namespace
