#pragma once
#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector3d.h"

// A rotation as x, y, z, w (vector part first). Its matrix is the usual
// column-vector rotation matrix: used with ClMatrix's row vectors it turns
// points by the inverse rotation, so set(a, n) matches rotateAxis(n, -a).
struct ClQuaternion
{
    float maQuaternion[4];

    static const ClQuaternion scmIdentity;

    void set(float angle, const ClVector3d& axis);
    void identity();
    void set(const ClMatrix& m);
    void get(ClMatrix& m) const;
    // Euler angles (x, y, z) as ClMatrix::rotate takes them.
    void set(const ClVector3d& angles);
    void get(ClVector3d& angles) const;
    void get(float& angle, ClVector3d& axis) const;
    void normalize();
    ClVector3d multVec(const ClVector3d& v) const;

    static void lerp(const ClQuaternion& a, const ClQuaternion& b, float t, ClQuaternion& out);
    static void fastSlerp(const ClQuaternion& a, const ClQuaternion& b, float t, ClQuaternion& out);
    static void slerp(const ClQuaternion& a, const ClQuaternion& b, float t, ClQuaternion& out);
};

static_assert(sizeof(ClQuaternion) == 16);
