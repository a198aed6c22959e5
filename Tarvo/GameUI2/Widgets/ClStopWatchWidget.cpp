/*
 * Builds a stopwatch from a face, a warning tint, a hand and a leaf decorator, and advances it
 * each tick. The elapsed share of the total time sets the hand's angle and the warning stage. The
 * blink timing is kept in one file-level clock that all watches share, while the rest of the state
 * belongs to each watch.
 */
#include "Tarvo/GameUI2/Widgets/ClStopWatchWidget.h"

#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/GameUI2/Decorators/ClLeafDecorator.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

using namespace QzWidgetBuild;

namespace
{
constexpr float scTwoPi = 6.28318531f;
float sFlashClock = 0.0f;

// Restarts the modulation from transparent towards full alpha; a decorator that could not be
// created is skipped.
void fadeIn(ClColorModulationDecorator* modulation)
{
    if (modulation)
    {
        modulation->setAlphaModulation(1.0f, 0.5f);
        modulation->setStartAlpha(0.0f);
        modulation->resetCurTime();
    }
}
} // namespace

const ClColor ClStopWatchWidget::scRed = {{{255, 0, 0, 70}}};
const ClColor ClStopWatchWidget::scYellow = {{{255, 255, 0, 70}}};
const ClColor ClStopWatchWidget::scWhite = {{{255, 255, 255, 255}}};

ClStopWatchWidget::ClStopWatchWidget()
{
    setWidth(0.16f);
    setHeight(0.16f);
    mpLeaves = widget<ClLeafDecorator>(elements().createLeafDecorator(this));

    ClImageWidget* face = widget<ClImageWidget>(elements().createImageWidget());
    if (face)
    {
        face->setColor(scWhite);
        face->setKeepAspectRatio(true);
        setTexture(face, "Timer");
    }
    add(this, face, 0.5f, 0.5f, 0.5f, 0.5f);
    mpColorModWatch = widget<ClColorModulationDecorator>(elements().createColorModulationDecorator(face));

    mpTint = widget<ClImageWidget>(elements().createImageWidget());
    if (mpTint)
    {
        mpTint->setWidth(0.75f);
        mpTint->setHeight(0.75f);
        setTexture(mpTint, "TimerTint");
        mpTint->setColor(scRed);
        mpTint->setKeepAspectRatio(true);
        mpTint->setVisible(false);
    }
    add(this, mpTint, 0.5f, 0.5f, 0.5f, 0.55f);

    mpHand = widget<ClRotatedImageWidget>(elements().createRotatedImageWidget());
    if (mpHand)
    {
        mpHand->setWidth(0.125f);
        mpHand->setHeight(0.4f);
        mpHand->setColor(scWhite);
        // The pivot repeats the 0.5, 0.9 passed to add below; keep the pairs equal so the hand
        // turns about the point it is attached by.
        mpHand->setCenterOfRotation(ClVector2d(0.5f, 0.9f));
        mpHand->setRotation(0.0f);
        mpHand->setKeepAspectRatio(true);
        setTexture(mpHand, "TimerPoint");
    }
    add(this, mpHand, 0.5f, 0.9f, 0.51f, 0.55f);
    mpColorModHand = widget<ClColorModulationDecorator>(elements().createColorModulationDecorator(mpHand));
    // An incomplete watch still runs, because the methods that use these parts check them for
    // null.
    if (!mpLeaves || !face || !mpTint || !mpHand || !mpColorModWatch || !mpColorModHand)
    {
        ClDevConsole::printf("ClStopWatchWidget: {rERROR}: out of interface memory: the watch is incomplete\n");
    }
}

void ClStopWatchWidget::activate()
{
    if (mResetOnActivate)
    {
        resetTimer();
    }
}

void ClStopWatchWidget::resetFlashClock()
{
    sFlashClock = 0.0f;
}

void ClStopWatchWidget::flash(ClColor colour, float dt)
{
    if (!mpTint)
    {
        return;
    }
    sFlashClock += dt;
    mpTint->setColor(colour);
    // The tint toggles each time more than a quarter of a second has built up.
    if (sFlashClock > 0.25f)
    {
        sFlashClock = 0.0f;
        mpTint->setVisible(!mpTint->isVisible());
    }
}

// Also unfreezes the watch and clears the expired flag, which tick sets but does not clear.
void ClStopWatchWidget::resetTimer()
{
    mCurTime = 0.0f;
    mExpired = false;
    mbFrozen = false;
    if (mpLeaves)
    {
        mpLeaves->rebuild();
        mpLeaves->mAnimPoint = 0.0f;
    }
    fadeIn(mpColorModWatch);
    fadeIn(mpColorModHand);
    show(mpTint, false);
}

void ClStopWatchWidget::tick(float machineDt, float gameDt)
{
    if (mbFrozen)
    {
        return;
    }
    ClWidget::tick(machineDt, gameDt);
    // With external updates the owner moves mCurTime through setCurTime, and tick only displays
    // it.
    if (!mbExternalUpdate)
    {
        mCurTime += machineDt;
    }
    // A span of no length has run out at once: nothing to divide by.
    const bool spanless = !(mTotalTime > 0.0f);
    const float fraction = spanless ? 1.0f : mCurTime / mTotalTime;
    if (mpHand)
    {
        mpHand->setRotation(scTwoPi * (spanless ? 0.0f : fraction));
    }
    // With the default 1035 seconds, yellow blinking starts after 776.25, red blinking at 931.5
    // and steady red at 1014.3.
    if (fraction > 0.75f && fraction < 0.9f)
    {
        flash(scYellow, machineDt);
    }
    else if (fraction >= 0.9f && fraction < 0.98f)
    {
        flash(scRed, machineDt);
    }
    else if (fraction >= 0.98f && mpTint)
    {
        mpTint->setVisible(true);
        mpTint->setColor(scRed);
    }
    // The time returns to 0 for the next sweep, but mExpired stays set so the owner can read it
    // later.
    if (spanless || mCurTime > mTotalTime)
    {
        mCurTime = 0.0f;
        mExpired = true;
    }
}
