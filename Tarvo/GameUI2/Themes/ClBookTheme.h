/*
 * Redefines the assembling steps of ClMenuTheme for the book and offers them through one shared
 * instance. The steps are const and hand back newly built elements or anchors, while the look is
 * held in the constants here and in the base theme's members that the constructor fills.
 */
#pragma once
#include "QzMath/ClColor.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

// The pause book's look: paper pages, a pointer for lists, scroll lists with
// "more" arrows, and the book's corners for dialog buttons.
class ClBookTheme : public ClMenuTheme
{
public:
    static ClBookTheme& instance();

    static constexpr ClColor scPageColor = {{{233, 212, 179, 255}}};
    static constexpr ClColor scPopUpColor = {{{255, 255, 255, 255}}};
    static constexpr ClColor scArrowColor = {{{0, 0, 0, 255}}};
    // The three states of the arrows differ only in the last component: 255 when on, 64 when
    // greyed and 0 when off.
    static constexpr ClColor scArrowOnColor = {{{0, 0, 0, 255}}};
    static constexpr ClColor scArrowGreyColor = {{{0, 0, 0, 64}}};
    static constexpr ClColor scArrowOffColor = {{{0, 0, 0, 0}}};

    InHudElement* assembleBackground(float width, float height) const override;
    InHudElement* assembleListBackground(float width, float height) const override;
    InHudElement* assembleListSelector(float height) const override;
    InHudElement* assembleScrollList(float width, float height, unsigned int count,
                                     ClScrollListWidget::ClPositionNode* nodes, ClTriggerDecorator* trigger,
                                     ClScrollListWidget** out) const override;
    InAnchor* assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType kind) const override;
    InAnchor* assembleScrollListAnchor() const override;
    InAnchor* assembleScrollListItemAnchor() const override;
    InAnchor* assembleScrollListSelectorAnchor() const override;
    // Sets one node per call, with index running from 0 to count + 1; an index outside that range
    // changes nothing.
    void assembleScrollListNode(ClScrollListWidget::ClPositionNode* nodes, int index, int count) const override;
    // The frame of the options' right page.
    virtual InHudElement* assembleRightPageFrame(float width, float height) const;

protected:
    ClBookTheme();
    ~ClBookTheme() = default;
};
