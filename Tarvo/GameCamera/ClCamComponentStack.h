#pragma once

#include "QzMath/ClStaticArray.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/GameCamera/ClCamComponent.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_CameraSettings.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_CamSubjectAlpha.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_CharacterOffsetCam.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_CombatLookAt.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Explicit.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_FovLerp.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_RelativePositionFixedOffset.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Rudi.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Standard3rdPerson.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_WorldCollision.h"

class ClAttributeObj;
class ClCamera;
class ClCameraRecord;

using ClCamComponentArray = ClStaticArray<ClCamComponent*, 16>;

// One camera behaviour: the components that turn last frame's camera into
// this frame's, run in three phases a frame (clear, add, tick). The game
// camera keeps a chain of stacks and runs the top one. Components are never
// owned by the stack: they are its members or live in script and game objects.
class ClCamComponentStack
{
public:
    ClCamComponentStack();
    ClCamComponentStack(const ClCamComponentStack&) = delete;
    ClCamComponentStack& operator=(const ClCamComponentStack&) = delete;

    // The active list emptied (nobody told), then the row's components queued
    // and configured in order; false for a null row.
    bool buildFromRecord(const ClCameraRecord* record);
    // An active component of that name first, else a catalogued one; the
    // result is not type-checked.
    template <typename T> T* getCamComponent(SYMBOL name) { return static_cast<T*>(findComponent(name)); }
    ClCamComponent* findComponent(SYMBOL name);

    bool addComponentToStackBottom(SYMBOL name);
    // False when already queued or active, or the queue is full.
    bool addComponentToStackBottom(ClCamComponent* component);
    bool addComponentToCatalog(ClCamComponent* component);
    bool existsOnStack(ClCamComponent* component);
    // Searches the stacks below when this one does not hold it; true only
    // when this stack removed it.
    bool removeComponentFromStack(ClCamComponent* component, ClCameraParams* params);
    // The timed components of the stack below are queued here as well.
    void inheritTickingComponents(ClCamComponentStack* below);

    void onActivate(const ClCameraParams& in, ClCameraParams& out);
    void onDeactivate(ClCameraParams& in, ClCameraParams& out);
    void setFirstFrame();
    // Every catalogued component here and in the stacks below; null changes nothing.
    void setCameraSubjectOnComponents(ClAttributeObj* subject);
    void doLerpFirstFrame() { mComponentStandard3rdPerson.mDoLerpFirstFrame = true; }
    void doRudiLerp() { mComponentStandard3rdPerson.mRudiLerpEnabled = true; }
    void lockComponents();
    void unlockComponents();

    void tickPhase_ClearStack(float dt, ClCameraParams* params);
    // The number of queue entries processed.
    int tickPhase_AddComponents(float dt, ClCameraParams* params);
    void tickPhase_ComponentStack(float dt, ClCameraParams* params, ClCamera* camera);
    void debugDraw(float dt, ClCameraParams* params);

    ClCamComponentArray mComponentCatalog;
    ClCamComponentArray mAddComponentQueue;
    ClCamComponentArray mActiveComponentStack;
    ClCamComponentStack* mpPrevStack = nullptr;
    bool mDoClearStack = false;
    ClCamComponent_CameraSettings mComponentCameraSettings;
    ClCamComponent_RelativePositionFixedOffset mComponentRelativePosition;
    ClCamComponent_CharacterOffsetCam mComponentCharOffsetCam;
    ClCamComponent_FovLerp mComponentFovLerp;
    ClCamComponent_WorldCollision mComponentWorldCollision;
    ClCamComponent_Rudi mComponentRudi;
    ClCamComponent_CamSubjectAlpha mComponentSubjectAlpha;
    ClCamComponent_Standard3rdPerson mComponentStandard3rdPerson;
    ClCamComponent_CombatLookAt mComponentCombatLookAt;
    ClCamComponent_Explicit mComponenetExplicit;
};
