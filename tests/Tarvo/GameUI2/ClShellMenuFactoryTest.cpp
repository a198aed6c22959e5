/*
 * Builds the front end's menus and compares them as text: helpers and the dumper turn lists,
 * actions and whole widget trees into strings. Creating the main menu also registers its sub
 * screens by name, so the checks fetch them from the HUD registry and not from the factory. One
 * test compares the whole set with a golden file, and another rebuilds it and checks that the
 * names moved to new elements. Ids and textures are given to a dumper before it prints, so that
 * they appear by name.
 */
#include "Tarvo/GameUI2/ClShellMenuFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QzEngine/EngineGUI/Actions/ClActivateAction.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Visitors/InHudVisitor.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzMachine/MachineProfile/Impl/ClDummyProfile.h"
#include "Tarvo/GameUI2/QzGameHudControl.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/GameUI2/Themes/ClShellTheme.h"
#include "support/GameHudFixture.h"
#include "support/Golden.h"
#include "support/HudDump.h"

namespace
{
class FirstProfile final : public ClDummyProfile
{
public:
    uint8_t getIndex() const override { return 0; }
    const char* getName() const override { return "Ann"; }
};

// The order here is the order of the sections in the golden text, so moving an entry changes what
// is compared. The main menu itself is handled separately, under the name mainmenu.
const char* const scSubScreens[] = {"loadgame",         "selectbrightness", "extrasmenu",        "optionsmenu",
                                    "multiplayermenu",  "multiplayergate",  "multiplayerlocked", "cinematicsmenu",
                                    "credits",          "gameplayoptions",  "audiooptions",      "videooptions",
                                    "selectdifficulty", "controllerlayout"};

class ClShellMenuFactoryTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        // Starting with no theme lets the first test show that createMainMenu sets one. Tests that
        // build a single screen directly set the shell theme themselves first.
        ClMenuTheme::setActive(nullptr);
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        QzPlayerManagement::findPlayer(1)->setProfile(&mProfile);
        loadUi({"TitleLogo", "ListPointer", "LeagueEmblem", "BrightnessSample"});
    }
    void TearDown() override
    {
        // Player 1 points at mProfile, so the players are reset while the fixture still exists.
        QzPlayerManagement::hostReset();
        ClMenuTheme::setActive(nullptr);
        GameHudTest::TearDown();
    }
    static InHudElement* named(const char* name)
    {
        return QzHudManagement::getUntypedNamedElement(ClHashedString(name));
    }
    // The list's items as "text id: actions".
    static std::vector<std::string> items(ClListWidget* list, const std::vector<std::string>& names)
    {
        HudDump dumper;
        dumper.names(names).names({std::begin(scSubScreens), std::end(scSubScreens)});
        std::vector<std::string> out;
        for (unsigned int i = 0; list && i < list->getChildCount(); ++i)
        {
            InHudElement* item = list->getChildByIndex(i);
            const ClTextWidget* text = ClTextWidget::findInstance(item);
            const ClTriggerDecorator* trigger = ClTriggerDecorator::findInstance(item->getTopLayer());
            // An item whose string id isn't in names shows as ?, so an unexpected row changes the
            // result and isn't dropped.
            std::string id = "?";
            for (const std::string& name : names)
            {
                id = text && text->getStringId() == QzMakeSymbol(name.c_str()) ? name : id;
            }
            out.push_back(id + ": " + dumper.actions(trigger ? trigger->getAction() : nullptr));
        }
        return out;
    }
    static ClListWidget* listIn(InHudElement* element)
    {
        ClListWidget* found = nullptr;
        struct Finder : InHudVisitor
        {
            // A local struct can't use the function's local variables, so the visitor hands back
            // its result through this pointer. It has to be set before visitSubtree, because the
            // visitor reads through it to decide whether to go on.
            ClListWidget** mpOut;
            bool visitChildren(InHudElement*) override { return !*mpOut; }
            void visit(InHudElement* element) override
            {
                if (!*mpOut)
                {
                    *mpOut = ClListWidget::findInstance(element);
                }
            }
        } finder;
        finder.mpOut = &found;
        QzHudManagement::visitSubtree(&finder, element);
        return found;
    }

    FirstProfile mProfile;
};

TEST_F(ClShellMenuFactoryTest, TheMainMenuHasItsFiveItemsOverItsLogoAndRegistersEverySubScreen)
{
    InHudElement* menu = ClShellMenuFactory::instance().createMainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(ClMenuTheme::getActive(), &ClShellTheme::instance()) << "the shell theme stays active";
    // No operating system on this machine: no quit item.
    EXPECT_EQ(items(listIn(menu), {"XU_04_001", "XU_04_002", "XU_04_003", "XU_04_004", "XU_04_005"}),
              (std::vector<std::string>{"XU_04_001: [storageevent mask=0x4 event=1]",
                                        "XU_04_002: [storageevent mask=0x4 event=2]",
                                        "XU_04_003: [activatemodal mask=0x4 name=optionsmenu]",
                                        "XU_04_004: [activatemodal mask=0x4 name=extrasmenu]",
                                        "XU_04_005: [activatemodal mask=0x4 name=multiplayergate]"}));
    for (const char* name : scSubScreens)
    {
        EXPECT_NE(named(name), nullptr) << name;
    }
    // Input given to the container reaches the list, which fades with the logo.
    HudDump dumper;
    const std::string dump = dumper.texture(InAssetRetriever::smpRetriever->getTexture("TitleLogo"), "TitleLogo")(menu);
    // rfind with position 0 can match only at the start, so this tests the prefix without
    // searching the rest of the dump.
    EXPECT_EQ(dump.rfind("trigger flags=0x0 actions=[forward]\nempty size=1x1\n", 0), 0u) << dump;
    EXPECT_NE(dump.find("  image size=1x0.24 anchor=parent_anchor(0.5,0.5 at 0.5,0.3) colour=(255,255,255,255) "
                        "texture=TitleLogo"),
              std::string::npos)
        << dump;
}

// The main menu and every screen it registers, each tree as the dumper
// prints it, against one golden.
TEST_F(ClShellMenuFactoryTest, TheMainMenuAndItsScreensMatchTheirGolden)
{
    InHudElement* menu = ClShellMenuFactory::instance().createMainMenu();
    ASSERT_NE(menu, nullptr);
    HudDump dumper;
    dumper.names({std::begin(scSubScreens), std::end(scSubScreens)}).name("mainmenu");
    // Every string id the front end's screens show.
    for (const char* group : {"XU_01_", "XU_02_", "XU_04_", "XU_05_", "XU_06_", "XU_07_", "XU_08_", "XU_09_", "XU_10_",
                              "XU_12_", "XU_13_", "XU_14_", "XU_16_", "XU_18_", "XU_35_"})
    {
        for (int i = 0; i < 100; ++i)
        {
            // Pads to three digits: 7 becomes 007 and 42 becomes 042. Fifteen groups of a hundred
            // give 1500 ids, registered whether or not a screen shows them.
            dumper.name(group + std::string(i < 10 ? "00" : "0") + std::to_string(i));
        }
    }
    for (const char* texture : {"TitleLogo", "ListPointer", "LeagueEmblem", "BrightnessSample"})
    {
        dumper.texture(InAssetRetriever::smpRetriever->getTexture(texture), texture);
    }
    std::string dump = "== mainmenu\n" + dumper(menu);
    for (const char* name : scSubScreens)
    {
        dump += std::string("== ") + name + "\n" + dumper(named(name));
    }
    expectGolden("Tarvo/GameUI2/goldens/FrontEnd.golden", dump);
}

TEST_F(ClShellMenuFactoryTest, ARebuildLeavesOneElementToEachNameAndTheOldScreensGone)
{
    // Going in and out of the profile check is what builds the front end here; the test doesn't
    // call the factory itself.
    QzGameHudControl::onProfileCheckEnter();
    QzGameHudControl::onProfileCheckExit();
    // These pointers serve for comparison and name lookup; the test itself doesn't read a widget
    // through them after the rebuild.
    std::vector<InHudElement*> first;
    for (const char* name : scSubScreens)
    {
        first.push_back(named(name));
    }
    InHudElement* firstMenu = named("mainmenu");
    ASSERT_NE(firstMenu, nullptr);
    EXPECT_EQ(QzHudManagement::getFocus().getSymbol(), ClHashedString("mainmenu").getSymbol());

    // The profile check runs again (the front end is left and re-entered).
    QzGameHudControl::onProfileCheckEnter();
    QzGameHudControl::onProfileCheckExit();
    EXPECT_NE(named("mainmenu"), firstMenu);
    // Both directions are checked: the name leads to a new element, and the old element has no
    // name left.
    EXPECT_FALSE(QzHudManagement::getElementName(firstMenu).hasBeenSet());
    for (size_t i = 0; i < first.size(); ++i)
    {
        SCOPED_TRACE(scSubScreens[i]);
        ASSERT_NE(named(scSubScreens[i]), nullptr);
        EXPECT_NE(named(scSubScreens[i]), first[i]);
        EXPECT_FALSE(QzHudManagement::getElementName(first[i]).hasBeenSet()) << "the old one is unregistered";
    }
    EXPECT_EQ(QzHudManagement::getFocus().getSymbol(), ClHashedString("mainmenu").getSymbol());
    EXPECT_FALSE(QzGameHudControl::isInProfileCheck());
}

TEST_F(ClShellMenuFactoryTest, TheCinematicsListHoldsTheChaptersSeen)
{
    ClMenuTheme::setActive(&ClShellTheme::instance());
    struct Case
    {
        // A highest chapter of 3 gives three items, XU_08_005 to XU_08_007. Twelve gives nine, not
        // twelve, because the list stops at XU_08_013.
        int mHighest;
        std::vector<std::string> mItems;
    } const cases[] = {
        {0, {}},
        {3, {"XU_08_005: [transition]", "XU_08_006: [transition]", "XU_08_007: [transition]"}},
        {12,
         {"XU_08_005: [transition]", "XU_08_006: [transition]", "XU_08_007: [transition]", "XU_08_008: [transition]",
          "XU_08_009: [transition]", "XU_08_010: [transition]", "XU_08_011: [transition]", "XU_08_012: [transition]",
          "XU_08_013: [transition]"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mHighest);
        // The list is filled from this value while the menu is built, so it is set first and each
        // case builds a new menu.
        mProfile.setInt(ClHashedString("HighestChapterSeen"), c.mHighest);
        InHudElement* dialog = ClShellMenuFactory::instance().createCinematicsMenu();
        ASSERT_NE(dialog, nullptr);
        std::vector<std::string> ids;
        for (int k = 5; k <= 13; ++k)
        {
            ids.push_back("XU_08_0" + std::string(k < 10 ? "0" : "") + std::to_string(k));
        }
        EXPECT_EQ(items(listIn(dialog), ids), c.mItems);
        HudDump dumper;
        dumper.names({"XU_08_045", "XU_16_049", "XU_16_050"});
        const std::string dump = dumper(dialog);
        // Comparing two bools checks presence and absence at once: XU_08_045 appears only when the
        // list is empty, XU_16_049 only when it has an item.
        EXPECT_EQ(dump.find("text=XU_08_045") != std::string::npos, c.mHighest == 0) << dump;
        EXPECT_EQ(dump.find("text=XU_16_049") != std::string::npos, c.mHighest > 0) << "select only with movies";
    }
}

TEST_F(ClShellMenuFactoryTest, TheBrightnessScreenClosesAndAnswersOnSelectAndBack)
{
    ClMenuTheme::setActive(&ClShellTheme::instance());
    InHudElement* dialog = ClShellMenuFactory::instance().createBrightnessMenu();
    ASSERT_NE(dialog, nullptr);
    const ClTriggerDecorator* trigger = ClTriggerDecorator::findInstance(dialog->getTopLayer());
    ASSERT_NE(trigger, nullptr);
    const std::string actions = HudDump().actions(trigger->getAction());
    // The text searched for is one unbroken run, so it also fixes the order: for each mask the
    // deactivation comes before the storage event. Mask 0x4 raises event 4 and mask 0x8 raises
    // event 3.
    EXPECT_NE(actions.find("deactivate mask=0x4, storageevent mask=0x4 event=4, deactivate mask=0x8, "
                           "storageevent mask=0x8 event=3"),
              std::string::npos)
        << actions;
}
} // namespace
