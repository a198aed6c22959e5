#pragma once
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"

class ClBookWidget;
class InHudElement;

// The book's input: the focused page sees it first (back alone), then what the
// page leaves selects, moves the focus between the pages or turns sections.
class ClBookAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"book"};

    ClBookWidget* mpBook = nullptr;
    // The focused page kept the last back for itself (a sub-menu closed).
    bool mbPageTookBack = false;
};

// Closes the book on its mask (back) while its element is registered. The
// actions of one decorator all see the same input, so a back the book's page
// kept for itself is left alone here.
class ClClosePauseMenuAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"closepausemenu"};
    void setSubtreePointer(const InHudElement* subtree) { mpSubtree = subtree; }
    void setMask(unsigned int mask) { mMask = mask; }

    const InHudElement* mpSubtree = nullptr;
    unsigned int mMask = 0x4;
};
