#include "Tarvo/GameUI2/QzGameHudControl.h"

#include <gtest/gtest.h>

#include <string>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClSubtitleWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/MachineProfile/Impl/ClDummyProfile.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "support/MachineFixtures.h"
#include "support/StringsWriter.h"
#include "support/WadWriter.h"

namespace
{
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
        mDisc.addFile("ww/Wads/Lines.wad", writer.writeInline());
        ASSERT_TRUE(QzAssetRepository::loadWad("Lines"));
        QzHudManagement::hostResetElements();
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        mpPlayer = QzPlayerManagement::findPlayer(1u);
        ASSERT_NE(mpPlayer, nullptr);
        mpPlayer->setProfile(&mProfile);
    }
    void TearDown() override
    {
        mpPlayer->setProfile(nullptr);
        QzPlayerManagement::hostReset();
        QzHudManagement::hostResetElements();
        QzAssetRepository::unloadWad("Lines");
        DiscTest::TearDown();
    }
    static ClSubtitleWidget* widget()
    {
        return QzHudManagement::getNamedElement<ClSubtitleWidget>(ClHashedString("subtitles"));
    }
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
        widget()->reset();
        mProfile.setBool(ClHashedString("Subtitles"), c.mWanted);
        ClRudi::subtitleHook(QzMakeSymbol(c.mId));
        EXPECT_EQ(shown(), c.mShown) << c.mWhat;
    }

    // Shown now, for 0.25 s and 0.1 s a character, without a box.
    widget()->reset();
    mProfile.setBool(ClHashedString("Subtitles"), true);
    widget()->tick(0.0f, 1.0f);
    ClRudi::subtitleHook(QzMakeSymbol("IGC_LINE"));
    const ClSubtitleWidget::Slot& slot = widget()->getSlot(0);
    EXPECT_FLOAT_EQ(slot.mStartTime, 1.0f);
    EXPECT_NEAR(slot.mStopTime, 1.0f + 0.25f + 0.1f * 12.0f, 1e-5f);
    EXPECT_EQ(slot.mBackgroundColor.maRgba[3], 0);
    widget()->tick(0.0f, 1.4f);
    EXPECT_EQ(shown(), "In the dark.");
    widget()->tick(0.0f, 0.1f);
    EXPECT_EQ(shown(), "");

    ClRudi::subtitleHook(QzMakeSymbol("IGC_LINE"));
    QzGameHudControl::notifyRudiCinematicSkipped();
    EXPECT_EQ(shown(), "") << "a skip clears the line";
}

TEST_F(QzGameHudControlTest, ACueWithoutTheWidgetDoesNothing)
{
    QzGameHudControl::onEngineInitializeAfterLoad();
    mProfile.setBool(ClHashedString("Subtitles"), true);
    ClRudi::subtitleHook(QzMakeSymbol("IGC_LINE"));
    QzGameHudControl::notifyRudiCinematicSkipped();
    EXPECT_EQ(widget(), nullptr);
}
} // namespace
