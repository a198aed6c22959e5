#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

class ClStopWatchWidget;
class ClTextWidget;

// The arena score display: each player's score line (or one team line), and
// for a timed match a clock face and a countdown from the mini-game timer.
// The arena's logic writes the scores to the store; the widget shows them.
class ClScoreWidget : public ClWidget
{
public:
    static constexpr unsigned int scLineSize = 128;
    static constexpr unsigned int scTimeSize = 6;
    static constexpr float scMatchTime = 300.0f;

    ClScoreWidget();
    static ClScoreWidget* findInstance(InHudElement* element) { return QzFindElement<ClScoreWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"score"};

    void activate() override;
    void deactivate() override;
    void draw() const override {}
    void tick(float machineDt, float gameDt) override;
    virtual void initialize();

    // "m:ss" of the seconds left, cut to whole seconds; a negative or not a
    // number time shows 0:00, and the text always fits `size` bytes.
    static void formatTime(float seconds, char* out, unsigned int size);

    ClTextWidget* getPlayerLine(int player) const { return player == 0 ? mpTextPlayer1Widget : mpTextPlayer2Widget; }
    ClTextWidget* getTimerText() const { return mpTimerWidget; }
    ClStopWatchWidget* getClock() const { return mpClockWidget; }
    float getTotalTime() const { return mTotalTime; }
    const char* getTimeText() const { return maTime; }
    const char* getLineText(int player) const { return player == 0 ? maLine1 : maLine2; }

private:
    static bool isTimed();
    void showTime();

    ClTextWidget* mpTextPlayer1Widget = nullptr;
    ClTextWidget* mpTextPlayer2Widget = nullptr;
    ClTextWidget* mpTimerWidget = nullptr;
    ClStopWatchWidget* mpClockWidget = nullptr;
    float mTotalTime = 0.0f;
    bool mbIsTwoPlayer = false;
    bool mbCooperativeScoring = false;
    const char* mpScoreLabel = nullptr;
    const char* mpCoopLabel = nullptr;
    char maTime[scTimeSize] = {};
    char maLine1[scLineSize] = {};
    char maLine2[scLineSize] = {};
};
