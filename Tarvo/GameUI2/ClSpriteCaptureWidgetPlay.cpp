// The sprite capture game's play: its input, the states of a round from the
// sprite's entry to the end, and the brush that paints the canvas. Leans on
// ClSpriteCaptureWidgetCanvas.cpp for the strokes and on
// ClSpriteCaptureWidgetSound.cpp for the painting sound.
#include "Tarvo/GameUI2/ClSpriteCaptureWidget.h"

#include <cmath>
#include <cstring>

#include "QzEngine/EngineGUI/Anchors/ClCursorAnchor.h"
#include "QzEngine/EngineGUI/Widgets/Cl3dWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/Rudi/ClRudi.h"
#include "QzMachine/MachineHID/InScreenPointer.h"
#include "QzMath/QzMathFunc.h"
#include "Tarvo/AI/ClAiConstants.h"
#include "Tarvo/DB/ClAudioDuckingDB.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameDialog/QzDialogManagement.h"
#include "Tarvo/GameObjs/Character/ClSpriteObj.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"
#include "Tarvo/GameUI2/Widgets/ClParticleWidget.h"
#include "Tarvo/GameUI2/Widgets/ClStopWatchWidget.h"

using namespace QzWidgetBuild;

namespace
{
const ClHashedString scDuckName{"capture"};

ClAiConstantId sTakeDamage{ClAiConstants::eBehaviorTypes, "BEHAVIOR_TAKE_DAMAGE"};
ClAiConstantId sLink{ClAiConstants::eBehaviorTypes, "BEHAVIOR_LINK"};
} // namespace

void ClSpriteCaptureWidget::tickInput(const ClControlState& state)
{
    mXaxis = state.getFloatValue(QzMakeSymbol("SPRITE_CAPTURE_X"));
    mYaxis = state.getFloatValue(QzMakeSymbol("SPRITE_CAPTURE_Y"));
    mBrushDown = state.getBooleanValue(QzMakeSymbol("SPRITE_CAPTURE_PAINT"));
}

// Runs one state a tick. A round goes from GAME_PREP through GAME_ENTER and GAME_PRE_PLAY, about a
// second each for the last two, to GAME_PLAY, then by win or loss to GAME_PREP_EXIT and GAME_EXIT,
// which sets GAME_PREP again. The waiting states share mGameTimer, so each must leave it at 0 for
// the next.
void ClSpriteCaptureWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    // A frozen clock stops the countdown, the sound fade and the state timers alike.
    if (ClClock::isFrozen())
    {
        if (mpTimer)
        {
            mpTimer->freeze(true);
        }
        return;
    }
    if (mpTimer)
    {
        mpTimer->freeze(false);
    }
    setMargins();

    // Limited to states before GAME_PREP_EXIT in the enum's order, so a new state must be placed
    // with this test in mind.
    if (mGameState < GAME_PREP_EXIT)
    {
        const ClCharacterObj* player = ClCharacterManager::getFirstHumanControlledCharacter();
        const int behaviour = player ? player->getCurBehaviorType() : 0;
        const int takeDamage = sTakeDamage.get(), link = sLink.get();
        // With no player the behaviour is 0, and the first test keeps that from matching a
        // constant that is also 0.
        if ((behaviour != 0 && (behaviour == takeDamage || behaviour == link)) || ClRudi::isIGC())
        {
            exit(false);
        }
    }
    // Runs before the state's work, so a volume target raised by paint() is acted on in the next
    // tick.
    tickSound(machineDt);

    switch (mGameState)
    {
    case GAME_PREP:
        QzHudManagement::enableScreenPointer(false);
        clearMasks();
        mGameTimer = 0.0f;
        show(mpTimer, false);
        showBrushes(false, false);
        show(mpParticleWidget, false);
        if (mpTransDec)
        {
            mpTransDec->setChildStartPos(0.0f, 0.0f);
            mpTransDec->setChildEndPos(0.95f, 0.0f);
            mpTransDec->setParentStartPos(1.0f, 0.0f);
            mpTransDec->setParentEndPos(1.0f, 0.0f);
            mpTransDec->setTotalTime(1.0f);
            mpTransDec->resetCurTime();
        }
        // Undone by the unduck() in GAME_PREP_EXIT, so a round has to end by way of that state.
        ClAudioDuckingDB::instance().duck(scDuckName);
        mGameState = GAME_ENTER;
        break;
    case GAME_ENTER:
        resetLayout();
        mGameTimer += machineDt;
        // Matches the one-second transition set up in GAME_PREP.
        if (mGameTimer > 1.0f)
        {
            mGameTimer = 0.0f;
            mGameState = GAME_PRE_PLAY;
        }
        break;
    case GAME_PRE_PLAY:
        mGameTimer += machineDt;
        if (mGameTimer > 1.0f)
        {
            showSpriteModel(true);
            mGameTimer = 0.0f;
            if (mpTimer)
            {
                mpTimer->resetTimer();
            }
            initSound();
            showNavigation(true);
            ClHintWidget::onTutorialEvent("XU_21_016");
            mGameState = GAME_PLAY;
        }
        break;
    case GAME_PLAY:
        show(mpTimer, true);
        tickGamePlay(machineDt, gameDt);
        break;
    case GAME_WIN:
        // tickGamePlay() has raised mBlurSpeed to 1, so during these two seconds the paint already
        // there spreads much faster than in play.
        fillSprite();
        if (mpTimer)
        {
            mpTimer->freeze(true);
        }
        showBrushes(false, false);
        mGameTimer += machineDt;
        if (mGameTimer > 2.0f)
        {
            mGameTimer = 0.0f;
            QzDialogManagement::enableDefaultCamera(false);
            QzDialogManagement::enableSpriteCaptureFilter(true);
            // Without a sprite, or if the dialog doesn't start, the round skips GAME_WIN_DISCUSS
            // and takes that state's closing steps here.
            if (smpSprite && QzDialogManagement::activate(nullptr, smpSprite))
            {
                show(mpTimer, false);
                showNavigation(false);
                mGameState = GAME_WIN_DISCUSS;
            }
            else
            {
                showSpriteModel(false);
                notifySprite(true);
                smpSprite = nullptr;
                mGameState = GAME_PREP_EXIT;
            }
            shutDownSound();
        }
        break;
    case GAME_WIN_DISCUSS:
        if (!QzDialogManagement::isActivated())
        {
            mGameState = GAME_PREP_EXIT;
            showSpriteModel(false);
            notifySprite(true);
            smpSprite = nullptr;
        }
        break;
    case GAME_LOSS:
        if (mpTimer)
        {
            mpTimer->freeze(true);
        }
        showBrushes(false, false);
        mGameTimer += machineDt;
        if (mGameTimer > 0.5f)
        {
            mGameTimer = 0.0f;
            showSpriteModel(false);
            notifySprite(false);
            shutDownSound();
            mGameState = GAME_PREP_EXIT;
        }
        break;
    case GAME_PREP_EXIT:
        QzHudManagement::disableScreenPointer();
        show(mp3dSprite, false);
        showNavigation(false);
        showBrushes(false, false);
        mGameTimer = 0.0f;
        QzHudManagement::removeFocusRequest(scType);
        if (mpTransDec)
        {
            mpTransDec->setNewChildTarget(0.0f, 0.0f);
            mpTransDec->setTotalTime(1.0f);
            mpTransDec->resetCurTime();
        }
        ClAudioDuckingDB::instance().unduck(scDuckName);
        smpSprite = nullptr;
        mGameState = GAME_EXIT;
        break;
    case GAME_EXIT:
        resetLayout();
        mGameTimer += machineDt;
        smpSprite = nullptr;
        if (mGameTimer > 1.0f)
        {
            mGameTimer = 0.0f;
            // Set before the element is deactivated, so the next tick after a reactivation starts
            // a new round.
            mGameState = GAME_PREP;
            QzHudManagement::deactivateElementSubtree(scType);
        }
        break;
    }
}

// A win is seen one tick after fillSprite() sets mbWon, and it is tested before the timer, so it
// beats an expiry found in the same tick. The brush and the spread still run in the tick that
// leaves GAME_PLAY.
void ClSpriteCaptureWidget::tickGamePlay(float machineDt, float)
{
    if (mbWon)
    {
        mBlurSpeed = 1.0f;
        mGameState = GAME_WIN;
        playSound(mpSuccessRecord);
    }
    else
    {
        mBlurSpeed = 0.2f;
        if (mpTimer && mpTimer->hasExpired())
        {
            playSound(mpFailRecord);
            if (ClHintWidget* hint = QzHudManagement::getNamedElement<ClHintWidget>(ClHashedString("hint")))
            {
                hint->openHintItem(QzMakeSymbol("XU_20_029"), QzMakeSymbol("XU_20_019"), SYMBOL_NULL);
            }
            mGameState = GAME_LOSS;
        }
    }
    paint(machineDt);
    fillSprite();
}

bool ClSpriteCaptureWidget::usesPointer() const
{
    return mpBrushCursorAnchor && !isClassicController();
}

// Needs mpBrushAnchor even when the pointer steers. The brush moves and shows whether or not it
// paints, but stamps only with mBrushDown set.
void ClSpriteCaptureWidget::paint(float dt)
{
    if (!mpBrushAnchor)
    {
        return;
    }
    const bool pointer = usesPointer();
    // At full stick the brush covers 0.8 of the parent's span a second, and 0.8 * 0.32 = 0.256
    // while painting.
    const float step = 0.8f * dt * (mBrushDown ? 0.32f : 1.0f);
    InAnchor* brushAnchor = pointer ? static_cast<InAnchor*>(mpBrushCursorAnchor) : mpBrushAnchor;
    if (!pointer)
    {
        auto clamp01 = [](float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; };
        mpBrushAnchor->setParentXPos(clamp01(mpBrushAnchor->getParentXPos() + step * mXaxis));
        mpBrushAnchor->setParentYPos(clamp01(mpBrushAnchor->getParentYPos() - step * mYaxis));
    }
    for (ClImageWidget* brush : mapBrushWidget)
    {
        if (brush && brush->getAnchor() != brushAnchor)
        {
            brush->setAnchor(brushAnchor);
        }
        if (brush)
        {
            brush->resetLayout();
        }
    }
    showBrushes(!mBrushDown, mBrushDown);
    if (!mBrushDown)
    {
        return;
    }
    const float width = float(mSpriteWidth), height = float(mSpriteHeight);
    // Drawn anew for each dab, so the stroke's width varies: a sprite width of 256 and a draw of
    // 0.5 give 6 + 6.4 = 12.4.
    const float radius = 0.0234375f * width + 0.05f * width * QzRandf();

    float u = 0.0f, v = 0.0f;
    if (!pointer)
    {
        const float spanX = 1.0f - (mLeftMargin + mRightMargin);
        const float spanY = 1.0f - (mTopMargin + mBottomMargin);
        // Maps the parent's 0..1 to the canvas between the margins: with 0.25 on both sides the
        // span is 0.5, so 0.5 gives u 0.5 and 0.9 gives 1.3, off the canvas. A zero span makes u
        // infinite or NaN, and the tests below return before it is cast to int.
        u = (mpBrushAnchor->getParentXPos() - mLeftMargin) / spanX;
        v = (mpBrushAnchor->getParentYPos() - mTopMargin) / spanY;
        // The stick may leave the canvas (the stamp then clips); a canvas with no
        // span paints nothing.
        if (!(spanX > 0.0f) || !(spanY > 0.0f) || !(u > -2.0f && u < 3.0f) || !(v > -2.0f && v < 3.0f))
        {
            return;
        }
    }
    else
    {
        const InScreenPointer* screen = mpBrushCursorAnchor->getScreenPointer();
        if (!screen)
        {
            return;
        }
        const float sx = screen->getScreenX() * QzHudDisplay::getDisplayWidth();
        const float sy = screen->getScreenY() * QzHudDisplay::getDisplayHeight();
        const float ww = getResolvedWidth(), wh = getResolvedHeight();
        // The same mapping in display units: at position 100 and width 400 with margins of 0.25,
        // the canvas runs from 200 to 400, and 250 gives u 0.25.
        u = (sx - (getResolvedXPos() + mLeftMargin * ww)) / (ww - (mLeftMargin + mRightMargin) * ww);
        v = (sy - (getResolvedYPos() + mTopMargin * wh)) / (wh - (mTopMargin + mBottomMargin) * wh);
        // Stricter than the stick: a pointer off the canvas paints nothing at all. The negated
        // tests also catch the infinity or NaN of a zero width.
        if (!(u >= 0.0f && u <= 1.0f) || !(v >= 0.0f && v <= 1.0f))
        {
            return;
        }
    }
    const int x = int(u * width), y = int(v * height);
    const float closest = mCanvas.closestTargetDistance(float(x), float(y));
    // Without targets the distance is -1, which must not pass for close.
    if (closest >= 0.0f && closest < 30.0f)
    {
        bumpPaintSound();
    }
    // The textures take the stamp with the spread that follows it.
    mCanvas.stamp(x, y, radius, mCurDrawMask, mCurFillMask);
}

// Swaps the two masks, then spreads from the one written last into the other: after draw 0 and
// fill 1, mask 1 is read and mask 0 written. Hits are counted on the mask just written, so they
// include this pass.
void ClSpriteCaptureWidget::fillSprite()
{
    if (mCurDrawMask != 0)
    {
        mCurDrawMask = 0;
        mCurFillMask = 1;
    }
    else
    {
        mCurDrawMask = 1;
        mCurFillMask = 0;
    }
    // In play 0.2 becomes 0.17 when a cursor anchor exists, whichever control is in use.
    const float speed = mBlurSpeed * (mpBrushCursorAnchor ? 0.85f : 1.0f);
    mCanvas.spread(mCurDrawMask, mCurFillMask, speed);
    if (ClSpriteCaptureCanvas::isWon(mCanvas.countHits(mCurFillMask), mNumStages))
    {
        mbWon = true;
    }
    uploadMasks();
}
