/*
 * Animates collected items as small models that share one camera and one prop widget. A slot is in
 * use while its mpProp is set: addObjectByAssetName fills a free one, tick moves it on and works
 * out its matrix, and draw renders the used slots in turn. An item with the hint is first held up
 * on machine time, then flies on game time. Halfway through the flight, an item with a record
 * passes its count to the collectible counter and frees its slot.
 */
#include "Tarvo/GameUI2/Widgets/ClCollectionPickUpWidget.h"

#include <algorithm>
#include <cmath>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "Tarvo/DB/ClItemDB.h"
#include "Tarvo/GameUI2/QzWidgetBuild.h"
#include "Tarvo/GameUI2/Widgets/ClCollectibleCounterWidget.h"
#include "Tarvo/GameUI2/Widgets/ClHintWidget.h"
#include "Tarvo/GameUI2/Widgets/ClPropWidget.h"

using namespace QzWidgetBuild;

namespace
{
constexpr float scPi = 3.14159265f;
} // namespace

ClCollectionPickUpWidget::ClCollectionPickUpWidget()
{
    setAnchor(anchor(0.5f, 0.5f, 0.5f, 0.5f));
    setWidth(1.0f);
    setHeight(1.0f);
    setVisible(true);
    setUpCamera();
    for (ClPropObject& object : maObjects)
    {
        object.mMat.loadIdentity();
    }
    // Drawn by this widget, one slot after another, never by the walk.
    mpPropWidget = widget<ClPropWidget>(elements().createPropWidget(&mCamera));
}

void ClCollectionPickUpWidget::setUpCamera()
{
    mCamera.init();
    mCamera.initViewport(ClDisplay::smWidthInt, ClDisplay::smHeightInt, 0, 0, ClViewport::ViewportType(2));
    mCamera.mbFreeCam = true;
    mCamera.projection(0.5235988f, ClDisplay::smAspectRatioX, ClDisplay::smAspectRatioY, 0.1f, 1024.0f);
    // The resting camera position; tick moves the camera aside while an item is held up and back
    // here afterwards.
    mCamera.moveTo(0.0f, -5.5f, 0.0f);
    mCamera.tick();
}

bool ClCollectionPickUpWidget::addObjectByAssetName(const ClHashedString& asset, int count, const ClItemRecord* item,
                                                    bool hint)
{
    ClPropObject* slot = std::find_if(std::begin(maObjects), std::end(maObjects),
                                      [](const ClPropObject& object) { return !object.mpProp; });
    if (slot == std::end(maObjects))
    {
        return false;
    }
    // Looked up before the slot is written, so a failure leaves the slot free and untouched.
    ClProp* prop = ClPropWidget::findProp(asset);
    if (!prop)
    {
        return false;
    }
    slot->mMat.loadIdentity();
    slot->mpProp = prop;
    slot->mCurTime = 0.0f;
    slot->mFirstTime = false;
    slot->mItemCount = count;
    // The record is kept by pointer, not copied, and must stay valid until tick has passed it to
    // the counter.
    slot->mpItemRecord = item;
    // Without a record the placement of the slot's last item stays.
    if (item)
    {
        slot->mScale = item->getScale();
        slot->mOffset = item->getOffset();
        slot->mUp = item->getUp();
        slot->mOrientation = item->getOrientation();
    }
    ClHintWidget* popUp = ClHintWidget::findNamed();
    // Without a pop-up or a record there is nothing to wait for, so the item starts its flight at
    // once.
    if (hint && popUp && item)
    {
        slot->mFirstTime = true;
        popUp->openHintItem(item->mNameStringId, item->mDescriptionStringId, SYMBOL_NULL);
    }
    return true;
}

void ClCollectionPickUpWidget::tick(float machineDt, float gameDt)
{
    static const ClHashedString sCounter("collectiblecounter");
    const ClHintWidget* popUp = ClHintWidget::findNamed();
    for (ClPropObject& object : maObjects)
    {
        if (!object.mpProp)
        {
            continue;
        }
        object.mCurTime += object.mFirstTime ? machineDt : gameDt;
        // With a flight time of 1.5 s this happens after 0.75 s, just as the scale below reaches
        // zero, so the model does not vanish while still visible.
        if (!object.mFirstTime && object.mpItemRecord && object.mCurTime > 0.5f * mFlightTime)
        {
            if (ClCollectibleCounterWidget* counter =
                    QzHudManagement::getNamedElement<ClCollectibleCounterWidget>(sCounter))
            {
                counter->setItemCount(object.mpItemRecord->mHashedName, object.mItemCount);
                counter->setMessageTime(4.0f, 0.0f);
                counter->showAmmoChangeText(false);
                QzHudManagement::activateElementSubtree(sCounter, QzHudManagement::PRIORITY_HUD);
            }
            // Freed, though its matrix is still worked out this frame.
            object.mpItemRecord = nullptr;
            object.mpProp = nullptr;
        }
        float t = object.mCurTime / mFlightTime;
        ClVector3d position(0.0f, 0.0f, 0.0f);
        float s;
        if (object.mFirstTime)
        {
            // The camera is shared, so a held item shifts the view of the other slots as well.
            mCamera.moveTo(0.4f, -5.5f, 0.0f);
            const float u = std::clamp(2.0f * t, 0.0f, 1.0f);
            // Grows with an overshoot: u = 0.5 gives 0.5 + 0.65 = 1.15, and u = 1 settles at 1. At
            // a flight time of 1.5 s that takes 0.75 s.
            s = u + 0.65f * std::sin(scPi * u);
            if (popUp && popUp->isClosing())
            {
                object.mFirstTime = false;
                // The clock restarts so the flight begins at its first point; t = 0 and s = 1 give
                // this frame the values the flight branch has at time zero, which avoids a jump.
                object.mCurTime = 0.0f;
                mCamera.moveTo(0.0f, -5.5f, 0.0f);
                t = 0.0f;
                s = 1.0f;
            }
        }
        else
        {
            const ClVector3d target(-2.0f, 0.0f, -2.0f);
            // A straight line to the target with a sine wave added in z. At t = 0.25 this gives x
            // = -0.5 and z = -0.5 + 0.5 = 0, at half scale; at t = 0.5 it gives x = -1, z = -1 and
            // scale 0.
            position = ClVector3d(t * target.x, t * target.y, t * target.z + 0.5f * std::sin(2.0f * scPi * t));
            s = std::clamp(1.0f - 2.0f * t, 0.0f, 1.0f);
        }
        ClMatrix& m = object.mMat;
        m.loadIdentity();
        m.rotate(object.mOrientation.x, object.mOrientation.y, object.mOrientation.z);
        m.scale(s * object.mScale.x, s * object.mScale.y, s * object.mScale.z);
        // t is not clamped here, so a held item keeps turning for as long as the hint stays open.
        m.rotateAxisLocal(&object.mUp, t);
        m.translate(position + object.mOffset);
    }
    mCamera.tick();
    if (mpPropWidget)
    {
        // Ticked by hand, because the prop widget was never added as a child.
        mpPropWidget->tick(machineDt, gameDt);
    }
}

void ClCollectionPickUpWidget::draw() const
{
    if (!mpPropWidget)
    {
        return;
    }
    for (const ClPropObject& object : maObjects)
    {
        if (object.mpProp)
        {
            // One widget draws all the models, so prop and matrix must be set again before each
            // draw.
            mpPropWidget->setProp(object.mpProp);
            mpPropWidget->setMatrix(object.mMat);
            mpPropWidget->draw();
        }
    }
}
