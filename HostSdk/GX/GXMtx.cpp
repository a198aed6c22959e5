/*
 * Each function clears the whole matrix and then writes its nonzero elements, so nothing of the
 * old contents survives.
 */
#include "HostSdk/GX/GXMtx.h"

#include <cmath>
#include <cstring>

void PSMTXIdentity(Mtx m)
{
    std::memset(m, 0, sizeof(Mtx));
    m[0][0] = m[1][1] = m[2][2] = 1.0f;
}

void PSMTX44Identity(Mtx44 m)
{
    std::memset(m, 0, sizeof(Mtx44));
    m[0][0] = m[1][1] = m[2][2] = m[3][3] = 1.0f;
}

void C_MTXOrtho(Mtx44 m, float top, float bottom, float left, float right, float nearZ, float farZ)
{
    const float x = 1.0f / (right - left);
    const float y = 1.0f / (top - bottom);
    const float z = 1.0f / (farZ - nearZ);
    std::memset(m, 0, sizeof(Mtx44));
    m[0][0] = 2.0f * x;
    m[0][3] = -(right + left) * x;
    m[1][1] = 2.0f * y;
    m[1][3] = -(top + bottom) * y;
    // With near 1 and far 11, view z -1 gives 0.1 - 1.1 = -1 and view z -11 gives 1.1 - 1.1 = 0.
    m[2][2] = -z;
    m[2][3] = -farZ * z;
    m[3][3] = 1.0f;
}

void C_MTXPerspective(Mtx44 m, float fovY, float aspect, float nearZ, float farZ)
{
    const float halfAngle = (0.5f * fovY) * 0.017453292f;
    const float cot = 1.0f / std::tan(halfAngle);
    const float z = 1.0f / (farZ - nearZ);
    std::memset(m, 0, sizeof(Mtx44));
    m[0][0] = cot / aspect;
    m[1][1] = cot;
    m[2][2] = -nearZ * z;
    m[2][3] = -(farZ * nearZ) * z;
    // Makes w the distance in front of the eye, so the near plane's z of -nearZ divides to -1.
    m[3][2] = -1.0f;
}
