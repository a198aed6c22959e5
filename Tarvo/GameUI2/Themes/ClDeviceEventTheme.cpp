/*
 * Sets up the look of the controller messages on top of ClMenuTheme: the constructor picks the
 * text styles and empties the sound names, and the two overrides restyle the image found in what
 * they build.
 */
#include "Tarvo/GameUI2/Themes/ClDeviceEventTheme.h"

#include <initializer_list>

#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

ClDeviceEventTheme& ClDeviceEventTheme::instance()
{
    static ClDeviceEventTheme sInstance;
    return sInstance;
}

ClDeviceEventTheme::ClDeviceEventTheme()
{
    mpTextStyle = "bookfont";
    mpListItemTextStyle = "bookfont";
    mpDisabledTextStyle = "bookfontgray";
    mpDisabledListItemTextStyle = "bookfontgray";
    mpTitleTextStyle = "bookheader";
    mBorderColor = ClColor{{{40, 40, 20, 255}}};
    for (ClHashedString* sound : {&mDialogOpenSound, &mDialogCloseSound, &mListScrollSound, &mSliderSound,
                                  &mCheckboxSound})
    {
        *sound = "";
    }
}

InHudElement* ClDeviceEventTheme::assembleBackground(float width, float height) const
{
    ClWidget* const box = assembleBox(width, height);
    // Both the box and its image may be missing: a null box is returned as null, and a box without
    // an image is returned unchanged.
    if (ClImageWidget* const image = box ? ClImageWidget::findInstance(box) : nullptr)
    {
        image->setColor(getBackgroundColor());
    }
    return box;
}

InHudElement* ClDeviceEventTheme::assembleEmptyDialog(float width, float height, bool closeOnBack,
                                                      ClWidget* content) const
{
    InHudElement* const dialog = ClMenuTheme::assembleEmptyDialog(width, height, closeOnBack, content);
    // The base class builds the whole dialog and only its image is changed, so closeOnBack and
    // content keep their base behaviour.
    if (ClImageWidget* const box = dialog ? ClImageWidget::findInstance(dialog) : nullptr)
    {
        QzWidgetBuild::setTexture(box, "PopUpCard");
        box->setColor(scPopUpColor);
    }
    return dialog;
}
