#pragma once
#include "QzMath/ClVector3d.h"

// A light's description, the one format every subsystem hands the light
// manager: position (the direction towards it for the sun), type, colours,
// radii and timing (seconds).
struct ClEngineLightProperties
{
    enum eType
    {
        eTypePoint = 0,
        eTypeSun = 1,
        eTypeAmbient = 2,
        eTypeFlicker = 3,
        eTypePoint2 = 5,
        eTypeFlicker2 = 6
    };

    ClVector3d mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
    unsigned int mType = 0;
    ClVector3d mMinColor = ClVector3d(0.0f, 0.0f, 0.0f);
    ClVector3d mMaxColor = ClVector3d(0.0f, 0.0f, 0.0f);
    float mMinRadius = 0.0f;
    float mMaxRadius = 0.0f;
    float mFadeInTime = 0.0f;
    float mFadeOutTime = 0.0f;
    float mPeriod = 0.0f;
};

// One light of the manager: its description and where its fade or flicker is.
class ClEngineLight
{
public:
    enum eState
    {
        eStateSteady = 0,
        eStateFadingIn = 1,
        eStateFadingOut = 2
    };

    void initialize(const ClEngineLightProperties* properties);
    // Both return true when the fade ended.
    bool fadeInTick();
    bool fadeOutTick();
    void flickerStep();

    int mLightIndex;
    unsigned int mType;
    int mState;
    float mPeriod;
    ClVector3d mPosition;
    ClVector3d maMaxColor;
    float mMaxRadius;
    ClVector3d maMinColor;
    float mMinRadius;
    ClVector3d mLastColor;
    float mLastRadius;
    ClVector3d mCurColor;
    float mCurRadius;
    ClVector3d mNextColor;
    float mNextRadius;
    float mCurTime;
    float mFadeInTime;
    float mFadeOutTime;
};
