#pragma once
#include "QzMath/ClMatrix.h"

// Script placements give a heading; climbs and barriers stand upright on it:
// a quarter turn about local X, then a half turn about local Y, so that local
// Y runs up and Z out of the front.
inline void QzTurnUpright(ClMatrix& m)
{
    constexpr float scPi = 3.14159265358979f;
    m.rotateXLocal(scPi * 0.5f);
    m.rotateYLocal(scPi);
}
