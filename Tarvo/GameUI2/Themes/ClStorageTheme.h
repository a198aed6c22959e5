/*
 * Declares a variation on the base theme in which the dialog builders rework what the base returns
 * instead of building from nothing.
 */
#pragma once
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

// The save, load and memory-device dialogs: book fonts on a white card that
// sizes itself to its contents, silent.
class ClStorageTheme : public ClMenuTheme
{
public:
    static ClStorageTheme& instance();

    InHudElement* assembleBackground(float width, float height) const override;
    InHudElement* assembleScrollList(float width, float height, unsigned int count,
                                     ClScrollListWidget::ClPositionNode* nodes, ClTriggerDecorator* trigger,
                                     ClScrollListWidget** out) const override;
    // Null when the base dialog or its autosize decorator cannot be made.
    InHudElement* assembleEmptyDialog(float width, float height, bool closeOnBack, ClWidget* content) const override;
    // Expects the base dialog to hold the message first and the button second.
    InHudElement* assembleMessageDialog(const char* id, float width, float height) const override;
    InHudElement* assembleConfirmationDialog(const char* id, ClHudAction* yes, ClHudAction* no, float width,
                                             float height) const override;

    // Tint of the dialog card, separate from the colour used by assembleBackground.
    static const ClColor scPopUpColor;

protected:
    ClStorageTheme();
};
