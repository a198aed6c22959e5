#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"
#include "QzMath/ClSymbol.h"

class ClCamera;
class ClDrawAttrib;
class ClPropInstance;

// The lightest prop: it only draws the "drawdata" prop asset of its
// collection (cinematics put it into and take it out of a scene). No script,
// hit points, collision or ticks, and no ground colour.
class ClHeldPropObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;

    ClHeldPropObj();

    void updateMatrix(const ClMatrix& matrix) override;
    void removeAllAttributesAndServices() override;

    // The first name is not used.
    void initializeBySymbol(SYMBOL name, SYMBOL collection);
    // Without the collection or its "drawdata" the prop gets no instance and
    // draws nothing.
    void setAssetCollection(SYMBOL collection);
    // Registers one draw (a sphere of the asset's box); nothing when active.
    void activate();
    void deactivate();
    bool isActive() const { return mbActive; }
    void draw(ClCamera& camera, int flags);
    void updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights);

    ClPropInstance* mpPropInstance;
    ClDrawAttrib* mpDrawAttrib;
    int mFrameDrawLightMask;
    SYMBOL mCollectionName;
    bool mbActive;
};
