/*
 * Builds the option pages of the pause book by overriding a few of the book theme's assembly
 * steps: a centred pop-up picture as the background, with sliders and checkboxes handed on to
 * inherited helpers.
 */
#include "Tarvo/GameUI2/Themes/ClPauseMenuTheme.h"

#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"

ClPauseMenuTheme::ClPauseMenuTheme()
{
    // The base constructor has already run, so its list item style is there to copy; a style given
    // to list items later would not carry over.
    mpDisabledListItemTextStyle = mpListItemTextStyle;
}

ClPauseMenuTheme& ClPauseMenuTheme::instance()
{
    static ClPauseMenuTheme sInstance;
    return sInstance;
}

InHudElement* ClPauseMenuTheme::assembleBackground(float, float height) const
{
    ClImageWidget* field = assembleImage("PopUpField", 1.0f, height);
    if (!field)
    {
        return nullptr;
    }
    field->setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
    return assembleAspectRatio(field, false);
}

ClWidget* ClPauseMenuTheme::assembleSlider(InControlledValue<float>& value, float low, float high, char increments,
                                           float width, float height, ClWidget* host) const
{
    return assembleTexturedSlider(value, low, high, increments, width, height, host);
}

ClWidget* ClPauseMenuTheme::assembleInertCheckbox(float width, float height) const
{
    return assembleTextCheckbox(width, height);
}

InAnchor* ClPauseMenuTheme::assembleDialogTitleAnchor() const
{
    return anchor(0.5f, 0.0f, 0.5f, 0.05f);
}
