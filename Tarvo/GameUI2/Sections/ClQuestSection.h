#pragma once
#include "Tarvo/GameUI2/Sections/ClBookSection.h"

// The quest double page of the pause book. For now its pages are the bare paper.
class ClQuestSection final : public ClBookSection
{
public:
    ClQuestSection();
    const ClHashedString& getSectionType() const override { return scType; }
    const char* getPrevString() override { return "XU_23_002"; }
    const char* getNextString() override { return "XU_23_015"; }
    static inline const ClHashedString scType{"quest"};
};
