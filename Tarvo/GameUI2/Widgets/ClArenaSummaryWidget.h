#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"

class ClArenaPlayerWidget;
class ClMenuTheme;
class ClTextWidget;

// The arena results: a title, a subtitle, a block for each player and the
// tie notice when two players ended on the same score.
class ClArenaSummaryWidget : public ClWidget
{
public:
    ClArenaSummaryWidget();

    static ClArenaSummaryWidget* findInstance(InHudElement* element) { return QzFindElement<ClArenaSummaryWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"arenasummary"};

    void draw() const override {}
    void activate() override;
    void deactivate() override;

    ClArenaPlayerWidget* getPlayerWidget(int index) const { return mpaPlayerWidgets[index & 1]; }
    ClTextWidget* getTieText() const { return mpTieText; }
    ClTextWidget* getTitleText() const { return mpTitleText; }
    bool isTwoPlayerGame() const { return mbTwoPlayerGame; }

private:
    void initTextWidgets();
    void initPlayerWidgets();

    ClArenaPlayerWidget* mpaPlayerWidgets[2] = {};
    const ClMenuTheme* mpTheme = nullptr;
    ClTextWidget* mpTitleText = nullptr;
    ClTextWidget* mpSubtitleText = nullptr;
    ClTextWidget* mpTieText = nullptr;
    bool mbTwoPlayerGame = false;
};
