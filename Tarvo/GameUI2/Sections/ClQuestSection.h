#pragma once
#include "Tarvo/GameUI2/Sections/ClBookSection.h"

class ClQuestPageLeftWidget;
class ClQuestPageRightWidget;

// The quest double page of the pause book: the quests on the left, the
// chosen quest's tasks on the right; selecting either opens the card.
class ClQuestSection final : public ClBookSection
{
public:
    ClQuestSection();
    const ClHashedString& getSectionType() const override { return scType; }
    bool focusLeftPage() override;
    bool focusRightPage() override;
    void onEnter() override;
    const char* getPrevString() override { return "XU_23_002"; }
    const char* getNextString() override { return "XU_23_015"; }
    void select(bool rightPage) override;
    void lostFocus() override;
    static inline const ClHashedString scType{"quest"};

    ClQuestPageLeftWidget* getLeftWidget();
    ClQuestPageRightWidget* getRightWidget();

private:
    bool focusPage(bool right);
};
