/*
 * Dresses the base theme's dialogs and lists for the storage screens. Most overrides let the base
 * build the whole element first and then change what came back: a new card texture and colour, a
 * message or button moved to another anchor, a list box made transparent. Those later steps rely
 * on the order in which the base adds its children, so a change there must be matched here. A
 * dialog step that cannot get its piece returns null.
 */
#include "Tarvo/GameUI2/Themes/ClStorageTheme.h"

#include <initializer_list>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClAutosizeDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"

const ClColor ClStorageTheme::scPopUpColor{{255, 255, 255, 255}};

ClStorageTheme::ClStorageTheme()
{
    mpTextStyle = "bookfont";
    mpDisabledTextStyle = "bookfontgray";
    mpTitleTextStyle = "bookheader";
    mpListItemTextStyle = "bookfont";
    mpDisabledListItemTextStyle = "bookfontgray";
    mBorderColor = ClColor{{40, 40, 20, 255}};
    // The list holds addresses because the elements of an initializer list are constant copies;
    // assigning through the pointers reaches the members themselves.
    for (ClHashedString* sound : {&mDialogOpenSound, &mDialogCloseSound, &mListScrollSound, &mSliderSound,
                                  &mCheckboxSound})
    {
        *sound = "";
    }
}

ClStorageTheme& ClStorageTheme::instance()
{
    static ClStorageTheme sInstance;
    return sInstance;
}

InHudElement* ClStorageTheme::assembleBackground(float width, float height) const
{
    ClWidget* box = assembleBox(width, height);
    if (box)
    {
        // The cast is unchecked and relies on assembleBox handing back an image widget.
        static_cast<ClImageWidget*>(box)->setColor(getBackgroundColor());
    }
    return box;
}

InHudElement* ClStorageTheme::assembleEmptyDialog(float width, float height, bool closeOnBack,
                                                  ClWidget* content) const
{
    InHudElement* dialog = ClMenuTheme::assembleEmptyDialog(width, height, closeOnBack, content);
    if (!dialog)
    {
        return nullptr;
    }
    if (ClImageWidget* card = ClImageWidget::findInstance(dialog->getWidget()))
    {
        // Without an asset retriever the card keeps the base's texture and still gets its colour.
        if (InAssetRetriever* retriever = QzHudManagement::getAssetRetriever(QzHudManagement::eManager0))
        {
            card->setTextureAsset(retriever->getTexture("PopUpCard"));
        }
        card->setColor(scPopUpColor);
    }
    // The decorator attaches itself around the dialog, so its pointer is just tested and the
    // dialog is what gets returned.
    if (!ClGameHudElementFactory::instance().createAutosizeDecorator(dialog))
    {
        ClDevConsole::printf("ClMenuTheme: {rERROR}: no memory for the autosize decorator\n");
        return nullptr;
    }
    return dialog;
}

namespace
{
// The base dialog with its message moved to the top centre, at 10 % of the height.
InHudElement* moveMessageUp(InHudElement* dialog)
{
    // The message is taken to be the first child of the dialog's widget. A null dialog gives a
    // null message and so a null result, which lets callers pass the base's return value straight
    // in.
    InHudElement* message = dialog ? dialog->getWidget()->getChild() : nullptr;
    ClParentAnchor* anchor =
        ClGameHudAnchorFactory::instance().createParentAnchor(0.5f, 0.0f, 0.5f, 0.1f);
    if (!message || !anchor)
    {
        return nullptr;
    }
    message->setAnchor(anchor);
    return dialog;
}
} // namespace

InHudElement* ClStorageTheme::assembleMessageDialog(const char* id, float width, float height) const
{
    InHudElement* dialog = moveMessageUp(ClMenuTheme::assembleMessageDialog(id, width, height));
    // Index 1 is the child after the message, taken to be the button. Its bottom centre is pinned
    // at 95 % of the height, while the message hangs from 10 %.
    InHudElement* button = dialog ? dialog->getWidget()->getChildByIndex(1) : nullptr;
    ClParentAnchor* anchor = ClGameHudAnchorFactory::instance().createParentAnchor(0.5f, 1.0f, 0.5f, 0.95f);
    if (!button || !anchor)
    {
        return nullptr;
    }
    button->setAnchor(anchor);
    return dialog;
}

InHudElement* ClStorageTheme::assembleConfirmationDialog(const char* id, ClHudAction* yes, ClHudAction* no,
                                                         float width, float height) const
{
    // The buttons stay where the base put them; the message alone moves.
    return moveMessageUp(ClMenuTheme::assembleConfirmationDialog(id, yes, no, width, height));
}

InHudElement* ClStorageTheme::assembleScrollList(float width, float height, unsigned int count,
                                                 ClScrollListWidget::ClPositionNode* nodes,
                                                 ClTriggerDecorator* trigger, ClScrollListWidget** out) const
{
    InHudElement* background = ClMenuTheme::assembleScrollList(width, height, count, nodes, trigger, out);
    if (ClImageWidget* box = ClImageWidget::findInstance(background))
    {
        // Zero alpha hides the box without removing it, since it still carries the list and is the
        // element returned.
        box->setColor(ClColor{{0, 0, 0, 0}});
    }
    return background;
}
