#pragma once
#include "Tarvo/GameUI2/Themes/ClBookTheme.h"

// The options pages of the pause book: the book's look on a pop-up field,
// textured sliders and worded checkboxes; disabled list items look enabled.
class ClPauseMenuTheme : public ClBookTheme
{
public:
    static ClPauseMenuTheme& instance();

    InHudElement* assembleBackground(float width, float height) const override;
    ClWidget* assembleSlider(InControlledValue<float>& value, float low, float high, char increments, float width,
                             float height, ClWidget* host) const override;
    ClWidget* assembleInertCheckbox(float width, float height) const override;
    InAnchor* assembleDialogTitleAnchor() const override;

protected:
    ClPauseMenuTheme();
};
