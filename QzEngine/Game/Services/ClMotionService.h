#pragma once

#include <cstdint>

#include "QzEngine/Game/Services/ClService.h"
#include "QzMath/QzBE.h"

// The keys of a path as a level script fills them into a script object's
// variables (big-endian, in script memory).
struct ClMotionPathRecord
{
    static constexpr int scMaxKeys = 16;

    QzBE<int32_t> mKeyCount;
    QzBE<float> maPositions[scMaxKeys][3];
    // x, y, z, w.
    QzBE<float> maRotations[scMaxKeys][4];
    // 1 linear, 2 cubic B-spline.
    QzBE<uint32_t> mPositionMode;
    QzBE<uint32_t> mRotationMode;
    // One pass over the whole path, seconds.
    QzBE<float> mDuration;
    // Non-zero: the direction turns at each end.
    QzBE<int32_t> mBackAndForth;
    // Passes after which the path ends; 0 never ends.
    QzBE<uint32_t> mPassCount;
    // Sector of the first key.
    QzBE<int32_t> mStartSector;
};
static_assert(sizeof(ClMotionPathRecord) == 119 * 4);

// Moves its owner along the keys of a path record, pass after pass.
class ClMotionService : public ClService
{
public:
    static constexpr uint32_t scModeLinear = 1;
    static constexpr uint32_t scModeSpline = 2;

    explicit ClMotionService(int type);

    // After mpData and mMode are set. False, with a log line, for a record
    // the path cannot follow; the service is then done at once.
    bool initialize();
    // False when the path has ended.
    bool updateSegment();

    float mTime;
    float mDuration;
    const ClMotionPathRecord* mpData;
    uint32_t mMode;
    bool mbForward;
    uint32_t mPassCount;
    uint32_t mNumSegments;
    float mSegmentDuration;
    float mSegmentStart;
    uint32_t mSegment;
    bool mbAtStart;

protected:
    ~ClMotionService() = default;

    int keyCount() const { return mpData->mKeyCount; }
    // Where the current segment stands, 0 to 1 (more while a long frame lags).
    float localTime() const;
    // The key the path rests on after its last pass.
    int finalKey() const { return mbForward ? static_cast<int>(mNumSegments) : 0; }

    // Up to four keys and their weights.
    struct ClBlend
    {
        int mCount;
        int maKeys[4];
        float maWeights[4];
    };
    // The current segment at local time t, in the pass's direction.
    ClBlend blend(float t) const;
    // The uniform cubic B-spline over keys segment .. segment + 3.
    static ClBlend splineBlend(unsigned int segment, float t);
};
