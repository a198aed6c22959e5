/*
 * Passes a widget's ticks, drawing and layout on to a movie source that it does not delete.
 * Setting a source preloads it, draw hands it the resolved rectangle and the alpha of the widget's
 * top layer, and deactivate unloads it but keeps the pointer. Without a source the widget draws
 * nothing and keeps its ordinary size.
 */
#include "QzEngine/EngineGUI/Widgets/ClFmvWidget.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/FMV/InFmvSource.h"

const ClHashedString ClFmvWidget::scType("fmv");

void ClFmvWidget::setSource(InFmvSource* source)
{
    mpSource = source;
    if (mpSource)
    {
        mpSource->preloadAssets();
    }
}

void ClFmvWidget::setAllowScaling(bool allow)
{
    // computeSize reads this flag, so the layout has to be worked out again.
    mAllowScaling = allow;
    resetLayout();
}

void ClFmvWidget::setKeepAspectRatio(bool keep)
{
    mKeepAspectRatio = keep;
    resetLayout();
}

void ClFmvWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    if (mpSource)
    {
        mpSource->tick(machineDt, gameDt);
    }
}

void ClFmvWidget::draw() const
{
    if (!isVisible() || !mpSource)
    {
        return;
    }
    const float width = getResolvedWidth();
    const float height = getResolvedHeight();
    resolvePosition();
    mpSource->draw(getResolvedXPos(), getResolvedYPos(), width, height,
                   QzHudManagement::getAlphaModulation(getTopLayer()));
}

void ClFmvWidget::deactivate()
{
    if (mpSource)
    {
        mpSource->unload();
    }
}

void ClFmvWidget::computeSize()
{
    ClWidget::computeSize();
    if (!mpSource)
    {
        return;
    }
    const float movieWidth = mpSource->getMovieWidth();
    const float movieHeight = mpSource->getMovieHeight();
    if (!mAllowScaling)
    {
        mResolvedWidth = movieWidth;
        mResolvedHeight = movieHeight;
    }
    else if (mKeepAspectRatio && movieWidth != 0.0f)
    {
        // The width stays and the height follows: width 0.5 with a 640 by 480 movie gives 0.375.
        mResolvedHeight = mResolvedWidth * movieHeight / movieWidth;
    }
}
