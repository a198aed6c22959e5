#pragma once
#include "QzEngine/EngineGUI/Widgets/ClWidget.h"
#include "QzEngine/Graphics/Prop/ClPropInstance.h"
#include "QzMath/ClMatrix.h"

class ClCamera;
struct ClProp;

// One prop model drawn in the HUD through a camera of its owner's. The owner
// sets the camera before any prop is drawn and places the prop each frame.
class ClPropWidget : public ClWidget
{
public:
    ClPropWidget();

    static ClPropWidget* findInstance(InHudElement* element) { return QzFindElement<ClPropWidget>(element); }
    ClHashedString getElementType() const override { return scType; }
    static inline const ClHashedString scType{"prop"};

    void draw() const override;
    void tick(float, float) override {}

    void setCamera(ClCamera* camera) { mpCamera = camera; }
    void setMatrix(ClMatrix matrix) { mInstanceMatrix = matrix; }
    const ClMatrix& getMatrix() const { return mInstanceMatrix; }
    // A null prop changes nothing.
    void setProp(ClProp* prop);
    // The "drawdata" prop of the named collection; without one the earlier prop stays.
    void setPropAssetByName(const ClHashedString& name);
    bool hasProp() const { return mPropInitialized; }
    const ClProp* getProp() const { return mPropInitialized ? mPropInstance.mpDrawData : nullptr; }

    // The "drawdata" prop of the named collection, null without one.
    static ClProp* findProp(const ClHashedString& name);

private:
    ClCamera* mpCamera = nullptr;
    ClMatrix mInstanceMatrix;
    mutable ClPropInstance mPropInstance;
    bool mPropInitialized = false;
};
