/*
 * Checks the two-player arena menus: the result dialog with its winner lines, and the gate, locked
 * message and set-up menu that lead to a match. ClArenaMenusTest prepares a small persistent
 * store, two players with profiles and one level row; its tests write scores into the store, and
 * QzUpdateScoreStrings carries them to widgets that are then looked up by name. ClArenaSetUpTest
 * adds text styles and builds the set-up screens after unlock has written a number into player 1's
 * profile. Players, store, configuration and level transition are global state, so the fixtures
 * reset them around the tests.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <map>

#include "QzEngine/EngineGUI/Decorators/ClPlayerSpecificTriggerDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/ClTextStyle.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "QzEngine/EngineHID/QzControllerManagement.h"
#include "QzMachine/MachineHID/InInputDeviceManager.h"
#include "HostSdk/PAD/WPAD.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/MachineProfile/InProfile.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameConfig/ClMultiplayerConfig.h"
#include "Tarvo/GameUI2/ClMultiplayerMenuFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/GameUI2/Themes/ClShellTheme.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "support/DbWriter.h"
#include "support/GameHudFixture.h"
#include "support/Golden.h"
#include "support/HudDump.h"
#include "support/SettingsProfile.h"
#include "support/StoreWriter.h"
#include "support/TwoPlayers.h"

namespace
{
using Hud = QzHudManagement;

// Base fixture for a match in "mgarena2". Both players start human, with scores and counters at
// zero, so a test changes just the values it is about.
class ClArenaMenusTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        ClGameModeTransition::hostReset();
        ClPersistentStore::hostReset();
        ClMultiplayerConfig::hostReset();
        // The image lists the keys the tests write later through set(). It has to be on the disc
        // before initializeAll reads it, and the configuration is first used after that, when the
        // store already has its keys.
        StoreWriter store;
        store.addBool("/Level/MGArenas/Player1Only", false);
        for (const char* key :
             {"/Level/MGArenas/SessionType", "/Level/MGArenas/EndCondition", "/Level/MGArenas/Player1Character",
              "/Level/MGArenas/Player2Character", "/Player/Player1Score", "/Player/Player2Score",
              "/Player/Player1SpritesCapturedArena", "/Player/Player2SpritesCapturedArena",
              "/Player/Player1GoblinsKilledArena", "/Player/Player2GoblinsKilledArena"})
        {
            store.addWord(key, 0);
        }
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
        // Its first use resets the configuration.
        ClMultiplayerConfig::instance();
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        // Players are numbered from 1 and the profiles from 0, so player i gets maProfiles[i - 1].
        for (unsigned int i = 1; i <= 2; ++i)
        {
            QzPlayerManagement::findPlayer(i)->setProfile(&maProfiles[i - 1]);
            QzPlayerManagement::findPlayer(i)->setHuman(true);
        }
        // The row is spelled "MGArena2" and the current level "mgarena2" on purpose: the
        // finished-match test relies on the two being matched without regard to case.
        ASSERT_TRUE(loadDbImage("LevelDB", writeLevelRows({{"MGArena2", true}})));
        std::strcpy(ClPersistentStore::sCurrentStore.maLevelName, "mgarena2");
        loadUi({"LeagueEmblem"}, {{"XU_16_031", "Winner"}, {"XU_16_032", "Tie"}});
        ClMenuTheme::setActive(&ClShellTheme::instance());
    }
    void TearDown() override
    {
        // Players go first because they hold pointers to maProfiles, which belongs to this
        // fixture. The database, configuration and store follow, and the base fixture is taken
        // down last.
        QzPlayerManagement::hostReset();
        ClMenuTheme::setActive(nullptr);
        ClDB::unload(QzMakeSymbol("LevelDB"));
        ClMultiplayerConfig::hostReset();
        ClPersistentStore::hostReset();
        ClGameModeTransition::hostReset();
        GameHudTest::TearDown();
    }
    // Puts a fresh result dialog in place of whatever was registered as "multiplayerresults", so a
    // test may call it again in a loop. The dialog is registered but not activated; a test that
    // needs it on screen does that itself.
    InHudElement* build()
    {
        InHudElement* dialog = ClMultiplayerMenuFactory::instance().createMultiplayerResultDialog();
        QzWidgetBuild::replaceNamed("multiplayerresults", dialog);
        return dialog;
    }
    // Writes straight into the current store by index, with no widget told of it. The shown text
    // changes when QzUpdateScoreStrings runs, so call that after the last set().
    static void set(const char* key, unsigned int value)
    {
        ClPersistentStore::sCurrentStore.setRawData(ClPersistentStore::getIndex(QzMakeSymbol(key)), value);
    }
    // Gives null when no element has the name, which is why the tests assert on one of the results
    // before they read through it.
    static ClTextWidget* text(const char* name) { return Hud::getNamedElement<ClTextWidget>(ClHashedString(name)); }
    static ClBufferedTextWidget* value(const char* name)
    {
        return Hud::getNamedElement<ClBufferedTextWidget>(ClHashedString(name));
    }

    ClSettingsProfile maProfiles[2];
};

TEST_F(ClArenaMenusTest, TheHigherScoreWinsAndEqualScoresShowATie)
{
    // Player 1's line carries the text for both outcomes. With 3 to 3 it is shown and reads "Tie"
    // while player 2's line stays hidden; with 2 to 3 it is hidden, yet its text is back to
    // "Winner".
    const struct
    {
        unsigned int mFirst;
        unsigned int mSecond;
        bool mbFirstShown;
        bool mbSecondShown;
        const char* mpFirstText;
    } cases[] = {{5, 3, true, false, "Winner"}, {3, 3, true, false, "Tie"}, {2, 3, false, true, "Winner"}};
    for (const auto& c : cases)
    {
        // The first scores 5, 3 and 2 differ, so this number alone tells which case failed.
        SCOPED_TRACE(c.mFirst);
        build();
        set("/Player/Player1Score", c.mFirst);
        set("/Player/Player2Score", c.mSecond);
        set("/Player/Player2SpritesCapturedArena", 4);
        // Runs after all three values are stored, since it compares the scores and fills the texts
        // in one go.
        QzUpdateScoreStrings();
        ASSERT_NE(text("p1winner"), nullptr);
        EXPECT_EQ(text("p1winner")->isVisible(), c.mbFirstShown);
        EXPECT_EQ(text("p2winner")->isVisible(), c.mbSecondShown);
        EXPECT_STREQ(text("p1winner")->getText(), c.mpFirstText);
        ASSERT_NE(value("p1score"), nullptr);
        EXPECT_STREQ(value("p1score")->getText(), std::to_string(c.mFirst).c_str());
        EXPECT_STREQ(value("p2sprites")->getText(), "4");
    }
}

TEST_F(ClArenaMenusTest, WithoutASecondPlayerNoWinnerShows)
{
    set("/Level/MGArenas/Player1Only", 1);
    // The flag is already set here because the dialog is laid out at build time: player 2's score
    // field is left out rather than hidden.
    build();
    EXPECT_EQ(value("p2score"), nullptr) << "only player 1's block";
    set("/Player/Player1Score", 5);
    // The scores are 5 and 0, which would make player 1 the winner in a two-player match. Both
    // winner lines must stay hidden all the same.
    QzUpdateScoreStrings();
    EXPECT_FALSE(text("p1winner")->isVisible());
    EXPECT_FALSE(text("p2winner")->isVisible());
}

// Follows the dialog through its life: the first focus marks the match finished and saves, a
// second focus changes nothing, and select is refused for a while before it brings back the
// character selection.
TEST_F(ClArenaMenusTest, TheFirstFocusFinishesTheMatchOnceAndRejectsInputForASecond)
{
    // Player 2 is not human, so its profile must be passed over entirely. Its save count is
    // checked below and has to stay 0.
    maProfiles[1].setBool(ClHashedString("ArenaFinished2"), true);
    QzPlayerManagement::findPlayer(2)->setHuman(false);
    InHudElement* const dialog = build();
    ASSERT_NE(dialog, nullptr);
    // An empty widget stands for the character selection. Its parent is null until something
    // activates it, so getParent() shows whether select has opened it.
    InHudElement* const selection = QzWidgetBuild::elements().createEmptyWidget();
    QzWidgetBuild::replaceNamed("multiplayermenu", selection);
    ASSERT_TRUE(Hud::activateElementSubtree(ClHashedString("multiplayerresults"), Hud::PRIORITY_MENU));
    EXPECT_FALSE(ClMultiplayerMenuFactory::sbMatchFinished);

    ClTriggerDecorator::triggerElement(dialog, MASK_GOTFOCUS);
    EXPECT_TRUE(ClMultiplayerMenuFactory::sbMatchFinished);
    EXPECT_TRUE(maProfiles[0].getBool(ClHashedString("ArenaFinished2"))) << "the level name in any case";
    // The flag name ends in the number of the arena played: "mgarena2" sets ArenaFinished2 and
    // must leave ArenaFinished1 alone.
    EXPECT_FALSE(maProfiles[0].getBool(ClHashedString("ArenaFinished1")));
    EXPECT_EQ(maProfiles[0].mSaves, 1);
    EXPECT_EQ(maProfiles[1].mSaves, 0) << "not human";
    ClTriggerDecorator::triggerElement(dialog, MASK_GOTFOCUS);
    EXPECT_EQ(maProfiles[0].mSaves, 1) << "already set: not written again";

    // Select within the second is ignored; after it the character selection comes back.
    EXPECT_EQ(ClTriggerDecorator::triggerElement(dialog, MASK_SELECT), 0);
    EXPECT_EQ(selection->getParent(), nullptr);
    // The condition never holds, so all 70 ticks run and time passes the limit for ignored input.
    // With too few ticks the next select would be refused like the first.
    tickUntil([] { return false; }, 70);
    ClTriggerDecorator::triggerElement(dialog, MASK_SELECT);
    EXPECT_NE(selection->getParent(), nullptr);

    // Back on the character selection after the match leaves for the front end.
    QzPlayerCancel();
    EXPECT_STREQ(ClGameModeTransition::getLevelName(), "Shell");
}

// The counterpart of the last step above: the same cancel call signals no level transition when no
// match has been finished.
TEST_F(ClArenaMenusTest, BackBeforeAnyMatchOnlyClosesTheCharacterSelection)
{
    build();
    QzPlayerCancel();
    EXPECT_FALSE(ClGameModeTransition::transitionSignaled());
}

// The set-up menus as the front end builds them.
class ClArenaSetUpTest : public ClArenaMenusTest
{
protected:
    void SetUp() override
    {
        ClArenaMenusTest::SetUp();
        // Both styles are members of this fixture and are registered by address. The list is
        // emptied first so that the two names lead to these objects, and again in TearDown before
        // the members are destroyed.
        QzTextStyleManagement::clearList();
        QzTextStyleManagement::registerStyle(ClHashedString("ShellText"), &mNormal);
        QzTextStyleManagement::registerStyle(ClHashedString("ShellTextNotSelectable"), &mGrey);
        // Leaves the second place free, which the join tests need: player 2 becomes human there
        // only through QzListenForPlayer2.
        QzPlayerManagement::findPlayer(2)->setHuman(false);
    }
    void TearDown() override
    {
        QzTextStyleManagement::clearList();
        ClArenaMenusTest::TearDown();
    }
    // Sets how far the arenas are open: 0 leads the gate to the locked message, 1 gives a single
    // arena. Called before buildMenus so that the menu is built from this value.
    void unlock(int level) { maProfiles[0].setInt(ClHashedString("MultiplayerUnlocked"), level); }
    // Builds and registers the three screens without activating them. The gate is kept in mpGate
    // so a test can send it a focus trigger, and the set-up menu is returned.
    InHudElement* buildMenus()
    {
        mpGate = ClMultiplayerMenuFactory::instance().createMultiplayerGate();
        QzWidgetBuild::replaceNamed("multiplayergate", mpGate);
        QzWidgetBuild::replaceNamed("multiplayerlocked",
                                    ClMultiplayerMenuFactory::instance().createMultiplayerLockedDialog());
        InHudElement* menu = ClMultiplayerMenuFactory::instance().createMultiplayerConfigMenu(true);
        QzWidgetBuild::replaceNamed("multiplayermenu", menu);
        return menu;
    }
    // Tells whether the element is attached to a parent, that is, opened. Being registered is not
    // enough, and a name that is not registered counts as not active.
    static bool active(const char* name)
    {
        InHudElement* element = Hud::getUntypedNamedElement(ClHashedString(name));
        return element && element->getParent();
    }
    // Tests visibility, not attachment: "p2start" counts as shown right after buildMenus although
    // no screen has been activated.
    static bool shown(const char* name)
    {
        InHudElement* element = Hud::getUntypedNamedElement(ClHashedString(name));
        return element && element->isVisible();
    }

    ClTextStyle mNormal;
    ClTextStyle mGrey;
    InHudElement* mpGate = nullptr;
};

TEST_F(ClArenaSetUpTest, TheGateOpensTheLockedMessageUntilAnArenaIsUnlocked)
{
    // Level 0 must open the locked message and not the menu, level 1 the menu and not the message.
    for (int level : {0, 1})
    {
        SCOPED_TRACE(level);
        unlock(level);
        buildMenus();
        ASSERT_TRUE(Hud::activateElementSubtree(ClHashedString("multiplayergate"), Hud::PRIORITY_MENU));
        ClTriggerDecorator::triggerElement(mpGate, MASK_GOTFOCUS);
        EXPECT_EQ(active("multiplayerlocked"), level == 0);
        EXPECT_EQ(active("multiplayermenu"), level == 1);
        // Closes both possible screens, whichever opened, so the second round does not find the
        // first round's screen still active.
        Hud::deactivateElementSubtree(ClHashedString("multiplayerlocked"));
        Hud::deactivateElementSubtree(ClHashedString("multiplayermenu"));
    }
}

// The gate, the locked message and the set-up menu with its character
// selection, as the dumper prints them, against one golden.
TEST_F(ClArenaSetUpTest, TheArenaScreensMatchTheirGolden)
{
    unlock(2);
    InHudElement* const menu = buildMenus();
    HudDump dumper;
    dumper.names({"multiplayergate", "multiplayerlocked", "multiplayermenu", "optionlist", "arenaname", "playstylename",
                  "objectivename", "p2start", "player1name", "player2name", "player1portrait", "player2portrait",
                  "p1winner", "p2winner"});
    for (const char* group : {"XU_01_", "XU_02_", "XU_16_", "XU_35_"})
    {
        for (int i = 0; i < 100; ++i)
        {
            // Pads the number to three digits, so 7 in the first group gives "XU_01_007" and 42
            // gives "XU_01_042". The range stops at 99, which is as far as this padding works.
            dumper.name(group + std::string(i < 10 ? "00" : "0") + std::to_string(i));
        }
    }
    dumper.texture(InAssetRetriever::smpRetriever->getTexture("LeagueEmblem"), "LeagueEmblem");
    expectGolden("Tarvo/GameUI2/goldens/ArenaSetUp.golden",
                 "== multiplayergate\n" + dumper(mpGate) + "== multiplayerlocked\n" +
                     dumper(Hud::getUntypedNamedElement(ClHashedString("multiplayerlocked"))) + "== multiplayermenu\n" +
                     dumper(menu));
}

TEST_F(ClArenaSetUpTest, WithOneArenaTheSingleChoiceRowsAreSkippedAndGreyed)
{
    unlock(1);
    buildMenus();
    ClListWidget* const options = Hud::getNamedElement<ClListWidget>(ClHashedString("optionlist"));
    ASSERT_NE(options, nullptr);
    ASSERT_EQ(options->getChildCount(), 3u);
    EXPECT_FALSE(QzSkipLockedOptions()) << "the arena row is passed over";
    // Child 2 is the objective row. The arena and play style rows offer one choice each, so the
    // selection must come to rest on the third row, even though the call returned false.
    EXPECT_EQ(options->getSelected()->getWidget(), options->getChildByIndex(2)->getWidget())
        << "and the one play style too";
    // Styles are compared by address, so this needs the very object registered as
    // "ShellTextNotSelectable". The objective row is expected to have a null style rather than
    // &mNormal.
    EXPECT_EQ(Hud::getNamedElement<ClTextWidget>(ClHashedString("arenaname"))->getStyle(), &mGrey);
    EXPECT_EQ(Hud::getNamedElement<ClTextWidget>(ClHashedString("playstylename"))->getStyle(), &mGrey);
    EXPECT_EQ(Hud::getNamedElement<ClTextWidget>(ClHashedString("objectivename"))->getStyle(), nullptr)
        << "the objective row keeps its look";
}

TEST_F(ClArenaSetUpTest, ContinueOnAFreeControllerMakesItPlayerTwo)
{
    unlock(2);
    buildMenus();
    EXPECT_TRUE(shown("p2start"));
    EXPECT_FALSE(shown("player2name"));
    ClControlState quiet(3);
    // The call returns true with and without a join, so the return value says nothing about it.
    // The human flag and the shown widgets are what count.
    EXPECT_TRUE(QzListenForPlayer2(quiet));
    EXPECT_FALSE(QzPlayerManagement::findPlayer(2)->isHuman()) << "no continue, no join";

    ClControlState press(3);
    press.updateValue(QzMakeSymbol("HUD_CONTINUE"), true);
    EXPECT_TRUE(QzListenForPlayer2(press));
    EXPECT_TRUE(QzPlayerManagement::findPlayer(2)->isHuman());
    EXPECT_FALSE(shown("p2start"));
    EXPECT_TRUE(shown("player2name"));
    EXPECT_TRUE(shown("player2portrait"));
}

// With the controllers up and player 1 on port 0: continue on port 0 is
// player 1's own, never a join.
TEST_F(ClArenaSetUpTest, ContinueOnPlayerOnesControllerDoesNothing)
{
    // Starts the devices over from the bottom up: remotes, controllers, then players. This drops
    // the players made by SetUp, so profiles and human flags are given again.
    WPADHostReset();
    QzControllerManagement::hostReset();
    QzPlayerManagement::hostReset();
    ASSERT_TRUE(InInputDeviceManager::instance().initialize());
    QzControllerManagement::initialize();
    QzPlayerManagement::initialize(2);
    for (unsigned int i = 1; i <= 2; ++i)
    {
        QzPlayerManagement::findPlayer(i)->setProfile(&maProfiles[i - 1]);
        QzPlayerManagement::findPlayer(i)->setHuman(i == 1);
    }
    QzPlayerManagement::findPlayer(1)->setController(QzControllerManagement::getController(0));
    unlock(2);
    buildMenus();
    ClControlState first(0);
    first.updateValue(QzMakeSymbol("HUD_CONTINUE"), true);
    // Makes sure port 0 really resolves to player 1; otherwise the refusal below would not show
    // that the player's own controller was the reason.
    EXPECT_EQ(first.getPlayer(), QzPlayerManagement::findPlayer(1));
    EXPECT_TRUE(QzListenForPlayer2(first));
    EXPECT_FALSE(QzPlayerManagement::findPlayer(2)->isHuman());
    EXPECT_TRUE(shown("p2start"));
    EXPECT_FALSE(shown("player2name"));

    // Undone in the opposite order: players, which refer to controllers, go before the
    // controllers, and those before the device manager.
    QzPlayerManagement::hostReset();
    QzControllerManagement::hostReset();
    InInputDeviceManager::instance().terminate();
    WPADHostReset();
}

// Both players on their remotes: player 2's character row, while the
// character selection has the focus, steps with port 1's controls alone.
TEST_F(ClArenaSetUpTest, PlayerTwosCharacterRowReadsOnlyPlayerTwosController)
{
    TwoPlayers players;
    ASSERT_TRUE(players.ready());
    for (unsigned int i = 1; i <= 2; ++i)
    {
        TwoPlayers::player(i)->setProfile(&maProfiles[i - 1]);
    }
    unlock(2);
    buildMenus();
    // Stands in for the character selection gaining focus. The row follows its controller only
    // between this call and QzPlayerConfigLostFocus.
    QzPlayerConfigGotFocus();
    // The name is looked up here as the decorator that takes input and further down as the text
    // widget, so one named element answers for both.
    auto* const row = Hud::getNamedElement<ClPlayerSpecificTriggerDecorator>(ClHashedString("player2name"));
    ASSERT_NE(row, nullptr);
    const ClMultiplayerConfig& config = ClMultiplayerConfig::instance();
    // The configuration counts players from 0, unlike findPlayer: index 1 is player 2 and index 0
    // is player 1.
    const int first = config.getCharacterIndex(1);
    const int player1 = config.getCharacterIndex(0);
    row->onUpdate(TwoPlayers::state(0, "HUD_NEXT_VALUE"));
    EXPECT_EQ(config.getCharacterIndex(1), first) << "player 1's controller";
    row->onUpdate(TwoPlayers::state(1, "HUD_NEXT_VALUE"));
    EXPECT_NE(config.getCharacterIndex(1), first);
    EXPECT_EQ(config.getCharacterIndex(0), player1);
    EXPECT_STREQ(text("player2name")->getText(), config.getCharacterName(1));
    QzPlayerConfigLostFocus();
    // The earlier step moved away from first, so a step back would return to it. A value that
    // still differs shows the input was ignored.
    row->onUpdate(TwoPlayers::state(1, "HUD_PREV_VALUE"));
    EXPECT_NE(config.getCharacterIndex(1), first) << "not while another screen has the focus";
}

TEST_F(ClArenaSetUpTest, StartingWithoutASecondPlayerLeavesItOutOfTheMatch)
{
    unlock(2);
    buildMenus();
    // Player 2 is active in the configuration although not human; QzStartArena is what takes it
    // out, so this must hold beforehand for the check to mean anything.
    ASSERT_TRUE(ClMultiplayerConfig::instance().getPlayerActive(1));
    QzStartArena();
    EXPECT_FALSE(ClMultiplayerConfig::instance().getPlayerActive(1));
    EXPECT_TRUE(Hud::isUILocked());
    EXPECT_STREQ(ClGameModeTransition::getLevelName(), ClMultiplayerConfig::instance().getLevelName());
    // QzStartArena leaves the interface locked, and the lock is not tied to this fixture, so it is
    // released here for the tests that follow.
    Hud::unlockUI();
}
} // namespace
