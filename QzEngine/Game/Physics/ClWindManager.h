/*
 * Declares the global wind as static members, so there is a single wind state that is open to
 * direct reading and is changed through the setters and tick. The ball and the grid carry their
 * own active flags and are stepped from the manager's tick. ClWind holds a second sample with its
 * own data, which the manager does not feed.
 */
#pragma once

#include "QzMath/ClVector3d.h"

// The level's global wind: a base direction and magnitude that wander over a
// period, with a wind ball and a ground-effect grid.
class ClWindManager
{
public:
    struct ClWindBall
    {
        ClVector3d mVector0 = ClVector3d(0.0f, 0.0f, 0.0f);
        ClVector3d mPosition = ClVector3d(0.0f, 0.0f, 0.0f);
        ClVector3d mVector1 = ClVector3d(0.0f, 0.0f, 0.0f);
        float maValues[2] = {};
        ClVector3d mVelocity = ClVector3d(0.0f, 0.0f, 0.0f);
        bool mbActive = false;
        float mValue12 = 12.0f;
        float mValueMinus500 = -500.0f;

        void initialize();
        void tick(float dt);
    };

    // One grid cell. mStamp tells whether mStartValue was already taken for the current frame;
    // mValue collects the flows meanwhile. mCapacity is used as a divisor, so it must not be zero.
    struct Cell
    {
        int mBlocked;
        int mStamp;
        float mStartValue;
        float mValue;
        float mRate;
        float mCapacity;
    };
    // Six four-byte members without padding; another member would change the stride of the array
    // behind mpCells.
    static_assert(sizeof(Cell) == 24);

    struct ClGroundEffect
    {
        ClVector3d mVector0 = ClVector3d(0.0f, 0.0f, 0.0f);
        ClVector3d mVector1 = ClVector3d(0.0f, 0.0f, 0.0f);
        float maValues[6] = {};
        int mSizeX = 0;
        int mSizeY = 0;
        int mSizeZ = 0;
        // Must hold mSizeX * mSizeY * mSizeZ cells; initialize sets it to null and frees nothing.
        Cell* mpCells = nullptr;
        int mFrameStamp = 0;
        bool mbActive = false;

        void initialize();
        void tick(float dt);
        void draw() {}
    };

    static void initialize();
    static void setWindParameters(float magnitude, float x, float y, float z);
    static void setWindVariation(float period, float x, float y, float z);
    static void tick(float dt);

    static float mMagnitude;
    static ClVector3d mBaseDirection;
    static ClVector3d mTargetDirection;
    static ClVector3d mCurrentDirection;
    static float mPeriod;
    static ClVector3d mVariation;
    static float mPeriodCurrentTime;
    static bool mWindActive;
    static ClWindBall sWindBall;
    static ClGroundEffect sGroundEffect;
};

// A static wind sample read by the plants' wind noise.
class ClWind
{
public:
    struct Data
    {
        float mBaseDirectionX = 0.0f;
        float mBaseDirectionY = 0.0f;
        ClVector3d mWindVector = ClVector3d(0.0f, 0.0f, 0.0f);
    };

    static ClVector3d getBaseDirection();
    static ClVector3d getWindVector() { return smData.mWindVector; }

    static Data smData;
};
