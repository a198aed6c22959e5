#pragma once
#include "QzEngine/EngineGUI/Anchors/InAnchor.h"
#include "QzMath/ClVector3d.h"

class ClAttributeObj;

// Pins a point of the element (fractions of its size) onto a game object's
// target point, projected each tick through the active camera.
class ClObjectAnchor : public InAnchor
{
public:
    float getResolvedXPos(InHudElement* parent, InHudElement* child) override;
    float getResolvedYPos(InHudElement* parent, InHudElement* child) override;
    void tick(float machineDelta, float gameDelta) override;
    ClHashedString getAnchorType() const override { return scType; }
    static ClHashedString getType() { return scType; }

    void setObject(const ClAttributeObj* object);
    const ClAttributeObj* getObject() const { return mpObject; }
    void setChildXPos(float x) { mChildX = x; }
    void setChildYPos(float y) { mChildY = y; }
    float getChildXPos() const { return mChildX; }
    float getChildYPos() const { return mChildY; }
    void setDefaultPos(float x, float y)
    {
        mDefaultX = x;
        mDefaultY = y;
    }
    // The target point of the last tick; false when that tick had no object.
    bool get3dTargetPos(ClVector3d& out) const;

    static const ClHashedString scType;

private:
    ClVector3d mObjPos{0.0f, 0.0f, 0.0f};
    const ClAttributeObj* mpObject = nullptr;
    InHudElement* mpChild = nullptr;
    bool mObjectIsCharacterObj = false;
    float mDefaultX = 0.5f;
    float mDefaultY = 0.5f;
    float mChildX = 0.0f;
    float mChildY = 0.0f;
    float mObjectX = 0.0f;
    float mObjectY = 0.0f;
    bool mHasValidTarget = false;
};
