/*
 * Draws a textured ring around the projected position of a target in the world. The anchor
 * supplies the target point, tick() takes it over and eases size and colour, and draw() projects
 * the point through the active camera. activate() resets the target, and mInvalidTarget then keeps
 * the ring hidden until the anchor delivers a point.
 */
#include "Tarvo/GameUI2/Widgets/ClReticleWidget.h"

#include <algorithm>

#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineGUI/ClHudVertex.h"
#include "QzEngine/EngineGUI/QzHudDisplay.h"
#include "Tarvo/GameUI2/Anchors/ClObjectAnchor.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"

namespace
{
constexpr float scSyntheticDistance = 500.0f;
constexpr float scEaseRate = 15.0f;
constexpr ClColor scIdleColor{{150, 150, 150, 100}};
constexpr ClColor scChargedColor{{255, 0, 0, 150}};
constexpr ClColor scAimedColor{{255, 255, 255, 150}};
} // namespace

ClReticleWidget::ClReticleWidget()
{
    // Must come first, since the anchor's default position below is read from mCurPos.
    createSyntheticTarget(scSyntheticDistance, mCurPos);
    mpAnchor = ClGameHudAnchorFactory::instance().createObjectAnchor(0.5f, 0.5f);
    if (mpAnchor)
    {
        mpAnchor->setDefaultPos(mCurPos.x, mCurPos.y);
        setAnchor(mpAnchor);
    }
    // Sizes are half the ring's side. On a display 720 high the small one is 18 and the large one
    // 45, so the boxes drawn are 36 and 90 wide.
    mSmallSize = 0.025f * QzHudDisplay::getDisplayHeight();
    mLargeSize = 2.5f * mSmallSize;
    mpTextureAsset = QzWidgetBuild::texture("TargetRing");
    // draw() works from mCurSize, so the widget's own extent can stay zero.
    setWidth(0.0f);
    setHeight(0.0f);
    setVisible(true);
}

void ClReticleWidget::createSyntheticTarget(float distance, ClVector3d& out)
{
    out = ClVector3d(0.0f, 0.0f, 0.0f);
    if (const ClCamera* const camera = ClCamera::getActive())
    {
        out = camera->mViewToWorldMatrix.transform4x3(ClVector3d(0.0f, distance, 0.0f));
    }
}

void ClReticleWidget::setTargetedObject(const ClAttributeObj* object)
{
    if (mpAnchor)
    {
        mpAnchor->setObject(object);
    }
}

void ClReticleWidget::activate()
{
    ClWidget::activate();
    mCurColor = scIdleColor;
    mTgtColor = scIdleColor;
    mSizeState = SIZE_STATE_OFF;
    // Starting large with the state off makes the ring shrink towards zero unless a size state is
    // set.
    mCurSize = mLargeSize;
    setTargetedObject(nullptr);
    mInvalidTarget = true;
    createSyntheticTarget(scSyntheticDistance, mCurPos);
}

void ClReticleWidget::tick(float machineDelta, float gameDelta)
{
    ClWidget::tick(machineDelta, gameDelta);
    ClVector3d target;
    if (mpAnchor && mpAnchor->get3dTargetPos(target))
    {
        // The position jumps straight to the target; only size and colour are eased. Without a
        // target the last point stays, and mInvalidTarget is not raised again before the next
        // activate().
        mCurPos = target;
        mInvalidTarget = false;
    }
    // The cap prevents overshoot in a long frame: 0.1 seconds would give 1.5. At 1/60 second k is
    // 0.25, taking a size of 45 aimed at 18 to 38.25.
    const float k = std::min(scEaseRate * gameDelta, 1.0f);
    const float size =
        mSizeState == SIZE_STATE_SMALL ? mSmallSize : (mSizeState == SIZE_STATE_LARGE ? mLargeSize : 0.0f);
    mCurSize += k * (size - mCurSize);
    // Charge outranks aim, so a charged weapon shows its colour at either size.
    mTgtColor = mCharged ? scChargedColor : (mSizeState == SIZE_STATE_SMALL ? scAimedColor : scIdleColor);
    for (int i = 0; i < 4; ++i)
    {
        const float current = mCurColor.maRgba[i];
        mCurColor.maRgba[i] = uint8_t(int(current + k * (float(mTgtColor.maRgba[i]) - current)));
    }
}

void ClReticleWidget::draw() const
{
    const ClCamera* const camera = ClCamera::getActive();
    if (!isVisible() || mInvalidTarget || !camera)
    {
        return;
    }
    // The projection overwrites its argument, so it works on a copy and mCurPos stays in world
    // space.
    ClVector3d screen = mCurPos;
    camera->xformGlobalToScreen(screen);
    ClHudVertex bottomRight, topLeft;
    bottomRight.mX = screen.x + mCurSize;
    bottomRight.mY = screen.y + mCurSize;
    bottomRight.mU = 1.0f;
    bottomRight.mV = 1.0f;
    bottomRight.mColor = mCurColor;
    topLeft.mX = screen.x - mCurSize;
    topLeft.mY = screen.y - mCurSize;
    topLeft.mColor = mCurColor;
    QzHudDisplay::drawBox(topLeft, bottomRight, mpTextureAsset, QzHudDisplay::DRAW_MODE_TEXTURE);
}
