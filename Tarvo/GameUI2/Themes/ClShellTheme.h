/*
 * Declares the shell's answers to the base theme's assembly calls. Users reach them through
 * instance() and virtual dispatch, and the state they share, styles and slider colours, is set in
 * the constructor.
 */
#pragma once
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

// The front end's menus and dialogs: shell fonts over the shell background,
// lists without boxes, "more" arrows, worded checkboxes; a dialog vanishes
// while another element has the focus.
class ClShellTheme : public ClMenuTheme
{
public:
    static ClShellTheme& instance();

    InHudElement* assembleBackground(float width, float height) const override;
    InHudElement* assembleListBackground(float width, float height) const override;
    InHudElement* assembleListSelector(float height) const override;
    // The out pointer may be null; the returned element is the background that holds the list, not
    // the list itself.
    InHudElement* assembleScrollList(float width, float height, unsigned int count,
                                     ClScrollListWidget::ClPositionNode* nodes, ClTriggerDecorator* trigger,
                                     ClScrollListWidget** out) const override;
    ClWidget* assembleSlider(InControlledValue<float>& value, float low, float high, char increments, float width,
                             float height, ClWidget* host) const override;
    ClWidget* assembleInertCheckbox(float width, float height) const override;
    // A null or empty title simply leaves the title out. The result is the outermost layer, ready
    // to be added to a parent.
    InHudElement* assembleDialog(const char* title, float width, float height, bool closeOnBack) const override;
    InAnchor* assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType kind) const override;
    InAnchor* assembleScrollListAnchor() const override;
    InAnchor* assembleScrollListItemAnchor() const override;
    InAnchor* assembleScrollListSelectorAnchor() const override;
    void assembleScrollListNode(ClScrollListWidget::ClPositionNode* nodes, int index, int count) const override;

protected:
    // Protected, so outside code goes through instance().
    ClShellTheme();
};
