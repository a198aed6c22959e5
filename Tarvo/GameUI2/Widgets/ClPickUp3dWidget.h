#pragma once
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/EngineGUI/Actions/ClHudAction.h"
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClVector3d.h"

class ClItemRecord;
class ClPropWidget;

// The model of an item just picked up: it pops up in the middle of the screen
// and spins while the hint box names the item, then flies off once the hint
// box closes and the display takes itself out.
class ClPickUp3dWidget : public ClWidget
{
public:
    // Fractions of the show's length.
    static constexpr float scSpinPeriod = 0.8f;
    static constexpr float scPopIn = 0.1f;
    static constexpr float scFlyOut = 0.2f;
    static constexpr float scHurry = 0.9f;

    ClPickUp3dWidget();

    static ClPickUp3dWidget* findInstance(InHudElement* element) { return QzFindElement<ClPickUp3dWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"pickup3d"};

    // Its children draw it.
    void draw() const override {}
    void tick(float machineDt, float gameDt) override;

    // The item's placement, prop and hint; null does nothing.
    void setItem(const ClItemRecord* item);
    const ClItemRecord* getItem() const { return mpItem; }
    // Close to the end of the spin.
    void skipAnim() { mCurTime = scHurry * mTotalTime; }
    void setUpCamera();

    float getCurTime() const { return mCurTime; }
    float getOutTime() const { return mOutTime; }
    bool isClosing() const { return mClosing; }
    // The size factor and the position of the last tick.
    float getSizeFactor() const { return mSizeFactor; }
    const ClVector3d& getPosition() const { return mPosition; }
    ClPropWidget* getPropWidget() const { return mpPropWidget; }
    const ClCamera& getCamera() const { return mCamera; }

private:
    float mCurTime = 0.0f;
    float mTotalTime = 4.0f;
    float mOutTime = 0.0f;
    ClCamera mCamera;
    ClPropWidget* mpPropWidget = nullptr;
    ClVector3d mScale{1.0f, 1.0f, 1.0f};
    ClVector3d mOffset{0.0f, 0.0f, 0.0f};
    ClVector3d mUp{0.0f, 0.0f, 1.0f};
    ClVector3d mOrientation{0.0f, 0.0f, 0.0f};
    bool mClosing = false;
    const ClItemRecord* mpItem = nullptr;
    float mSizeFactor = 1.0f;
    ClVector3d mPosition{0.0f, 0.0f, 0.0f};
};

// The select button hurries the spin.
class ClItemPickUpAction : public ClHudAction
{
public:
    int trigger(int mask) override;
    ClHashedString getActionType() const override { return scType; }
    static inline const ClHashedString scType{"itempickup"};
};
