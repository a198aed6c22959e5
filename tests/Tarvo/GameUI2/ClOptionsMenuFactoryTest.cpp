/*
 * Builds option menus through the factory and checks both what they show and what they write to
 * the player's profile. The fixture gives player 1 a profile it owns, and the menus read and
 * change that same object, so a test sets values before building and reads them back after moving
 * a list. The level name and level table are global state that decides which rows some menus get,
 * so they are set before the build and cleared after each test.
 */
#include "Tarvo/GameUI2/ClOptionsMenuFactory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/MachineProfile/Impl/ClDummyProfile.h"
#include "Tarvo/DB/ClLevelDB.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/GameUI2/Themes/ClShellTheme.h"
#include "support/DbWriter.h"
#include "support/GameHudFixture.h"
#include "support/HudDump.h"

namespace
{
class FirstProfile final : public ClDummyProfile
{
public:
    uint8_t getIndex() const override { return 0; }
};

class ClOptionsMenuFactoryTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        ClMenuTheme::setActive(&ClShellTheme::instance());
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        QzPlayerManagement::findPlayer(1)->setProfile(&mProfile);
        // Player 1 holds the menus, as the front end gives them the focus.
        QzHudManagement::setUnfocusedPlayerIndex(1);
        clearLevel();
    }
    void TearDown() override
    {
        // The player holds a pointer to mProfile, a member of this fixture, so the players are
        // reset before the fixture goes away. The theme, table and level name are global and would
        // carry over into the next test.
        QzPlayerManagement::hostReset();
        ClMenuTheme::setActive(nullptr);
        ClDB::unload(QzMakeSymbol("LevelDB"));
        clearLevel();
        GameHudTest::TearDown();
    }
    static void clearLevel()
    {
        std::memset(ClPersistentStore::sCurrentStore.maLevelName, 0,
                    sizeof(ClPersistentStore::sCurrentStore.maLevelName));
    }
    // A test may call this more than once, so the old table is unloaded before the new one is
    // loaded. A failed ASSERT leaves only this function: the caller goes on with the level name
    // unchanged.
    void enterLevel(const char* name)
    {
        ClDB::unload(QzMakeSymbol("LevelDB"));
        ASSERT_TRUE(loadDbImage("LevelDB", writeLevelRows({{"story", false}, {"arena", true}})));
        // At most size - 1 bytes are copied, so the last byte keeps the zero from clearLevel and
        // ends the name. strncpy fills the remainder with zeros, which wipes a longer earlier
        // name.
        std::strncpy(ClPersistentStore::sCurrentStore.maLevelName, name,
                     sizeof(ClPersistentStore::sCurrentStore.maLevelName) - 1);
    }
    // Returns the first T in visiting order, or null when the subtree has none. After a match
    // visitChildren refuses further descent, and visit keeps the first result if more elements
    // still arrive.
    template <typename T> static T* find(InHudElement* root)
    {
        struct Finder : InHudVisitor
        {
            T* mpFound = nullptr;
            bool visitChildren(InHudElement*) override { return !mpFound; }
            void visit(InHudElement* element) override { mpFound = mpFound ? mpFound : T::findInstance(element); }
        } finder;
        QzHudManagement::visitSubtree(&finder, root);
        return finder.mpFound;
    }
    // Gives one entry for each child in list order: the matching name from ids, or ? when the
    // child has no text widget or its string id isn't listed. An unexpected child therefore shows
    // in a comparison instead of being passed over. A null list gives an empty result.
    static std::vector<std::string> texts(ClListWidget* list, const std::vector<std::string>& ids)
    {
        std::vector<std::string> out;
        for (unsigned int i = 0; list && i < list->getChildCount(); ++i)
        {
            const ClTextWidget* text = ClTextWidget::findInstance(list->getChildByIndex(i));
            std::string id = "?";
            for (const std::string& name : ids)
            {
                id = text && text->getStringId() == QzMakeSymbol(name.c_str()) ? name : id;
            }
            out.push_back(id);
        }
        return out;
    }
    static std::string actionsOf(InHudElement* element)
    {
        HudDump dumper;
        dumper.names({"hardware_config", "videoconfigsave", "profilesave"});
        // The search starts at the top layer, so a caller can pass a dialog's inner widget and
        // still reach the trigger around it.
        const ClTriggerDecorator* trigger = ClTriggerDecorator::findInstance(element->getTopLayer());
        return dumper.actions(trigger ? trigger->getAction() : nullptr);
    }

    FirstProfile mProfile;
};

TEST_F(ClOptionsMenuFactoryTest, DifficultyRowsStandForOneSixAndTen)
{
    const ClHashedString difficulty("Difficulty");
    // Stored 1, 6 and 10 select rows 0, 1 and 2. Values with no row of their own, such as 0 and 7,
    // select the middle row, and building the menu doesn't rewrite them.
    struct Case
    {
        int mStored;
        int mRow;
    } const cases[] = {{1, 0}, {10, 2}, {6, 1}, {0, 1}, {7, 1}};
    for (const Case& c : cases)
    {
        mProfile.setInt(difficulty, c.mStored);
        ClScrollListWidget* list =
            find<ClScrollListWidget>(ClOptionsMenuFactory::instance().createDifficultySelectionMenu(true));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->getSelectedIndex(), c.mRow) << c.mStored;
        EXPECT_EQ(mProfile.getInt(difficulty), c.mStored) << "opening keeps the stored value";
    }
    mProfile.setInt(difficulty, 1);
    ClScrollListWidget* list =
        find<ClScrollListWidget>(ClOptionsMenuFactory::instance().createDifficultySelectionMenu(true));
    ASSERT_NE(list, nullptr);
    // Moving the selection writes to the profile at once, with no separate confirm: 1 to 6, back
    // to 1, then two steps to 10.
    list->setNext();
    EXPECT_EQ(mProfile.getInt(difficulty), 6);
    list->setPrevious();
    EXPECT_EQ(mProfile.getInt(difficulty), 1);
    list->setNext();
    list->setNext();
    EXPECT_EQ(mProfile.getInt(difficulty), 10);
}

TEST_F(ClOptionsMenuFactoryTest, GameplayRowsSwitchTheirButtonsAndSaveOnBack)
{
    mProfile.setBool(ClHashedString("InvertYAxis"), true);
    InHudElement* dialog = ClOptionsMenuFactory::instance().createGameplayOptionsMenu(true);
    ASSERT_NE(dialog, nullptr);
    // First build: the ranged aim copies the plain one, once.
    EXPECT_TRUE(mProfile.getBool(ClHashedString("InvertRangedYAxis")));
    EXPECT_TRUE(mProfile.getBool(ClHashedString("ProfileInitialized")));
    // ProfileInitialized is now set, so the second build has to leave the ranged setting alone.
    // Making it differ from InvertYAxis, which is still true, shows that no copy takes place.
    mProfile.setBool(ClHashedString("InvertRangedYAxis"), false);
    dialog = ClOptionsMenuFactory::instance().createGameplayOptionsMenu(true);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(mProfile.getBool(ClHashedString("InvertRangedYAxis")));

    ClListWidget* list = QzHudManagement::getNamedElement<ClListWidget>(ClHashedString("gameplayOptionsList"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(texts(list, {"XU_09_001", "XU_09_015", "XU_09_005", "XU_09_002", "XU_09_014", "XU_13_003"}),
              (std::vector<std::string>{"XU_09_001", "XU_09_015", "XU_09_005", "XU_09_002", "XU_09_014",
                                        "XU_13_003"}));
    InHudElement* ok = QzHudManagement::getUntypedNamedElement(ClHashedString("gameplayOptionsOk"));
    InHudElement* change = QzHudManagement::getUntypedNamedElement(ClHashedString("gameplayOptionsChange"));
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(change, nullptr);
    EXPECT_TRUE(ok->isVisible()) << "the layout row is selected";
    EXPECT_FALSE(change->isVisible());
    list->setNext();
    EXPECT_FALSE(ok->isVisible());
    EXPECT_TRUE(change->isVisible());

    // Opened, the boxes show the profile; next value on the selected checkbox
    // row flips the focus player's switch.
    ASSERT_TRUE(QzHudManagement::registerNamedElement(ClHashedString("gameplayoptions"), dialog,
                                                      QzHudManagement::eManager0));
    ASSERT_TRUE(QzHudManagement::activateElementSubtree(ClHashedString("gameplayoptions"),
                                                        QzHudManagement::PRIORITY_MENU));
    // The earlier setNext left the selection on the second row, XU_09_015. That row drives
    // InvertYAxis, which began true, so one next value turns it false.
    ClTriggerDecorator::triggerElement(list->getSelected(), MASK_NEXT_VALUE);
    EXPECT_FALSE(mProfile.getBool(ClHashedString("InvertYAxis")));
    EXPECT_NE(actionsOf(dialog->getWidget()).find("profilesave"), std::string::npos)
        << actionsOf(dialog->getWidget());
}

TEST_F(ClOptionsMenuFactoryTest, AnArenaShowsOnlyTheLayoutRowAndItsOwnPauseRows)
{
    enterLevel("arena");
    ASSERT_NE(ClOptionsMenuFactory::instance().createGameplayOptionsMenu(false), nullptr);
    EXPECT_EQ(texts(QzHudManagement::getNamedElement<ClListWidget>(ClHashedString("gameplayOptionsList")),
                    {"XU_09_001"}),
              std::vector<std::string>{"XU_09_001"});

    const std::vector<std::string> rows = {"XU_07_001", "XU_07_002", "XU_07_003", "XU_18_006", "XU_07_005",
                                           "XU_18_001"};
    for (const char* level : {"arena", "story"})
    {
        SCOPED_TRACE(level);
        enterLevel(level);
        // Building the pause menu must leave the active theme as it was, so the pointer is kept
        // for comparison.
        const ClMenuTheme* before = ClMenuTheme::getActive();
        ASSERT_NE(ClOptionsMenuFactory::instance().createPauseOptionsMenu(), nullptr);
        EXPECT_EQ(ClMenuTheme::getActive(), before);
        ClScrollListWidget* list =
            QzHudManagement::getNamedElement<ClScrollListWidget>(ClHashedString("pauseoptionslist"));
        ASSERT_NE(list, nullptr);
        std::vector<std::string> shown = texts(list, rows);
        std::vector<std::string> wanted = rows;
        if (std::string(level) == "story")
        {
            // Index 4 is XU_07_005, which the arena shows and the story doesn't; the other five
            // keep their order.
            wanted.erase(wanted.begin() + 4);
        }
        // The list keeps its selector as its last child.
        shown.resize(wanted.size());
        // Cutting shown to the wanted length drops the selector. Were a row missing, the
        // selector's entry or an empty string would stand in its place and the comparison would
        // still fail.
        EXPECT_EQ(shown, wanted);
        HudDump dumper;
        dumper.names({"XU_18_005", "XU_18_002"});
        const std::string confirm = dumper(QzHudManagement::getUntypedNamedElement(ClHashedString("quitconfirm")));
        EXPECT_NE(confirm.find(std::string("text=") + (std::string(level) == "arena" ? "XU_18_005" : "XU_18_002")),
                  std::string::npos)
            << confirm;
    }
}

TEST_F(ClOptionsMenuFactoryTest, AudioAndVideoSaveTheirConfigurationsOnBack)
{
    InHudElement* audio = ClOptionsMenuFactory::instance().createAudioOptionsMenu();
    InHudElement* video = ClOptionsMenuFactory::instance().createVideoOptionsMenu();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(video, nullptr);
    const std::string audioActions = actionsOf(audio->getWidget());
    EXPECT_NE(audioActions.find("pausemusic"), std::string::npos) << audioActions;
    EXPECT_NE(audioActions.find("hardware_config"), std::string::npos) << audioActions;
    EXPECT_NE(actionsOf(video->getWidget()).find("videoconfigsave"), std::string::npos) << actionsOf(video->getWidget());
}

TEST_F(ClOptionsMenuFactoryTest, LayoutRowsSplitAtTheFirstGlyphAndCloseTheirGaps)
{
    // The strings must be in place before the menu is built. XU_10_001 is absent, and the rows
    // after it move up without a blank one; XU_10_099 is loaded but gets no row.
    loadUi({}, {{"XU_10_000", "Jump \xEE\x80\x81 now"},
                {"XU_10_002", "Walk"},
                {"XU_10_003", "Zero\xEE\x80\x80low\xEE\x84\x82"},
                {"XU_10_099", "Never"}});
    InHudElement* menu = ClOptionsMenuFactory::instance().createControllerLayoutMenu(true);
    ClScrollListWidget* list = find<ClScrollListWidget>(menu);
    ASSERT_NE(list, nullptr);
    std::vector<std::pair<std::string, std::string>> rows;
    for (unsigned int i = 0; i < list->getChildCount(); ++i)
    {
        InHudElement* row = list->getChildByIndex(i);
        ClBufferedTextWidget* label = find<ClBufferedTextWidget>(row);
        // A child without a label, or without exactly two parts, isn't a layout row and is passed
        // over.
        if (!label || row->getWidget()->getChildCount() != 2)
        {
            continue;
        }
        const ClTextWidget* glyph = ClTextWidget::findInstance(row->getWidget()->getChildByIndex(1));
        ASSERT_NE(glyph, nullptr);
        rows.emplace_back(label->getText(), glyph->getText());
    }
    // The text splits before the first byte sequence that counts as a glyph, and whatever follows
    // the glyph stays with it. EE 80 80 doesn't count, so the third row splits only at EE 84 82. A
    // text with no glyph still has its second widget, left empty.
    EXPECT_EQ(rows, (std::vector<std::pair<std::string, std::string>>{
                        {"Jump ", "\xEE\x80\x81 now"}, {"Walk", ""}, {"Zero\xEE\x80\x80low", "\xEE\x84\x82"}}));
}
} // namespace
