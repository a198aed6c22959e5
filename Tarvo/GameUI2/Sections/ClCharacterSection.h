#pragma once
#include "Tarvo/GameUI2/Sections/ClBookSection.h"

class ClInventoryPageLeftWidget;
class ClInventoryPageRightWidget;

// The character double page: the pausing character's moves on the left, its
// sprite slots and collectibles on the right.
class ClCharacterSection final : public ClBookSection
{
public:
    ClCharacterSection();
    const ClHashedString& getSectionType() const override { return scType; }
    bool focusLeftPage() override;
    bool focusRightPage() override;
    void onEnter() override;
    const char* getPrevString() override { return "XU_23_008"; }
    const char* getNextString() override { return "XU_23_005"; }
    void select(bool rightPage) override;
    void lostFocus() override;
    static inline const ClHashedString scType{"character"};

    ClInventoryPageLeftWidget* getLeftInventoryPage();
    ClInventoryPageRightWidget* getRightInventoryPage();
};
