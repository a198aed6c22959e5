// The menu theme's dialogs: empty, message, continue and confirmation
// dialogs, their titles and buttons, the buttons' pointer and highlight
// actions. Leans on the theme's texts and boxes (ClMenuTheme.cpp).
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"

#include <algorithm>
#include <new>

#include "QzEngine/EngineGUI/Actions/ClActivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Actions/ClListDefaultAction.h"
#include "QzEngine/EngineGUI/Actions/ClValueActions.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Anchors/ClRelativeAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClAspectRatioDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzTextStyleManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClBufferedTextWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClCheckboxWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClSliderWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"
#include "Tarvo/GameUI2/Actions/ClTransitionAction.h"
#include "Tarvo/GameUI2/ClGameHudActionFactory.h"
#include "Tarvo/GameUI2/ClGameHudAnchorFactory.h"
#include "Tarvo/GameUI2/ClGameHudElementFactory.h"
#include "Tarvo/GameUI2/Decorators/ClBookScrollButtonDecorator.h"
#include "Tarvo/GameUI2/Themes/ClMenuThemeInternal.h"

using namespace QzMenuThemeParts;

namespace
{
// One row per button kind: what it says, which input it stands for and where it sits. The lookup
// functions, addDialogButtons and the anchor functions below read the same rows, so a change to a
// row reaches them together.
struct ClButtonKind
{
    // A single bit, unique in the table, so that kinds can be ORed together into one request.
    unsigned int mBit;
    const char* mpTextId;
    int mMask;
    // The first two values are a point on the button, the last two the point of the parent it is
    // pinned to, as fractions of each. Index 2, the parent's x, is the one
    // assembleDialogButtonAnchor may replace.
    float maAnchor[4];
};

// The button's own bottom right corner lands at 98% of the parent's width and height, so a longer
// text grows to the left and stays inside.
constexpr float scBottomRight[4] = {1.0f, 1.0f, 0.98f, 0.98f};
constexpr float scBottomLeft[4] = {0.0f, 1.0f, 0.02f, 0.98f};
// The right edge ends at 0.45 and the left edge of its counterpart starts at 0.55, which keeps a
// gap of a tenth of the width between the pair whatever the text lengths.
constexpr float scLeftOfCentre[4] = {1.0f, 1.0f, 0.45f, 0.98f};
constexpr float scRightOfCentre[4] = {0.0f, 1.0f, 0.55f, 0.98f};
constexpr float scBottomCentre[4] = {0.5f, 1.0f, 0.5f, 0.98f};

// An array member cannot be initialised from another array, so the macro spells out the four
// anchor values one by one.
#define QZ_KIND(bit, id, mask, where) {bit, id, mask, {where[0], where[1], where[2], where[3]}}
// Row order is the order in which addDialogButtons creates the buttons. Keep scKindCount equal to
// the number of rows: with a larger count the spare rows would be zero filled, and findKind(0)
// would then match one with a null text id.
const ClButtonKind scaButtonKinds[ClDialogButton::scKindCount] = {
    QZ_KIND(0x1, "XU_16_049", MASK_SELECT, scBottomRight),
    QZ_KIND(0x2, "XU_16_052", MASK_SELECT, scBottomRight),
    QZ_KIND(0x4, "XU_16_053", MASK_SELECT, scBottomLeft),
    QZ_KIND(0x8, "XU_16_054", MASK_SELECT, scBottomRight),
    QZ_KIND(0x10, "XU_16_055", MASK_SELECT, scBottomRight),
    QZ_KIND(0x20, "XU_16_056", MASK_SELECT, scBottomRight),
    QZ_KIND(0x40, "XU_16_057", MASK_BACK, scBottomLeft),
    QZ_KIND(0x80, "XU_16_058", MASK_BACK, scBottomRight),
    QZ_KIND(0x100, "XU_16_059", MASK_BACK, scBottomLeft),
    QZ_KIND(0x200, "XU_16_060", MASK_BACK, scBottomLeft),
    QZ_KIND(0x400, "XU_16_061", MASK_BACK, scBottomLeft),
    QZ_KIND(0x800, "XU_16_062", MASK_BACK, scBottomLeft),
    QZ_KIND(0x1000, "XU_16_050", MASK_BACK, scBottomLeft),
    QZ_KIND(0x2000, "XU_16_063", MASK_PREV_VALUE, scLeftOfCentre),
    QZ_KIND(0x4000, "XU_16_064", MASK_NEXT_VALUE, scRightOfCentre),
    QZ_KIND(0x8000, "XU_16_065", MASK_NEXT_VALUE, scBottomCentre),
    QZ_KIND(0x10000, "XU_16_066", MASK_PREV_VALUE, scLeftOfCentre),
    QZ_KIND(0x20000, "XU_16_067", MASK_NEXT_VALUE, scRightOfCentre),
};
#undef QZ_KIND

// Matches one exact bit, not a combination: 0x40 finds its row, while 0x41 finds none and gives
// null.
const ClButtonKind* findKind(unsigned int bit)
{
    for (const ClButtonKind& kind : scaButtonKinds)
    {
        if (kind.mBit == bit)
        {
            return &kind;
        }
    }
    return nullptr;
}
} // namespace

// The trigger, sound and focus actions go on the content if there is one, else on the background's
// own widget. The background is what comes back in both cases, and the content is not made its
// child here. Any part that cannot be made turns the whole result into null.
InHudElement* ClMenuTheme::assembleEmptyDialog(float width, float height, bool closeOnBack, ClWidget* content) const
{
    InHudElement* background = assembleBackground(width, height);
    if (!background)
    {
        return nullptr;
    }
    InHudElement* body = content ? static_cast<InHudElement*>(content) : background->getWidget();
    ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(body);
    if (!trigger)
    {
        return nullptr;
    }
    if (closeOnBack)
    {
        ClDeactivateAction* close = newAction<ClDeactivateAction>("dialog close action");
        if (!close)
        {
            return nullptr;
        }
        // The close action is aimed at the same element that carries the trigger, so with content
        // given it is the content that gets deactivated.
        close->setSubtreePointer(body);
        trigger->addAction(close);
    }
    ClPlaySoundAction* sound = findOrCreatePlaySoundAction(trigger);
    ClFocusColorAction* focus = newAction<ClFocusColorAction>("dialog focus action");
    // Both are checked together before either is configured, since the calls below write through
    // them.
    if (!sound || !focus)
    {
        return nullptr;
    }
    // Opening and closing sounds hang on focus: the dialog sounds when it gains focus and again
    // when it loses it, whichever action caused the change.
    sound->addSoundMask(MASK_GOTFOCUS, getDialogOpenSound());
    sound->addSoundMask(MASK_LOSTFOCUS, getDialogCloseSound());
    focus->setSubtree(body);
    focus->setAlpha(0.4f);
    focus->setChangeTime(0.25f);
    trigger->addAction(focus);
    return background;
}

// A null or empty title is allowed and leaves a plain empty dialog. A title that was asked for but
// could not be built fails the call instead of giving an untitled dialog.
InHudElement* ClMenuTheme::assembleDialog(const char* title, float width, float height, bool closeOnBack) const
{
    InHudElement* dialog = assembleEmptyDialog(width, height, closeOnBack, nullptr);
    if (dialog && title && *title)
    {
        ClTextWidget* text = assembleTitle(title);
        if (!text)
        {
            return nullptr;
        }
        dialog->getWidget()->addChild(text->getTopLayer(), assembleDialogTitleAnchor());
    }
    return dialog;
}

InAnchor* ClMenuTheme::assembleDialogTitleAnchor() const
{
    // Pins the title's top centre to the parent's centre line, 1% below its top edge.
    return anchor(0.5f, 0.0f, 0.5f, 0.01f);
}

namespace
{
// The message of a message or confirmation dialog: centred, 0.85 of the width.
ClTextWidget* addMessage(const ClMenuTheme& theme, InHudElement* dialog, const char* id, InAnchor* where)
{
    ClTextWidget* text = theme.assembleText(id);
    if (!text)
    {
        return nullptr;
    }
    // The width is fixed and the height follows the text, so a long message wraps and grows.
    // Pinned by its middle, as the dialogs below do, it spreads evenly up and down.
    text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
    text->setJustification(ClTextLayout::JUSTIFY_CENTER);
    text->setWidth(0.85f);
    dialog->getWidget()->addChild(text->getTopLayer(), where);
    return text;
}

// Builds only the label and its pointer handling. What the dialog does on that mask is decided by
// the actions on the dialog's own trigger, such as the one from addClose.
ClTextWidget* addButton(const ClMenuTheme& theme, InHudElement* dialog, const char* id, int mask, InAnchor* where)
{
    ClTextWidget* button = theme.assembleText(id);
    if (!button)
    {
        return nullptr;
    }
    theme.addScreenPointerFunctionalityToButton(button, mask);
    dialog->getWidget()->addChild(button->getTopLayer(), where);
    return button;
}

// Adds one more close action to the dialog's trigger, limited to the given mask. Call it once for
// each input that should close the dialog; false means nothing was added.
bool addClose(const ClMenuTheme& theme, InHudElement* dialog, unsigned int mask)
{
    ClTriggerDecorator* trigger = theme.findOrCreateTriggerDecorator(dialog);
    ClDeactivateAction* close = newAction<ClDeactivateAction>("dialog close action");
    if (!trigger || !close)
    {
        return false;
    }
    close->setMask(mask);
    close->setSubtreePointer(dialog);
    trigger->addAction(close);
    return true;
}
} // namespace

InHudElement* ClMenuTheme::assembleMessageDialog(const char* id, float width, float height) const
{
    InHudElement* dialog = assembleEmptyDialog(width, height, false, nullptr);
    // The order of the chain matters: the dialog is tested first because the helpers dereference
    // it, and a failed step stops the later ones.
    if (!dialog || !addMessage(*this, dialog, id, anchor(0.5f, 0.5f, 0.5f, 0.5f)) ||
        !addButton(*this, dialog, "XU_16_049", MASK_SELECT, anchor(0.5f, 0.5f, 0.5f, 0.9f)) ||
        !addClose(*this, dialog, MASK_SELECT))
    {
        return nullptr;
    }
    return dialog;
}

// Has no button of its own; it is closed by MASK_CONTINUE on the dialog's trigger.
InHudElement* ClMenuTheme::assembleContinueDialog(const char* id, float width, float height) const
{
    InHudElement* dialog = assembleEmptyDialog(width, height, false, nullptr);
    if (!dialog || !addMessage(*this, dialog, id, anchor(0.5f, 0.5f, 0.5f, 0.5f)) ||
        !addClose(*this, dialog, MASK_CONTINUE))
    {
        return nullptr;
    }
    return dialog;
}

// Closing is covered twice: closeOnBack is true for the back answer, and addClose handles select.
// Either action may be null, in which case that answer just closes the dialog.
InHudElement* ClMenuTheme::assembleConfirmationDialog(const char* id, ClHudAction* yes, ClHudAction* no, float width,
                                                      float height) const
{
    InHudElement* dialog = assembleEmptyDialog(width, height, true, nullptr);
    if (!dialog || !addMessage(*this, dialog, id, anchor(0.5f, 0.5f, 0.5f, 0.5f)) ||
        !addButton(*this, dialog, "XU_16_049", MASK_SELECT, anchor(0.5f, 0.5f, 0.5f, 0.8f)) ||
        !addButton(*this, dialog, "XU_16_050", MASK_BACK, anchor(0.5f, 0.5f, 0.5f, 0.9f)) ||
        !addClose(*this, dialog, MASK_SELECT))
    {
        return nullptr;
    }
    // Every action sees the whole mask: yes and no pick their own answer.
    ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(dialog);
    // Added after the close actions, and not filtered here by mask. An action passed in has to
    // test for select or back itself, or it would react to the other answer too.
    if (yes)
    {
        trigger->addAction(yes);
    }
    if (no)
    {
        trigger->addAction(no);
    }
    return dialog;
}

// Takes exactly one kind bit; anything else gives null, so check before using the text id.
const char* ClMenuTheme::getDialogButtonTextId(unsigned int kind)
{
    const ClButtonKind* found = findKind(kind);
    return found ? found->mpTextId : nullptr;
}

// An unknown kind gives 0, which the button functions below read as no pointer handling.
int ClMenuTheme::getDialogButtonMask(unsigned int kind)
{
    const ClButtonKind* found = findKind(kind);
    return found ? found->mMask : 0;
}

// Walks the table and builds a button for each bit set: 0x41 gives a select button at bottom right
// (0x1) and a back button at bottom left (0x40). Kinds that share a place, such as 0x1 and 0x2,
// would land on top of each other, so ask for one per place. A button that cannot be made is left
// out without a report to the caller.
void ClMenuTheme::addDialogButtons(InHudElement* dialog, unsigned int kinds) const
{
    if (!dialog)
    {
        return;
    }
    for (const ClButtonKind& kind : scaButtonKinds)
    {
        if (kinds & kind.mBit)
        {
            InAnchor* where = assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType(kind.mBit));
            assembleDialogTextButton(dialog, kind.mpTextId, where, kind.mMask);
        }
    }
}

// The result tells how far it got: without a parent or text it is returned as constructed, and
// without pointer support or with mask 0 only mpElement is filled in. Callers must therefore test
// the action and trigger before using them.
ClDialogButton ClMenuTheme::assembleDialogTextButton(InHudElement* parent, const char* id, InAnchor* where,
                                                     int mask) const
{
    ClDialogButton button;
    if (!parent)
    {
        return button;
    }
    ClTextWidget* text = assembleNavigationText(id);
    if (!text)
    {
        return button;
    }
    parent->getWidget()->addChild(text->getTopLayer(), where);
    button.mpElement = text;
    if (mask != 0 && ClMachine::supportsScreenPointers())
    {
        button.mpHighlightColorAction =
            assembleDialogButtonHighlightColorAction(text, mTextHighlightModulationColor,
                                                     mTextUnhighlightModulationColor, mTextHighlightChangeTime);
        button.mpTrigger = findOrCreateTriggerDecorator(text);
        // The text is already in the dialog by now, so if either part is missing the button still
        // shows and merely does not react to the pointer.
        if (button.mpTrigger && button.mpHighlightColorAction)
        {
            // The flags are ORed onto the current ones because the trigger may have existed before
            // with flags of its own.
            button.mpTrigger->setFlags(button.mpTrigger->getFlags() | ClTriggerDecorator::scFlagHighlightable);
            button.mpTrigger->addAction(button.mpHighlightColorAction);
            button.mpTrigger->setFlags(button.mpTrigger->getFlags() | ClTriggerDecorator::scFlagSelectUnderPointer);
            button.mpTrigger->setSelectedTriggerMask(mask);
        }
    }
    return button;
}

// Uses the theme's text highlight colours and change time; the longer form lets a caller choose
// others, as the scroll arrows do.
void ClMenuTheme::addScreenPointerFunctionalityToButton(InHudElement* element, int mask) const
{
    addScreenPointerFunctionalityToButton(element, mask, mTextHighlightModulationColor,
                                          mTextUnhighlightModulationColor, mTextHighlightChangeTime);
}

void ClMenuTheme::addScreenPointerFunctionalityToButton(InHudElement* element, int mask, const ClColor& highlight,
                                                        const ClColor& unhighlight, float time) const
{
    // Does nothing on machines without screen pointers, so callers need not ask first. A zero mask
    // would leave the pointer nothing to trigger and is skipped as well.
    if (!element || mask == 0 || !ClMachine::supportsScreenPointers())
    {
        return;
    }
    ClHighlightColorAction* action = assembleDialogButtonHighlightColorAction(element, highlight, unhighlight, time);
    ClTriggerDecorator* trigger = findOrCreateTriggerDecorator(element);
    if (!action || !trigger)
    {
        return;
    }
    trigger->setFlags(trigger->getFlags() | ClTriggerDecorator::scFlagHighlightable);
    trigger->addAction(action);
    trigger->setFlags(trigger->getFlags() | ClTriggerDecorator::scFlagSelectUnderPointer);
    // MASK_POINTER is added to the button's own mask, so a select button is set to MASK_SELECT |
    // MASK_POINTER.
    trigger->setSelectedTriggerMask(mask | MASK_POINTER);
}

InAnchor* ClMenuTheme::assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType kind) const
{
    // Passing the table's own 0.02 and 0.98 leaves every place as the table has it.
    return assembleDialogButtonAnchor(kind, scBottomLeft[2], scBottomRight[2]);
}

// Lets a caller move the corner buttons sideways while their height stays. With left 0.1, kind
// 0x40 moves from x 0.02 to 0.1, while kind 0x2000 keeps its 0.45. An unknown kind is centred in
// the parent.
InAnchor* ClMenuTheme::assembleDialogButtonAnchor(ClDialogButton::eDialogButtonType kind, float left,
                                                  float right) const
{
    const ClButtonKind* found = findKind(unsigned(kind));
    if (!found)
    {
        return anchor(0.5f, 0.5f, 0.5f, 0.5f);
    }
    float parentX = found->maAnchor[2];
    // Exact float comparison works here because the rows are copied from these same constants. A
    // row with a hand-written x would not be recognised as a corner and would not move.
    if (parentX == scBottomLeft[2])
    {
        parentX = left;
    }
    else if (parentX == scBottomRight[2])
    {
        parentX = right;
    }
    return anchor(found->maAnchor[0], found->maAnchor[1], parentX, found->maAnchor[3]);
}

// Prepares the action but does not attach it; the caller adds it to the element's trigger.
ClHighlightColorAction* ClMenuTheme::assembleDialogButtonHighlightColorAction(InHudElement* element,
                                                                              const ClColor& highlight,
                                                                              const ClColor& unhighlight,
                                                                              float time) const
{
    ClHighlightColorAction* action = newAction<ClHighlightColorAction>("highlight action");
    if (!action)
    {
        return nullptr;
    }
    action->setSubtree(element);
    action->setHighlightColor(highlight);
    action->setUnhighlightColor(unhighlight);
    action->setChangeTime(time);
    // Comes last, once the element, both colours and the time are set, so the element starts out
    // unhighlighted.
    action->setStateUnhighlighted();
    return action;
}
