/*
 * Slides a widget by rewriting the four coordinates of its parent anchor. The setters supply start
 * and end points; tick() turns elapsed machine time into a fraction, interpolates the coordinates
 * with it, hands them to the anchor and resets the layout. Once the time is up, ticks leave the
 * anchor alone until the clock is set back.
 */
#include "QzEngine/EngineGUI/Decorators/ClTranslateDecorator.h"

#include <algorithm>

#include "QzEngine/EngineGUI/Anchors/ClParentAnchor.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/QzMathFunc.h"

const ClHashedString ClTranslateDecorator::scType("translate");

void ClTranslateDecorator::setParentStartPos(float x, float y)
{
    mStartParentX = x;
    mStartParentY = y;
}

void ClTranslateDecorator::setParentEndPos(float x, float y)
{
    mEndParentX = x;
    mEndParentY = y;
}

void ClTranslateDecorator::setChildStartPos(float x, float y)
{
    mStartChildX = x;
    mStartChildY = y;
}

void ClTranslateDecorator::setChildEndPos(float x, float y)
{
    mEndChildX = x;
    mEndChildY = y;
}

// Starting from the current values keeps a change in mid-slide free of jumps: halfway along a
// linear slide from 0 to 10, the new one begins at 5.
void ClTranslateDecorator::setNewChildTarget(float x, float y)
{
    mStartParentX = mCurParentX;
    mStartParentY = mCurParentY;
    mStartChildX = mCurChildX;
    mStartChildY = mCurChildY;
    mEndChildX = x;
    mEndChildY = y;
    mCurTime = 0.0f;
}

void ClTranslateDecorator::tick(float machineDt, float gameDt)
{
    ClDecorator::tick(machineDt, gameDt);
    ClWidget* widget = getWidget();
    InAnchor* anchor = widget ? widget->getAnchor() : nullptr;
    // Without a parent anchor the clock stands still too, so the slide waits.
    if (mCurTime == mTotalTime || !anchor || anchor->getAnchorType() != ClParentAnchor::scType)
    {
        return;
    }
    auto* parent = static_cast<ClParentAnchor*>(anchor);
    // Capped so that the last step lands exactly on the end: 2.9 of 3 seconds plus 0.2 gives 3, t
    // is 1, and the equality test above stops the next tick.
    mCurTime = std::min(mCurTime + machineDt, mTotalTime);
    float t = mCurTime / mTotalTime;
    if (mAnimMode == ANIM_EASEIN)
    {
        t = QzEaseIn(t);
    }
    else if (mAnimMode == ANIM_EASEOUT)
    {
        t = QzEaseOut(t);
    }
    const auto lerp = [t](float start, float end) { return start + t * (end - start); };
    mCurParentX = lerp(mStartParentX, mEndParentX);
    mCurParentY = lerp(mStartParentY, mEndParentY);
    mCurChildX = lerp(mStartChildX, mEndChildX);
    mCurChildY = lerp(mStartChildY, mEndChildY);
    parent->setParentXPos(mCurParentX);
    parent->setParentYPos(mCurParentY);
    parent->setChildXPos(mCurChildX);
    parent->setChildYPos(mCurChildY);
    ClDecorator::resetLayout();
}
