#pragma once
#include "Tarvo/GameUI2/Sections/ClBookSection.h"

// The options double page of the pause book: the pause options menu on the
// left, the story's statistics on the right, refreshed on every enter.
class ClOptionsSection final : public ClBookSection
{
public:
    static constexpr unsigned int scLineSize = 64;

    ClOptionsSection();
    const ClHashedString& getSectionType() const override { return scType; }
    bool focusLeftPage() override;
    // The statistics page takes no focus.
    bool focusRightPage() override { return false; }
    void onEnter() override;
    void lostFocus() override;
    const char* getPrevString() override { return "XU_23_004"; }
    const char* getNextString() override { return "XU_23_001"; }
    static inline const ClHashedString scType{"options"};
    static inline const ClHashedString scPauseList{"pauseoptionslist"};

    // The completion line last written (at most scLineSize - 1 bytes).
    static const char* getCompletionLine() { return sStrBuf; }

private:
    static inline char sStrBuf[scLineSize] = {};
};
