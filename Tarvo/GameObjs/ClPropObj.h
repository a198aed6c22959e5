#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClSymbol.h"

class ClCamera;
class ClCollisionAttrib;
class ClDrawAttrib;
class ClTickAttrib;
class ClPropRecord;

// The level's scripted props: the prop database's row, the box, and while
// active a tick and a draw registration. Each kind draws its own model; the
// nearest dynamic lights reach it through mFrameDrawLightMask. Damage and
// destruction come with their own issue; kinds not built yet keep the base's
// plain behaviour.
class ClPropObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    ClPropObj();

    void teleported() override;
    void updateMatrix(const ClMatrix& matrix) override;
    void removeAllAttributesAndServices() override;
    void reset() override;
    // The tick phases and the draw registration; false-free: a kind with an
    // empty pool is active but not drawn (logged by the pool).
    void activate() override;
    void deactivate() override;

    // The kind takes its model from the collection.
    virtual void setAssetCollection(SYMBOL collection) { mCollectionName = collection; }
    virtual void setIlluminationTargets(float, float, float) {}
    virtual void draw(ClCamera&, int) {}
    virtual void tickInitial(float);
    virtual void tickAction(float dt);
    virtual void tickCollision(float) {}
    virtual void tickBuild(float) {}
    virtual void tickFinal(float) {}
    virtual void handleDeathFade() { deactivate(); }

    // The collection's model, the database row of the same name and its box.
    void initializeBySymbol(SYMBOL name, SYMBOL collection, int collisionType);
    // The draw manager's light function: the mask of the three nearest
    // offered lights.
    void updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights);
    // The ground's colour under the prop, cast again once it moved.
    void updateModulationColor();
    void possess() { mbPossessed = true; }
    void dispossess() { mbPossessed = false; }

    ClTickAttrib* mpTickAttrib;
    ClDrawAttrib* mpDrawAttrib;
    ClCollisionAttrib* mpCollisionAttrib;
    ClMatrix mPrevMatrix;
    int mFrameDrawLightMask;
    int mCollisionType;
    const ClPropRecord* mpRecord;
    ClVector3d mLocalOffset;
    ClVector3d mExtents;
    float mRadius;
    bool mIsMultiProp;
    bool mIsDestructible;
    bool mIsTargetable;
    bool mIsInvulnerable;
    bool mbPossessed;
    uint8_t mSurfaceType;
    SYMBOL mCollectionName;
    ClVector3d mLastModulationColorPos;
};
