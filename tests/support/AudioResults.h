#pragma once
#include "QzEngine/Audio/ClAudioVirtualMachine.h"

// What the machine reported, by kind.
class RecordingResultHandler final : public InResultHandler
{
public:
    void setCueHandle(int handle, int cue) override
    {
        mLastHandle = handle;
        mLastCue = cue;
    }
    void setCueSegmentHandle(int handle, int cue, int status) override
    {
        mLastHandle = handle;
        mLastCue = cue;
        mLastStatus = status;
    }
    void setSegmentSegmentHandle(int handle, int cue) override
    {
        mLastHandle = handle;
        mLastCue = cue;
    }
    void setSegmentTrackCount(int, int) override {}
    void setSegmentTrackCategoryId(int, int, int) override {}
    void setCueIsIdle(int handle, bool idle) override
    {
        mLastHandle = handle;
        mbIdle = idle;
        ++mIdleReports;
    }
    void setCuePlayTime(int handle, int count, int rate) override
    {
        mLastHandle = handle;
        mPlayCount = count;
        mPlayRate = rate;
    }
    void setCueSampleRate(int, int) override {}
    void setCueSegmentStatus(int, int, int, int, int) override {}
    void setSegmentMarker(int, float, int, int, int, int, int) override {}

    int mLastHandle = 0;
    int mLastCue = -1;
    int mLastStatus = 0;
    bool mbIdle = false;
    int mIdleReports = 0;
    int mPlayCount = -1;
    int mPlayRate = -1;
};
