/*
 * Drives the cheat switches the way a controller does and checks what follows from them: toggles
 * kept for each player, the cheat widget's line, the hint at the first cheat, and the profile left
 * alone once a game has cheated. Signals enter through ClCheatManager, which hands them to
 * QzCheats; QzCheats then reaches the two widgets by their registered names. Because the cheat
 * state and the hint's deferred request are static, the fixture clears the cheats both before and
 * after each test. The last test goes on to QzProfileUpdate, whose safe setters consult that same
 * state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../GameStorage/SaveGameFixture.h"
#include "QzEngine/EngineHID/ClControlState.h"
#include "Tarvo/GameProfile/ClCheatManager.h"
#include "Tarvo/GameProfile/QzCheats.h"
#include "Tarvo/GameProfile/QzProfileUpdate.h"
#include "Tarvo/GameStorage/ClWriteProcessor.h"
#include "Tarvo/GameUI2/Widgets/ClCheatWidget.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"

namespace
{
class QzCheatsTest : public SaveGameFixture
{
protected:
    void SetUp() override
    {
        SaveGameFixture::SetUp();
        mpHint = std::make_unique<ClHintWidget>();
        // The widgets are found by name, so both have to be registered before a test enables its
        // first cheat. The registry is given plain pointers while the fixture keeps ownership.
        QzHudManagement::registerNamedElement(ClHashedString("hint"), mpHint->getTopLayer(),
                                              QzHudManagement::eManager1);
        QzCheats::clearAll();
        // One test switches the loadout cheats off, so they are switched on here to keep the
        // result independent of test order.
        QzCheats::enableLoadoutCheats(true);
        QzHudManagement::registerNamedElement(ClHashedString("cheatwidget"), &mWidget, QzHudManagement::eManager1);
    }
    void TearDown() override
    {
        QzCheats::clearAll();
        // Lets the clock go.
        mpHint->deactivate();
        SaveGameFixture::TearDown();
    }
    // A cheat map's signal, as translated for a player's controller.
    static void signal(unsigned int player, const char* name, bool value = true)
    {
        // The index has to be set before the update, since updateValue takes only the symbol and
        // the value and learns the player from this field.
        ClCheatManager::instance().mTranslationPlayerIndex = player;
        ClCheatManager::instance().updateValue(QzMakeSymbol(name), value);
    }

    ClCheatWidget mWidget;
    std::unique_ptr<ClHintWidget> mpHint;
};

TEST_F(QzCheatsTest, SignalsToggleTheirCheatForThePlayer)
{
    signal(2, "CHEAT_HEAL");
    EXPECT_TRUE(QzCheats::isEnabled(2, QzCheats::HEAL_PLAYER));
    EXPECT_FALSE(QzCheats::isEnabled(1, QzCheats::HEAL_PLAYER));
    signal(2, "CHEAT_HEAL"); // before the player consumed it: off again
    EXPECT_FALSE(QzCheats::isEnabled(2, QzCheats::HEAL_PLAYER));
    signal(2, "CHEAT_HEAL", false); // only a true value counts
    EXPECT_FALSE(QzCheats::isEnabled(2, QzCheats::HEAL_PLAYER));
    const std::string name = QzCheats::getName(QzCheats::HEAL_PLAYER);
    // Only the start of the line is compared, because the widget may show more after the name. The
    // null check turns a missing text into a failed comparison rather than a crash.
    EXPECT_EQ(std::string(mWidget.getText() ? mWidget.getText() : "").substr(0, name.size()), name);
    // No tick has run since the signal, so the line still has its full time.
    EXPECT_FLOAT_EQ(mWidget.getTimeLeft(), ClCheatWidget::scLineTime);

    signal(2, "CHEAT_INVULNERABILITY");
    // The overload without a player is true as soon as one player has the cheat: here player 2 has
    // it and player 1 does not.
    EXPECT_TRUE(QzCheats::isEnabled(QzCheats::INVULNERABLE)); // any player
    EXPECT_FALSE(QzCheats::isEnabled(QzCheats::UNLIMITED_AMMO));
    struct Case
    {
        const char* mpSignal;
        QzCheats::eValue mValue;
    };
    for (const Case& c :
         {Case{"CHEAT_COMBAT", QzCheats::ALL_COMBAT}, Case{"CHEAT_AMMO", QzCheats::UNLIMITED_AMMO},
          Case{"CHEAT_LORE_BOOK", QzCheats::LOREBOOK_UNLOCKED}, Case{"CHEAT_SPRITE_B", QzCheats::SPRITE_LOADOUT_B}})
    {
        signal(1, c.mpSignal);
        EXPECT_TRUE(QzCheats::isEnabled(1, c.mValue)) << c.mpSignal;
    }
    // Where loadouts are not allowed (the level "nettlewp") their signals do nothing.
    QzCheats::enableLoadoutCheats(false);
    signal(1, "CHEAT_SPRITE_A");
    EXPECT_FALSE(QzCheats::isEnabled(1, QzCheats::SPRITE_LOADOUT_A));
    // Players outside the game and unknown names change nothing.
    signal(3, "CHEAT_AMMO");
    signal(0, "CHEAT_AMMO");
    signal(1, "CHEAT_NOTHING");
    EXPECT_FALSE(QzCheats::isEnabled(3, QzCheats::UNLIMITED_AMMO));
}

TEST_F(QzCheatsTest, TheFirstCheatHintsOnceAndMarksTheGame)
{
    EXPECT_FALSE(QzCheats::hasCheated());
    QzCheats::setEnabled(1, QzCheats::NOHUD, true);
    // Switching off must neither ask for another hint nor take back the mark on the game.
    QzCheats::setEnabled(1, QzCheats::NOHUD, false);
    QzCheats::setEnabled(1, QzCheats::NOMUSIC, true);
    // One hint, up and freezing the clock; nothing waits behind it.
    EXPECT_FALSE(mpHint->canOpen());
    EXPECT_NE(mpHint->mFreezeId, ClClock::NO_REQUEST);
    // The first hint still occupies the widget, so a second request for NOMUSIC would have ended
    // up here as a deferred one.
    EXPECT_FALSE(ClHintWidget::smDeferredRequest.mbIsValid);
    EXPECT_TRUE(QzCheats::hasCheated()); // also once the first one is off again
    QzCheats::clearAll();
    EXPECT_FALSE(QzCheats::hasCheated());
    EXPECT_FALSE(QzCheats::isEnabled(QzCheats::NOMUSIC));
    // clearAll also rearms the hint, so this cheat counts as a first one again. The earlier hint
    // is still up, which is why the new request is deferred instead of shown.
    QzCheats::setEnabled(2, QzCheats::FAST_RUN, true);
    EXPECT_TRUE(ClHintWidget::smDeferredRequest.mbIsValid) << "the second waits for the first";
}

TEST_F(QzCheatsTest, PersistenceAndNames)
{
    // Each value from 0 to 14 is checked, so both edges of a persistent run are covered: 4
    // persists and 5 does not, 11 persists between 10 and 12, which do not.
    for (int value = 0; value <= 14; ++value)
    {
        const bool persistent = (value >= 1 && value <= 4) || value == 11 || value == 13;
        EXPECT_EQ(QzCheats::isPersistent(QzCheats::eValue(value)), persistent) << value;
    }
    EXPECT_STREQ(QzCheats::getName(QzCheats::KILL_ALL_ENEMIES), "XU_34_012");
    // A value beyond the known cheats still yields a usable name.
    EXPECT_STREQ(QzCheats::getName(QzCheats::eValue(40)), "XU_34_025");
}

TEST_F(QzCheatsTest, GuardControlsStopPausingWhileHeld)
{
    ClCheatManager& manager = ClCheatManager::instance();
    ClControlState state(0);
    // Port 0 has no controller here, so the state has no player: valid, nothing changes.
    state.updateValue(QzMakeSymbol("CHEAT_GUARD_A"), true);
    EXPECT_TRUE(manager.onGuardValidation(state));
    EXPECT_TRUE(state.mAllowPause);
    EXPECT_FALSE(QzCheats::isGuardHigh(1));
    EXPECT_FALSE(QzCheats::isGuardHigh(0));
    // Player numbers outside the game are answered with false, so callers may ask about them.
    EXPECT_FALSE(QzCheats::isGuardHigh(9));
}

TEST_F(QzCheatsTest, ACheatedGameKeepsTheProfileAsItIs)
{
    start();
    InProfile& profile = *QzLoadGameManagement::getPlayerProfile();
    const ClHashedString key("Vibration");
    QzProfileUpdate::safeSetBool(profile, key, false);
    EXPECT_FALSE(profile.getBool(key));
    // The safe setter does two things, changing the value and queuing a profile write. Both are
    // shown working here before the cheat blocks them.
    EXPECT_TRUE(
        QzLoadGameManagement::detail::isQueued(&QzLoadGameManagement::detail::getWriteProcessorProfileInstance()));
    // The first write has to finish here, or the idle check further down would see it and not tell
    // whether the blocked setters queued anything.
    settle();

    QzCheats::setEnabled(1, QzCheats::INVULNERABLE, true);
    QzProfileUpdate::safeSetBool(profile, key, true);
    QzProfileUpdate::safeSetInt(profile, ClHashedString("Difficulty"), 2);
    QzProfileUpdate::safeSetIntNoSave(profile, ClHashedString("Difficulty"), 3);
    QzProfileUpdate::safeSaveSettings(profile);
    EXPECT_FALSE(profile.getBool(key));
    EXPECT_NE(profile.getInt(ClHashedString("Difficulty")), 2);
    EXPECT_TRUE(QzLoadGameManagement::isIdle());
    // The unsafe setter skips the cheat check, so even in a cheated game it changes the value and
    // starts a write.
    QzProfileUpdate::unsafeSetBool(profile, key, true);
    EXPECT_TRUE(profile.getBool(key));
    EXPECT_FALSE(QzLoadGameManagement::isIdle());
}
} // namespace
