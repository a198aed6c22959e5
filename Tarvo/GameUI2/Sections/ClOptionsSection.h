#pragma once
#include "Tarvo/GameUI2/Sections/ClBookSection.h"

// The options double page of the pause book. For now its pages are the bare paper.
class ClOptionsSection final : public ClBookSection
{
public:
    ClOptionsSection();
    const ClHashedString& getSectionType() const override { return scType; }
    const char* getPrevString() override { return "XU_23_004"; }
    const char* getNextString() override { return "XU_23_001"; }
    static inline const ClHashedString scType{"options"};
};
