#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

class ClBookWidget;
class ClTextWidget;

// The guided tour of the pause book: a card explains each step over the book,
// and only the step's own input moves on. The book tour visits options, quests
// and character and turns back to quests; the lorebook tour ends on select.
class ClBookTutorialAction : public ClHudAction
{
public:
    enum eTutorialState
    {
        TUTORIAL_OPTIONS = 0,
        TUTORIAL_QUESTS = 1,
        TUTORIAL_CHARACTOR = 2,
        TUTORIAL_LOREBOOK = 3
    };
    struct ClTutorialStrings
    {
        const char* mpText;
        const char* mpContinue;
    };
    static constexpr ClTutorialStrings scTutorialStrings[4] = {
        {"XU_21_035", "XU_23_015"},
        {"XU_21_003", "XU_23_005"},
        {"XU_21_036", "XU_23_002"},
        {"XU_21_005", "XU_20_024"},
    };

    ClBookTutorialAction();
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"booktutorial"};

    void setLorebookTrainingMode(bool lorebook) { mState = lorebook ? TUTORIAL_LOREBOOK : TUTORIAL_OPTIONS; }
    int getAdvanceMask() const;
    void nextSection();
    void setTutorialString();
    void removeTutorialTrigger();

    eTutorialState mState = TUTORIAL_OPTIONS;
    ClBookWidget* mpBook = nullptr;
    ClTextWidget* mpTutorialText = nullptr;
    ClTextWidget* mpContinueText = nullptr;
};
