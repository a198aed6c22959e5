/*
 * Shows arena scores and the match countdown from values kept elsewhere: scores and match settings
 * come from the store, the time from the mini-game timer. initialize() builds the children hidden
 * or empty, activate() prepares them for a match and zeroes the counters, and tick() refreshes the
 * texts and the clock. A timed match hides the widget by itself when the time runs out.
 */
#include "Tarvo/GameUI2/Widgets/ClScoreWidget.h"

#include <cmath>
#include <cstdio>

#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "Tarvo/GameObjs/Misc/ClMinigameTimer.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClStopWatchWidget.h"

using namespace QzWidgetBuild;

namespace
{
// activate() sets these to zero; tick() reads back the first two as the scores.
const char* const scaArenaCounters[] = {"/Player/Player1Score",
                                        "/Player/Player2Score",
                                        "/Player/Player1SpritesCapturedArena",
                                        "/Player/Player2SpritesCapturedArena",
                                        "/Player/Player1GoblinsKilledArena",
                                        "/Player/Player2GoblinsKilledArena"};

int storeInt(const char* key)
{
    return QzStore::readInt(QzMakeSymbol(key));
}

ClTextWidget* scoreText()
{
    ClTextWidget* text = widget<ClTextWidget>(elements().createTextWidget());
    if (text)
    {
        text->setStyle(style("menu"));
        text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
    }
    return text;
}

ClTextWidget* scoreLine(ClTextLayout::eJustification justify)
{
    ClTextWidget* text = scoreText();
    if (text)
    {
        text->setJustification(justify);
        text->setVisible(false);
    }
    return text;
}

const char* label(const char* id)
{
    const char* text = QzStringRegistry::get(QzMakeSymbol(id));
    // Callers pass the result to a %s conversion, which must not receive null, so a missing text
    // becomes an empty one.
    return text ? text : "";
}
} // namespace

ClScoreWidget::ClScoreWidget()
{
    // A virtual call in a constructor runs this class's version, so an override in a derived class
    // is not reached from here.
    initialize();
}

void ClScoreWidget::initialize()
{
    setAnchor(anchor(0.0f, 0.0f, 0.0f, 0.0f));
    setWidth(1.0f);
    setHeight(1.0f);
    setVisible(false);
    mpClockWidget = widget<ClStopWatchWidget>(elements().createStopWatchWidget());
    add(this, mpClockWidget, 0.5f, 0.5f, 0.5f, 0.15f);
    mpTimerWidget = scoreText();
    add(this, mpTimerWidget, 0.5f, 0.5f, 0.5f, 0.25f);
    mpTextPlayer1Widget = scoreLine(ClTextLayout::JUSTIFY_LEFT);
    add(this, mpTextPlayer1Widget, 0.5f, 0.5f, 0.2f, 0.1f);
    mpTextPlayer2Widget = scoreLine(ClTextLayout::JUSTIFY_RIGHT);
    add(this, mpTextPlayer2Widget, 0.5f, 0.5f, 0.8f, 0.1f);
    // The stored flag has the opposite sense, hence the negation. Both settings are read here and
    // not again in activate() or tick(), so the level must have written them before the widget is
    // built.
    mbIsTwoPlayer = !QzStore::readBool(QzMakeSymbol("/Level/MGArenas/Player1Only"));
    mbCooperativeScoring = QzStore::readBool(QzMakeSymbol("/Level/MGArenas/Cooperative"));
}

// End conditions 1 and 2 count as timed. The store is read on each call, so a changed condition
// takes effect at once.
bool ClScoreWidget::isTimed()
{
    const int condition = storeInt("/Level/MGArenas/EndCondition");
    return condition == 1 || condition == 2;
}

void ClScoreWidget::formatTime(float seconds, char* out, unsigned int size)
{
    if (!out || size == 0)
    {
        return;
    }
    // Clamped before the conversion: a time past an int's range, negative or
    // not a number would overflow the text or the conversion.
    const float clamped = seconds > 0.0f ? (seconds < 5999.0f ? seconds : 5999.0f) : 0.0f;
    // The cap of 5999 seconds is 99:59, which with its terminator fills the 6 bytes of maTime
    // exactly. A time of 125.7 is cut to 125 and gives 2:05. Not a number fails the first
    // comparison above and ends up as 0.
    const unsigned int s = unsigned(clamped);
    std::snprintf(out, size, "%u:%02u", (s / 60u) % 100u, s % 60u);
}

void ClScoreWidget::showTime()
{
    formatTime(ClMinigameTimer::getTimeRemaining(), maTime, sizeof(maTime));
    if (mpTimerWidget)
    {
        mpTimerWidget->setString(maTime);
    }
}

void ClScoreWidget::activate()
{
    if (mpTimerWidget)
    {
        mpTimerWidget->setVisible(true);
        showTime();
    }
    if (mpClockWidget)
    {
        // The clock is told its time by tick() through setCurTime().
        mpClockWidget->setExternalUpdate(true);
        mTotalTime = scMatchTime;
        // An untimed match only hides the two time displays. mTotalTime is still set, so tick()
        // goes on updating them unseen.
        if (!isTimed())
        {
            show(mpTimerWidget, false);
            mpClockWidget->setVisible(false);
        }
        mpClockWidget->setTotalTime(mTotalTime);
        mpClockWidget->setCurTime(0.0f);
    }
    show(mpTextPlayer1Widget, QzPlayerManagement::findPlayer(1) != nullptr);
    // The second line needs both a second player and a level that is not for player 1 alone.
    show(mpTextPlayer2Widget, QzPlayerManagement::findPlayer(2) != nullptr && mbIsTwoPlayer);
    setVisible(true);
    // Clears the previous match's results before the first tick() reads them.
    for (const char* key : scaArenaCounters)
    {
        QzStore::writeInt(QzMakeSymbol(key), 0);
    }
}

void ClScoreWidget::deactivate()
{
    setVisible(false);
}

void ClScoreWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    if (mTotalTime > 0.0f)
    {
        showTime();
        const float remaining = ClMinigameTimer::getTimeRemaining();
        if (mpClockWidget)
        {
            // The timer counts down while the clock takes elapsed time: with 240 of 300 seconds
            // left it is set to 60.
            mpClockWidget->setCurTime(mTotalTime - remaining);
        }
        // The end condition is checked again because an untimed match also passes the mTotalTime
        // test, and it must not be hidden when the timer reads zero.
        if (remaining <= 0.0f && isTimed())
        {
            deactivate();
            return;
        }
    }
    const int score1 = storeInt("/Player/Player1Score");
    const int score2 = storeInt("/Player/Player2Score");
    // Looked up on the first tick that gets here and then kept. The two are set together and
    // label() does not return null, so testing one is enough.
    if (!mpScoreLabel)
    {
        mpScoreLabel = label("XU_16_027");
        mpCoopLabel = label("XU_16_028");
    }
    // Team play uses player 1's line for the sum: scores of 300 and 450 show as 750. The return
    // leaves player 2's line without text from here.
    if (mbIsTwoPlayer && mbCooperativeScoring)
    {
        std::snprintf(maLine1, sizeof(maLine1), "%s %d", mpCoopLabel, score1 + score2);
        if (mpTextPlayer1Widget)
        {
            mpTextPlayer1Widget->setString(maLine1);
        }
        return;
    }
    if (QzPlayerManagement::findPlayer(1))
    {
        std::snprintf(maLine1, sizeof(maLine1), "%s %d", mpScoreLabel, score1);
        if (mpTextPlayer1Widget)
        {
            mpTextPlayer1Widget->setString(maLine1);
        }
    }
    if (QzPlayerManagement::findPlayer(2) && mpTextPlayer2Widget && mbIsTwoPlayer)
    {
        std::snprintf(maLine2, sizeof(maLine2), "%s %d", mpScoreLabel, score2);
        mpTextPlayer2Widget->setString(maLine2);
    }
}
