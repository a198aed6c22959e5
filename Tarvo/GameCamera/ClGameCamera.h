#pragma once
#include "QzEngine/Camera/ClCamera.h"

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

    void initViewport(int width, int height, int x, int y, ViewportType type);
    void setFogState();
    void debugDraw(float dt);
    void tick(float dt);
    // The pushed stack runs the camera until popped; it remembers the one below.
    void pushComponentStack(ClCamComponentStack* stack);
    // Pops the stack when it is on top; blend eases back to the one below.
    void popComponentStack(ClCamComponentStack* stack, bool blend);
    ClCamComponentStack* getComponentStack() const { return mpStack; }

    ClCamera mCamera;
    int mSectorIndex = 0;
    bool mbSectorUpdated = false;
    ClCamComponentStack* mpStack = nullptr;
};
