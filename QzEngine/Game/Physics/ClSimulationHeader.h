#pragma once
#include <cstdint>

#include "QzMath/QzBE.h"

// The record of one control-point simulation inside a figure's animation
// binary; its control points, constraints, collision spheres, cuts and drawn
// strings follow it.
struct ClSimulationHeader
{
    QzBE<int32_t> mVersionMajor;
    QzBE<int32_t> mVersionMinor;
    QzBE<int32_t> mControlPointCount;
    QzBE<int32_t> mConstraintCount;
    QzBE<float> mGravity;
    QzBE<float> mSpringConstant;
    QzBE<int32_t> mCollisionSphereCount;
    QzBE<int32_t> mCutCount;
    QzBE<int32_t> mDrawStringCount;
    QzBE<int32_t> mSimType;
    QzBE<int32_t> mSpheresOffset;
    QzBE<int32_t> mPad1;
    QzBE<int32_t> mPad2;

    static constexpr uint32_t scControlPointSize = 48;
    static constexpr uint32_t scCollisionSphereSize = 32;
};
static_assert(sizeof(ClSimulationHeader) == 52);
