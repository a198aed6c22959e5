/*
 * Checks the gauges shown during a level: bomb timer, scurry meter, arena scores and results,
 * quest notices, goblin count and family health bars. Several of the widgets take their numbers
 * from shared state, namely the persistent store, the minigame timer, the quest manager and the
 * active character list. Their tests write there, activate or tick the widget, and read back its
 * text, visibility or range. That state is static, so the fixtures that use it reset it around a
 * test. A store image has to be on the disc before ClPersistentStore::initializeAll runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "Tarvo/GameObjs/Misc/ClMinigameTimer.h"
#include "Tarvo/GameQuest/QzQuestManagement.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/GameUI2/Widgets/ClArenaPlayerWidget.h"
#include "Tarvo/GameUI2/Widgets/ClArenaSummaryWidget.h"
#include "Tarvo/GameUI2/Widgets/ClOvenBombTimerWidget.h"
#include "Tarvo/GameUI2/Widgets/ClQuestUpdateWidget.h"
#include "Tarvo/GameUI2/Widgets/ClScoreWidget.h"
#include "Tarvo/GameUI2/Widgets/ClScurryMeterWidget.h"
#include "Tarvo/GameUI2/Widgets/ClGoblinCountWidget.h"
#include "Tarvo/GameUI2/Widgets/ClFamilyHealthWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClSliderWidget.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"
#include "QzMath/ClUtf8Ptr.h"
#include "QzEngine/EngineGUI/Widgets/ClProgressBarWidget.h"
#include "Tarvo/GameObjs/Character/ClNettlewispObj.h"
#include "Tarvo/GameUI2/Widgets/ClStopWatchWidget.h"
#include "support/GameHudFixture.h"
#include "support/StoreWriter.h"

namespace
{
using Hud = QzHudManagement;
constexpr float scInf = std::numeric_limits<float>::infinity();

using ClOvenBombTimerWidgetTest = GameHudTest;

TEST_F(ClOvenBombTimerWidgetTest, AnyValueWrapsIntoTheSpanAndSetsTheFuseAndTheSpark)
{
    struct Case
    {
        float mValue, mShown;
        unsigned int mAlpha;
    };
    // Values outside the span are moved by whole spans of 180: -30 becomes 150, 200 becomes 20,
    // and 360 stops at 180 instead of going on to 0. Infinities and NaN become 0. An mShown of -1
    // marks inputs for which only the range is checked, because a float near 1e30 is far too
    // coarse for a meaningful remainder.
    const Case cases[] = {{0.0f, 0.0f, 255},    {180.0f, 180.0f, 2},  {90.0f, 90.0f, 128},  {-30.0f, 150.0f, 44},
                          {-180.0f, 0.0f, 255}, {200.0f, 20.0f, 226}, {360.0f, 180.0f, 2},  {-scInf, 0.0f, 255},
                          {scInf, 0.0f, 255},   {NAN, 0.0f, 255},     {-1.0e30f, -1.0f, 0}, {1.0e30f, -1.0f, 0}};
    ClOvenBombTimerWidget timer;
    for (const Case& c : cases)
    {
        timer.setTimerValue(c.mValue);
        const float shown = timer.getTimerValue();
        // Both comparisons are false for NaN, so a NaN that got through to the shown value fails
        // here as well.
        ASSERT_TRUE(shown >= 0.0f && shown <= 180.0f) << c.mValue;
        ASSERT_GE(timer.getTimerAlpha(), ClOvenBombTimerWidget::sMinAlpha) << c.mValue;
        ASSERT_LE(timer.getTimerAlpha(), ClOvenBombTimerWidget::sMaxAlpha) << c.mValue;
        if (c.mShown >= 0.0f)
        {
            EXPECT_FLOAT_EQ(shown, c.mShown) << c.mValue;
            // The expected alphas lie on a straight line from 255 at 0 to 2 at 180, cut to a whole
            // number: 90 gives 255 - 126.5 = 128.5, so 128, and 150 gives 44.2, so 44.
            EXPECT_EQ(timer.getTimerAlpha(), c.mAlpha) << c.mValue;
        }
    }
    // At 0 the spark has swept to 350 degrees; at full time it sits at 5.
    ASSERT_NE(timer.getFuseAnchor(), nullptr);
    timer.setTimerValue(0.0f);
    // The spark moves on a circle of radius 0.4 around the centre, with x = 0.5 - 0.4 sin(angle)
    // and y = 0.5 - 0.4 cos(angle). 350 degrees is the same as -10, which turns the minus in x
    // into a plus.
    EXPECT_NEAR(timer.getFuseAnchor()->getParentXPos(), 0.5f + 0.4f * std::sin(10.0f * 3.14159265f / 180.0f), 1e-5f);
    EXPECT_NEAR(timer.getFuseAnchor()->getParentYPos(), 0.5f - 0.4f * std::cos(10.0f * 3.14159265f / 180.0f), 1e-5f);
    timer.setTimerValue(180.0f);
    EXPECT_NEAR(timer.getFuseAnchor()->getParentXPos(), 0.5f - 0.4f * std::sin(5.0f * 3.14159265f / 180.0f), 1e-5f);
}

TEST_F(ClOvenBombTimerWidgetTest, TheScurryMeterShowsItsSpritesPowerAndKeepsItsBarWithoutOne)
{
    ClScurryMeterWidget meter;
    ClProgressBarWidget* bar = meter.getProgressBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(meter.isVisible());
    bar->setProgress(0.3f);
    meter.tick(0.016f, 0.016f);
    EXPECT_FLOAT_EQ(bar->getProgress(), 0.3f) << "no sprite: the bar stays";

    ClNettlewispObj wisp;
    meter.setCharacter(&wisp);
    const struct
    {
        // mShown is the power divided by the maximum, so 25 of 100 gives 0.25. A maximum of 0 or
        // below cannot be divided by and shows an empty bar.
        float mPower, mMax, mShown;
    } cases[] = {{25.0f, 100.0f, 0.25f}, {100.0f, 100.0f, 1.0f}, {5.0f, 0.0f, 0.0f}, {5.0f, -2.0f, 0.0f}};
    for (const auto& c : cases)
    {
        wisp.mScurryPower = c.mPower;
        wisp.mScurryMax = c.mMax;
        meter.tick(0.016f, 0.016f);
        EXPECT_FLOAT_EQ(bar->getProgress(), c.mShown) << c.mPower << " of " << c.mMax;
    }
    // wisp was declared after meter and is destroyed before it, so the meter has to let go of the
    // pointer first.
    meter.setCharacter(nullptr);
}

TEST(ClScoreWidgetTest, TheCountdownFitsItsSixBytesForAnyTime)
{
    // Seconds are cut, not rounded, so 299.7 shows 4:59. Negative times and NaN show 0:00. 6000
    // seconds would be 100:00, which stays at 99:59, so that five characters and the closing zero
    // fit the six bytes.
    const std::pair<float, const char*> cases[] = {
        {299.7f, "4:59"},  {61.0f, "1:01"}, {59.99f, "0:59"},   {0.0f, "0:00"},    {-5.0f, "0:00"},
        {-1.0e9f, "0:00"}, {NAN, "0:00"},   {6000.0f, "99:59"}, {1.0e9f, "99:59"}, {scInf, "99:59"}};
    for (const auto& [seconds, text] : cases)
    {
        // The array is two bytes longer than the size passed on. Filled with 'x' beforehand, the
        // first extra byte tells whether formatTime wrote past its limit.
        char out[ClScoreWidget::scTimeSize + 2];
        std::memset(out, 'x', sizeof(out));
        ClScoreWidget::formatTime(seconds, out, ClScoreWidget::scTimeSize);
        EXPECT_STREQ(out, text) << seconds;
        EXPECT_EQ(out[ClScoreWidget::scTimeSize], 'x') << "nothing past the buffer for " << seconds;
    }
}

// The arena keys in the store, two players, and the score labels.
class ClArenaScoreTest : public GameHudTest
{
protected:
    // Returns count characters of two bytes, so the byte length is twice the count. That tells a
    // limit in characters from one in bytes.
    static std::string accents(int count)
    {
        std::string text;
        for (int i = 0; i < count; ++i)
        {
            text += "\xc3\xa9";
        }
        return text;
    }
    void SetUp() override
    {
        GameHudTest::SetUp();
        ASSERT_TRUE(mDisc.startFileLayer());
        ClPersistentStore::hostReset();
        StoreWriter store;
        store.addBool("/Level/MGArenas/Player1Only", false)
            .addBool("/Level/MGArenas/Cooperative", false)
            .addWord("/Level/MGArenas/EndCondition", 0);
        // The words start at 9 instead of 0, so a counter that activation zeroes, or a line that
        // shows the stored number, can be told from one that was never touched.
        for (const char* key : {"/Player/Player1Score", "/Player/Player2Score", "/Player/Player1SpritesCapturedArena",
                                "/Player/Player2SpritesCapturedArena", "/Player/Player1GoblinsKilledArena",
                                "/Player/Player2GoblinsKilledArena"})
        {
            store.addWord(key, 9);
        }
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
        // XU_16_040 is 31 characters in 62 bytes and fits a result line; XU_16_041 is 70
        // characters in 140 bytes and has to be cut.
        ASSERT_NO_FATAL_FAILURE(loadUi({"Timer"}, {{"XU_16_027", "Score"},
                                                   {"XU_16_028", "Team"},
                                                   {"XU_16_029", "Sprites"},
                                                   {"XU_16_030", "Goblins"},
                                                   {"XU_16_031", "Winner"},
                                                   {"XU_16_032", "A tie"},
                                                   {"XU_16_033", "Results"},
                                                   {"XU_16_034", "The arena"},
                                                   {"XU_16_040", accents(31)},
                                                   {"XU_16_041", accents(70)}}));
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        // The remaining time is a static member, so a value left by another test would otherwise
        // be taken up when a score widget is activated.
        ClMinigameTimer::smTimeRemaining = 0.0f;
    }
    void TearDown() override
    {
        ClMinigameTimer::smTimeRemaining = 0.0f;
        QzPlayerManagement::hostReset();
        ClPersistentStore::hostReset();
        GameHudTest::TearDown();
    }
    // The assertion catches a key that SetUp did not put into the store. A failure leaves only
    // this helper; the calling test runs on.
    static void set(const char* key, int value) { ASSERT_TRUE(QzStore::writeInt(QzMakeSymbol(key), value)) << key; }
    static void setFlag(const char* key, bool value) { ASSERT_TRUE(QzStore::writeBool(QzMakeSymbol(key), value)); }
    static int get(const char* key) { return QzStore::readInt(QzMakeSymbol(key)); }
};

TEST_F(ClArenaScoreTest, TheResultsShowTheStoredNumbersAStrictWinnerOrATieAndOneBlockForOnePlayer)
{
    struct Case
    {
        bool mPlayer1Only;
        int mScore1, mScore2;
        bool mWinner1, mWinner2, mTie;
    };
    // A winner needs the strictly higher score, as in 5:3 or 3:5, and 4:4 is a tie. With player 1
    // alone there is neither winner nor tie, whatever score is stored for player 2.
    const Case cases[] = {{false, 5, 3, true, false, false},
                          {false, 3, 5, false, true, false},
                          {false, 4, 4, false, false, true},
                          {true, 5, 3, false, false, false},
                          {true, 4, 4, false, false, false}};
    // The text lines come from the active theme, so it has to be set before the summary is
    // created; the end of this test shows what is left without one.
    ClMenuTheme::setActive(&ClMenuTheme::instance());
    set("/Player/Player1SpritesCapturedArena", 7);
    set("/Player/Player2GoblinsKilledArena", 12);
    int round = 0;
    for (const Case& c : cases)
    {
        setFlag("/Level/MGArenas/Player1Only", c.mPlayer1Only);
        set("/Player/Player1Score", c.mScore1);
        set("/Player/Player2Score", c.mScore2);
        InHudElement* element = ClGameHudElementFactory::instance().createArenaSummaryWidget();
        ClArenaSummaryWidget* summary = ClArenaSummaryWidget::findInstance(element);
        ASSERT_NE(summary, nullptr);
        // The rounds use names of their own, results0 to results4, because the earlier elements
        // are deactivated below but not unregistered.
        const ClHashedString name(("results" + std::to_string(round++)).c_str());
        ASSERT_TRUE(Hud::registerNamedElement(name, element, Hud::eManager0));
        // The blocks read their numbers when the walk activates them.
        ASSERT_TRUE(Hud::activateElementSubtree(name, Hud::PRIORITY_MENU));
        ClArenaPlayerWidget* one = summary->getPlayerWidget(0);
        ClArenaPlayerWidget* two = summary->getPlayerWidget(1);
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(two == nullptr, c.mPlayer1Only);
        EXPECT_STREQ(one->getLine(0)->getText(), "Sprites 7");
        EXPECT_STREQ(one->getLine(1)->getText(), "Goblins 9");
        EXPECT_EQ(one->getLine(2)->getText(), "Score " + std::to_string(c.mScore1));
        EXPECT_EQ(QzWidgetBuild::shown(one->getLine(3)), c.mWinner1) << c.mScore1 << ":" << c.mScore2;
        if (two)
        {
            EXPECT_STREQ(two->getLine(1)->getText(), "Goblins 12");
            EXPECT_EQ(QzWidgetBuild::shown(two->getLine(3)), c.mWinner2) << c.mScore1 << ":" << c.mScore2;
        }
        EXPECT_EQ(QzWidgetBuild::shown(summary->getTieText()), c.mTie) << c.mScore1 << ":" << c.mScore2;
        ASSERT_TRUE(Hud::deactivateElementSubtree(name));
        // Taking the results down has to hide the tie and winner texts too, as these are shown by
        // case and not in every round.
        EXPECT_FALSE(QzWidgetBuild::shown(summary->getTieText()));
        EXPECT_FALSE(QzWidgetBuild::shown(one->getLine(3)));
    }

    // Without a theme the widgets stand without a line of text.
    ClMenuTheme::setActive(nullptr);
    ClArenaSummaryWidget bare;
    // The player block exists but its lines are null, so both activate() calls have to get by
    // without any text to fill in.
    bare.activate();
    EXPECT_EQ(bare.getTitleText(), nullptr);
    ASSERT_NE(bare.getPlayerWidget(0), nullptr);
    bare.getPlayerWidget(0)->activate();
    EXPECT_EQ(bare.getPlayerWidget(0)->getLine(0), nullptr);
}

TEST_F(ClArenaScoreTest, AResultLineTakesThirtyTwoCharactersOfAnyTextAndCutsALongerOneOnACharacter)
{
    ClMenuTheme::setActive(&ClMenuTheme::instance());
    ClArenaPlayerWidget block;
    ClTextWidget* line = block.getLine(0);
    ASSERT_NE(line, nullptr);
    std::string accents;
    for (int i = 0; i < 31; ++i)
    {
        accents += "\xc3\xa9";
    }
    ClArenaPlayerWidget::buildString(line, "XU_16_040", 42);
    EXPECT_EQ(std::string(line->getText()), accents + " 42") << "31 two-byte characters and the count";
    // The label gives way, not the number: it is shortened until " 42" still fits behind it. A
    // limit of 32 bytes instead of 32 characters would fail the length check below.
    ClArenaPlayerWidget::buildString(line, "XU_16_041", 42);
    const std::string cut = line->getText();
    EXPECT_GT(cut.size(), 100u) << "cut, not lost";
    ASSERT_GT(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), " 42") << "the number stays";
    // Two bytes for a kept character and three for " 42" always add up to an odd length, so an
    // even one would mean a split character.
    EXPECT_EQ(cut.size() % 2, 1u) << "never half a character";
    // Three copies make 93 characters, more than the 70 in the string, so the comparison text is
    // long enough wherever the cut falls.
    EXPECT_EQ(cut.substr(0, cut.size() - 3), (accents + accents + accents).substr(0, cut.size() - 3));
    ClArenaPlayerWidget::buildString(line, nullptr, 3);
    EXPECT_EQ(std::string(line->getText()), cut) << "no key: nothing changes";
    ClMenuTheme::setActive(nullptr);
}

TEST_F(ClArenaScoreTest, ActivationZeroesTheCountersAndTheLinesShowTheScores)
{
    struct Case
    {
        bool mPlayer1Only, mCooperative;
        const char* mpLine1;
        const char* mpLine2;
    };
    // Cooperative play adds both scores into one team line, 3 + 4 = 7, and leaves the second line
    // empty. Player1Only outranks Cooperative: with both set, the first line shows player 1's own
    // 3.
    const Case cases[] = {{false, false, "Score 3", "Score 4"},
                          {false, true, "Team 7", ""},
                          {true, true, "Score 3", ""},
                          {true, false, "Score 3", ""}};
    for (const Case& c : cases)
    {
        setFlag("/Level/MGArenas/Player1Only", c.mPlayer1Only);
        setFlag("/Level/MGArenas/Cooperative", c.mCooperative);
        auto score = std::make_unique<ClScoreWidget>();
        score->activate();
        // The first round finds the 9s from SetUp, and later rounds find the scores 3 and 4 of the
        // round before, so the zeros are the work of activate().
        for (const char* key : {"/Player/Player1Score", "/Player/Player2Score", "/Player/Player1SpritesCapturedArena",
                                "/Player/Player2SpritesCapturedArena", "/Player/Player1GoblinsKilledArena",
                                "/Player/Player2GoblinsKilledArena"})
        {
            EXPECT_EQ(get(key), 0) << key;
        }
        EXPECT_TRUE(score->getVisibleFlag());
        // The second line's flag follows Player1Only alone. In cooperative play the line stays
        // visible and merely has no text.
        EXPECT_EQ(score->getPlayerLine(1)->getVisibleFlag(), !c.mPlayer1Only);
        set("/Player/Player1Score", 3);
        set("/Player/Player2Score", 4);
        // Scores written after activation reach the lines on a tick, so one has to pass before
        // they are read.
        score->tick(0.1f, 0.1f);
        EXPECT_STREQ(score->getLineText(0), c.mpLine1) << c.mPlayer1Only << c.mCooperative;
        EXPECT_STREQ(score->getLineText(1), c.mpLine2) << c.mPlayer1Only << c.mCooperative;
    }
}

TEST_F(ClArenaScoreTest, OnlyATimedMatchShowsTheClockAndEndsWhenTheTimeIsUp)
{
    for (const int condition : {0, 1, 2, 3})
    {
        set("/Level/MGArenas/EndCondition", condition);
        // End conditions 1 and 2 are the timed ones; 0 and 3 play without a visible clock.
        const bool timed = condition == 1 || condition == 2;
        auto score = std::make_unique<ClScoreWidget>();
        EXPECT_EQ(score->getTotalTime(), 0.0f);
        // The time has to be set before activate(), which takes the total from it in whole
        // seconds: 299.7 gives 300. The clock then shows what has passed, 300 - 299.7 = 0.3.
        ClMinigameTimer::smTimeRemaining = 299.7f;
        score->activate();
        EXPECT_EQ(score->getTotalTime(), 300.0f);
        EXPECT_EQ(score->getClock()->getVisibleFlag(), timed) << condition;
        EXPECT_EQ(score->getTimerText()->getVisibleFlag(), timed) << condition;
        score->tick(0.1f, 0.1f);
        EXPECT_STREQ(score->getTimeText(), "4:59");
        EXPECT_NEAR(score->getClock()->mCurTime, 0.3f, 1e-4f);
        EXPECT_TRUE(score->getVisibleFlag());
        // Time that has run out hides the whole widget in a timed match. In the others the widget
        // stays, although its time text is still kept up to date.
        ClMinigameTimer::smTimeRemaining = -2.0f;
        score->tick(0.1f, 0.1f);
        EXPECT_STREQ(score->getTimeText(), "0:00");
        EXPECT_EQ(score->getVisibleFlag(), !timed) << "condition " << condition;
    }
}

// The notices over a fresh HUD, registered as "questupdatewidget".
class ClQuestUpdateWidgetTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(loadUi({"LorebookIcon"}));
        QzQuestManagement::resetListeners();
        mpNotices = std::make_unique<ClQuestUpdateWidget>();
        ASSERT_TRUE(Hud::registerNamedElement("questupdatewidget", mpNotices->getTopLayer(), Hud::eManager0));
    }
    void TearDown() override
    {
        // The widget goes while the HUD it is registered with still stands, and the listeners are
        // cleared so that none is left for the next test.
        mpNotices.reset();
        QzQuestManagement::resetListeners();
        GameHudTest::TearDown();
    }
    // Game time in quarter seconds.
    static void seconds(float time)
    {
        // Quarter seconds are exact in a float, so the sums do not drift and a limit is passed on
        // a known tick: 3.25 s is 13 ticks.
        for (int i = 0; i < int(time * 4.0f + 0.5f); ++i)
        {
            Hud::tick(0.25f, 0.25f);
        }
    }
    std::unique_ptr<ClQuestUpdateWidget> mpNotices;
};

TEST_F(ClQuestUpdateWidgetTest, PendingKindsShowInKindOrderForThreeSecondsEach)
{
    using W = ClQuestUpdateWidget;
    ClQuestUpdated notice;
    notice.mUnlocked = true;
    notice.mUpdated = true;
    QzQuestManagement::sendQuestUpdateState(notice);
    mpNotices->onCheckpoint();
    mpNotices->onCheckpoint();
    // Waiting messages are kept as one bit per kind. The order in which they arrived is lost, and
    // the second checkpoint sets a bit that is already set. They are then shown by kind, which
    // puts the update before the unlocking although both came in one notice.
    EXPECT_EQ(mpNotices->getQueuedMessages(),
              (1u << W::QUEST_UPDATED) | (1u << W::QUEST_UNLOCKED) | (1u << W::CHECKPOINT));
    EXPECT_EQ(mpNotices->getState(), W::S_DEPLOYING);
    seconds(1.0f);
    EXPECT_EQ(mpNotices->getState(), W::S_MESSAGE);
    EXPECT_EQ(mpNotices->getDisplayedMessage(), W::QUEST_UPDATED);
    seconds(3.0f);
    EXPECT_EQ(mpNotices->getDisplayedMessage(), W::QUEST_UPDATED) << "3 s, not yet past them";
    // A message gives way only once its time is past 3 s, hence the extra quarter second. The
    // waits that follow use 3.25 s in one go.
    seconds(0.25f);
    EXPECT_EQ(mpNotices->getDisplayedMessage(), W::QUEST_UNLOCKED);
    seconds(3.25f);
    EXPECT_EQ(mpNotices->getDisplayedMessage(), W::CHECKPOINT) << "the two checkpoints are one notice";
    seconds(3.25f);
    EXPECT_EQ(mpNotices->getState(), W::S_RETRACTING);
    // A request while closing opens it again.
    mpNotices->queueMessage(W::USER_DEFINED, true, "XU_99_001");
    // A second request of the same kind earns no second showing: after one message of 3.25 s the
    // box closes again.
    mpNotices->queueMessage(W::USER_DEFINED, true, "");
    EXPECT_EQ(mpNotices->getState(), W::S_DEPLOYING);
    seconds(1.0f);
    EXPECT_EQ(mpNotices->getDisplayedMessage(), W::USER_DEFINED);
    seconds(3.25f);
    EXPECT_EQ(mpNotices->getState(), W::S_RETRACTING);
    seconds(1.0f);
    EXPECT_EQ(mpNotices->getState(), W::S_IDLE);
    EXPECT_EQ(mpNotices->getQueuedMessages(), 0u);
}

TEST_F(ClQuestUpdateWidgetTest, AWidgetTakenDownHearsNoMoreQuestNotices)
{
    // The HUD's end runs destruct() over its elements; the quest manager lives on.
    mpNotices->destruct();
    ClQuestUpdated notice;
    notice.mCompleted = true;
    QzQuestManagement::sendQuestUpdateState(notice);
    // destruct() itself has to sign the widget off from the quest manager. Leaving that to the
    // destructor would let notices reach a widget already taken down.
    EXPECT_EQ(mpNotices->getQueuedMessages(), 0u);
    EXPECT_EQ(mpNotices->getState(), ClQuestUpdateWidget::S_IDLE);

    // A destroyed widget is never reached; its successor is.
    mpNotices.reset();
    // This widget is neither registered with the HUD nor activated; constructing it is enough to
    // make it hear quest notices.
    ClQuestUpdateWidget next;
    QzQuestManagement::sendQuestUpdateState(notice);
    EXPECT_EQ(next.getQueuedMessages(), 1u << ClQuestUpdateWidget::QUEST_COMPLETED);
}

// The goblin count over two store words the script names.
class ClGoblinCountWidgetTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        ClPersistentStore::hostReset();
        StoreWriter store;
        store.addWord("/Level/GoblinsEaten", 7).addWord("/Level/GoblinsTotal", 20);
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
    }
    void TearDown() override
    {
        ClGoblinCountWidget::deactivateGoblinCountBox();
        ClPersistentStore::hostReset();
        GameHudTest::TearDown();
    }
    static void run(ClGoblinCountWidget& count, float seconds)
    {
        // Adding 0.5 rounds to the nearest tick, so 0.6 s makes 12 ticks even if the float product
        // falls just short of 12.
        for (int i = int(seconds * 20.0f + 0.5f); i > 0; --i)
        {
            count.getTopLayer()->tick(0.05f, 0.05f); // through its timed state
        }
    }
};

TEST_F(ClGoblinCountWidgetTest, TheBoxSlidesInShowsTheLiveCountAndGoes)
{
    ClGoblinCountWidget count;
    ASSERT_TRUE(QzHudManagement::registerNamedElement(ClHashedString("goblincount"), count.getTopLayer(),
                                                      QzHudManagement::eManager0));
    ClGoblinCountWidget::activateGoblinCountBox(QzMakeSymbol("/Level/GoblinsEaten"),
                                                QzMakeSymbol("/Level/GoblinsTotal"));
    // The box appears at once and slides in, and the count follows when it has arrived. At 0.2 s
    // the box is still moving and refuses to close; by 0.6 s the count is up.
    EXPECT_TRUE(count.isBoxVisible());
    EXPECT_FALSE(count.isCountVisible());
    run(count, 0.2f);
    EXPECT_FALSE(count.closeGoblinCount()) << "still sliding in";
    run(count, 0.4f);
    EXPECT_TRUE(count.isCountVisible());
    // The text is read after one more tick, since the line is composed while ticking.
    run(count, 0.05f);
    EXPECT_STREQ(count.getMessage(), "7/20");
    // The widget works from the two store keys and not from values taken at opening, so a changed
    // word shows after the next tick.
    ASSERT_TRUE(QzStore::writeInt(QzMakeSymbol("/Level/GoblinsEaten"), 8));
    run(count, 0.05f);
    EXPECT_STREQ(count.getMessage(), "8/20") << "a live count";

    // Closing goes the other way round: the count disappears on the next tick, and the box needs
    // its slide before it is gone and the element leaves the HUD.
    ClGoblinCountWidget::deactivateGoblinCountBox();
    run(count, 0.05f);
    EXPECT_FALSE(count.isCountVisible());
    run(count, 0.6f);
    EXPECT_FALSE(count.isBoxVisible());
    EXPECT_EQ(count.getParent(), nullptr) << "its element is taken out";
}

TEST_F(ClGoblinCountWidgetTest, ALongSeparatorIsCutBetweenCharactersInsideTheLine)
{
    std::string separator;
    // Forty characters of two bytes make a separator of 80 bytes.
    for (int i = 0; i < 40; ++i)
    {
        separator += "\xc3\xa9";
    }
    ASSERT_NO_FATAL_FAILURE(loadUi({}, {{"XU_26_002", separator}}));
    ClGoblinCountWidget count;
    // Opened on the widget itself, so no name has to be registered with the HUD here.
    count.openGoblinCount(QzMakeSymbol("/Level/GoblinsEaten"), QzMakeSymbol("/Level/GoblinsTotal"));
    run(count, 0.7f);
    const std::string line = count.getMessage();
    EXPECT_LE(line.size(), ClGoblinCountWidget::scMessageSize - 1);
    // The digit takes one byte and the first separator character two, so three bytes show that the
    // line starts with the count and a whole character.
    EXPECT_EQ(line.substr(0, 3), "7\xc3\xa9");
    EXPECT_TRUE(ClUtf8Ptr(line.c_str()).isValid());
}

// Family members and others in the active list, "/Player/MaxHealth" 100.
class ClFamilyHealthWidgetTest : public GameHudTest
{
protected:
    void SetUp() override
    {
        GameHudTest::SetUp();
        ClPersistentStore::hostReset();
        StoreWriter store;
        store.addWord("/Player/MaxHealth", 100);
        mDisc.addFile("ww/db/store.bin", store.build());
        ClPersistentStore::initializeAll();
        ClCharacterManager::reset();
    }
    void TearDown() override
    {
        ClCharacterManager::reset();
        ClPersistentStore::hostReset();
        GameHudTest::TearDown();
    }
    // The character points at the record, so the two are kept together. Both have to live for as
    // long as the character is in the active list.
    struct Member
    {
        ClEnemyRecord mRecord{};
        ClCharacterObj mCharacter;
    };
    void add(Member& m, const char* name, SYMBOL hudName, int hp)
    {
        // At most the field's size is copied. A name as long as the field gets no closing zero, so
        // mName cannot be treated as an ordinary C string.
        std::memset(m.mRecord.mName, 0, sizeof(m.mRecord.mName));
        std::memcpy(m.mRecord.mName, name, std::min(std::strlen(name), sizeof(m.mRecord.mName)));
        m.mRecord.mHudNameStringId = hudName;
        m.mCharacter.mpEnemyRecord = &m.mRecord;
        m.mCharacter.mCharacterStats.mHP = hp;
        ClCharacterManager::addToActiveList(&m.mCharacter);
    }
    static bool shown(const ClFamilyHealthWidget& w, int i)
    {
        // A slot whose slider background does not exist counts as not shown, so unused slots can
        // be asked as well.
        return w.getSlot(i).mpSliderBg && w.getSlot(i).mpSliderBg->isVisible();
    }
};

TEST_F(ClFamilyHealthWidgetTest, BarsFollowTheListOrderSkipOthersAndStretchToTheHealth)
{
    // Of these five, Orrin and Ysolde get bars. The goblin is not family, Brenna lacks a HUD name,
    // and the long name merely starts like a family member's, so a comparison must not be content
    // with the beginning.
    Member orrin, mom, goblin, brenna, unnamed;
    add(orrin, "Orrin", SYMBOL(11), 50);
    add(mom, "Ysolde", SYMBOL(12), 150);
    add(goblin, "Goblin", SYMBOL(13), 80);
    add(brenna, "Brenna", SYMBOL_NULL, 80);                           // no HUD name: no bar
    add(unnamed, "BrennaBrennaBrennaBrennaBrennaBr", SYMBOL(14), 80); // a name filling its field
    ClFamilyHealthWidget family;
    family.setVisible(true);
    family.tick(0.016f, 0.016f);

    // The two members in the manager's order, whichever way it chains them.
    std::vector<SYMBOL> order;
    for (ClCharacterObj* c = ClCharacterManager::getFirstActiveCharacter(); c;
         c = ClCharacterManager::getNextActiveCharacter(c))
    {
        if (c == &orrin.mCharacter || c == &mom.mCharacter)
        {
            order.push_back(c->mpEnemyRecord->mHudNameStringId);
        }
    }
    // Without both entries, order[1] below would read past the end of the vector.
    ASSERT_EQ(order.size(), 2u);
    for (int i = 0; i < 4; ++i)
    {
        // Bars fill from slot 0 without gaps, so characters that are skipped take no slot. Slots 2
        // and 3 stay hidden with a null string id.
        EXPECT_EQ(shown(family, i), i < 2) << i;
        EXPECT_EQ(family.getSlot(i).mCurrentStringId, i < 2 ? order[i] : SYMBOL_NULL) << i;
    }
    // The chain order is not fixed, so the slot holding the member with 150 health is worked out
    // from the list.
    const int momSlot = order[0] == SYMBOL(12) ? 0 : 1;
    ASSERT_NE(family.getSlot(momSlot).mpSlider, nullptr);
    // The top of the range is the larger of the stored maximum and the member's health: 150
    // stretches it to 150, while 50 leaves it at 100.
    EXPECT_FLOAT_EQ(family.getSlot(momSlot).mpSlider->getRangeHigh(), 150.0f) << "above the maximum: stretched";
    EXPECT_FLOAT_EQ(family.getSlot(1 - momSlot).mpSlider->getRangeHigh(), 100.0f);

    // A hidden member frees its bar for the next.
    family.setMemberVisibility("Mom", false);
    family.setMemberVisibility("Nobody", false);
    family.tick(0.016f, 0.016f);
    EXPECT_TRUE(shown(family, 0));
    EXPECT_FALSE(shown(family, 1));
    EXPECT_EQ(family.getSlot(0).mCurrentStringId, SYMBOL(11));
    EXPECT_FALSE(family.isMemberVisible("Ysolde"));
    EXPECT_TRUE(family.isMemberVisible("Orrin"));
    EXPECT_FALSE(family.isMemberVisible("Nobody"));
    // The list was given the addresses of local members, so it is emptied before they go out of
    // scope; the reset in TearDown would come after that.
    ClCharacterManager::reset();
}
} // namespace
