/*
 * Builds the conversation box as a tree of HUD elements and runs it through timed states: coming
 * in, being read, going out and hiding. A line given to setString goes both to the text widget and
 * to the decorator that types it on, while tick moves the state along and decides when the prompt
 * appears. Input enters through the trigger around the whole widget, and ClDialogAction passes it
 * to onSelected or onTriggered. A confirmed answer goes to QzDialogManagement, whose reply decides
 * whether the box closes. Element creation can fail, so the methods test the pointers they use.
 */
#include "Tarvo/GameUI2/ClDialogWidget.h"

#include <cmath>

#include "QzEngine/EngineGUI/Actions/ClFocusColorAction.h"
#include "QzEngine/EngineGUI/Actions/ClListDefaultAction.h"
#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClOutlineDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClScaleDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClScrollDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTranslateDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClLetterBoxWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClListWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameDialog/QzDialogManagement.h"
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"
#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;
using State = ClTimedStateDecorator;

namespace
{
// Built on the first call, so it does not depend on the order in which statics of different files
// are initialised.
const ClHashedString& dialogName()
{
    static const ClHashedString name("dialog");
    return name;
}
} // namespace

const char* const ClDialogWidget::mpcBlankString = "";
const ClColor ClDialogWidget::scCardColor = {{{255, 255, 255, 255}}};

ClDialogTextDecorator::ClDialogTextDecorator(InHudElement* wrapped) : ClDecorator(wrapped)
{
    // May stay null when memory runs out; apply then skips the fade and the typing still works.
    mpColorModulation = widget<ClColorModulationDecorator>(elements().createColorModulationDecorator(this));
}

// Takes only the length; the characters themselves reach the text widget through
// ClDialogWidget::setString. An invalid text leaves the former line and its progress alone, and an
// empty one has length 0, so it counts as complete at once.
void ClDialogTextDecorator::setString(ClUtf8Ptr text)
{
    if (!text.isValid())
    {
        return;
    }
    mTotalLength = text.getLength();
    resetCurTime();
}

void ClDialogTextDecorator::resetCurTime()
{
    mCurTime = 0.0f;
    mCurLength = 0;
    // At once: a new line never shows whole for a tick before it types on.
    apply();
}

// Derives both effects from the same count: with 10 of 40 characters shown the alpha is 0.25 and
// the text is cut at 10. Once all 40 are shown the alpha is 1 and the limit is set to -1 instead
// of a count.
void ClDialogTextDecorator::apply()
{
    if (mpColorModulation)
    {
        // An empty line takes full alpha here, which also avoids dividing by zero.
        mpColorModulation->setAlphaModulation(mTotalLength ? float(mCurLength) / float(mTotalLength) : 1.0f, 0.0f);
    }
    if (ClTextWidget* text = ClTextWidget::findInstance(mpWrappedComponent))
    {
        text->mMaxStringLength = mCurLength < mTotalLength ? int(mCurLength) : -1;
    }
}

void ClDialogTextDecorator::tick(float machineDt, float gameDt)
{
    if (mCurLength < mTotalLength)
    {
        mCurTime += machineDt;
        // At 45 characters a second a tick of 1/60 s gives 0.75, which rounds to 1, so the first
        // character comes on the first tick. A long tick of 0.1 s gives 4.5, rounded to 5, but
        // still adds one character; the time keeps running, so the backlog is worked off one per
        // tick.
        if (std::lround(mCurTime * mPrintSpeed) > long(mCurLength))
        {
            ++mCurLength;
            apply();
        }
    }
    ClDecorator::tick(machineDt, gameDt);
}

// Select wins when the mask holds other bits too, so one trigger never both confirms and moves the
// options. The mask is returned unchanged, whether or not a dialog was there to take it.
int ClDialogAction::trigger(int mask)
{
    if (mask && mpDialog)
    {
        if (mask & MASK_SELECT)
        {
            mpDialog->onSelected();
        }
        else
        {
            mpDialog->onTriggered(mask);
        }
    }
    return mask;
}

// Builds all the parts once; later calls show, hide or refill them. A part that cannot be created
// does not stop the constructor, and one message at the end reports the gap.
ClDialogWidget::ClDialogWidget()
{
    setAnchor(anchor(0.0f, 0.0f, mPosX, mPosY));
    // Holds the state and the clock that tick reads; without it tick does nothing beyond the base
    // class and the box cannot close through onDeactivateDialog.
    mpStateDecor = decorate<State>(this);

    // The box, growing out of its own centre.
    mpParentWidget = widget<ClImageWidget>(elements().createImageWidget());
    if (mpParentWidget)
    {
        setTexture(mpParentWidget, "DialogePopUp");
        mpParentWidget->setWidth(mWidth);
        mpParentWidget->setHeight(mHeight);
        mpParentWidget->setColor(scCardColor);
        mpScaleDecor = widget<ClScaleDecorator>(elements().createScaleDecorator(mpParentWidget));
        add(this, mpParentWidget, 0.0f, 0.0f, 0.0f, 0.0f);
        mpTransDecor = widget<ClTranslateDecorator>(elements().createTranslateDecorator(mpParentWidget));
    }

    // The line.
    mpTextWidget = widget<ClTextWidget>(elements().createTextWidget());
    if (mpTextWidget)
    {
        mpTextWidget->setWidth(0.88f);
        mpTextWidget->setHeight(0.65f);
        mpTextWidget->setStyle(style("dialog"));
        mpTextWidget->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_HEIGHT);
        mpTextWidget->setWrapping(ClTextLayout::WRAP_WORD_OVERFLOW);
        mpTextWidget->setString(mpcBlankString);
        add(mpParentWidget, mpTextWidget, 0.0f, 0.0f, 0.072f, 0.096f);
        mpScrollDecor = widget<ClScrollDecorator>(elements().createScrollDecorator(mpTextWidget));
        if (mpScrollDecor)
        {
            mpScrollDecor->setAutoScrollY(mTimeMsgScroll);
        }
        mpTextDecor = decorate<ClDialogTextDecorator>(mpTextWidget);
    }

    // The continue prompt, which a pointer can select too.
    mpBtnWidget = widget<ClTextWidget>(elements().createTextWidget());
    if (mpBtnWidget)
    {
        mpBtnWidget->setString(QzMakeSymbol("XU_20_024"));
        mpBtnWidget->setStyle(style("dialog"));
        mpBtnWidget->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
        mpBtnWidget->setJustification(ClTextLayout::JUSTIFY_RIGHT);
        // The button gets no action of its own here. Its mask is the one ClDialogAction::trigger
        // treats as a confirmation.
        if (ClTriggerDecorator* button = widget<ClTriggerDecorator>(elements().createTriggerDecorator(mpBtnWidget)))
        {
            button->setFlags(ClTriggerDecorator::scFlagHighlightable | ClTriggerDecorator::scFlagSelectUnderPointer);
            button->setSelectedTriggerMask(MASK_SELECT);
        }
        add(mpParentWidget, mpBtnWidget, 0.0f, 0.0f, 0.35f, 0.8f);
    }

    createList();
    if (mpListWidget)
    {
        add(mpParentWidget, mpListWidget, 0.0f, 0.0f, 0.0f, 0.2f);
    }

    // This trigger wraps the whole widget and is where the box takes its input. The action ignores
    // triggers until mpDialog is set, so the link is made before the action is added.
    mpDialogTrigger = widget<ClTriggerDecorator>(elements().createTriggerDecorator(this));
    ClDialogAction* input = action<ClDialogAction>();
    if (mpDialogTrigger && input)
    {
        mpDialogTrigger->setFlags(ClTriggerDecorator::scFlagHighlightable);
        input->mpDialog = this;
        mpDialogTrigger->addAction(input);
    }
    // mpTextDecor stands for the text widget as well, since it is created only when that widget
    // exists.
    if (!mpParentWidget || !mpTextDecor || !mpBtnWidget || !mpListWidget || !mpStateDecor || !mpDialogTrigger)
    {
        ClDevConsole::printf("ClDialogWidget: {rERROR}: out of interface memory: the box is incomplete\n");
    }
    // Leaves the box collapsed, ready for the zoom in onActivateDialog.
    reset();
}

// Prepares the answer list with its lines, selector and trigger, all before any answers are known.
// The lines are made here but not yet put in the list: showOptionsWidget adds them and
// hideOptionsWidget takes them out again.
void ClDialogWidget::createList()
{
    mpListWidget = widget<ClListWidget>(elements().createListWidget());
    if (!mpListWidget)
    {
        return;
    }
    mpListTrigger = widget<ClTriggerDecorator>(elements().createTriggerDecorator(mpListWidget));
    mpListWidget->setVisible(false);
    for (unsigned int i = 0; i < scOptionCount; ++i)
    {
        // The four lines get y values of 0.2, 0.4, 0.6 and 0.8 for the end of their slide. The
        // anchors used in the list lie 0.2 further down, from 0.4 to 1.0.
        const float y = float(i + 1) / 5.0f;
        // No action and no text yet: the list's own trigger handles input for all the lines, and
        // showOptionsWidget fills in the strings.
        InHudElement* line = createListItem(nullptr, 0, y);
        mpListItems[i] = widget<ClTextWidget>(line);
        show(line, false);
        mpListItemAnchors[i] = anchor(0.5f, 0.5f, 0.5f, 0.2f + y);
    }
    // Wraps nothing for now; showOptionsWidget hands it to the list as its selector.
    mpListSelector = elements().createOutlineDecorator(nullptr);
    if (ClOutlineDecorator* outline = widget<ClOutlineDecorator>(mpListSelector))
    {
        outline->setOutlineColor(scCardColor);
    }
    // Without the trigger there is nothing to hang the actions on, and onTriggered skips the list
    // for the same reason.
    if (!mpListTrigger)
    {
        return;
    }
    if (ClPlaySoundAction* sounds = action<ClPlaySoundAction>())
    {
        sounds->addSoundMask(MASK_ENABLE, ClHashedString("MainMenuOpen"));
        sounds->addSoundMask(MASK_DISABLE, ClHashedString("MainMenuClose"));
        sounds->addSoundMask(MASK_NEXT | MASK_PREV, ClHashedString("MainMenuChangeOption"));
        sounds->addSoundMask(MASK_SELECT, ClHashedString("MainMenuSelect"));
        mpListTrigger->addAction(sounds);
    }
    if (ClFocusColorAction* focus = action<ClFocusColorAction>())
    {
        focus->setAlpha(0.4f);
        focus->setChangeTime(0.25f);
        focus->setSubtree(this);
        mpListTrigger->addAction(focus);
    }
    if (ClListDefaultAction* list = action<ClListDefaultAction>())
    {
        list->setList(mpListWidget);
        mpListTrigger->addAction(list);
    }
}

// Returns the outermost wrapper rather than the text itself, so that the slide and any trigger go
// into the parent along with it. A null item simply means no trigger; null comes back when the
// text cannot be created.
InHudElement* ClDialogWidget::createListItem(ClHudAction* item, unsigned int stringId, float y)
{
    ClTextWidget* text = widget<ClTextWidget>(elements().createTextWidget());
    if (!text)
    {
        return nullptr;
    }
    text->setString(SYMBOL(stringId));
    text->setStyle(style("dialog"));
    text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
    text->setVisible(false);
    if (ClTranslateDecorator* slide = widget<ClTranslateDecorator>(elements().createTranslateDecorator(text)))
    {
        slide->setTotalTime(0.05f);
        slide->setChildEndPos(0.5f, 0.5f);
        slide->setParentEndPos(0.5f, y);
        slide->setAnimMode(ClTranslateDecorator::ANIM_EASEIN);
    }
    if (item)
    {
        if (ClTriggerDecorator* trigger = widget<ClTriggerDecorator>(elements().createTriggerDecorator(text)))
        {
            trigger->addAction(item);
        }
    }
    return text->getTopLayer();
}

// SYMBOL_NULL leaves the present line up instead of blanking it.
void ClDialogWidget::setString(SYMBOL id)
{
    if (id != SYMBOL_NULL)
    {
        setString(ClUtf8Ptr(QzStringRegistry::get(id)));
    }
}

// Puts up a new line and restarts everything timed by it: the typing, the state's clock, and so
// the prompt's wait, and the scrolling. An invalid text changes nothing, not even the prompt.
void ClDialogWidget::setString(ClUtf8Ptr text)
{
    if (!text.isValid())
    {
        return;
    }
    if (mpTextWidget)
    {
        mpTextWidget->setString(text);
    }
    if (mpTextDecor)
    {
        mpTextDecor->setString(text);
    }
    show(mpBtnWidget, false);
    if (mpStateDecor)
    {
        mpStateDecor->resetCurTime();
    }
    if (mpScrollDecor)
    {
        mpScrollDecor->resetAutoScroll();
    }
}

// Fills the lines from the table set by setStringTable, which must therefore come first; with no
// table the list shows empty. A table of six gets an error message and offers the first four.
void ClDialogWidget::showOptionsWidget()
{
    mbShowingOptions = true;
    mShownOptionCount = 0;
    if (!mpListWidget)
    {
        return;
    }
    mpListWidget->setVisible(true);
    if (mapLocalizedStringIDs)
    {
        const unsigned int count = mapLocalizedStringIDs->getCount();
        if (count > scOptionCount)
        {
            ClDevConsole::printf("ClDialogWidget: {rERROR}: %u answers, only the first %u are offered\n", count,
                                 scOptionCount);
        }
        for (unsigned int i = 0; i < count && i < scOptionCount; ++i)
        {
            ClTextWidget* line = mpListItems[i];
            if (!line || !mpListItemAnchors[i])
            {
                continue;
            }
            const char* name = mapLocalizedStringIDs->get(i);
            line->setVisible(true);
            line->setString(name ? QzMakeSymbol(name) : SYMBOL_NULL);
            mpListWidget->addChild(line->getTopLayer(), mpListItemAnchors[i]);
            // Counts the lines really added, so it can be lower than the table's count.
            ++mShownOptionCount;
        }
    }
    mpListWidget->setSelector(mpListSelector, nullptr);
    // Hidden only for the moment: tick shows the prompt again once the line is typed and its
    // second is up, and onSelected accepts an answer only while it is visible.
    show(mpBtnWidget, false);
}

// The lines are taken out of the list as well as hidden, because showOptionsWidget adds them
// afresh each time and would otherwise add them twice.
void ClDialogWidget::hideOptionsWidget()
{
    mbShowingOptions = false;
    mShownOptionCount = 0;
    if (mpListWidget)
    {
        mpListWidget->setVisible(false);
        mpListWidget->clearSelector();
        for (ClTextWidget* line : mpListItems)
        {
            if (line)
            {
                line->setVisible(false);
                mpListWidget->removeChild(line->getTopLayer());
            }
        }
    }
    show(mpBtnWidget, true);
}

// Opens the box. The parent must be made visible here, since tick leaves the state alone while it
// is hidden. The text and prompt stay hidden until the opening zoom has run its 0.44 s.
void ClDialogWidget::onActivateDialog()
{
    QzHudManagement::activateElementSubtree(dialogName(), QzHudManagement::PRIORITY_DIALOG);
    QzHudManagement::pushFocusRequest(dialogName(), 1);
    ClLetterBoxWidget::showBars(ClLetterBoxWidget::LETTERBOX_DIALOG);
    if (mpStateDecor)
    {
        mpStateDecor->setState(State::WIDGET_COMING_IN, mTimeIn);
    }
    zoom(mpScaleDecor, mpTransDecor, mWidth, mHeight, mTimeIn, true);
    show(mpParentWidget, true);
    show(mpTextWidget, false);
    show(mpBtnWidget, false);
    QzHudManagement::enableScreenPointer(true);
}

// Closes only a box that is being read; a call during the opening, or a second one during the
// closing, is ignored. The subtree stays active so that the closing zoom can play, and tick
// deactivates it at the end.
void ClDialogWidget::onDeactivateDialog()
{
    if (!mpStateDecor || mpStateDecor->getState() != State::WIDGET_BEING_READ)
    {
        return;
    }
    QzHudManagement::removeFocusRequest(dialogName());
    ClLetterBoxWidget::hideBars(ClLetterBoxWidget::LETTERBOX_DIALOG);
    mpStateDecor->setState(State::WIDGET_GOING_OUT, mTimeOut);
    zoom(mpScaleDecor, mpTransDecor, mWidth, mHeight, mTimeOut, false);
}

// Closes from whatever state the box is in and without animation, so it does the deactivating and
// hiding itself instead of leaving them to tick.
void ClDialogWidget::onAbortDialog()
{
    reset();
    ClLetterBoxWidget::hideBars(ClLetterBoxWidget::LETTERBOX_DIALOG);
    if (mpStateDecor)
    {
        mpStateDecor->setState(State::WIDGET_HIDING, 0.0f);
    }
    // The focus goes with the box: an abort never leaves input held by it.
    QzHudManagement::removeFocusRequest(dialogName());
    QzHudManagement::deactivateElementSubtree(dialogName());
    show(mpParentWidget, false);
}

void ClDialogWidget::reset()
{
    collapse(mpScaleDecor, mpTransDecor);
}

// Moves the box through its states. The ratio is read once before the switch, so a state set in
// one tick is acted on in the next.
void ClDialogWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    if (!mpStateDecor || !shown(mpParentWidget))
    {
        return;
    }
    const float ratio = mpStateDecor->getTimeRatio();
    switch (mpStateDecor->getState())
    {
    // Runs once per closing: hiding the parent makes the check above return on later ticks.
    case State::WIDGET_HIDING:
        QzHudManagement::deactivateElementSubtree(dialogName());
        show(mpParentWidget, false);
        QzHudManagement::disableScreenPointer();
        break;
    case State::WIDGET_COMING_IN:
        if (ratio >= 1.0f)
        {
            if (mpTextDecor)
            {
                // Starts the line from its first character now that the box is open, whatever was
                // counted during the zoom.
                mpTextDecor->resetCurTime();
            }
            // The 1.0 is the second for which the prompt is held back.
            mpStateDecor->setState(State::WIDGET_BEING_READ, 1.0f);
        }
        break;
    case State::WIDGET_BEING_READ:
        show(mpTextWidget, true);
        // Both conditions must hold: a short line still waits out its second, and a long one must
        // finish typing. Without the text decorator the clock alone decides.
        if ((!mpTextDecor || mpTextDecor->isTextDisplayComplete()) && ratio >= 1.0f)
        {
            show(mpBtnWidget, true);
        }
        break;
    case State::WIDGET_GOING_OUT:
        show(mpListWidget, false);
        show(mpTextWidget, false);
        show(mpBtnWidget, false);
        if (ratio >= 1.0f)
        {
            mpStateDecor->setState(State::WIDGET_HIDING, 0.0f);
        }
        break;
    default:
        break;
    }
}

// The prompt is the gate: a confirmation before it appears is dropped, so a line cannot be skipped
// while it is still typing.
void ClDialogWidget::onSelected()
{
    if (!isPromptVisible())
    {
        return;
    }
    if (mbShowingOptions && mpListWidget && mpListWidget->getSelected())
    {
        const int index = mpListWidget->getChildIndex(mpListWidget->getSelected());
        if (index >= 0 && index < int(scOptionCount))
        {
            // Stored before the input is flagged below, so the choice is already in place at that
            // call.
            QzDialogManagement::setSelectedStringIndex(index);
        }
    }
    // A false reply closes the box; otherwise it stays up.
    if (!QzDialogManagement::flagActiveDialogInputUpdate())
    {
        onDeactivateDialog();
    }
}

// Without options showing, anything but a select is dropped here.
void ClDialogWidget::onTriggered(int mask)
{
    if (mbShowingOptions && mpListTrigger)
    {
        mpListTrigger->trigger(mask);
    }
}

const char* ClDialogWidget::getText() const
{
    return mpTextWidget ? mpTextWidget->getText() : nullptr;
}

bool ClDialogWidget::isPromptVisible() const
{
    return mpBtnWidget && mpBtnWidget->isVisible();
}

bool ClDialogWidget::isBoxVisible() const
{
    return mpParentWidget && mpParentWidget->isVisible();
}

// The box is still visible while it zooms shut, so visibility alone is not enough; the state rules
// the closing out.
bool ClDialogWidget::isOpen() const
{
    return isBoxVisible() && mpStateDecor && (mpStateDecor->isOpening() || mpStateDecor->isReadable());
}
