/*
 * Shows an item through a private camera and a child prop widget, with all the animation worked
 * out in tick. setItem copies the item's placement and opens the hint box; from then on tick
 * derives angle, size and position from mCurTime and passes the finished matrix to the prop. The
 * hint box decides when the fly-out begins, and mOutTime, 0 until then, marks when it ends. The
 * select action only moves mCurTime forward.
 */
#include "Tarvo/GameUI2/Widgets/ClPickUp3dWidget.h"

#include <cmath>

#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"
#include "Tarvo/GameUI2/Widgets/ClPropWidget.h"

using namespace QzWidgetBuild;

namespace
{
constexpr float scPi = 3.14159265f;
} // namespace

ClPickUp3dWidget::ClPickUp3dWidget()
{
    setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
    setWidth(1.0f);
    setHeight(1.0f);
    setVisible(true);
    setUpCamera();
    // The prop widget is given the address of the member camera, which therefore has to stay in
    // place as long as the prop can draw.
    mpPropWidget = widget<ClPropWidget>(elements().createPropWidget(&mCamera));
    add(this, mpPropWidget, 0.5f, 0.5f, 0.5f, 0.5f);
    ClTriggerDecorator* input = widget<ClTriggerDecorator>(elements().createTriggerDecorator(this));
    ClItemPickUpAction* hurry = hudAction<ClItemPickUpAction>("ClPickUp3dWidget");
    if (input && hurry)
    {
        input->addAction(hurry);
    }
}

void ClPickUp3dWidget::setUpCamera()
{
    mCamera.init();
    // The display size is read only when this runs, so a later change of size needs another call.
    mCamera.initViewport(ClDisplay::smWidthInt, ClDisplay::smHeightInt, 0, 0, ClViewport::ViewportType(2));
    mCamera.mbFreeCam = true;
    mCamera.projection(0.5235987f, ClDisplay::smAspectRatioX, ClDisplay::smAspectRatioY, 0.1f, 1024.0f);
    mCamera.moveTo(0.5f, -5.5f, 0.0f);
    mCamera.tick();
}

void ClPickUp3dWidget::setItem(const ClItemRecord* item)
{
    if (!item)
    {
        return;
    }
    mpItem = item;
    mScale = item->getScale();
    mOffset = item->getOffset();
    mUp = item->getUp();
    mOrientation = item->getOrientation();
    if (mpPropWidget)
    {
        mpPropWidget->setPropAssetByName(item->mPropAssetName);
    }
    if (ClHintWidget* hint = ClHintWidget::findNamed())
    {
        hint->openHintItem(item->mNameStringId, item->mDescriptionStringId, SYMBOL_NULL);
    }
    // Clears the closing state of an earlier show, so that tick computes a new end time for this
    // one.
    mOutTime = 0.0f;
    mClosing = false;
}

void ClPickUp3dWidget::tick(float machineDt, float)
{
    mCamera.tick();
    mCurTime += machineDt;
    if (mOutTime > 0.0f && mCurTime >= mOutTime)
    {
        mCurTime = 0.0f;
        // The whole top layer is taken out by name, not just this widget, and its focus request
        // goes with it.
        const ClHashedString name = QzHudManagement::getElementName(getTopLayer());
        QzHudManagement::deactivateElementSubtree(name);
        QzHudManagement::removeFocusRequest(name);
    }

    // One turn takes 0.8 of the show: with a length of 4 seconds that is 3.2 seconds, so 0.8
    // seconds in the model has made a quarter turn.
    const float theta = 2.0f * scPi * mCurTime / (scSpinPeriod * mTotalTime);
    float f = 1.0f;
    if (mCurTime < scPopIn * mTotalTime)
    {
        const float u = mCurTime / (scPopIn * mTotalTime);
        // The sine term makes the model overshoot and settle: at u 0.5 the factor is 1.15, and at
        // u 1 it is back to 1, which joins the steady phase without a jump.
        f = u + 0.65f * std::sin(scPi * u);
    }

    const ClHintWidget* hint = ClHintWidget::findNamed();
    // Without a hint box nothing would ever close the display: it flies off
    // after the show's length instead.
    if (hint ? hint->isClosing() : mCurTime >= mTotalTime)
    {
        mClosing = true;
    }

    ClVector3d position = mOffset;
    if (mClosing)
    {
        static const ClVector3d sTravel(5.0f, -5.0f, -2.0f);
        // Set once, on the first closing tick. If that falls at 4.0 the end is 4.8, p starts at 0
        // and the model leaves from its resting place; at 4.4 p is 0.5 and half of sTravel is
        // added.
        if (mOutTime == 0.0f)
        {
            mOutTime = mCurTime + scFlyOut * mTotalTime;
        }
        const float p = (mCurTime - (mOutTime - scFlyOut * mTotalTime)) / (scFlyOut * mTotalTime);
        position = mOffset + sTravel * p;
        f = 1.0f - 2.0f * p;
    }
    mSizeFactor = f;
    mPosition = position;

    ClMatrix matrix;
    matrix.loadIdentity();
    matrix.rotate(mOrientation.x, mOrientation.y, mOrientation.z);
    // The factor multiplies all three axes alike, so the item keeps its proportions while it
    // grows.
    matrix.scale(f * mScale.x, f * mScale.y, f * mScale.z);
    matrix.rotateAxisLocal(&mUp, theta);
    matrix.translate(position);
    if (mpPropWidget)
    {
        mpPropWidget->setMatrix(matrix);
    }
}

// Takes the select bit out of the mask even when no display is found, and passes the other bits
// on. The jump lands on 3.6 of 4 seconds; without a hint box that leaves 0.4 seconds before the
// fly-out.
int ClItemPickUpAction::trigger(int mask)
{
    if (!(mask & MASK_SELECT))
    {
        return mask;
    }
    static const ClHashedString sName("pickup3d");
    if (ClPickUp3dWidget* display = QzHudManagement::getNamedElement<ClPickUp3dWidget>(sName))
    {
        display->skipAnim();
    }
    return mask & ~MASK_SELECT;
}
