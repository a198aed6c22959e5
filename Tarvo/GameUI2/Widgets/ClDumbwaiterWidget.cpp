/*
 * Shows two-frame animations that tell the player which motion to make, in one group for the
 * nunchuk and one for the sticks. initialize builds both groups up front; setVisible and tick then
 * show the group that fits the controller in use. In the shake-off variant the animations show
 * only while the wiggle indicator is active, and there is no exit label. tick counts game time,
 * and each time the frame time has passed it picks the group again and steps it.
 */
#include "Tarvo/GameUI2/Widgets/ClDumbwaiterWidget.h"

#include "QzEngine/EngineGUI/Decorators/ClColorModulationDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClAnimationWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClImageWidget.h"
#include "QzEngine/EngineGUI/Widgets/ClTextWidget.h"
#include "QzEngine/InAssetRetriever.h"
#include "QzMath/QzString.h"
#include "Tarvo/GameUI2/Decorators/ClLeafDecorator.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Themes/ClMenuTheme.h"
#include "Tarvo/Level/ClLevel.h"

using namespace QzWidgetBuild;

namespace
{
void radialLeaves(InHudElement* element)
{
    if (ClLeafDecorator* leaves = widget<ClLeafDecorator>(elements().createLeafDecorator(element)))
    {
        leaves->setType(ClLeafDecorator::TYPE_RADIAL, -1);
        leaves->mAnimPoint = 0.0f;
    }
}
} // namespace

bool isNunchuck()
{
    // Any controller that is not a Classic Controller counts as a nunchuk here.
    return !isClassicController();
}

ClGestureFeedbackWidget::ClGestureFeedbackWidget()
{
    setWidth(0.2f);
    setHeight(0.12f);
    setAnchor(anchor(0.0f, 0.0f, 0.1f, 0.25f));
}

void ClDumbwaiterWidget::initialize(bool shakeOff)
{
    setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
    // Must be set before initText is called, which reads it.
    mShakeOff = shakeOff;
    ClTextureAsset* front = texture("ThumbStickFront");
    ClTextureAsset* back = texture("ThumbStickBack");
    ClTextureAsset* backRight = texture("ThumbStickBackR");
    ClTextureAsset* frontRight = texture("ThumbStickFrontR");
    ClTextureAsset* nunchuk = texture("Nunchuck");
    ClTextureAsset* remote = texture("Wiimote");

    mpCenterLeaf = widget<ClEmptyWidget>(elements().createEmptyWidget());
    if (mpCenterLeaf)
    {
        mpCenterLeaf->setWidth(0.22f);
        mpCenterLeaf->setHeight(0.22f);
        radialLeaves(mpCenterLeaf);
        mpCenterLeaf->setVisible(false);
        add(this, mpCenterLeaf, 0.5f, 0.5f, 0.5f, 0.25f);
    }
    // The two controllers bob opposite ways.
    place(createAnimation(nunchuk, nunchuk, 0.15f, 0.15f, 0.5f, 0.2f, 0.5f, 0.5f, false), scGroupNunchuk, 0.45f,
          0.25f);
    // Both frames use the same picture; the motion comes from the anchor point changing between y
    // = 0.5 and y = 0.2, in the reverse order of the nunchuk's.
    place(createAnimation(remote, remote, 0.15f, 0.15f, 0.5f, 0.5f, 0.5f, 0.2f, false), scGroupNunchuk, 0.55f, 0.25f);
    if (shakeOff)
    {
        // One animation in the middle replaces the pair of sticks; its anchor point moves
        // sideways, from x = 0.2 to x = 0.5.
        place(createAnimation(texture("WiggleAnim0"), texture("WiggleAnim1"), 0.15f, 0.15f, 0.2f, 0.5f, 0.5f, 0.5f,
                              true),
              scGroupSticks, 0.5f, 0.25f);
    }
    else
    {
        place(createAnimation(front, back, 0.15f, 0.15f, 0.5f, 0.2f, 0.5f, 0.5f, true), scGroupSticks, 0.45f, 0.25f);
        // The right stick starts with its back picture while the left starts with its front, so
        // they too move in opposite ways.
        place(createAnimation(backRight, frontRight, 0.15f, 0.15f, 0.5f, 0.5f, 0.5f, 0.2f, true), scGroupSticks,
              0.55f, 0.25f);
        // The comparison ignores case; the level "mnattack" gets no exit label.
        if (QzStricmp(ClLevel::getLevelWad(), "mnattack", 64) != 0)
        {
            initText();
        }
    }
    if (ClColorModulationDecorator* fade =
            widget<ClColorModulationDecorator>(elements().createColorModulationDecorator(this)))
    {
        // The start alpha of 0 and the goal of 1 make the whole widget fade in.
        fade->setAlphaModulation(1.0f, 2.0f);
        fade->setStartAlpha(0.0f);
        fade->setVisible(true);
    }
}

void ClDumbwaiterWidget::place(ClAnimationWidget* animation, int group, float x, float y)
{
    // Null never enters the array, so hideAll, setVisible and tick can use its entries without a
    // test. An animation beyond the limit is not added to the widget either.
    if (!animation || mAnimationCount >= scMaxAnimations)
    {
        return;
    }
    animation->mGroup = group;
    maAnimations[mAnimationCount++] = animation;
    add(this, animation, 0.5f, 0.5f, x, y);
}

ClAnimationWidget* ClDumbwaiterWidget::createAnimation(ClTextureAsset* first, ClTextureAsset* second, float width,
                                                       float height, float x0, float y0, float x1, float y1,
                                                       bool leaf)
{
    ClAnimationWidget* animation = widget<ClAnimationWidget>(elements().createAnimationWidget());
    if (!animation)
    {
        return nullptr;
    }
    animation->setWidth(width);
    animation->setHeight(height);
    // Hidden until setVisible or tick picks its group.
    animation->setVisible(false);
    if (leaf)
    {
        radialLeaves(animation);
    }
    // Pairs each picture with the anchor point it is hung by. With equal pictures, as for the
    // nunchuk, different points alone make the movement.
    const struct
    {
        ClTextureAsset* mpTexture;
        float mX, mY;
    } frames[2] = {{first, x0, y0}, {second, x1, y1}};
    for (const auto& f : frames)
    {
        ClImageWidget* image = widget<ClImageWidget>(elements().createImageWidget());
        if (!image)
        {
            // A frame that cannot be made is left out, and the animation goes on with the other
            // one.
            continue;
        }
        image->setTextureAsset(f.mpTexture);
        image->setAllowScaling(true);
        image->setKeepAspectRatio(true);
        image->setUpperLeftUV(0.0f, 0.0f);
        image->setLowerRightUV(1.0f, 1.0f);
        image->setVisible(false);
        add(animation, image, f.mX, f.mY, 0.5f, 0.5f);
    }
    return animation;
}

void ClDumbwaiterWidget::initText()
{
    if (mShakeOff)
    {
        return;
    }
    const ClMenuTheme* theme = ClMenuTheme::getActive();
    mpExitLabel = theme ? widget<ClTextWidget>(theme->assembleText("XB_14")) : nullptr;
    // Falls back to a plain text widget with the same string when there is no active theme or the
    // theme cannot supply the label.
    if (!mpExitLabel)
    {
        mpExitLabel = widget<ClTextWidget>(elements().createTextWidget());
        if (mpExitLabel)
        {
            mpExitLabel->setString(QzMakeSymbol("XB_14"));
        }
    }
    if (mpExitLabel)
    {
        mpExitLabel->setJustification(ClTextLayout::JUSTIFY_RIGHT);
        mpExitLabel->setStyle(style("Hud"));
        add(this, mpExitLabel, 1.0f, 0.0f, 0.9f, 0.85f);
    }
}

void ClDumbwaiterWidget::hideAll()
{
    show(mpCenterLeaf, false);
    for (int i = 0; i < mAnimationCount; ++i)
    {
        maAnimations[i]->setVisible(false);
    }
}

void ClDumbwaiterWidget::setVisible(bool visible)
{
    if (!visible)
    {
        hideAll();
        // Walks all children, since the exit label is not in maAnimations and hideAll does not
        // reach it.
        for (InHudElement* child = getChild(); child; child = child->getSibling())
        {
            child->setVisible(false);
        }
        return;
    }
    const int group = isNunchuck() ? scGroupNunchuk : scGroupSticks;
    for (int i = 0; i < mAnimationCount; ++i)
    {
        // Sets both groups, so the one for the other controller is hidden in the same pass.
        maAnimations[i]->setVisible(maAnimations[i]->mGroup == group);
    }
}

void ClDumbwaiterWidget::setWiggleIndicatorActive(bool active)
{
    mWiggleActive = active;
    if (active)
    {
        // Five seconds of game time; activating again starts them over.
        mWiggleTimeout = 5.0f;
    }
}

void ClDumbwaiterWidget::tick(float machineDt, float gameDt)
{
    ClWidget::tick(machineDt, gameDt);
    if (mShakeOff)
    {
        if (mWiggleTimeout > 0.0f)
        {
            mWiggleTimeout -= gameDt;
            if (mWiggleTimeout <= 0.0f)
            {
                // A value below zero marks the countdown as finished, so the block is skipped
                // until the next activation.
                mWiggleTimeout = -1.0f;
                mWiggleActive = false;
            }
        }
        // Returns before the frame clock, so the animation pauses and keeps its elapsed time while
        // the indicator is off.
        if (!mWiggleActive)
        {
            hideAll();
            return;
        }
    }
    mElapsed += gameDt;
    if (mElapsed <= mSecondsPerFrame)
    {
        return;
    }
    // Asked again at each frame change, so after a change of controller the pictures follow at the
    // next step.
    const bool nunchuk = isNunchuck();
    show(mpCenterLeaf, nunchuk);
    const int group = nunchuk ? scGroupNunchuk : scGroupSticks;
    for (int i = 0; i < mAnimationCount; ++i)
    {
        ClAnimationWidget* animation = maAnimations[i];
        const bool mine = animation->mGroup == group;
        animation->setVisible(mine);
        if (mine)
        {
            // The hidden group is not stepped and keeps its frame.
            animation->step();
        }
    }
    // Reset to zero and not reduced by the frame time: a long tick gives one step, and the excess
    // is dropped.
    mElapsed = 0.0f;
}
