/*
 * Drives the mini-game configuration panel through its list rows and checks what each trigger
 * leaves in the persistent store or the mode transition. The fixture puts a small store file on
 * the test disc, loads it, then builds the panel, so the selectors have real keys to write to. One
 * test steps selectors and reads the raw store values back; the other starts an arena and reads
 * the requested level name. Store and transition are static state, so both are reset around a
 * test.
 */
#include "Tarvo/GameUI2/Widgets/ClMiniGameConfigWidget.h"

#include <gtest/gtest.h>

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextSelectorWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "support/GameHudFixture.h"
#include "support/StoreWriter.h"

namespace
{
const char* const scOnly = "/Level/MGArenas/Player1Only";
const char* const scFirst = "/Level/MGArenas/Player1Character";
const char* const scSecond = "/Level/MGArenas/Player2Character";
const char* const scSession = "/Level/MGArenas/SessionType";

// The store lacks "/Level/MGArenas/Cooperative".
class ClMiniGameConfigWidgetTest : public GameHudTest
{
protected:
    // The base fixture comes first because it provides the disc and UI loading used here. The
    // store file has to be on the disc before initializeAll reads it. The child count guards
    // row(), whose callers use indices 0 to 6.
    void SetUp() override
    {
        GameHudTest::SetUp();
        ClGameModeTransition::hostReset();
        ClPersistentStore::hostReset();
        mDisc.addFile("ww/db/store.bin", StoreWriter()
                                             .addBool(scOnly, false)
                                             .addWord(scFirst, 0)
                                             .addWord(scSecond, 0)
                                             .addWord(scSession, 0)
                                             .addWord("/Game/SpawnId", 0)
                                             .build());
        ClPersistentStore::initializeAll();
        loadUi({});
        mpPanel = QzWidgetBuild::widget<ClMiniGameConfigWidget>(QzWidgetBuild::elements().createMiniGameConfigWidget());
        ASSERT_NE(mpPanel, nullptr);
        ASSERT_NE(mpPanel->mpList, nullptr);
        ASSERT_EQ(mpPanel->mpList->getChildCount(), 7u);
    }
    void TearDown() override
    {
        ClPersistentStore::hostReset();
        ClGameModeTransition::hostReset();
        GameHudTest::TearDown();
    }
    // Looks the key up by symbol and returns its raw word, so it is used here only with keys that
    // SetUp put in the file.
    static unsigned int stored(const char* key)
    {
        return ClPersistentStore::sCurrentStore.getRawData(ClPersistentStore::getIndex(QzMakeSymbol(key)));
    }
    InHudElement* row(int index) const { return mpPanel->mpList->getChildByIndex(index); }

    ClMiniGameConfigWidget* mpPanel = nullptr;
};

TEST_F(ClMiniGameConfigWidgetTest, SelectorsWriteTheirKeysAndActivationWritesTheDefaultsAgain)
{
    ClTriggerDecorator::triggerElement(row(0), MASK_NEXT_VALUE);
    EXPECT_NE(stored(scOnly), 0u) << "a bool key on entry 1";
    ClTriggerDecorator::triggerElement(row(1), MASK_NEXT_VALUE);
    // Entries count from one in the store: entry 0 is stored as 1, so one step forward gives 2 and
    // the step back gives 1. The file itself starts at 0.
    EXPECT_EQ(stored(scFirst), 2u) << "base one";
    ClTriggerDecorator::triggerElement(row(1), MASK_PREV_VALUE);
    EXPECT_EQ(stored(scFirst), 1u);
    ClTriggerDecorator::triggerElement(row(2), MASK_NEXT_VALUE);
    ClTriggerDecorator::triggerElement(row(4), MASK_NEXT_VALUE);
    ClTriggerDecorator::triggerElement(row(5), MASK_NEXT_VALUE); // the key the store lacks
    EXPECT_EQ(stored(scSecond), 2u);
    EXPECT_EQ(stored(scSession), 2u);

    // Three of the four keys hold non-default values by now, so the values below show that
    // activation wrote them.
    mpPanel->activate();
    EXPECT_EQ(stored(scOnly), 0u);
    EXPECT_EQ(stored(scFirst), 1u);
    EXPECT_EQ(stored(scSecond), 1u);
    EXPECT_EQ(stored(scSession), 1u);
}

TEST_F(ClMiniGameConfigWidgetTest, TheStartRowLoadsTheArenaTheArenaSelectorShows)
{
    mpPanel->tick(0.0f, 0.0f);
    EXPECT_EQ(ClTriggerDecorator::triggerElement(row(6), MASK_SELECT), 0);
    EXPECT_STREQ(ClGameModeTransition::getLevelName(), "MGArena1");

    // Clears the first request, so the name read below can only come from the second start.
    ClGameModeTransition::hostReset();
    ClTriggerDecorator::triggerElement(row(3), MASK_NEXT_VALUE);
    ClTriggerDecorator::triggerElement(row(3), MASK_NEXT_VALUE);
    // Positions count from zero and arena names from one: two steps from 0 give position 2, hence
    // MGArena3.
    ASSERT_EQ(mpPanel->mpArenaSelector->getCurrentPosition(), 2u);
    mpPanel->tick(0.0f, 0.0f);
    ClTriggerDecorator::triggerElement(row(6), MASK_SELECT);
    EXPECT_STREQ(ClGameModeTransition::getLevelName(), "MGArena3");
}
} // namespace
