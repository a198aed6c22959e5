#pragma once
#include <cstring>

#include "QzMachine/Graphics/ClViewport.h"
#include "QzMath/ClFrustum.h"
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

// The engine's view camera: a plain value, copied and compared byte for byte
// (the world's camera lists keep one copy per distinct view). Every byte,
// padding included, is set when it is made, so two cameras that hold the same
// values compare equal.
//
// View space has x right, y forward and z up; smAxisFlipMatrix takes it to the
// graphics library's eye space (y up, looking down -z). The projection matrix
// is kept in the library's column layout and always reaches 10000 units; the
// frustum ends at the far plane given. Depth grows toward the viewer: the near
// plane is 16777215, distance 10000 is 0.
class ClCamera
{
public:
    enum DrawContextType
    {
        eDrawContext0 = 0,
        eDrawContextMain = 1,
    };

    static constexpr float scProjectionFar = 10000.0f;
    static constexpr float scMaxZBufferBias = 16777216.0f;
    static constexpr float scMinZBufferBias = 65536.0f;

    ClCamera();
    // The camera the world is drawn with, or null before any is active; the
    // game camera makes itself active.
    static ClCamera* getActive() { return smpActive; }
    static void setActive(ClCamera* camera) { smpActive = camera; }
    // Whole copies, padding included, so copies compare equal.
    ClCamera(const ClCamera& other) { std::memcpy(static_cast<void*>(this), &other, sizeof(*this)); }
    ClCamera& operator=(const ClCamera& other)
    {
        std::memmove(static_cast<void*>(this), &other, sizeof(*this));
        return *this;
    }
    bool operator==(const ClCamera& other) const { return std::memcmp(this, &other, sizeof(*this)) == 0; }

    void init();
    void initViewport(int width, int height, int screenX, int screenY, ClViewport::ViewportType type);
    void projection(float fov, float aspectX, float aspectY, float zNear, float zFar);
    // A projection whose frustum passes through the given world directions
    // (rewritten in place as view directions with forward component 1).
    void projectionWithFrustumDir(float fov, float aspectX, float aspectY, float zNear, float zFar, int count,
                                  ClVector3d* directions, ClVector3d* corners);
    void setNearPlaneDistance(float distance);
    void setProjectionScale(float scale);
    void setZBufferBias(float bias);
    void setDrawContext(DrawContextType context) { mDrawContext = context; }

    void moveTo(float x, float y, float z);
    void set(const ClVector3d& position, float angleX, float angleZ);
    void lookAt(const ClVector3d& eye, const ClVector3d& target);
    void multMatrix(const ClMatrix& m);

    void tick();
    void recomputeMatrices();

    ClVector3d getCamPosition() const
    {
        return {mViewToWorldMatrix._41, mViewToWorldMatrix._42, mViewToWorldMatrix._43};
    }
    // World point to (u, v, forward distance); u 0..1 left to right, v 0..1 top to bottom.
    void xformGlobalToScreenUV(ClVector3d& p) const;
    // As UV, scaled by the viewport's size (its screen position is not added).
    void xformGlobalToScreen(ClVector3d& p) const;
    // (u, v, d) with d the fraction from the near to the far plane, to world.
    void screenUVToWorld(ClVector3d& out, const ClVector3d& uvDepth) const;

    // What a draw loads: world to the library's eye space (times the projection
    // scale), and the projection in the library's column layout.
    const ClMatrix& getWorldToViewFlipped() const { return mWorldToViewFlippedMatrix; }
    const ClMatrix& getProjMatrix() const { return mProjectionMatrix; }

    // The depth-buffer value of the far end: always 0.
    unsigned int getZBufferValue(float) const { return 0; }
    unsigned int getZBufferValueForFog(float distance) const;

    void getFrustumLocalPoints(ClVector3d* out) const;
    void getFrustumDeltas(ClVector3d* out) const;
    int clipToFrustum(int count, ClVector3d* vertices, bool& nearPlaneCut);

    static const ClMatrix smAxisFlipMatrix;
    static inline ClCamera* smpActive = nullptr;

    float mNearPlane;
    float mFarPlane;
    float mNearZ;
    float mFOV;
    float mAspectX;
    float mAspectY;
    int mDrawContext;
    int mbFreeCam;
    ClFrustum mFrustum;
    ClMatrix mWorldToViewMatrix;
    ClMatrix mProjWorldToViewMatrix;
    ClMatrix mClipMatrix;
    ClMatrix mViewportMatrix;
    ClMatrix mDeviceScaleMatrix;
    ClMatrix mDrawMatrix;
    ClMatrix mClipToDrawMatrix;
    ClMatrix mProjectionMatrix;
    ClMatrix mProjectionScaleMatrix;
    ClMatrix mWorldToViewFlippedMatrix;
    ClMatrix mViewToWorldMatrix;
    ClViewport mViewport;
};
