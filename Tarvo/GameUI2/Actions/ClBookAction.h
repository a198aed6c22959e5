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
};

// Closes the book on its mask (back) while its element is registered.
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
