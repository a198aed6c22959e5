#pragma once
#include "QzEngine/Game/Objects/ClScriptObj.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"

class ClCamera;
class ClDrawAttrib;
class ClPropRecord;
class ClTickAttrib;

// The base of the level's scripted props: the prop's record and box, its tick
// and draw registrations while active, the nearest-light mask and the ground's
// modulation colour. The kinds give the asset, the drawing and the ticks.
// Damage, strikes and the script methods shared by the kinds are still to come.
class ClPropObj : public ClScriptObj
{
public:
    static const ClRTTI msRTTI;

    // Tick phases the prop's ticks run in.
    enum eTickPhase
    {
        eTickInitial = 1,
        eTickAction = 2,
        eTickCollision = 3,
        eTickBuild = 5,
        eTickFinal = 6
    };

    ClPropObj();

    void teleported() override;
    void updateMatrix(const ClMatrix& matrix) override;
    void removeAllAttributesAndServices() override;
    void reset() override;
    // Registers the ticks and the draw (a sphere of the box); nothing when active.
    // Without a free attribute in a pool the prop goes without it, with a log line.
    void activate() override;
    void deactivate() override;

    // The kind's assets, the record under the collection's name, the collision
    // shape (0 none, 1 box, 2 mesh) and the record's box.
    void initializeBySymbol(SYMBOL name, SYMBOL collection, int collisionType);

    virtual void setAssetCollection(SYMBOL) {}
    virtual void setIlluminationTargets(float, float, float) {}
    virtual void draw(ClCamera&, int) {}
    virtual void tickInitial(float);
    virtual void tickAction(float) {}
    virtual void tickCollision(float) {}
    virtual void tickBuild(float) {}
    virtual void tickFinal(float) {}

    // The mask of the (at most three) nearest offered lights.
    void updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights);
    // The ground's colour under the prop once it moved; (1, 0, 1) without ground.
    void updateModulationColor();

    // The record's particle ids, -1 without a record.
    void sauGetOnStrikePfxId();
    void sauGetOnDamagePfxId();
    void sauGetOnDestroyPfxId();
    void sauGetOnIdlePfxId();

    ClTickAttrib* mpTickAttrib;
    ClDrawAttrib* mpDrawAttrib;
    ClMatrix mPrevMatrix;
    int mFrameDrawLightMask;
    int mCollisionType;
    const ClPropRecord* mpRecord;
    ClVector3d mLocalOffset;
    ClVector3d mExtents;
    float mRadius;
    bool mIsMultiProp; // drawn as objects with matrices of their own
    uint8_t mSurfaceType;
    SYMBOL mCollectionName;
    bool mbPossessed;
    ClVector3d mLastModulationColorPos;
};
