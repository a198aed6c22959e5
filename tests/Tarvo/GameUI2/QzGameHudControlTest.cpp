/*
 * Calls the HUD controller's entry points and reads the outcome from the element registry, the
 * profile and the widgets. Cinematic cues travel from ClRudi's hook through the registered
 * listener to the subtitle widget, while movie, level, pickup and respawn events go straight to
 * QzGameHudControl. The registry, the players, the loaded wads and the active theme are shared
 * statics that outlive a test. The fixture resets the registry and the players around each one; a
 * test that leaves a theme active or loads a further wad undoes that itself.
 */
#include "Tarvo/GameUI2/QzGameHudControl.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClSubtitleWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/MachineProfile/Impl/ClDummyProfile.h"
#include "QzMachine/Clock/ClClock.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/GameUI2/Widgets/ClCollectionPickUpWidget.h"
#include "Tarvo/GameUI2/Widgets/ClPickUp3dWidget.h"
#include "Tarvo/GameUI2/Widgets/ClQuestUpdateWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClScrollListWidget.h"
#include "Tarvo/GameUI2/Widgets/ClRespawnWidget.h"
#include "Tarvo/Level/ClLevel.h"
#include "support/HudProps.h"
#include "support/MachineFixtures.h"
#include "support/StringsWriter.h"
#include "support/WadWriter.h"

namespace
{
// Gives the dummy profile index 0, so that it can stand as the profile of the first player.
class FirstProfile final : public ClDummyProfile
{
public:
    uint8_t getIndex() const override { return 0; }
};

// A level's HUD, player 1 and a loaded string.
class QzGameHudControlTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        QzAssetRepository::setLocales("ww");
        QzStringRegistry::initialize(4);
        WadWriter writer;
        writer.add("Lines", "Strings", StringCollectionWriter().add("IGC_LINE", "In the dark.").write());
        // The wad has to be on the disc before loadWad asks for it, and under the locale folder
        // chosen by setLocales above.
        mDisc.addFile("ww/Wads/Lines.wad", writer.writeInline());
        ASSERT_TRUE(QzAssetRepository::loadWad("Lines"));
        // Elements and players left by an earlier test would answer lookups by name or number, so
        // both lists start empty.
        QzHudManagement::hostResetElements();
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        mpPlayer = QzPlayerManagement::findPlayer(1u);
        ASSERT_NE(mpPlayer, nullptr);
        mpPlayer->setProfile(&mProfile);
    }
    void TearDown() override
    {
        // The profile is a member of the fixture and dies with it, so the player lets go of it
        // before anything else is torn down.
        mpPlayer->setProfile(nullptr);
        QzPlayerManagement::hostReset();
        QzHudManagement::hostResetElements();
        QzAssetRepository::unloadWad("Lines");
        DiscTest::TearDown();
    }
    // Null until an element is registered as "subtitles"; shown() dereferences the result and so
    // needs that registration first.
    static ClSubtitleWidget* widget()
    {
        return QzHudManagement::getNamedElement<ClSubtitleWidget>(ClHashedString("subtitles"));
    }
    // Reads slot 0 only. A free slot gives an empty string, so a line that was refused and one
    // that has expired look the same here.
    static std::string shown()
    {
        const ClSubtitleWidget::Slot& slot = widget()->getSlot(0);
        return slot.isInUse() ? slot.mpText->getText() : "";
    }

    FirstProfile mProfile;
    ClPlayer* mpPlayer = nullptr;
};

TEST_F(QzGameHudControlTest, CinematicCuesShowOnlyWantedExistingLinesForTheirAutomaticTime)
{
    // As the level's HUD registers it.
    ClWidget* subtitles = ClGameHudElementFactory::instance().createSubtitleWidget();
    ASSERT_NE(subtitles, nullptr);
    ASSERT_TRUE(QzHudManagement::registerNamedElement(ClHashedString("subtitles"), subtitles,
                                                      QzHudManagement::eManager0));
    ASSERT_NE(widget(), nullptr);
    // Every level load asks again; the listener stays listed once.
    QzGameHudControl::onEngineInitializeAfterLoad();
    QzGameHudControl::onEngineInitializeAfterLoad();
    EXPECT_FALSE(ClRudi::addSubtitleListener(nullptr));

    struct Case
    {
        const char* mWhat;
        bool mWanted;
        const char* mId;
        const char* mShown;
    } const cases[] = {
        {"wanted", true, "IGC_LINE", "In the dark."},
        {"subtitles off", false, "IGC_LINE", ""},
        {"no such string", true, "IGC_NONE", ""},
    };
    for (const Case& c : cases)
    {
        // Without the reset, the line of the "wanted" row would still fill slot 0 and the two rows
        // that expect nothing would fail.
        widget()->reset();
        mProfile.setBool(ClHashedString("Subtitles"), c.mWanted);
        ClRudi::subtitleHook(QzMakeSymbol(c.mId));
        EXPECT_EQ(shown(), c.mShown) << c.mWhat;
    }

    // Shown now, for 0.25 s and 0.1 s a character, without a box.
    widget()->reset();
    mProfile.setBool(ClHashedString("Subtitles"), true);
    // The second argument moves the widget's clock. Starting the line at 1.0 rather than 0 shows
    // that its start is taken from that clock.
    widget()->tick(0.0f, 1.0f);
    ClRudi::subtitleHook(QzMakeSymbol("IGC_LINE"));
    const ClSubtitleWidget::Slot& slot = widget()->getSlot(0);
    EXPECT_FLOAT_EQ(slot.mStartTime, 1.0f);
    // The line has 12 characters, counting spaces and the full stop, so it stops at 1.0 + 0.25 +
    // 1.2 = 2.45.
    EXPECT_NEAR(slot.mStopTime, 1.0f + 0.25f + 0.1f * 12.0f, 1e-5f);
    EXPECT_EQ(slot.mBackgroundColor.maRgba[3], 0);
    // The clock goes to 2.4, just short of the stop at 2.45; the next step takes it to 2.5 and the
    // slot is freed.
    widget()->tick(0.0f, 1.4f);
    EXPECT_EQ(shown(), "In the dark.");
    widget()->tick(0.0f, 0.1f);
    EXPECT_EQ(shown(), "");

    ClRudi::subtitleHook(QzMakeSymbol("IGC_LINE"));
    QzGameHudControl::notifyRudiCinematicSkipped();
    EXPECT_EQ(shown(), "") << "a skip clears the line";
}

// Nothing is registered as "subtitles" here, so both the cue and the skip have to cope with a
// failed lookup, and neither may create the widget.
TEST_F(QzGameHudControlTest, ACueWithoutTheWidgetDoesNothing)
{
    QzGameHudControl::onEngineInitializeAfterLoad();
    mProfile.setBool(ClHashedString("Subtitles"), true);
    ClRudi::subtitleHook(QzMakeSymbol("IGC_LINE"));
    QzGameHudControl::notifyRudiCinematicSkipped();
    EXPECT_EQ(widget(), nullptr);
}
// The rows run in order on one profile and each expects the value left by the rows before it: 3
// rises to 7, "nf02" cannot lower it, and the malformed names leave it alone until "nf08" makes it
// 8. Several bad names contain a 9, so accepting one would show as a higher number. In "nf1:" the
// colon is the character right after '9' in ASCII, which tests the upper edge of the digit check.
TEST_F(QzGameHudControlTest, OnlyAChapterMovieOfTwoDigitsRaisesTheHighestChapterSeen)
{
    const ClHashedString highest("HighestChapterSeen");
    mProfile.setInt(highest, 3);
    struct Case
    {
        const char* mMovie;
        int mHighest;
    } const cases[] = {{"nf07", 7}, {"nf02", 7}, {"nfx9", 7}, {"nf9", 7},  {"nf1:", 7},
                       {"nf0a", 7}, {"xx09", 7}, {"nf099", 7}, {"nf08", 8}};
    for (const Case& c : cases)
    {
        QzGameHudControl::notifyFmvStarted(c.mMovie);
        EXPECT_TRUE(QzGameHudControl::isFmvPlaying());
        EXPECT_EQ(mProfile.getInt(highest), c.mHighest) << c.mMovie;
        // Ending the movie inside the loop makes the playing flag start false for the next row, so
        // each row proves that the start sets it, even when the name is malformed.
        QzGameHudControl::notifyFmvEnded();
        EXPECT_FALSE(QzGameHudControl::isFmvPlaying());
    }
}

TEST_F(QzGameHudControlTest, TheTitleScreenShowsTheAttractMovieAndALevelTheMainMenuWithFocus)
{
    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    // Registration only makes an element known by name. It stays without a parent until something
    // activates it, which is what the checks below look at.
    for (const char* name : {"attractmovie", "mainmenu"})
    {
        ASSERT_TRUE(QzHudManagement::registerNamedElement(ClHashedString(name), factory.createEmptyWidget(),
                                                          QzHudManagement::eManager0));
    }
    // The lookup is dereferenced at once, so a name that was never registered crashes here instead
    // of reading as inactive.
    const auto active = [](const char* name)
    { return QzHudManagement::getUntypedNamedElement(ClHashedString(name))->getParent() != nullptr; };
    QzGameHudControl::onProfileCheckEnter();
    QzGameHudControl::onLevelPostInit(nullptr);
    EXPECT_TRUE(active("attractmovie"));
    EXPECT_FALSE(active("mainmenu"));
    EXPECT_TRUE(active("subtitles")) << "made and shown by the controller";
    EXPECT_FALSE(QzHudManagement::getFocus().hasBeenSet());
    QzGameHudControl::onProfileCheckExit();
    // Detaches the menu before the second level, so that a parent found afterwards can only come
    // from that onLevelPostInit call.
    QzHudManagement::deactivateElementSubtree(ClHashedString("mainmenu"));

    // A level after the title screen: the menu of its record comes up with the focus.
    QzGameHudControl::onLevelPostInit(nullptr);
    EXPECT_TRUE(active("mainmenu"));
    EXPECT_EQ(QzHudManagement::getFocus().getSymbol(), ClHashedString("mainmenu").getSymbol());
    ClMenuTheme::setActive(nullptr);
}

// One pickup call has two possible targets, and each step checks the chosen one as well as those
// that must stay untouched.
TEST_F(QzGameHudControlTest, CollectiblesGoToTheCollectionAndOtherItemsToThe3dDisplay)
{
    ClGameHudElementFactory& factory = ClGameHudElementFactory::instance();
    const struct
    {
        const char* mpName;
        InHudElement* mpElement;
    } widgets[] = {{"collectionwidget", factory.createCollectionPickupWidget()},
                   {"questupdatewidget", factory.createQuestUpdateWidget()},
                   {"pickup3d", factory.createPickUp3dWidget()}};
    for (const auto& w : widgets)
    {
        ASSERT_TRUE(QzHudManagement::registerNamedElement(ClHashedString(w.mpName), w.mpElement,
                                                          QzHudManagement::eManager0));
    }
    auto* collection = ClCollectionPickUpWidget::findInstance(widgets[0].mpElement);
    auto* notices = ClQuestUpdateWidget::findInstance(widgets[1].mpElement);
    auto* display = ClPickUp3dWidget::findInstance(widgets[2].mpElement);
    ASSERT_TRUE(collection && notices && display);

    // The widgets keep pointers to these records, as the address checks below show, so the records
    // are static and outlive the widgets.
    static ClItemRecord gobstones;
    static ClItemRecord sword;
    std::strcpy(gobstones.maName, "Gobstones");
    gobstones.mPropAssetName = ClHashedString("GobstoneProp");
    std::strcpy(sword.maName, "Sword");
    // Holds the model named by the gobstones' record; it has to be loaded before the pickup,
    // because the collection needs it to fill object 0.
    mDisc.addFile("ww/Wads/Props.wad", QzHudPropWad({"GobstoneProp"}));
    ASSERT_TRUE(QzAssetRepository::loadWad("Props"));
    QzGameHudControl::notifyPickupItem(&gobstones, 5, true);
    EXPECT_NE(collection->getObject(0).mpProp, nullptr) << "the collection's model flies";
    EXPECT_EQ(collection->getObject(0).mItemCount, 5);
    EXPECT_EQ(collection->getObject(0).mpItemRecord, &gobstones);
    EXPECT_EQ(notices->getQueuedMessages(), 0u) << "no human character: no move earned";
    EXPECT_NE(widgets[0].mpElement->getParent(), nullptr);
    EXPECT_EQ(display->getItem(), nullptr);

    QzGameHudControl::notifyPickupItem(&sword, 1, true);
    EXPECT_EQ(display->getItem(), &sword);
    EXPECT_NE(widgets[2].mpElement->getParent(), nullptr);
    EXPECT_EQ(notices->getQueuedMessages(), 0u) << "no notice for other items";
    // A null item is ignored: the display keeps the sword it already had.
    QzGameHudControl::notifyPickupItem(nullptr, 1, false);
    EXPECT_EQ(display->getItem(), &sword);
    // The collection still holds a model from the Props wad, so the elements go first and the wad
    // after them.
    QzHudManagement::hostResetElements();
    QzAssetRepository::unloadWad("Props");
}

TEST_F(QzGameHudControlTest, ARespawnRequestFreezesAndAsksThroughTheDialogThatBackDoesNotClose)
{
    ClMenuTheme::setActive(&ClMenuTheme::instance());
    InHudElement* dialog = ClGameHudElementFactory::instance().createRespawnWidget();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(
        QzHudManagement::registerNamedElement(ClHashedString("respawn"), dialog, QzHudManagement::eManager0));
    // Raises the request flag that the handler is expected to consume; needToRespawn is false
    // again once the dialog is up.
    ClLevel::setRespawnRequest();
    QzGameHudControl::onRespawnRequest(nullptr);
    EXPECT_FALSE(ClLevel::needToRespawn());
    EXPECT_EQ(QzHudManagement::getFocus().getSymbol(), ClHashedString("respawn").getSymbol());
    ASSERT_NE(dialog->getParent(), nullptr);

    // The trigger goes to the dialog itself, and the unchanged focus shows that back was not taken
    // as a way out.
    ClTriggerDecorator::triggerElement(dialog, MASK_BACK);
    EXPECT_EQ(QzHudManagement::getFocus().getSymbol(), ClHashedString("respawn").getSymbol()) << "back leaves it open";
    // Without a play mode the respawn row only closes the dialog.
    ClRespawnWidget* respawn = ClRespawnWidget::findInstance(dialog);
    ASSERT_NE(respawn, nullptr);
    ASSERT_NE(respawn->mpList, nullptr);
    InHudElement* row = respawn->mpList->getChildByIndex(0);
    ASSERT_NE(row, nullptr);
    // triggerElement returns the mask bits that are left over. A cleared MASK_SELECT means the row
    // used the press, so it does not travel further.
    EXPECT_EQ(ClTriggerDecorator::triggerElement(row, MASK_SELECT) & MASK_SELECT, 0);
    EXPECT_FALSE(QzHudManagement::getFocus().hasBeenSet()) << "closed";
    // The freeze belongs to the shared clock and not to the dialog, so it is cleared here lest it
    // carry over into later tests.
    ClClock::clearFreezeRequests();
    ClMenuTheme::setActive(nullptr);
}
} // namespace
