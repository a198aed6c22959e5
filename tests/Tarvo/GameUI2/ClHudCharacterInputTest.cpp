/*
 * Checks that an input on a character's state machine reaches the HUD widget showing that
 * character. The fixture loads a small behaviour set, makes a character from it and gives it to a
 * human player 1, whom the meter then follows. As the meter looks at the inputs when it is ticked,
 * each change needs a frame before it can be seen.
 */
#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "Tarvo/GameUI2/Widgets/ClHealthMeterWidget.h"
#include "Tarvo/StateMachine/AiFixture.h"

namespace
{
using Hud = QzHudManagement;
constexpr float scFrame = 1.0f / 60.0f;

// Player 1's character with its AI inputs, under the HUD widgets that read them.
class ClHudCharacterInputTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        Writer behaviors;
        behaviors.addState("Loiter", beh("BEHAVIOR_LOITER"), {});
        load(behaviors);
        Hud::hostResetElements();
        QzStringRegistry::initialize(4);
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(1);
        mpHero = makeCharacter();
        // Half health and a human player, so the meter has every reason to show and only the input
        // can hide it.
        mpHero->mCharacterStats.mHP = 50;
        mpHero->mCharacterStats.mMaxHP = 100;
        mpPlayer = QzPlayerManagement::findPlayer(1u);
        mpPlayer->setHuman(true);
        mpPlayer->setCharacter(mpHero->getEngineCharacter());
    }
    void TearDown() override
    {
        Hud::hostResetElements();
        QzPlayerManagement::hostReset();
        AiTest::TearDown();
    }
    static void frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Hud::tick(scFrame, scFrame);
        }
    }

    TestCharacter* mpHero = nullptr;
    ClPlayer* mpPlayer = nullptr;
};

TEST_F(ClHudCharacterInputTest, TheMeterHidesWhileTheDumbwaiterGameRuns)
{
    ClHealthMeterWidget meter;
    meter.setPlayer(mpPlayer);
    ASSERT_TRUE(Hud::registerNamedElement("mainplayer", meter.getTopLayer(), Hud::eManager0));
    ASSERT_TRUE(Hud::activateElementSubtree("mainplayer", Hud::PRIORITY_HUD));
    // Without this first check, a meter that never shows would pass the hidden one below.
    frames(1);
    EXPECT_TRUE(meter.isVisible());
    mpHero->setInput(inp("INP_DUMBWAITER_MINIGAME"));
    frames(1);
    EXPECT_FALSE(meter.isVisible());
    // The meter must come back by itself once the input is gone; hiding is not a lasting state.
    mpHero->clearInputs();
    frames(1);
    EXPECT_TRUE(meter.isVisible());
}

} // namespace
