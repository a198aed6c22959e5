#pragma once
#include "Tarvo/GameUI2/Sections/ClBookSection.h"

class ClLorebookLeftPageWidget;
class ClLorebookRightPageWidget;

// The lorebook double page: the list of readable pages on the left, the
// current page on the right. It is reachable once a page is readable, or with
// the lorebook cheat.
class ClLorebookSection final : public ClBookSection
{
public:
    ClLorebookSection();
    const ClHashedString& getSectionType() const override { return scType; }
    bool focusLeftPage() override;
    // The right page never takes the focus.
    bool focusRightPage() override { return false; }
    void onEnter() override;
    void onExit() override;
    bool isVisible() override;
    const char* getPrevString() override { return "XU_23_014"; }
    const char* getNextString() override { return isVisible() ? "XU_23_007" : nullptr; }
    void select(bool rightPage) override;
    void lostFocus() override;
    static inline const ClHashedString scType{"lorebook"};

    ClLorebookLeftPageWidget* getLeftWidget();
    ClLorebookRightPageWidget* getRightWidget();
};
