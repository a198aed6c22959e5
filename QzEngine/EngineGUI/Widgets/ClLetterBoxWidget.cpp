/*
 * Counts the requests for each bar mode and turns them into two black bars growing from the top
 * and bottom edges. showBarMode() and hideBarMode() only change the counts. The next tick() picks
 * the size wanted, and if it differs from the last one, startBarsMoving() gives each bar's scale
 * and colour decorators new targets and a time to reach them.
 */
#include "QzEngine/EngineGUI/Widgets/ClLetterBoxWidget.h"

#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"

const ClHashedString ClLetterBoxWidget::scType("letterbox");

namespace
{
struct ClLetterBoxParams
{
    float mBarSize; // of the screen height, each bar
    float mShowTime;
    float mHideTime;
};
constexpr ClLetterBoxParams sacLetterBoxParams[ClLetterBoxWidget::LETTERBOX_MODE_COUNT] = {
    {0.1f, 0.5f, 0.5f},
    {0.1f, 0.0f, 0.5f},
    {0.085f, 0.44f, 0.44f},
};

void place(ClParentAnchor& anchor, float childX, float childY, float parentX, float parentY)
{
    anchor.setChildXPos(childX);
    anchor.setChildYPos(childY);
    anchor.setParentXPos(parentX);
    anchor.setParentYPos(parentY);
}
} // namespace

ClLetterBoxWidget::ClLetterBoxWidget()
{
    place(mAnchor, 0.0f, 0.0f, 0.0f, 0.0f);
    setAnchor(&mAnchor);
    setWidth(1.0f);
    setHeight(1.0f);
    setVisible(true);
    for (int i = 0; i < 2; ++i)
    {
        ClBar& bar = maBars[i];
        bar.mImage.setColor(ClColor{{0, 0, 0, 255}});
        bar.mImage.setWidth(1.0f);
        bar.mImage.setHeight(0.0f);
        bar.mImage.setVisible(true);
        bar.mImage.setReferenceAlpha(255);
        bar.mImage.setDrawMode(QzHudDisplay::DRAW_MODE_TEXTURE_NO_ALPHA);
        QzHudManagement::wrap(&bar.mImage, &bar.mScale);
        bar.mScale.setScaleWidth(1.0f, 0.1f);
        bar.mScale.setScaleHeight(0.0f, 0.1f);
        // The colour goes around the scale, and the outermost layer is what becomes the child;
        // adding the bare image would leave both decorators out of the tree.
        QzHudManagement::wrap(bar.mImage.getTopLayer(), &bar.mColor);
        // Bar 0 ties its top (0) to the parent's top and bar 1 its bottom (1) to the parent's
        // bottom, so both grow inwards.
        place(bar.mAnchor, 0.0f, float(i), 0.0f, float(i));
        addChild(bar.mImage.getTopLayer(), &bar.mAnchor);
    }
    mpTopBar = &maBars[0].mImage;
    mpBottomBar = &maBars[1].mImage;
}

void ClLetterBoxWidget::showBarMode(eLetterBoxMode mode)
{
    if (mode >= 0 && mode < LETTERBOX_MODE_COUNT)
    {
        ++maRequestCounts[mode];
    }
}

void ClLetterBoxWidget::hideBarMode(eLetterBoxMode mode)
{
    if (mode >= 0 && mode < LETTERBOX_MODE_COUNT && maRequestCounts[mode] > 0)
    {
        --maRequestCounts[mode];
    }
}

void ClLetterBoxWidget::showBars(eLetterBoxMode mode)
{
    if (ClLetterBoxWidget* widget = QzHudManagement::getNamedElement<ClLetterBoxWidget>(scType))
    {
        widget->showBarMode(mode);
    }
}

void ClLetterBoxWidget::hideBars(eLetterBoxMode mode)
{
    if (ClLetterBoxWidget* widget = QzHudManagement::getNamedElement<ClLetterBoxWidget>(scType))
    {
        widget->hideBarMode(mode);
    }
}

void ClLetterBoxWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    float wanted = 0.0f;
    int wantedMode = -1;
    for (int mode = 0; mode < LETTERBOX_MODE_COUNT; ++mode)
    {
        // The largest size wins and a tie keeps the lower mode: with modes 0 and 1 both requested
        // at 0.1, mode 0 and its show time 0.5 are taken.
        if (maRequestCounts[mode] > 0 && sacLetterBoxParams[mode].mBarSize > wanted)
        {
            wanted = sacLetterBoxParams[mode].mBarSize;
            wantedMode = mode;
        }
    }
    // Both values are 0 or come from the same table, so exact comparison works. Modes of equal
    // size replace each other without a new movement.
    if (wanted == mCurrentSize)
    {
        return;
    }
    mCurrentSize = wanted;
    if (wanted > 0.0f)
    {
        mActiveMode = wantedMode;
        mTransitionTime = sacLetterBoxParams[wantedMode].mShowTime;
    }
    else
    {
        // With no request left wantedMode is -1, so the mode last shown supplies the hide time.
        mTransitionTime = sacLetterBoxParams[mActiveMode].mHideTime;
    }
    startBarsMoving();
}

void ClLetterBoxWidget::startBarsMoving()
{
    const float ratio = QzHudDisplay::getLetterBoxRatio();
    for (ClBar& bar : maBars)
    {
        bar.mScale.setScaleHeight(ratio + mCurrentSize, mTransitionTime);
        bar.mColor.setAlphaModulation(mCurrentSize > 0.0f ? 1.0f : 0.0f, mTransitionTime);
    }
}
