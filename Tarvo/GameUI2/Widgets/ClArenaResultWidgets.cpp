/*
 * Builds the arena results from the active menu theme and fills them from the game store. The
 * summary creates the title, subtitle and tie lines, then one block per player; whether there are
 * two players is read once, during construction. Scores and counts are read again at each
 * activation, so the store must hold the final numbers by then. Without an active theme the text
 * lines stay null and the later steps pass over them.
 */
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/QzStoreAccess.h"
#include "QzMath/QzString.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/GameUI2/Widgets/ClArenaPlayerWidget.h"
#include "Tarvo/GameUI2/Widgets/ClArenaSummaryWidget.h"

using namespace QzWidgetBuild;

namespace
{
int storeInt(const char* key)
{
    return QzStore::readInt(QzMakeSymbol(key));
}
} // namespace

// --- one player's block ---

ClArenaPlayerWidget::ClArenaPlayerWidget()
{
    setWidth(1.0f);
    setHeight(1.0f);
    const ClMenuTheme* active = ClMenuTheme::getActive();
    if (!active)
    {
        return;
    }
    // Lines and keys are paired by index, and getLine() lists the lines in the same order. They
    // are placed at 0.1, 0.2, 0.3 and 0.4 down the block.
    ClTextWidget** lines[] = {&mpSpriteCountText, &mpGoblinCountText, &mpScoreText, &mpWinnerText};
    const char* keys[] = {"XU_16_029", "XU_16_030", "XU_16_027", "XU_16_031"};
    for (int i = 0; i < 4; ++i)
    {
        *lines[i] = active->assembleBufferedText(keys[i], scLineBytes);
        add(this, *lines[i], 0.0f, 0.0f, 0.0f, 0.1f * float(i + 1));
    }
    // Whether this player won is not known until activate() compares the scores.
    show(mpWinnerText, false);
}

ClTextWidget* ClArenaPlayerWidget::getLine(int index) const
{
    const ClTextWidget* const lines[] = {mpSpriteCountText, mpGoblinCountText, mpScoreText, mpWinnerText};
    // The cast gives callers a line they can change even though the method is const.
    return index >= 0 && index < 4 ? const_cast<ClTextWidget*>(lines[index]) : nullptr;
}

void ClArenaPlayerWidget::buildString(ClTextWidget* line, const char* key, int value)
{
    if (!line || !key)
    {
        return;
    }
    const SYMBOL id = QzMakeSymbol(key);
    const char* text = QzStringRegistry::contains(id) ? QzStringRegistry::get(id) : "";
    // A long translation is cut on a character boundary, leaving room for
    // the number, rather than the whole line being refused.
    char label[scLineBytes - 12];
    copyBounded(label, sizeof(label), text);
    char built[scLineBytes];
    // The sum fits exactly: up to 115 bytes of label, a space and at most 11 characters for a
    // number such as -2147483648 make 127, and the terminator fills byte 128.
    QzSnprintf(built, sizeof(built), "%s %d", label, value);
    line->setString(built);
}

void ClArenaPlayerWidget::activate()
{
    int sprites = 0, goblins = 0, score = 0, opponent = 0;
    if (mPlayerIndex == 1 || mPlayerIndex == 2)
    {
        // The longest path, with its one-digit player number, takes 35 characters plus the
        // terminator.
        char key[64];
        QzSnprintf(key, sizeof(key), "/Player/Player%dSpritesCapturedArena", mPlayerIndex);
        sprites = storeInt(key);
        QzSnprintf(key, sizeof(key), "/Player/Player%dGoblinsKilledArena", mPlayerIndex);
        goblins = storeInt(key);
        QzSnprintf(key, sizeof(key), "/Player/Player%dScore", mPlayerIndex);
        score = storeInt(key);
        // 3 minus the index names the other player: 1 gives 2 and 2 gives 1.
        QzSnprintf(key, sizeof(key), "/Player/Player%dScore", 3 - mPlayerIndex);
        opponent = storeInt(key);
    }
    // Strictly greater, so equal scores make neither player the winner; the summary's tie line
    // covers that case.
    const bool winner = (mPlayerIndex == 1 || mPlayerIndex == 2) && score > opponent;
    if (mpSpriteCountText && mpGoblinCountText && mpScoreText)
    {
        buildString(mpSpriteCountText, "XU_16_029", sprites);
        buildString(mpGoblinCountText, "XU_16_030", goblins);
        buildString(mpScoreText, "XU_16_027", score);
        // In a one-player match the line stays hidden whatever the stored scores say.
        show(mpWinnerText, winner && mbTwoPlayerGame);
    }
    setVisible(true);
}

void ClArenaPlayerWidget::deactivate()
{
    setVisible(false);
    show(mpWinnerText, false);
}

// --- the summary ---

ClArenaSummaryWidget::ClArenaSummaryWidget()
{
    setWidth(1.0f);
    setHeight(1.0f);
    initTextWidgets();
    initPlayerWidgets();
}

void ClArenaSummaryWidget::initTextWidgets()
{
    mpTheme = ClMenuTheme::getActive();
    if (!mpTheme)
    {
        return;
    }
    mpTitleText = mpTheme->assembleText("XU_16_033");
    add(this, mpTitleText, 0.5f, 0.5f, 0.5f, 0.1f);
    mpSubtitleText = mpTheme->assembleText("XU_16_034");
    add(this, mpSubtitleText, 0.5f, 0.5f, 0.5f, 0.2f);
    mpTieText = mpTheme->assembleText("XU_16_032");
    add(this, mpTieText, 0.5f, 0.5f, 0.8f, 0.5f);
    // Hidden until activate() finds equal scores.
    show(mpTieText, false);
}

void ClArenaSummaryWidget::initPlayerWidgets()
{
    // Side by side: player 1 on the left, player 2 on the right, both below the subtitle.
    const auto block = [this](int player, float left) {
        ClArenaPlayerWidget* made = widget<ClArenaPlayerWidget>(elements().createArenaPlayerWidget());
        if (made)
        {
            made->setWidth(0.4f);
            made->setHeight(0.5f);
            made->setPlayer(player, mbTwoPlayerGame);
            add(this, made, 0.0f, 0.0f, left, 0.25f);
        }
        return made;
    };
    // Must be set before a block is made, because the lambda passes it on to the player widget.
    mbTwoPlayerGame = !QzStore::readBool(QzMakeSymbol("/Level/MGArenas/Player1Only"));
    if (mbTwoPlayerGame)
    {
        // Player numbers start at 1 and array slots at 0. With a width of 0.4 the blocks cover 0.1
        // to 0.5 and 0.55 to 0.95, so they do not overlap. In a one-player match this slot stays
        // null.
        mpaPlayerWidgets[1] = block(2, 0.55f);
    }
    mpaPlayerWidgets[0] = block(1, 0.1f);
}

void ClArenaSummaryWidget::activate()
{
    setVisible(true);
    if (mbTwoPlayerGame && mpTieText)
    {
        // Compared afresh at each activation, from the same store entries the player blocks read.
        show(mpTieText, storeInt("/Player/Player1Score") == storeInt("/Player/Player2Score"));
    }
}

void ClArenaSummaryWidget::deactivate()
{
    setVisible(false);
    if (mbTwoPlayerGame)
    {
        show(mpTieText, false);
    }
}
