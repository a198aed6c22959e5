#pragma once
#include <cstdint>

#include "QzEngine/Camera/ClCamera.h"
#include "Tarvo/GameCamera/ClCamComponent.h"
#include "Tarvo/GameCamera/Components/ClCamComponent_Coop.h"

class ClAttributeObj;
class ClCamComponentStack;
class ClCharacterObj;

// The one game camera: the engine camera the world is drawn with, the
// parameters its chain of component stacks computes (the top stack runs), the
// two-player camera and the sector the camera stands in.
class ClGameCamera
{
public:
    enum ViewportType
    {
        VIEWPORT_TYPE_FULL = 2
    };

    ClGameCamera();

    // Queues the cinematic component, resets, sets up the engine camera; no stack runs.
    void initialize(const ClVector3d& position = ClVector3d(0.0f, 0.0f, 0.0f), ClAttributeObj* subject = nullptr);
    // Sector 0, the flags clear (but the stack-changed flag), no stack.
    void reset();
    void initViewport(int width, int height, int x, int y, ViewportType type);
    void tick(float dt);
    // The camera changes sector only by passing through a portal.
    void updateSectorIndex();
    void notifyOfPlayerSwitch(ClCharacterObj* character) const;
    void debugDraw(float dt);
    // The cinematic stack on top of the bottom stack, alone; pushes and pops
    // are refused until resumeFromRudi.
    void activateForRudi();
    void resumeFromRudi(bool lerp);
    void setFogState();

    // Queued on the top stack and activated at once; refused under the
    // two-player camera or a locked stack unless forced.
    void addComponentToActiveStack(ClCamComponent* component, bool force);
    void popComponentFromActiveStack(ClCamComponent* component, bool force);

    // The pushed stack's view is shown in the same frame.
    void pushComponentStack(ClCamComponentStack* stack);
    void popComponentStack(bool lerp);
    void popComponentStack(ClCamComponentStack* stack, bool lerp);
    // The chain cut below the top, then the stack pushed when given.
    void clearComponentStack(ClCamComponentStack* stack);
    void setActiveComponentStack(ClCamComponentStack* stack);
    ClCamComponentStack* getComponentStack() const { return mpComponentStack; }

    // The camera's full placement: local × world.
    ClMatrix getCameraMatrix() const;
    void useCoopCam(bool on) { mUseCoopCam = on; }
    void resumeFromCoop();

    // The cinematic stack, a static of the camera file.
    static ClCamComponentStack& getRudiComponentStack();

    ClCamera mCamera;
    ClVector3d mModulePosition, mModuleTarget;
    ClVector3d mLastModulePosition, mLastModuleTarget;
    ClVector3d mDebugModulePosition, mDebugModuleTarget;
    int mSectorIndex = 0;
    uint32_t mUseCoopCam : 1;
    uint32_t mUseRudiCam : 1;
    uint32_t mUsingSpline : 1;
    uint32_t mbStackChanged : 1;
    uint32_t mLockStack : 1;
    uint32_t mbSectorUpdated : 1;
    ClCameraParams mMyParams;
    ClCameraParams mMyOldParams;
    ClCamComponentStack* mpComponentStack = nullptr;
    ClCamComponentStack* mpSavedComponentStack = nullptr;
    ClCamComponent_Coop mCoopCamera;
};
