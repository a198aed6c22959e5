#pragma once
#include "QzMath/ClVector3d.h"
#include "QzMath/ClVector4d.h"

// The 4x4 transform. Points are row vectors: p' = (x, y, z, 1) x M, the first
// three rows are the transformed axes and the fourth row is the translation.
// A x B applies A first, then B: multMatrix and the plain rotations append
// (parent frame), the Local forms prepend (the object's own frame).
struct ClMatrix
{
    union
    {
        struct
        {
            float _11, _12, _13, _14;
            float _21, _22, _23, _24;
            float _31, _32, _33, _34;
            float _41, _42, _43, _44;
        };
        float m[16];
        float m4x4[4][4];
    };

    ClMatrix() {}
    ClMatrix(float a11, float a12, float a13, float a14, float a21, float a22, float a23, float a24, float a31,
             float a32, float a33, float a34, float a41, float a42, float a43, float a44);

    void loadMatrix(const ClMatrix& o) { *this = o; }
    void loadMatrix(const ClMatrix* o) { *this = *o; }
    void loadIdentity();
    void setAxes(const ClVector3d& x, const ClVector3d& y, const ClVector3d& z);

    ClVector3d getRow0() const { return ClVector3d(_11, _12, _13); }
    ClVector3d getRow1() const { return ClVector3d(_21, _22, _23); }
    ClVector3d getRow2() const { return ClVector3d(_31, _32, _33); }
    ClVector3d getRow3() const { return ClVector3d(_41, _42, _43); }
    ClVector3d getTranslation() const { return ClVector3d(_41, _42, _43); }
    float get(int row, int column) const { return m4x4[row][column]; }

    ClMatrix operator+(const ClMatrix& o) const;
    ClMatrix operator*(float s) const;
    bool operator==(const ClMatrix& o) const;

    void multMatrix(const ClMatrix& o);
    void multMatrix(const ClMatrix* o) { multMatrix(*o); }
    ClMatrix& operator*=(const ClMatrix& o)
    {
        multMatrix(o);
        return *this;
    }
    void multMatrixLocal(const ClMatrix& o);
    void multMatrix3x3(const ClMatrix& o);
    void transpose();

    void scale(float x, float y, float z);
    void scaleLocal(float x, float y, float z);
    void translate(float x, float y, float z);
    void translate(const ClVector3d& v);
    void translateLocal(float x, float y, float z);
    void translateLocal(const ClVector3d& v) { translateLocal(v.x, v.y, v.z); }

    ClVector3d transform4x3(const ClVector3d& p) const;
    void transform4x3(const ClVector3d& p, ClVector3d& out) const;
    void transform3d(float* out, const ClVector3d& p) const;
    ClVector4d transform3d(const ClVector3d& p) const;
    ClVector4d transform4d(const ClVector4d& v) const;
    ClVector3d transformCoord(const ClVector3d& p) const;
    ClVector3d transform3x3(const ClVector3d& d) const;

    ClVector3d getEulerAngles() const;
    ClVector3d getEulerAnglesFast() const { return getEulerAngles(); }
    void fastInverse();
    void inverse();
    void orthonormalize();
    void lookAtRH(const ClVector3d& eye, const ClVector3d& at, const ClVector3d& up);
    // The projection in the graphics hardware's column-vector layout.
    void perspectiveFovXyRH(float fov, float aspectX, float aspectY, float zNear, float zFar);
    // Orthographic projection for the graphics hardware, also in column-vector
    // layout: x from left to right and y from bottom to top map to -1..1, view
    // depth -zNear to -zFar maps to -1..0.
    void orthographic(float top, float bottom, float left, float right, float zNear, float zFar);

    // Rotations, angles in radians.
    void rotateX(float a);
    void rotateY(float a);
    void rotateZ(float a);
    void fastRotateZ(float a) { rotateZ(a); }
    void rotateXLocal(float a);
    void rotateYLocal(float a);
    void rotateZLocal(float a);
    void rotate(float x, float y, float z);
    void rotateLocal(float x, float y, float z);
    void fastCreateRotationMatrix(float x, float y, float z);
    // The axis must have length 1: it is used as given.
    void rotateAxis(const ClVector3d* n, float a);
    void rotateAxisLocal(const ClVector3d* n, float a);
};

static_assert(sizeof(ClMatrix) == 64);

inline ClMatrix operator*(float s, const ClMatrix& m)
{
    return m * s;
}
