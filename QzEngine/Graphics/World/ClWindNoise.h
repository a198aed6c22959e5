#pragma once

#include "QzMath/ClMatrix.h"
#include "QzMath/ClVector2d.h"

// Random sway for the world's plants: four two-component values that glide to
// new random targets every `duration` seconds, and a rotation for each.
class ClWindNoise
{
public:
    static constexpr int scValues = 4;

    ClWindNoise();
    // The first value is kept for the caller; the sway takes the amplitude
    // and the duration, again every two seconds.
    void setValues(float first, float amplitude, float duration);
    void tick(float seconds, float windDirection);

    const ClVector2d& getValue(int i) const { return maValue[i]; }
    const ClMatrix& getMatrix(int i) const { return maMatrix[i]; }

    float mFirst;
    ClVector2d maValue[scValues];
    ClVector2d maStart[scValues];
    ClVector2d maDelta[scValues];
    float mSegmentTime;
    float mRefreshTime;
    float mDuration;
    float mAmplitude;
    float mSetDuration;
    float mSetAmplitude;
    ClMatrix maMatrix[scValues];
};
