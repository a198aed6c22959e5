/*
 * Keeps a camera's view, projection and viewport and derives the combined matrices from them. View
 * space has x sideways, y forward and z up. The view is held as a matrix and its inverse;
 * mbFreeCam decides which of the two is the source, and recomputeMatrices() rebuilds the other and
 * everything that depends on it. Several setters change only their own matrices, so tick() has to
 * follow before the combined matrices and the frustum agree with them.
 */
#include "QzEngine/Camera/ClCamera.h"

#include <algorithm>
#include <initializer_list>
#include <new>

#include "QzMachine/Graphics/ClDisplay.h"

namespace
{
constexpr float scQuarterPi = 0.7853982f;
constexpr float scFloatMax = 3.4028235e38f;
} // namespace

// Takes view space to the axes of the projection, which looks down negative z: the point (1, 10,
// 2) becomes (1, 2, -10).
const ClMatrix ClCamera::smAxisFlipMatrix(1.0f, 0.0f, 0.0f, 0.0f,  //
                                          0.0f, 0.0f, -1.0f, 0.0f, //
                                          0.0f, 1.0f, 0.0f, 0.0f,  //
                                          0.0f, 0.0f, 0.0f, 1.0f);

ClCamera::ClCamera()
{
    // Padding is zeroed too, so equal cameras compare equal byte for byte.
    std::memset(static_cast<void*>(this), 0, sizeof(*this));
    // The memset also wiped the frustum's own members, so it is constructed again in place.
    new (&mFrustum) ClFrustum();
    // The frustum's clip cursor is scratch that clip sets first; a camera keeps
    // no pointer, so copies stay self-contained and compare by value.
    mFrustum.mpOutputVertex = nullptr;
    // An all-zero matrix would turn every product into zero. The projection stays identity until
    // projection() or projectionWithFrustumDir() is called.
    for (ClMatrix* m : {&mWorldToViewMatrix, &mProjWorldToViewMatrix, &mClipMatrix, &mViewportMatrix,
                        &mDeviceScaleMatrix, &mDrawMatrix, &mClipToDrawMatrix, &mProjectionMatrix,
                        &mProjectionScaleMatrix, &mWorldToViewFlippedMatrix, &mViewToWorldMatrix})
    {
        m->loadIdentity();
    }
    initViewport(ClDisplay::smWidthInt, ClDisplay::smHeightInt, 0, 0, ClViewport::eCamera);
    init();
}

void ClCamera::init()
{
    mFOV = scQuarterPi;
    mAspectX = ClDisplay::smAspectRatioX;
    mAspectY = ClDisplay::smAspectRatioY;
    mWorldToViewMatrix.loadIdentity();
    // Both directions are reset together, because the bias call below already recomputes and may
    // take either one as its source.
    mViewToWorldMatrix = mWorldToViewMatrix;
    setZBufferBias(scMaxZBufferBias);
    mbFreeCam = 0;
    mDrawContext = eDrawContextMain;
    mProjectionScaleMatrix.loadIdentity();
}

void ClCamera::initViewport(int width, int height, int screenX, int screenY, ClViewport::ViewportType type)
{
    mViewport.init(width, height, screenX, screenY, type);
    recomputeMatrices();
}

void ClCamera::projection(float fov, float aspectX, float aspectY, float zNear, float zFar)
{
    mFOV = fov;
    mAspectX = aspectX;
    mAspectY = aspectY;
    mNearPlane = zNear;
    mFarPlane = zFar;
    mFrustum.initialize(fov, aspectX, aspectY, zNear, zFar);
    // The matrix is built with scProjectionFar, not zFar, so the far plane given here limits the
    // frustum but not the projected depth. The combined matrices keep the old projection until the
    // next recompute.
    mProjectionMatrix.perspectiveFovXyRH(fov, aspectX, aspectY, zNear, scProjectionFar);
}

// Fits the frustum to a set of directions. They are overwritten with their view-space form, scaled
// to one unit forward: (2, 4, 1) becomes (0.5, 1, 0.25). mWorldToViewMatrix must be up to date,
// and count at least 1, or the bounds stay inverted.
void ClCamera::projectionWithFrustumDir(float fov, float aspectX, float aspectY, float zNear, float zFar, int count,
                                        ClVector3d* directions, ClVector3d* corners)
{
    mFOV = fov;
    mAspectX = aspectX;
    mAspectY = aspectY;
    mNearPlane = zNear;
    mFarPlane = zFar;
    ClVector3d minimum(scFloatMax, 1.0f, scFloatMax);
    ClVector3d maximum(-scFloatMax, 1.0f, -scFloatMax);
    for (int i = 0; i < count; ++i)
    {
        ClVector3d d = mWorldToViewMatrix.transformCoord(directions[i]);
        // A direction with no forward part can't be scaled to y = 1 and is used as it is.
        if (d.y != 0.0f)
        {
            d = d * (1.0f / d.y);
        }
        directions[i] = d;
        minimum.x = std::min(minimum.x, d.x);
        minimum.z = std::min(minimum.z, d.z);
        maximum.x = std::max(maximum.x, d.x);
        maximum.z = std::max(maximum.z, d.z);
    }
    // The near quad and the far limits are the frustum's own (its deltas); the
    // far quad narrows to the directions.
    mFrustum.initialize(zNear, zFar, minimum, maximum, corners);
    mProjectionMatrix.perspectiveFovXyRH(fov, aspectX, aspectY, zNear, scProjectionFar);
}

void ClCamera::setNearPlaneDistance(float distance)
{
    mNearPlane = distance;
    // projection() alone would leave the combined matrices and the world-space frustum on the old
    // near plane, hence the tick.
    projection(mFOV, mAspectX, mAspectY, distance, mFarPlane);
    tick();
}

void ClCamera::setProjectionScale(float scale)
{
    mProjectionScaleMatrix._11 = scale;
    mProjectionScaleMatrix._22 = scale;
    mProjectionScaleMatrix._33 = scale;
    recomputeMatrices();
}

void ClCamera::setZBufferBias(float bias)
{
    bias = std::min(bias, scMaxZBufferBias);
    bias = std::max(bias, scMinZBufferBias);
    // Drops the low 8 bits: 1000 becomes 768. The clamp comes first, as a float outside the range
    // of uint32_t has no defined conversion.
    mNearZ = float(uint32_t(bias) & ~0xFFu);
    recomputeMatrices();
}

void ClCamera::moveTo(float x, float y, float z)
{
    // The fourth row of the view-to-world matrix is the camera's position. The inverse follows at
    // once, so the pair agrees whichever way mbFreeCam is set.
    mViewToWorldMatrix._41 = x;
    mViewToWorldMatrix._42 = y;
    mViewToWorldMatrix._43 = z;
    mWorldToViewMatrix = mViewToWorldMatrix;
    mWorldToViewMatrix.fastInverse();
}

void ClCamera::set(const ClVector3d& position, float angleX, float angleZ)
{
    // The order matters: tilt about x, then heading about z, then the position, since these
    // products don't commute.
    mViewToWorldMatrix.loadIdentity();
    mViewToWorldMatrix.rotate(angleX, 0.0f, 0.0f);
    mViewToWorldMatrix.rotate(0.0f, 0.0f, angleZ);
    mViewToWorldMatrix.translate(position);
    mWorldToViewMatrix = mViewToWorldMatrix;
    mWorldToViewMatrix.fastInverse();
}

void ClCamera::lookAt(const ClVector3d& eye, const ClVector3d& target)
{
    // Sets one direction only. The next recompute derives the other from it when mbFreeCam is off.
    mWorldToViewMatrix.lookAtRH(eye, target, ClVector3d(0.0f, 0.0f, 1.0f));
}

void ClCamera::multMatrix(const ClMatrix& m)
{
    mWorldToViewMatrix.multMatrixLocal(m);
    // With mbFreeCam set, recomputeMatrices() would rebuild the world-to-view matrix from its
    // inverse and lose the product, so the inverse is brought up to date first.
    if (mbFreeCam)
    {
        mViewToWorldMatrix = mWorldToViewMatrix;
        mViewToWorldMatrix.fastInverse();
    }
    recomputeMatrices();
}

void ClCamera::tick()
{
    // The viewport goes first because the recompute reads its matrix, and the frustum last because
    // it needs the settled view-to-world matrix.
    mViewport.tick();
    recomputeMatrices();
    mFrustum.tick(mViewToWorldMatrix);
}

void ClCamera::recomputeMatrices()
{
    const float n = mNearZ;
    mDeviceScaleMatrix.loadIdentity();
    // Reverses depth and scales it: with n = 1024, a depth of -1 maps to 512, 0 to 256 and 1 to 0.
    mDeviceScaleMatrix._33 = -0.25f * n;
    mDeviceScaleMatrix._43 = 0.25f * n;
    if (mbFreeCam)
    {
        mWorldToViewMatrix = mViewToWorldMatrix;
        mWorldToViewMatrix.fastInverse();
    }
    else
    {
        mViewToWorldMatrix = mWorldToViewMatrix;
        mViewToWorldMatrix.fastInverse();
    }
    mWorldToViewFlippedMatrix = mWorldToViewMatrix;
    mWorldToViewFlippedMatrix.multMatrix(smAxisFlipMatrix);
    mProjWorldToViewMatrix = mWorldToViewFlippedMatrix;
    mProjWorldToViewMatrix.multMatrix(mProjectionMatrix);
    mViewportMatrix.loadIdentity();
    mDrawMatrix = mProjWorldToViewMatrix;
    mDrawMatrix.multMatrix(mDeviceScaleMatrix);
    // Applied after the projected matrix took its copy, so the projection scale reaches only the
    // flipped view matrix.
    mWorldToViewFlippedMatrix.multMatrix(mProjectionScaleMatrix);
    mClipToDrawMatrix = mViewport.mMatrix;
    mClipToDrawMatrix.multMatrix(mDeviceScaleMatrix);
}

void ClCamera::xformGlobalToScreenUV(ClVector3d& p) const
{
    const ClVector4d t = mWorldToViewMatrix.transform3d(p);
    // A point on the camera's plane has no screen position; keep it finite.
    const float forward = t.y != 0.0f ? t.y : 1e-6f;
    // With _11 = 1, a point 1 to the side and 2 ahead lands at u = 0.75. The height is negated
    // because v grows downwards. p.z returns the forward distance, negative for points behind the
    // camera.
    p.x = 0.5f + 0.5f * (t.x * mProjectionMatrix._11 / forward);
    p.y = 0.5f + 0.5f * (-t.z * mProjectionMatrix._22 / forward);
    p.z = t.y;
}

void ClCamera::xformGlobalToScreen(ClVector3d& p) const
{
    xformGlobalToScreenUV(p);
    p.x *= float(mViewport.mWidth);
    p.y *= float(mViewport.mHeight);
}

void ClCamera::screenUVToWorld(ClVector3d& out, const ClVector3d& uvDepth) const
{
    const float x = (2.0f * uvDepth.x - 1.0f) / mProjectionMatrix._11;
    const float z = -(2.0f * uvDepth.y - 1.0f) / mProjectionMatrix._22;
    // Here depth is a fraction between the near and far planes, not the distance
    // xformGlobalToScreenUV() returns: planes at 1 and 101 with 0.5 give 51.
    const float depth = mNearPlane + (mFarPlane - mNearPlane) * uvDepth.z;
    out = mViewToWorldMatrix.transform4x3(ClVector3d(depth * x, depth, depth * z));
}

unsigned int ClCamera::getZBufferValueForFog(float distance) const
{
    ClMatrix rows = mProjectionMatrix;
    rows.transpose();
    const ClVector3d projected = rows.transformCoord(ClVector3d(0.0f, 0.0f, -distance));
    // Projected depth -1 maps to 0 and 0 maps to 16777215, the largest 24-bit value; -0.5 gives
    // 8388607 after truncation.
    const float value = (1.0f + projected.z) * 16777215.0f;
    // Distances nearer than the near plane or beyond the far end saturate.
    if (!(value > 0.0f))
    {
        // The negated test also catches a value that is not a number, which must not reach the
        // cast.
        return 0;
    }
    return value >= 16777215.0f ? 16777215u : static_cast<unsigned int>(value);
}

void ClCamera::getFrustumLocalPoints(ClVector3d* out) const
{
    for (int i = 0; i < 8; ++i)
    {
        out[i] = mFrustum.maLocalVertex[i];
    }
}

void ClCamera::getFrustumDeltas(ClVector3d* out) const
{
    for (int i = 0; i < 8; ++i)
    {
        const ClVector3d& v = mFrustum.maLocalVertex[i];
        // Scales each corner to one unit forward, so (3, 6, -3) gives (0.5, 1, -0.5). A corner's y
        // must not be 0.
        out[i] = ClVector3d(v.x / v.y, 1.0f, v.z / v.y);
    }
}

int ClCamera::clipToFrustum(int count, ClVector3d* vertices, bool& nearPlaneCut)
{
    const int clipped = mFrustum.clip(count, vertices, nearPlaneCut);
    // clip() leaves its cursor set; clearing it keeps the constructor's rule that a camera holds
    // no pointer.
    mFrustum.mpOutputVertex = nullptr;
    return clipped;
}
