#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

class ClTextWidget;

// One player's block of the arena results: sprites captured, goblins
// defeated, the score, and the winner line when this player won a two-player
// match. The numbers are read from the store at each activation.
class ClArenaPlayerWidget : public ClWidget
{
public:
    static constexpr unsigned int scLineCharacters = 32;
    // Room for 32 characters of any UTF-8 text.
    static constexpr unsigned int scLineBytes = 4 * scLineCharacters;

    ClArenaPlayerWidget();

    static ClArenaPlayerWidget* findInstance(InHudElement* element) { return QzFindElement<ClArenaPlayerWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"arenaplayer"};

    void draw() const override {}
    void activate() override;
    void deactivate() override;

    // Player 1 or 2; any other index reads nothing.
    void setPlayer(int player, bool twoPlayerGame)
    {
        mPlayerIndex = player;
        mbTwoPlayerGame = twoPlayerGame;
    }
    // "text value" on the line, the text of the key from the string registry.
    static void buildString(ClTextWidget* line, const char* key, int value);

    int getPlayer() const { return mPlayerIndex; }
    ClTextWidget* getLine(int index) const;

private:
    int mPlayerIndex = -1;
    ClTextWidget* mpSpriteCountText = nullptr;
    ClTextWidget* mpGoblinCountText = nullptr;
    ClTextWidget* mpScoreText = nullptr;
    ClTextWidget* mpWinnerText = nullptr;
    bool mbTwoPlayerGame = false;
};
