/*
 * Drives a single hint card through a small state machine. openHintItem fills the texts and starts
 * the swing in, tick moves the state on as its timer runs out, and closeHintItem starts the way
 * out once the card is being read. mFreezeId doubles as the mark that a hint is up: canOpen tests
 * it, initialize sets it, and closeHintItem or releaseHold clears it. Scale and position run on
 * their own decorators, so each stage must start those timers along with the state's. The static
 * entry points find the card by its element name and do nothing without it.
 */
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"

#include <algorithm>

#include "QzEngine/EngineGUI/Actions/ClDeactivateAction.h"
#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Decorators/ClScaleDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClScrollDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTranslateDecorator.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/QzStringRegistry.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameUI2/Actions/ClEventAction.h"
#include "Tarvo/GameUI2/Decorators/ClTimedStateDecorator.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;
using State = ClTimedStateDecorator;

namespace
{
// The name is built on first use, so it doesn't depend on the order in which static objects of
// different source files are constructed.
const ClHashedString& hintName()
{
    static const ClHashedString name("hint");
    return name;
}

ClHintWidget* findHint()
{
    return QzHudManagement::getNamedElement<ClHintWidget>(hintName());
}

// Start and stop of the persistent input are both given this priority and this constant; change
// them together, or the stop no longer matches what was started.
constexpr int scWaitPriority = 5;
ClAiConstantId sWaitForUi{ClAiConstants::eInputs, "INP_WAIT_FOR_UI"};

ClTextWidget* bookText()
{
    ClTextWidget* text = widget<ClTextWidget>(elements().createTextWidget());
    if (text)
    {
        text->setStyle(style("bookfont"));
        text->setSizeMode(ClTextWidget::SIZEMODE_AUTOSIZE_BOTH);
    }
    return text;
}
} // namespace

ClHintWidget* ClHintWidget::findNamed()
{
    return findHint();
}

const char* const ClHintWidget::mpcBlankString = "";
const ClColor ClHintWidget::scCardColor = {{{255, 255, 255, 255}}};
ClHintWidgetDeferredRequest ClHintWidget::smDeferredRequest;

int ClHintAction::trigger(int mask)
{
    // The two bits are taken out of the mask even when closeHintItem refuses, so a press during
    // the swing in is used up without closing the card. Other bits pass through unchanged.
    if (!mpHint || !(mask & (MASK_SELECT | MASK_CONTINUE)))
    {
        return mask;
    }
    mpHint->closeHintItem();
    return mask & ~(MASK_SELECT | MASK_CONTINUE);
}

// Builds the tree from the outside in: dimmer and card under this widget, a frame in the card, the
// three texts in the frame. Creation can fail at any step, so the pointers are tested before use
// here and in the later methods.
ClHintWidget::ClHintWidget()
{
    setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
    mpStateDecor = decorate<State>(this);

    mpBackgroundDimmer = widget<ClImageWidget>(elements().createImageWidget());
    if (mpBackgroundDimmer)
    {
        mpBackgroundDimmer->setColor(ClColor{{{0, 0, 0, 160}}});
        mpBackgroundDimmer->setVisible(false);
    }
    add(this, mpBackgroundDimmer, 0.5f, 0.5f, 0.5f, 0.5f);

    ClRotatedImageWidget* cardImage = widget<ClRotatedImageWidget>(elements().createRotatedImageWidget());
    if (cardImage)
    {
        setTexture(cardImage, "PopUpCard");
        cardImage->setWidth(mHintWidth);
        cardImage->setHeight(mHintHeight);
        cardImage->setColor(scCardColor);
        cardImage->setVisible(false);
        add(this, cardImage, 0.5f, 0.5f, 0.5f, 0.5f);
        if (ClParentAnchor* place = ClParentAnchor::dynamicCast(cardImage->getAnchor()))
        {
            place->setChildXPos(0.0f);
            place->setChildYPos(0.75f);
            place->setParentXPos(mHintPosX);
            place->setParentYPos(mHintPosY);
        }
        mpHintScale = widget<ClScaleDecorator>(elements().createScaleDecorator(cardImage));
        mpHintTrans = widget<ClTranslateDecorator>(elements().createTranslateDecorator(cardImage));
        // Taken after both decorators have been put on the card, so that it stands for the card
        // together with its scale and translation. card() gets back from here to the image.
        mpHintBox = cardImage->getTopLayer();
    }

    ClWidget* frame = elements().createImageWidget();
    if (ClImageWidget* image = widget<ClImageWidget>(frame))
    {
        image->setWidth(0.8f);
        image->setHeight(0.9f);
        image->setColor(ClColor{{{0, 0, 120, 0}}});
    }
    add(cardImage, frame, 0.5f, 0.5f, 0.55f, 0.5f);
    mpHintTextName = bookText();
    add(frame, mpHintTextName, 0.0f, 0.0f, 0.0f, 0.0f);
    mpHintTextDesc = bookText();
    if (mpHintTextDesc)
    {
        mpHintTextDesc->setWidth(0.95f);
        mpHintTextDesc->setHeight(0.6f);
        mpHintTextDesc->setWrapping(ClTextLayout::WRAP_WORD_OVERFLOW);
    }
    add(frame, mpHintTextDesc, 0.5f, 0.5f, 0.45f, 0.5f);
    mpScrollDecor = widget<ClScrollDecorator>(elements().createScrollDecorator(mpHintTextDesc));
    if (mpScrollDecor)
    {
        mpScrollDecor->setAutoScrollY(mHintScrollTime);
    }
    mpTextBtn = bookText();
    if (mpTextBtn)
    {
        mpTextBtn->setString(mpcBlankString);
        mpTextBtn->setJustification(ClTextLayout::JUSTIFY_RIGHT);
    }
    add(frame, mpTextBtn, 0.0f, 0.0f, 0.15f, 0.85f);

    ClTriggerDecorator* input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(this));
    ClHintAction* dismiss = action<ClHintAction>();
    ClEventAction* closing = action<ClEventAction>();
    // Two actions share the dismissing input: one closes the card, the other runs onClosing, which
    // looks at the state that closeHintItem has left.
    if (input && dismiss && closing)
    {
        dismiss->mpHint = this;
        dismiss->setSubtreeName(hintName());
        dismiss->setSubtreePointer(this);
        input->addAction(dismiss);
        closing->setMask(MASK_SELECT | MASK_CONTINUE);
        closing->addListener(&mClosingListener);
        input->addAction(closing);
    }
    // A missing piece is reported and construction goes on; what exists still works, because the
    // users of these members skip null ones.
    if (!mpStateDecor || !mpHintBox || !mpHintScale || !mpHintTrans || !mpHintTextDesc || !mpTextBtn || !closing)
    {
        ClDevConsole::printf("ClHintWidget: {rERROR}: out of interface memory: the card is incomplete\n");
    }
    // Comes last because it works on the children made above. It leaves the state at
    // WIDGET_HIDING, so the first tick deactivates the element and hides the card until a hint is
    // opened.
    reset();
}

ClRotatedImageWidget* ClHintWidget::card() const
{
    return widget<ClRotatedImageWidget>(mpHintBox);
}

void ClHintWidget::activateHintMessageBox(const char* id)
{
    ClHintWidget* hint = findHint();
    if (!hint || !id)
    {
        return;
    }
    const SYMBOL text = QzMakeSymbol(id);
    // These two texts carry their own prompt. The others pass SYMBOL_NULL, which openHintItem
    // turns into the general prompt XU_20_024.
    const bool ownPrompt = text == QzMakeSymbol("XU_21_002") || text == QzMakeSymbol("XU_21_004");
    hint->openHintItem(SYMBOL_NULL, text, ownPrompt ? QzMakeSymbol("XU_21_051") : SYMBOL_NULL);
}

void ClHintWidget::onTutorialEvent(const char* id)
{
    ClHintWidget* hint = findHint();
    // Of the ids passed in, just XU_21_016 leads to a hint here, and a flag in the persistent
    // store keeps it from coming again.
    if (!hint || !id || QzMakeSymbol(id) != QzMakeSymbol("XU_21_016"))
    {
        return;
    }
    const int index = ClPersistentStore::getIndex(QzMakeSymbol("/Game/Training/SpriteRecord"));
    bool* seen = ClPersistentStore::sCurrentStore.getBoolData(index);
    if (seen && *seen)
    {
        return;
    }
    // Watchers are told after the flag has changed, so they read the new value. Without a stored
    // flag the hint still opens, but nothing is remembered.
    if (seen)
    {
        *seen = true;
        ClPersistentStore::triggerWatchers(index);
    }
    hint->openHintItem(QzMakeSymbol("XU_20_030"), QzMakeSymbol("XU_21_016"), SYMBOL_NULL);
}

void ClHintWidget::onTutorialEventMoveUnlocked(SYMBOL title, SYMBOL move)
{
    ClHintWidget* hint = findHint();
    if (!hint)
    {
        return;
    }
    // Two moves have a hint of their own; other moves are ignored. The title comes from the
    // caller.
    if (move == QzMakeSymbol("tavikDescHit5"))
    {
        hint->openHintItem(title, QzMakeSymbol("XU_21_050"), SYMBOL_NULL);
    }
    else if (move == QzMakeSymbol("tavikDescEvadeDesc"))
    {
        hint->openHintItem(title, QzMakeSymbol("XU_21_063"), SYMBOL_NULL);
    }
}

void ClHintWidget::setClosingCallback(ClListener<void>* callback)
{
    if (ClHintWidget* hint = findHint())
    {
        // There is one slot: a new callback replaces the one before, and null clears it. The
        // widget keeps a bare pointer, so the listener must live until it is told or replaced.
        hint->mClosingCallback = callback;
    }
}

bool ClHintWidget::openHintItem(SYMBOL title, SYMBOL text, SYMBOL prompt)
{
    const auto lookUp = [](SYMBOL id) { return ClUtf8Ptr(id != SYMBOL_NULL ? QzStringRegistry::get(id) : ""); };
    const bool titled = title != SYMBOL_NULL;
    if (mpHintTextDesc)
    {
        // Without a title the text takes over its room. Centred on its anchor, it runs from 0.2 to
        // 0.8 with a title (0.5 plus and minus 0.3) and from 0.1 to 0.8 without (0.45 plus and
        // minus 0.35). This must come before setTexts, which reads the height for the scroll
        // region.
        mpHintTextDesc->setHeight(titled ? 0.6f : 0.7f);
        if (ClParentAnchor* place = ClParentAnchor::dynamicCast(mpHintTextDesc->getAnchor()))
        {
            place->setParentYPos(titled ? 0.5f : 0.45f);
        }
    }
    return openHintItem(lookUp(title), lookUp(text),
                        lookUp(prompt != SYMBOL_NULL ? prompt : QzMakeSymbol("XU_20_024")));
}

// An invalid pointer leaves the text in that place as it was.
void ClHintWidget::setTexts(ClUtf8Ptr title, ClUtf8Ptr text, ClUtf8Ptr prompt)
{
    if (mpHintTextName && title.isValid())
    {
        mpHintTextName->setString(title);
    }
    if (mpHintTextDesc && text.isValid())
    {
        // The region keeps the height the text had before the new text.
        const float height = mpHintTextDesc->getHeight();
        mpHintTextDesc->setString(text);
        if (mpScrollDecor)
        {
            mpScrollDecor->setHeight(height);
        }
    }
    if (mpTextBtn && prompt.isValid())
    {
        mpTextBtn->setString(prompt);
    }
}

bool ClHintWidget::openHintItem(ClUtf8Ptr title, ClUtf8Ptr text, ClUtf8Ptr prompt)
{
    // While a freeze is held, the request waits instead. With A up, B is stored and a C asked for
    // before A is dismissed is dropped; both B and C get false.
    if (canOpen())
    {
        setTexts(title, text, prompt);
        initialize();
        return true;
    }
    if (!smDeferredRequest.mbIsValid)
    {
        smDeferredRequest = {title, text, prompt, true};
    }
    return false;
}

// Starts the state timer and the scale with the same mHintTimeIn, so the card reaches full size as
// its rotation, set in tick, reaches 0. Start and end positions are equal: the card doesn't travel
// on the way in. Expects reset to have shrunk the card to nothing first.
void ClHintWidget::comeIn()
{
    if (mpStateDecor)
    {
        mpStateDecor->setState(State::WIDGET_COMING_IN, mHintTimeIn);
    }
    if (mpHintScale)
    {
        mpHintScale->setScaleWidth(mHintWidth, mHintTimeIn);
        mpHintScale->setScaleHeight(mHintHeight, mHintTimeIn);
    }
    if (mpHintTrans)
    {
        mpHintTrans->setChildStartPos(0.0f, 0.75f);
        mpHintTrans->setChildEndPos(0.0f, 0.75f);
        mpHintTrans->setParentStartPos(mHintPosX, mHintPosY);
        mpHintTrans->setParentEndPos(mHintPosX, mHintPosY);
        mpHintTrans->setTotalTime(mHintTimeIn);
        mpHintTrans->resetCurTime();
    }
}

void ClHintWidget::initialize()
{
    setHintPersistentInputs();
    QzHudManagement::activateElementSubtree(hintName(), QzHudManagement::PRIORITY_OVERLAY);
    QzHudManagement::pushFocusRequest(hintName(), 1);
    // reset leaves WIDGET_HIDING, which a tick would answer by deactivating the element, so comeIn
    // has to follow directly.
    reset();
    comeIn();
    // From here on canOpen is false and further hints wait.
    mFreezeId = ClClock::addFreezeRequest();
    playHook(scHintStart);
}

// Puts the card at the start of its swing: turned back by half a circle, scaled to nothing, texts
// hidden. The box is shown even so, because tick ignores an invisible card and the states would
// stand still.
void ClHintWidget::reset()
{
    mHintRotation = -3.1415927f;
    show(mpHintTextName, false);
    show(mpHintTextDesc, false);
    show(mpTextBtn, false);
    show(mpHintBox, true);
    if (mpHintScale)
    {
        mpHintScale->setScaleWidth(0.0f, 0.0f);
        mpHintScale->setScaleHeight(0.0f, 0.0f);
        // A step of one second is longer than the times set, 0 here and 0.1 for the move below, so
        // the start values take effect at once instead of on a later frame. The timers are then
        // rewound for the next run.
        mpHintScale->tick(1.0f, 1.0f);
        mpHintScale->resetCurTime();
    }
    if (mpHintTrans)
    {
        mpHintTrans->setChildStartPos(0.0f, 0.75f);
        mpHintTrans->setChildEndPos(0.0f, 0.75f);
        mpHintTrans->setParentStartPos(mHintPosX, mHintPosY);
        mpHintTrans->setParentEndPos(mHintPosX, mHintPosY);
        mpHintTrans->setTotalTime(0.1f);
        mpHintTrans->tick(1.0f, 1.0f);
        mpHintTrans->resetCurTime();
    }
    if (mpScrollDecor)
    {
        mpScrollDecor->resetAutoScroll();
    }
    if (mpStateDecor)
    {
        mpStateDecor->setState(State::WIDGET_HIDING, 0.0f);
    }
    if (ClRotatedImageWidget* image = card())
    {
        // The pivot lies outside the card, so that it swings in along an arc instead of spinning
        // on the spot.
        image->setCenterOfRotation(ClVector2d(2.0f, 0.0f));
    }
}

// Works only once the card is being read. True means the card has begun to leave; false means
// either that it was too early or that the waiting hint has taken its place.
bool ClHintWidget::closeHintItem()
{
    if (!mpStateDecor || mpStateDecor->getState() != State::WIDGET_BEING_READ)
    {
        return false;
    }
    if (smDeferredRequest.mbIsValid)
    {
        // The waiting hint follows at once: the freeze, focus and hold stay.
        smDeferredRequest.mbIsValid = false;
        // reset hides the old texts before the new ones are set; tick shows them again when the
        // swing in is over.
        reset();
        comeIn();
        setTexts(smDeferredRequest.mRefTxtName, smDeferredRequest.mRefTxtDesc, smDeferredRequest.mRefTxtBtn);
        playHook(scHintStart);
        return false;
    }
    mpStateDecor->setState(State::WIDGET_GOING_OUT_PREP, 0.0f);
    if (mpHintScale)
    {
        mpHintScale->setScaleWidth(0.0f, mHintTimeOut);
        mpHintScale->setScaleHeight(0.0f, mHintTimeOut);
        mpHintScale->resetCurTime();
    }
    if (ClRotatedImageWidget* image = card())
    {
        // On the way out the card spins about its own middle while it shrinks and moves to (0.9,
        // 0.9).
        image->setCenterOfRotation(ClVector2d(0.5f, 0.5f));
    }
    if (mpHintTrans)
    {
        mpHintTrans->setParentStartPos(mHintPosX, mHintPosY);
        mpHintTrans->setParentEndPos(0.9f, 0.9f);
        mpHintTrans->setTotalTime(mHintTimeOut);
        mpHintTrans->resetCurTime();
    }
    // The clock runs again as soon as the card starts to leave, and canOpen turns true with it.
    // Focus and the player's hold are given up in the next tick, under WIDGET_GOING_OUT_PREP.
    if (mFreezeId != ClClock::NO_REQUEST)
    {
        ClClock::removeFreezeRequest(mFreezeId);
        mFreezeId = ClClock::NO_REQUEST;
    }
    playHook(scHintEnd);
    return true;
}

bool ClHintWidget::isClosing() const
{
    return mpStateDecor && mpStateDecor->isClosing();
}

void ClHintWidget::onClosing()
{
    // When a waiting hint has taken over, the state is coming in and not closing, so the callback
    // is kept for a later dismissal.
    if (isClosing() && mClosingCallback)
    {
        ClListener<void>* callback = mClosingCallback;
        // Cleared before the call, so the callback runs once and may itself set a new one without
        // losing it.
        mClosingCallback = nullptr;
        callback->notify();
    }
}

void ClHintWidget::setHintPersistentInputs()
{
    if (ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter())
    {
        player->startPersistentInput(scWaitPriority, sWaitForUi.get());
    }
}

void ClHintWidget::clearHintPersistentInputs()
{
    // The character is looked up anew, not remembered from the start; with no human-controlled one
    // there is nothing to stop.
    if (ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter())
    {
        player->stopPersistentInput(scWaitPriority, sWaitForUi.get());
    }
}

void ClHintWidget::releaseHold()
{
    // Taken away while up (a level ending): the clock and the focus go free too.
    if (mFreezeId != ClClock::NO_REQUEST)
    {
        ClClock::removeFreezeRequest(mFreezeId);
        mFreezeId = ClClock::NO_REQUEST;
        QzHudManagement::removeFocusRequest(hintName());
    }
    // The request is static and outlives this card's time on screen; left valid, it would turn up
    // after some later, unrelated hint.
    smDeferredRequest.mbIsValid = false;
}

void ClHintWidget::deactivate()
{
    clearHintPersistentInputs();
    releaseHold();
    ClEmptyWidget::deactivate();
}

void ClHintWidget::draw() const
{
    // Worked out from the state at each draw, so the screen brightens as soon as the card starts
    // to leave, not when it has gone.
    const bool up = mpStateDecor && (mpStateDecor->isOpening() || mpStateDecor->isReadable());
    if (mpBackgroundDimmer)
    {
        mpBackgroundDimmer->setVisible(up);
    }
}

// Moves the state on by at most one step a call. The ratio is read before the switch and belongs
// to the state the tick began with.
void ClHintWidget::tick(float machineDt, float gameDt)
{
    ClEmptyWidget::tick(machineDt, gameDt);
    ClRotatedImageWidget* image = card();
    if (!mpStateDecor || !image || !image->isVisible())
    {
        return;
    }
    const float ratio = mpStateDecor->getTimeRatio();
    switch (mpStateDecor->getState())
    {
    case State::WIDGET_HIDING:
        QzHudManagement::deactivateElementSubtree(hintName());
        show(mpHintBox, false);
        break;
    case State::WIDGET_COMING_IN:
        // Turns from minus pi to 0: at ratio 0.5 the angle is about -1.57. The cap at 0 keeps a
        // ratio above 1 from turning the card too far.
        image->setRotation(std::min(mHintRotation + ratio * (0.0f - mHintRotation), 0.0f));
        if (ratio >= 1.0f)
        {
            mpStateDecor->setState(State::WIDGET_BEING_READ, 0.0f);
        }
        break;
    case State::WIDGET_BEING_READ:
        show(mpHintTextName, true);
        show(mpHintTextDesc, true);
        show(mpTextBtn, true);
        break;
    // Lasts a single tick: it starts the timed way out and gives back what the card held apart
    // from the clock.
    case State::WIDGET_GOING_OUT_PREP:
        mpStateDecor->setState(State::WIDGET_GOING_OUT, mHintTimeOut);
        QzHudManagement::removeFocusRequest(hintName());
        clearHintPersistentInputs();
        show(mpHintTextName, false);
        show(mpHintTextDesc, false);
        show(mpTextBtn, false);
        break;
    case State::WIDGET_GOING_OUT:
        // Ends at 7 radians, a little more than one full turn (about 6.28).
        image->setRotation(7.0f * ratio);
        if (ratio >= 1.0f)
        {
            mpStateDecor->setState(State::WIDGET_HIDING, 0.0f);
        }
        break;
    default:
        break;
    }
}

bool ClHintWidget::isReadable() const
{
    return mpStateDecor && mpStateDecor->isReadable();
}

bool ClHintWidget::isCardVisible() const
{
    return shown(mpHintBox);
}

const char* ClHintWidget::getText() const
{
    return mpHintTextDesc ? mpHintTextDesc->getText() : nullptr;
}
