/*
 * Drives the level's wind as shared static state, one step per tick. The wind parameters set a
 * unit base direction and switch the wind on or off; a positive period then lets tick pick a
 * random target around that base and blend the current direction towards it. The wind ball and the
 * ground-effect grid advance from the same tick, but only while their own flags are set.
 * Initializing returns all of this to rest and leaves the separate ClWind sample as it is.
 */
#include "QzEngine/Game/Physics/ClWindManager.h"

#include <algorithm>

#include "QzMachine/Dev/QzCallLog.h"
#include "QzMath/ClMathUtil.h"

float ClWindManager::mMagnitude = 0.0f;
ClVector3d ClWindManager::mBaseDirection(0.0f, 0.0f, 0.0f);
ClVector3d ClWindManager::mTargetDirection(0.0f, 0.0f, 0.0f);
ClVector3d ClWindManager::mCurrentDirection(0.0f, 0.0f, 0.0f);
float ClWindManager::mPeriod = 0.0f;
ClVector3d ClWindManager::mVariation(0.0f, 0.0f, 0.0f);
float ClWindManager::mPeriodCurrentTime = 0.0f;
bool ClWindManager::mWindActive = false;
ClWindManager::ClWindBall ClWindManager::sWindBall;
ClWindManager::ClGroundEffect ClWindManager::sGroundEffect;
ClWind::Data ClWind::smData;

namespace
{
const ClVector3d scZero(0.0f, 0.0f, 0.0f);

// Scales a vector of any non-zero length to length 1; a zero vector stays zero, which avoids a
// division by zero.
void normalizeIfLong(ClVector3d& v)
{
    const float length = v.magnitude3d();
    if (length > 0.0f)
    {
        v *= 1.0f / length;
    }
}
} // namespace

void ClWindManager::ClWindBall::initialize()
{
    *this = ClWindBall();
}

void ClWindManager::ClWindBall::tick(float dt)
{
    mPosition += mVelocity * dt;
}

void ClWindManager::ClGroundEffect::initialize()
{
    *this = ClGroundEffect();
}

void ClWindManager::ClGroundEffect::tick(float)
{
    // Without cells, or with an empty axis, the exchange is skipped, yet the stamp still advances.
    if (mpCells != nullptr && mSizeX > 0 && mSizeY > 0 && mSizeZ > 0)
    {
        const int size[3] = {mSizeX, mSizeY, mSizeZ};
        // x runs fastest: in a 4 by 3 by 2 grid, cell (1, 2, 1) is at 1 + 4 * (2 + 3 * 1) = 21.
        auto cellAt = [this](int x, int y, int z) -> Cell& { return mpCells[x + mSizeX * (y + mSizeY * z)]; };
        auto visit = [this](Cell& cell)
        {
            // The first visit in a frame freezes the cell's value. Flows are computed from these
            // frozen values, so changes already made in this pass do not feed into later flows.
            if (cell.mStamp != mFrameStamp)
            {
                cell.mStamp = mFrameStamp;
                cell.mStartValue = cell.mValue;
            }
        };
        static constexpr int scSteps[6][3] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        for (int z = 0; z < mSizeZ; ++z)
        {
            for (int y = 0; y < mSizeY; ++y)
            {
                for (int x = 0; x < mSizeX; ++x)
                {
                    Cell& own = cellAt(x, y, z);
                    visit(own);
                    for (const auto& step : scSteps)
                    {
                        const int at[3] = {x + step[0], y + step[1], z + step[2]};
                        bool inside = true;
                        for (int axis = 0; axis < 3; ++axis)
                        {
                            inside = inside && at[axis] >= 0 && at[axis] < size[axis];
                        }
                        if (!inside)
                        {
                            continue;
                        }
                        Cell& other = cellAt(at[0], at[1], at[2]);
                        visit(other);
                        if (other.mBlocked != 0)
                        {
                            continue;
                        }
                        float flow = own.mRate * (own.mStartValue - other.mStartValue);
                        // The outflow is limited to the start value over the capacity, and the
                        // inflow by the neighbour's in the same way. With start values 10 and 4
                        // and a rate of 0.5 the flow is 3; a capacity of 5 cuts it to 2.
                        flow = std::min(flow, own.mStartValue / own.mCapacity);
                        flow = std::max(flow, -(other.mStartValue / other.mCapacity));
                        own.mValue -= flow;
                        other.mValue += flow;
                    }
                }
            }
        }
    }
    ++mFrameStamp;
    draw();
}

void ClWindManager::initialize()
{
    QzCallLog::record("ClWindManager::initialize");
    mMagnitude = 0.0f;
    mBaseDirection = scZero;
    mTargetDirection = scZero;
    mCurrentDirection = scZero;
    mVariation = scZero;
    mPeriodCurrentTime = 0.0f;
    mPeriod = 0.0f;
    mWindActive = false;
    sWindBall.initialize();
    sGroundEffect.initialize();
}

void ClWindManager::setWindParameters(float magnitude, float x, float y, float z)
{
    mMagnitude = std::max(magnitude, 0.0f);
    mBaseDirection.set(x, y, z);
    mCurrentDirection.set(x, y, z);
    if (mBaseDirection.magnitude3d() != 0.0f)
    {
        normalizeIfLong(mBaseDirection);
        mWindActive = true;
    }
    else
    {
        // A zero direction cannot be normalized, so it turns the wind off.
        mMagnitude = 0.0f;
        mWindActive = false;
    }
}

void ClWindManager::setWindVariation(float period, float x, float y, float z)
{
    mPeriod = period;
    mVariation.set(x, y, z);
}

void ClWindManager::tick(float dt)
{
    // A period of zero or less stops the wandering and also keeps the division below from seeing a
    // zero.
    if (mWindActive && mPeriod > 0.0f)
    {
        mPeriodCurrentTime += dt;
        if (mPeriodCurrentTime > mPeriod)
        {
            mPeriodCurrentTime = 0.0f;
            const float r1 = ClMathUtil::randf();
            const float r2 = ClMathUtil::randf();
            const float r3 = ClMathUtil::randf();
            // Each axis shifts by 2 * (r - 0.5) times its variation: a draw of 0.75 with a
            // variation of 0.4 adds 0.2.
            mTargetDirection =
                mBaseDirection + ClVector3d(2.0f * (r3 - 0.5f) * mVariation.x, 2.0f * (r2 - 0.5f) * mVariation.y,
                                            2.0f * (r1 - 0.5f) * mVariation.z);
            normalizeIfLong(mTargetDirection);
        }
        const float f = mPeriodCurrentTime / mPeriod;
        // The blend starts from the direction already blended in earlier ticks: at 1 of a period
        // of 4, this tick closes a quarter of the gap that is left. The timer reset above keeps f
        // from passing 1.
        mCurrentDirection = mCurrentDirection * (1.0f - f) + mTargetDirection * f;
    }
    if (sWindBall.mbActive)
    {
        sWindBall.tick(dt);
    }
    if (sGroundEffect.mbActive)
    {
        sGroundEffect.tick(dt);
    }
}

ClVector3d ClWind::getBaseDirection()
{
    ClVector3d direction(smData.mBaseDirectionX, smData.mBaseDirectionY, 0.0f);
    normalizeIfLong(direction);
    return direction;
}
