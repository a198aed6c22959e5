#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzMath/ClColor.h"
#include "QzMath/ClVector3d.h"

class ClAttributeObj;
class ClObjectAnchor;
class ClTextureAsset;

// The ranged weapon's ring, registered under "reticle". It eases onto the
// target its anchor follows and keeps the last target point when that goes;
// until a first target after activation it draws nothing.
class ClReticleWidget : public ClWidget
{
public:
    enum eSizeState
    {
        SIZE_STATE_OFF = 0,
        SIZE_STATE_LARGE = 1,
        SIZE_STATE_SMALL = 2,
    };

    ClReticleWidget();
    static ClReticleWidget* findInstance(InHudElement* element) { return QzFindElement<ClReticleWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"reticle"};
    void activate() override;
    void tick(float machineDelta, float gameDelta) override;
    void draw() const override;

    void setTargetedObject(const ClAttributeObj* object);
    void setSizeState(eSizeState state) { mSizeState = state; }
    void setChargeState(bool charged) { mCharged = charged; }
    bool getChargeState() const { return mCharged; }

    bool hasTarget() const { return !mInvalidTarget; }
    const ClVector3d& getCurrentPos() const { return mCurPos; }
    float getCurrentSize() const { return mCurSize; }
    float getSmallSize() const { return mSmallSize; }
    float getLargeSize() const { return mLargeSize; }
    const ClColor& getCurrentColor() const { return mCurColor; }

    // A point `distance` straight ahead of the active camera; the origin without one.
    static void createSyntheticTarget(float distance, ClVector3d& out);

private:
    ClObjectAnchor* mpAnchor = nullptr;
    ClTextureAsset* mpTextureAsset = nullptr;
    eSizeState mSizeState = SIZE_STATE_OFF;
    bool mCharged = false;
    ClVector3d mCurPos{0.0f, 0.0f, 0.0f};
    float mCurSize = 0.0f;
    float mSmallSize = 0.0f;
    float mLargeSize = 0.0f;
    ClColor mCurColor{{255, 255, 255, 255}};
    ClColor mTgtColor{{255, 255, 255, 255}};
    bool mInvalidTarget = true;
};
