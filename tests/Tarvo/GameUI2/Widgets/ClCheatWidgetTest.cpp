/*
 * Checks the on-screen notice for a cheat: one test reads the line it composes, the other follows
 * its timing. update() sets the text and brings the widget into the HUD, and tick() counts down
 * game time and takes it out again. SetUp has to load the strings and register the widget by name
 * before the first update.
 */
#include "Tarvo/GameUI2/Widgets/ClCheatWidget.h"

#include <gtest/gtest.h>

#include <string>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzMath/ClUtf8Ptr.h"
#include "support/GameHudFixture.h"

namespace
{
using Hud = QzHudManagement;

class ClCheatWidgetTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        // Invulnerability's name is long and ends in two-byte characters, so
        // the 255-byte line must cut it between characters.
        std::string longName(250, 'x');
        // The eight characters add 16 bytes, 266 in all. A plain cut at byte 255 would fall five
        // bytes into them, in the middle of the third.
        for (int i = 0; i < 8; ++i)
        {
            longName += "\xc3\xa9";
        }
        loadUi({}, {{"XU_34_022", "on"},
                    {"XU_34_023", "off"},
                    {"XU_34_024", "used"},
                    {"XU_34_009", longName},
                    {"XU_34_015", "Heal"},
                    {"XU_35_004", "Not yet"}});
        ASSERT_TRUE(Hud::registerNamedElement(ClHashedString("cheatwidget"), &mWidget, Hud::eManager0));
        QzCheats::enableLoadoutCheats(true);
    }
    void TearDown() override
    {
        QzCheats::enableLoadoutCheats(false);
        GameHudTest::TearDown();
    }
    // Having a parent means being in the HUD, not being visible: during the first tenth of a
    // second the widget is active but hidden.
    bool active() const { return mWidget.getParent() != nullptr; }
    std::string text() const { return mWidget.getText() ? mWidget.getText() : ""; }

    ClCheatWidget mWidget;
};

TEST_F(ClCheatWidgetTest, TheLineNamesTheCheatAndItsStatus)
{
    mWidget.update(QzCheats::HEAL_PLAYER, false);
    EXPECT_EQ(text(), "Heal used") << "not persistent: used, whatever the flag";
    mWidget.update(QzCheats::INVULNERABLE, false);
    const std::string line = text();
    EXPECT_LE(line.size(), 255u);
    EXPECT_TRUE(ClUtf8Ptr(line.c_str()).isValid()) << "cut between characters";
    EXPECT_EQ(line.substr(0, 250), std::string(250, 'x'));

    // Loadouts before the story reaches them (no "/Story/Index" reads 0).
    mWidget.update(QzCheats::SPRITE_LOADOUT_B, true);
    EXPECT_EQ(mWidget.getStringId(), QzMakeSymbol("XU_35_004"));
}

TEST_F(ClCheatWidgetTest, ItWaitsATenthShowsTwoSecondsOfGameTimeAndGoes)
{
    // The time left starts at 0.1 + 2.0 = 2.1. Ticks of 0.05 and 0.1 bring it to 1.95, below 2.0
    // and so visible.
    mWidget.update(QzCheats::HEAL_PLAYER, true);
    ASSERT_TRUE(active());
    mWidget.tick(0.05f, 0.05f);
    EXPECT_FALSE(mWidget.isVisible()) << "the first tenth";
    mWidget.tick(0.1f, 0.1f);
    EXPECT_TRUE(mWidget.isVisible());
    mWidget.tick(1.0f, 0.0f); // a frozen clock changes nothing
    EXPECT_FLOAT_EQ(mWidget.getTimeLeft(), 1.95f);
    mWidget.tick(0.0f, 1.0f);
    mWidget.update(QzCheats::FAST_RUN, true); // a second cheat: its full time again
    EXPECT_FLOAT_EQ(mWidget.getTimeLeft(), 2.1f);
    // 2.1 - 2.0 leaves 0.1, so the notice is still up; the next 0.2 ends it.
    mWidget.tick(0.0f, 2.0f);
    EXPECT_TRUE(active());
    mWidget.tick(0.0f, 0.2f);
    EXPECT_FALSE(active());
}
} // namespace
