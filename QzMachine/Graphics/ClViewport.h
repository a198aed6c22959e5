#pragma once
#include <cstdint>

#include "QzMath/ClMatrix.h"

// The part of the screen a camera renders to: position, size, scissor and the
// matrix from the camera's clip space onto the screen.
class ClViewport
{
public:
    enum ViewportType
    {
        eType0 = 0,
        eType1 = 1,
        eCamera = 2,
        eType3 = 3,
    };

    void init(int width, int height, int x, int y, ViewportType type);
    void tick() {}
    void setState(bool) const {}

    int16_t mWidth;
    int16_t mHeight;
    int16_t mType;
    int16_t mInitialised;
    int16_t mScreenX;
    int16_t mScreenY;
    int16_t mOffsetX;
    int16_t mOffsetY;
    int16_t mScissorLeft;
    int16_t mScissorTop;
    int16_t mScissorRight;
    int16_t mScissorBottom;
    int16_t mSubScissorLeft;
    int16_t mSubScissorTop;
    int16_t mSubScissorRight;
    int16_t mSubScissorBottom;
    ClMatrix mMatrix;
};
