#pragma once
#include "QzEngine/Rudi/ClBrx.h"
#include "QzMath/ClVector3d.h"

// A natural or clamped cubic spline through the positions of a 3-component key
// track, over the keys' cumulative times in milliseconds. The keys stay in the
// stream; the curve keeps their times and second derivatives.
class ClRudiCubicCurve
{
public:
    static constexpr int scMaxKeys = 32;
    // A boundary slope above this leaves that end natural.
    static constexpr float scNaturalSlope = 1.0e30f;

    void clear() { mKeyCount = 0; }
    // `count` of at most scMaxKeys keys; a slope of scNaturalSlope leaves that end natural.
    void setCurve(int count, const ClBrx::ClKey3d* keys, float startSlope, float endSlope);
    ClVector3d getPointAtTime(float time) const;
    int getKeyCount() const { return mKeyCount; }

private:
    void generateSpline(float startSlope, float endSlope);
    void spline(const float* y, float startSlope, float endSlope, float* y2) const;

    int mKeyCount = 0;
    const ClBrx::ClKey3d* mpKeys = nullptr;
    float maTime[scMaxKeys] = {};
    ClVector3d maSecondDerivative[scMaxKeys];
};
