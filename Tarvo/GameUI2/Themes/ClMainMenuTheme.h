#pragma once
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

// The title screen's main list: it grows upwards from a point near the
// bottom of the screen, fades out while another element has the focus, and
// plays no dialog, slider or checkbox sounds.
class ClMainMenuTheme : public ClMenuTheme
{
public:
    static ClMainMenuTheme& instance();

    InHudElement* assembleListSelector(float height) const override;
    InHudElement* assembleList(ClTriggerDecorator* trigger) const override;
    // Items added in order read top to bottom, the last at the bottom.
    InHudElement* addStaticListItem(ClListWidget* list, InHudElement* item, ClHudAction* action,
                                    int index) const override;

    // Starts a new game through the storage flow.
    ClHudAction* assembleNewGameAction() const;
    // Loads a game, or without a profile name shows the "XE_51" message
    // registered as "loadGameNoProfile".
    ClHudAction* assembleLoadGameAction() const;

protected:
    ClMainMenuTheme();
};
