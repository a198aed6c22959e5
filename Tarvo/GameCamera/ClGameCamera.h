#pragma once
#include "QzEngine/Camera/ClCamera.h"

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
    ClCamera mCamera;
    int mSectorIndex = 0;
};
