#pragma once
#include <cstring>
#include <type_traits>

#include "QzMath/ClMatrix.h"

// The engine's view camera: a plain value, copied and compared byte for byte
// (the world's camera lists keep one copy per distinct view). Every byte,
// padding included, is set when it is made, so two cameras that hold the same
// values compare equal.
class ClCamera
{
public:
    ClCamera()
    {
        std::memset(static_cast<void*>(this), 0, sizeof(*this));
        mFOV = 0.7853982f;
        mAspectX = 4.0f;
        mAspectY = 3.0f;
        mDrawContext = 1;
        mWorldToViewMatrix.loadIdentity();
        mViewToWorldMatrix.loadIdentity();
    }

    bool operator==(const ClCamera& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }

    // The depth-buffer value at the far plane: the engine's depth grows toward
    // the viewer, so the far plane is the buffer's lowest value.
    unsigned int getZBufferValue() const { return 0; }
    unsigned int getZBufferValueForFog() const { return 0; }

    float mNearPlane;
    float mFarPlane;
    float mNearZ;
    float mFOV;
    float mAspectX;
    float mAspectY;
    int mDrawContext;
    int mbFreeCam;
    ClMatrix mWorldToViewMatrix;
    ClMatrix mViewToWorldMatrix;
};
static_assert(std::is_trivially_copyable_v<ClCamera>);
