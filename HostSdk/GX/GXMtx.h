#pragma once

// The matrix helpers of the graphics library. A Mtx is 3 rows by 4 columns
// and a Mtx44 4 by 4; points are columns (the translation is the last column).
typedef float Mtx[3][4];
typedef float Mtx44[4][4];

void PSMTXIdentity(Mtx m);
void PSMTX44Identity(Mtx44 m);
// Orthographic projection: x from left..right and y from top..bottom to -1..1,
// z from -near..-far to -1..0 (the library's depth range).
void C_MTXOrtho(Mtx44 m, float top, float bottom, float left, float right, float nearZ, float farZ);
// Perspective projection with a vertical field of view in degrees; depth after
// the division is -1 at near and 0 at far.
void C_MTXPerspective(Mtx44 m, float fovY, float aspect, float nearZ, float farZ);
