#pragma once
#include "QzMath/ClColor.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

// The controller messages (controller lost, changed, battery low): the book's
// text styles on a white card, and no interface sounds.
class ClDeviceEventTheme : public ClMenuTheme
{
public:
    static ClDeviceEventTheme& instance();
    static constexpr ClColor scPopUpColor = {{{255, 255, 255, 255}}};

    // A plain box in the background colour, without the base outline.
    InHudElement* assembleBackground(float width, float height) const override;
    // The base dialog on the pop-up card.
    InHudElement* assembleEmptyDialog(float width, float height, bool closeOnBack, ClWidget* content) const override;

protected:
    ClDeviceEventTheme();
    ~ClDeviceEventTheme() = default;
};
