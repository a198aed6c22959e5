/*
 * Keeps the arguments of the machine's reports in public fields, so a test can drive the machine
 * and then read what came out. A new report overwrites the values of the one before it, while
 * mIdleReports and maMarkers build up over the object's life. mLastHandle is shared by several
 * kinds of report, so it must be read before another of them arrives; track, sample rate and
 * marker reports leave it alone.
 */
#pragma once
#include <vector>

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
    void setSegmentTrackCount(int, int count) override { mTrackCount = count; }
    void setSegmentTrackCategoryId(int, int track, int categoryId) override
    {
        // The vector ends at the track just reported, so tracks have to come in ascending order to
        // be kept: 0, 1, 2 leaves three entries, and a further report for track 0 cuts it back to
        // one.
        maTrackCategories.resize(size_t(track) + 1);
        maTrackCategories[size_t(track)] = categoryId;
    }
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
    void setCueSegmentStatus(int handle, int status, int local, int rate, int count) override
    {
        mLastHandle = handle;
        mSegmentStatus = status;
        mSegmentLocal = local;
        mSegmentRate = rate;
        mSegmentCount = count;
    }
    void setSegmentMarker(int handle, float value, int type, int subtype, int a, int, int) override
    {
        maMarkers.push_back({handle, value, type, subtype, a});
    }

    struct Marker
    {
        int mHandle;
        float mValue;
        int mType;
        int mSubtype;
        int mParameter;
    };

    int mLastHandle = 0;
    // Starts at -1 so that a reported 0 can be told from no report.
    int mLastCue = -1;
    int mLastStatus = 0;
    bool mbIdle = false;
    int mIdleReports = 0;
    int mPlayCount = -1;
    int mPlayRate = -1;
    int mTrackCount = 0;
    std::vector<int> maTrackCategories;
    int mSegmentStatus = 0;
    int mSegmentLocal = 0;
    int mSegmentRate = 0;
    int mSegmentCount = 0;
    std::vector<Marker> maMarkers;
};
