#pragma once
#include "QzMath/ClVector3d.h"

// A light's description: position (the direction for the sun), type, colours,
// radii and timing.
struct ClEngineLightProperties
{
    enum eType
    {
        eTypePoint = 0,
        eTypeSun = 1,
        eTypeAmbient = 2
    };

    ClVector3d mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    int mType = 0;
    ClVector3d mMinColor = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mMaxColor = ClVector3d(0.0f, 0.0f, 0.0f);
    float mMinRadius = 0.0f;
    float mMaxRadius = 0.0f;
    float mFadeInTime = 0.0f;
    float mFadeOutTime = 0.0f;
    float mPeriod = 0.0f;
};
