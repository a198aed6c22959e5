/*
 * Resizes the wrapped element by blending its width and height from start to target sizes. A
 * setter starts from the current size and rewinds the common clock; while a change runs, tick
 * writes the new size and resets the layout below it.
 */
#include "QzEngine/EngineGUI/Decorators/ClScaleDecorator.h"

#include <algorithm>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Visitors/ClResetLayoutVisitor.h"

const ClHashedString ClScaleDecorator::scType("scale");

ClScaleDecorator::ClScaleDecorator(InHudElement* wrapped) : ClDecorator(wrapped)
{
    // The base constructor does not reach this class's wrapComponent, so the sizes are read here.
    initRanges();
}

void ClScaleDecorator::wrapComponent(InHudElement* wrapped)
{
    ClDecorator::wrapComponent(wrapped);
    initRanges();
}

void ClScaleDecorator::initRanges()
{
    if (mpWrappedComponent)
    {
        mStartWidth = mTargetWidth = mCurWidth = mpWrappedComponent->getWidth();
        mStartHeight = mTargetHeight = mCurHeight = mpWrappedComponent->getHeight();
    }
    mCurTime = 0.0f;
    mTotalTime = 0.0f;
}

void ClScaleDecorator::setScaleWidth(float target, float time)
{
    mStartWidth = mCurWidth;
    mTargetWidth = target;
    mTotalTime = time;
    mCurTime = 0.0f;
}

void ClScaleDecorator::setScaleHeight(float target, float time)
{
    mStartHeight = mCurHeight;
    mTargetHeight = target;
    mTotalTime = time;
    mCurTime = 0.0f;
}

void ClScaleDecorator::tick(float machineDt, float gameDt)
{
    // Equality counts as running, so a change with time 0 still gets the one step that applies its
    // target.
    if (mCurTime <= mTotalTime)
    {
        mCurTime += machineDt;
        if (mTotalTime > 0.0f)
        {
            // The limit of 1 prevents overshoot on the last step. From 1 to 0.5 over 2 seconds, a
            // clock of 0.5 gives t = 0.25 and a size of 0.875.
            const float t = std::min(mCurTime / mTotalTime, 1.0f);
            mCurWidth = mStartWidth + t * (mTargetWidth - mStartWidth);
            mCurHeight = mStartHeight + t * (mTargetHeight - mStartHeight);
        }
        else
        {
            mCurWidth = mTargetWidth;
            mCurHeight = mTargetHeight;
        }
        if (mpWrappedComponent)
        {
            mpWrappedComponent->setWidth(mCurWidth);
            mpWrappedComponent->setHeight(mCurHeight);
            ClResetLayoutVisitor reset;
            QzHudManagement::visitSubtree(&reset, mpWrappedComponent->getTopLayer());
        }
    }
    ClDecorator::tick(machineDt, gameDt);
}
