#pragma once
#include "QzEngine/Camera/ClCamera.h"
#include "Tarvo/GameCamera/ClCamComponent.h"

class ClCamComponentStack;

// The game camera that follows the player through its component stack.
// Its stack joins with the camera work; until then it records its calls.
class ClGameCamera
{
public:
    enum ViewportType
    {
        VIEWPORT_TYPE_FULL = 2
    };

    // The engine camera set up afresh, no stack running.
    void initialize();
    // Sector 0, the default camera parameters, no stack.
    void reset();
    void initViewport(int width, int height, int x, int y, ViewportType type);
    void setFogState();
    void debugDraw(float dt);
    // The top stack computes this frame's camera; the engine camera is ticked.
    void tick(float dt);
    // The pushed stack runs the camera until popped; it remembers the one
    // below and shows its camera at once.
    void pushComponentStack(ClCamComponentStack* stack);
    // Pops the stack when it is on top; blend eases back to the one below.
    void popComponentStack(ClCamComponentStack* stack, bool blend);
    ClCamComponentStack* getComponentStack() const { return mpStack; }

    ClCamera mCamera;
    int mSectorIndex = 0;
    bool mbSectorUpdated = false;
    ClCamComponentStack* mpStack = nullptr;
    ClCameraParams mMyParams;
    ClCameraParams mMyOldParams;

private:
    void setActiveComponentStack(ClCamComponentStack* stack);
};
