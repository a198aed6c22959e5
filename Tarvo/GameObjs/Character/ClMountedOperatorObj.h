#pragma once
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Graphics/Light/ClDynamicLightManager.h"

class ClCamera;
class ClDrawAttrib;
class ClRuvoActor;
class ClTickAttrib;

// A second animated figure mounted on a character: its own figure actor,
// ticked and drawn while active, with pooled tick and draw attributes.
class ClMountedOperatorObj : public ClAttributeObj
{
public:
    static const ClRTTI msRTTI;

    ClMountedOperatorObj();

    // The figure from the actor data of the asset collection `name`.
    void initialize(SYMBOL name);
    virtual void activate();
    virtual void deactivate();
    void removeAllAttributesAndServices() override;
    // Gives the figure back (its pass infos outlive the level's memory).
    void releaseActor();

    void tickAction(float deltaSec);
    // Build and draw wait for the first action tick. Not virtual: the tick
    // attribute always builds the figure, whatever derives from this.
    void tickBuild(float deltaSec);
    void draw(ClCamera& camera, int planeFlags);
    void updateNearLights(const ClDynamicLightManager::ClEngineLightList* lights);

    ClTickAttrib* mpTickAttrib = nullptr;
    ClDrawAttrib* mpDrawAttrib = nullptr;
    int mDrawLightMask = 0;
    ClRuvoActor* mpRuvoActor = nullptr;
    bool mbActive = false;
    bool mbActionTicked = false;
    // The figure's root motion moves the object.
    bool mbUpdatePosition = false;
    // The collection the figure came from.
    SYMBOL mCollection = SYMBOL_NULL;

private:
    void releaseAttributes();
    void refreshDrawAttrib();
};
