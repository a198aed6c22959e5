#pragma once
#include <cstdint>

#include "QzEngine/Game/Objects/ClAttributeManager.h"
#include "QzEngine/Game/Objects/ClAttributePool.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzMath/ClVector3d.h"

class ClAttributeObj;

// The owners found by a find query, newest registered first.
struct ClFindArg
{
    static constexpr int scMaxObjects = 32;

    ClVector3d mPosition{0.0f, 0.0f, 0.0f};
    uint32_t mMask = 0;
    const ClAttributeObj* mpIgnoreObject = nullptr;
    int mNumObjects = 0;
    ClAttributeObj* mapObjects[scMaxObjects] = {};
};

struct ClCylinderFindArg : ClFindArg
{
    float mRadius = 0.0f;
    float mHeight = 0.0f;
};

struct ClSphereFindArg : ClFindArg
{
    float mRadius = 0.0f;
};

struct ClBoxFindArg : ClFindArg
{
    ClVector3d mExtents{0.0f, 0.0f, 0.0f};
    // Radians about Z.
    float mRotZ = 0.0f;
};

struct ClWedgeFindArg : ClFindArg
{
    float mHeading = 0.0f;
    float mRadius = 0.0f;
    float mMinHeight = 0.0f;
    float mMaxHeight = 0.0f;
    float mFOV = 0.0f;
};

// The level's collision volumes: a pool sized once per level, the registered
// list (newest first), the union of their type masks, and every game-side
// collision query against the world and the registered volumes.
class ClCollisionManager : public ClAttributeManager, public ClAttributePool<ClCollisionAttrib>
{
public:
    static ClCollisionManager smManager;

    ClCollisionManager();

    void initializePool(int count);
    // Added at once after initAll: initialised, and its mask joins the union.
    void addAttribute(ClAttribute* attribute, ClAttributeObj* owner, bool deferred) override;
    // Only for an attribute with an owner.
    void removeAttribute(ClAttribute* attribute, bool deferred) override;
    // A held volume out of the manager (when `registered`) and back to the
    // pool, then forgotten; null does nothing.
    void giveBack(ClCollisionAttrib*& attribute, bool registered);
    void removeAll() override;
    // Releases every registered volume and forgets them.
    void reset() override;
    void initAll();
    void process();

    bool isWorldCollisionNodeInitialized() const { return mWorldCollisionNodeInitialized; }
    uint32_t getMasksRepresented() const { return mMasksRepresented; }

    void isSpherePenetratingAll(ClCollisionArg& arg);
    void isSpherePenetratingObject(ClCollisionArg& arg);
    void isEllipsoidPenetratingAll(ClCollisionArg& arg);
    void isEllipsoidPenetratingObject(ClCollisionArg& arg);
    // True on a contact (the argument's mIsCollision).
    bool isSweptEllipsoidCollisionAll(ClCollisionArg& arg);
    bool isPointCollisionAll(ClCollisionArg& arg);
    void isOBBPenetratingAll(ClOBBCollisionArg& arg);

    // The volumes met, at most eight; no contact point.
    void isSphereIntersectionObject(ClCollisionIntersectionArg& arg);
    void isPointIntersectionObject(ClCollisionIntersectionArg& arg);

    // Owners whose volumes lie in the shape; true when any was found.
    bool findObjectsCylinder(ClCylinderFindArg& arg);
    bool findObjectsSphere(ClSphereFindArg& arg);
    bool findObjectsBox(ClBoxFindArg& arg);
    bool findObjectsWedge(ClWedgeFindArg& arg);

private:
    template <typename Test> bool findObjects(ClFindArg& arg, Test test);
    void intersectionWalk(ClCollisionIntersectionArg& arg,
                          void (ClWorldCollisionNode::*walk)(bool, ClCollisionIntersectionArg&));

    bool mWorldCollisionNodeInitialized;
    uint32_t mMasksRepresented;
};

// The nearest script object with a targetable attribute found in the sphere
// (nothing ignored) that `keep` accepts, given its unit direction from the
// centre; nearer than the radius, ties keep the first found. Null without a mask.
template <typename Keep>
ClScriptObj* QzFindNearestTargetable(const ClVector3d& centre, float radius, uint32_t mask, Keep keep)
{
    if (mask == 0)
    {
        return nullptr;
    }
    ClSphereFindArg arg;
    arg.mPosition = centre;
    arg.mRadius = radius;
    arg.mMask = mask;
    ClCollisionManager::smManager.findObjectsSphere(arg);
    ClScriptObj* best = nullptr;
    float bestDistance = radius;
    for (int i = 0; i < arg.mNumObjects && i < ClFindArg::scMaxObjects; ++i)
    {
        ClAttributeObj* found = arg.mapObjects[i];
        if (!found || !found->isKindOf(&ClScriptObj::msRTTI) || !found->hasAttribute(eAttribTargetable))
        {
            continue;
        }
        ClScriptObj* object = static_cast<ClScriptObj*>(found);
        ClVector3d u = object->mLocation.mPosition - centre;
        const float d = u.magnitude3d();
        normalize3d(u);
        if (d < bestDistance && keep(object, u))
        {
            best = object;
            bestDistance = d;
        }
    }
    return best;
}
