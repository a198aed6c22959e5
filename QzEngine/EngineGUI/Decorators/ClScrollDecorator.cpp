/*
 * Shows a region of a wrapped element and moves the content behind it. The region's relative size
 * and resolved rectangle are kept here; outer layers see them and the scissor clips to them, while
 * the content keeps its own size. Each tick places the content either from a normalized position,
 * which can advance by itself, or by an absolute rate. The region's getters first let the wrapped
 * chain bring the layout up to date.
 */
#include "QzEngine/EngineGUI/Decorators/ClScrollDecorator.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/EngineGUI/Anchors/InAnchor.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"

const ClHashedString ClScrollDecorator::scType("scroller");
const ClHashedString ClScrollButtonDecorator::scType("scrollbutton");

namespace
{
// The rates are given for a display of this height.
constexpr float scRateDisplayHeight = 447.0f;
} // namespace

ClScrollDecorator::ClScrollDecorator(InHudElement* wrapped) : ClDecorator(wrapped)
{
    if (wrapped)
    {
        // The region starts with the element's own size; later setWidth and setHeight calls change
        // the region alone.
        mRegionWidth = wrapped->getWidth();
        mRegionHeight = wrapped->getHeight();
    }
}

void ClScrollDecorator::resolve() const
{
    // The wrapped widget resolves through its top layer, which lays out the
    // region; placing the region asks its size again, which is known by then.
    if (mpWrappedComponent && !mbResolving)
    {
        // The getters call resolve themselves, so without this flag a getter used during layout
        // would recurse.
        mbResolving = true;
        mpWrappedComponent->getResolvedWidth();
        mpWrappedComponent->getResolvedXPos();
        mbResolving = false;
    }
}

float ClScrollDecorator::getResolvedWidth() const
{
    resolve();
    return mResolvedWidth;
}

float ClScrollDecorator::getResolvedHeight() const
{
    resolve();
    return mResolvedHeight;
}

float ClScrollDecorator::getResolvedXPos() const
{
    resolve();
    return mResolvedXPos;
}

float ClScrollDecorator::getResolvedYPos() const
{
    resolve();
    return mResolvedYPos;
}

void ClScrollDecorator::setWidth(float width)
{
    mRegionWidth = width;
    resetSize();
}

void ClScrollDecorator::setHeight(float height)
{
    mRegionHeight = height;
    resetSize();
}

void ClScrollDecorator::computeSize()
{
    ClDecorator::computeSize();
    const InHudElement* parent = getParent();
    mResolvedWidth = mRegionWidth * (parent ? parent->getResolvedWidth() : QzHudDisplay::getDisplayWidth());
    mResolvedHeight = mRegionHeight * (parent ? parent->getResolvedHeight() : QzHudDisplay::getDisplayHeight());
    if (mAutoScrollSpeedY != 0.0f)
    {
        // The speed acts as the time taken to scroll one region height: 200 high with a speed of 4
        // gives 50 per second. It is worked out again here because the height may have changed.
        mAutoScrollScaledY = mResolvedHeight / mAutoScrollSpeedY;
    }
}

void ClScrollDecorator::computePosition()
{
    InAnchor* anchor = getAnchor();
    InHudElement* parent = getParent();
    if (!anchor)
    {
        mResolvedXPos = parent ? parent->getResolvedXPos() : 0.0f;
        mResolvedYPos = parent ? parent->getResolvedYPos() : 0.0f;
        return;
    }
    // Passing this decorator lets the anchor work with the region's size rather than the
    // content's.
    mResolvedXPos = anchor->getResolvedXPos(parent, this);
    mResolvedYPos = anchor->getResolvedYPos(parent, this);
}

void ClScrollDecorator::tick(float machineDt, float gameDt)
{
    ClDecorator::tick(machineDt, gameDt);
    if (!mpWrappedComponent)
    {
        return;
    }
    const float regionX = getResolvedXPos();
    const float regionY = getResolvedYPos();
    const float regionHeight = getResolvedHeight();
    const float regionWidth = getResolvedWidth();
    // The content has to be asked directly, since this class's own getters answer for the region.
    const float contentHeight = mpWrappedComponent->getResolvedHeight();
    const float contentWidth = mpWrappedComponent->getResolvedWidth();
    float x = regionX;
    float y = regionY;
    if (mScrollMode == SCROLL_MODE_NORMALIZED)
    {
        const float excess = contentHeight - regionHeight;
        if (excess > 0.0f)
        {
            if (mAutoScrollSpeedY != 0.0f)
            {
                mAutoScrollTimerY += mAutoScrollScaledY * machineDt;
                if (mAutoScrollTimerY > contentHeight)
                {
                    mAutoScrollTimerY = 0.0f;
                }
                // The timer marks the content line to keep in the middle of the region. With a
                // region of 100 and content of 300, a timer up to 50 gives 0, 150 gives 0.5 and
                // 250 or more gives 1, so the content rests at both ends before the timer wraps.
                mScrollY = std::clamp((mAutoScrollTimerY - 0.5f * regionHeight) / excess, 0.0f, 1.0f);
            }
            y = regionY - mScrollY * excess;
        }
        const float excessWidth = contentWidth - regionWidth;
        if (excessWidth > 0.0f)
        {
            x = regionX - mScrollX * excessWidth;
        }
    }
    else
    {
        mScrollY += mScrollRate;
        if (std::fabs(mScrollY) > contentHeight)
        {
            mScrollY = 0.0f;
        }
        y = regionY + mScrollY;
    }
    // The reset comes first, as it could otherwise discard the position set next.
    mpWrappedComponent->resetLayout();
    mpWrappedComponent->setResolvedPosition(x, y);
}

void ClScrollDecorator::setAutoScrollY(float speed)
{
    mScrollMode = SCROLL_MODE_NORMALIZED;
    // A speed of 0 stops the motion, leaves mScrollY where it is and keeps the division below from
    // seeing a zero.
    if (speed == 0.0f)
    {
        mAutoScrollSpeedY = 0.0f;
        mAutoScrollScaledY = 0.0f;
        return;
    }
    mAutoScrollSpeedY = speed;
    mAutoScrollScaledY = getResolvedHeight() / speed;
}

void ClScrollDecorator::setAbsoluteScrollRate(float rate)
{
    mScrollMode = SCROLL_MODE_ABSOLUTE;
    // Whole units per tick, negative so that a positive rate moves the content up. A rate of 1 on
    // a display 894 high gives -floor(1.5 * 2) = -3.
    mScrollRate = -std::floor((rate + 0.5f) * QzHudDisplay::getDisplayHeight() / scRateDisplayHeight);
}

void ClScrollDecorator::resetAutoScroll()
{
    if (mScrollMode == SCROLL_MODE_NORMALIZED)
    {
        // Half a region height is the point where the formula in tick leaves 0, so the content
        // moves at once; starting from 0 makes it wait first.
        mAutoScrollTimerY = mPauseBeforeAutoscroll ? 0.0f : 0.5f * getResolvedHeight();
    }
    else
    {
        mScrollY = 0.0f;
    }
}

void ClScrollDecorator::activate()
{
    if (mResetOnActivate)
    {
        resetAutoScroll();
    }
    ClDecorator::activate();
}

void ClScrollDecorator::pushDrawState()
{
    const float x = getResolvedXPos();
    const float y = getResolvedYPos();
    // A negative float has no defined conversion to unsigned, so edges left of or above the
    // display become 0.
    const auto pixel = [](float value) { return value > 0.0f ? unsigned(value) : 0u; };
    QzHudDisplay::pushScissor(pixel(x), pixel(y), pixel(x + getResolvedWidth()), pixel(y + getResolvedHeight()));
    ClDecorator::pushDrawState();
}

void ClScrollDecorator::popDrawState()
{
    QzHudDisplay::popScissor();
    ClDecorator::popDrawState();
}

// No clipping happens here; it depends on the caller drawing between pushDrawState and
// popDrawState.
void ClScrollDecorator::draw() const
{
    ClDecorator::draw();
}
