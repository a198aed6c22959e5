#pragma once
#include <cstdint>

// Volumes are dB relative to unity, −96 (silence) to 0; times are ms. A
// volume that is not a number is silence.
inline float QzClampVolume(float dB)
{
    return !(dB > -96.0f) ? -96.0f : dB > 0.0f ? 0.0f : dB;
}
// An option value 0..1 in dB: −96 below 0.0001.
float QzNormalVolumeToDB(float value);

// A volume ramp: the master fade and each category's duck.
class ClTargetVolume
{
public:
    enum eCurve
    {
        eLinear = 0,
        eLogarithmic = 1,
        eInverseLogarithmic = 2,
        eExponential = 3,
        eInverseExponential = 4,
    };

    void initialize();
    bool isSet() const { return (mFlags & scActive) != 0; }
    // Starts at `start`; a ramp to where it already is does not start. A time
    // of 0 reaches the target at the next tick.
    void set(int curve, float time, float delay, float start, float target);
    // `end` finishes a ramp whose delay is over at once (a stopped segment's
    // ramp on a tick of no time).
    void tick(float ms, bool end = false);
    float get() const { return mCurrent; }
    float getTarget() const { return mTarget; }
    // The ramp's length, 0 when it had none.
    float getTargetVolumeDeltaTime() const { return mRate == 0.0f ? 0.0f : 1.0f / mRate; }

private:
    static constexpr uint32_t scActive = 1u << 31;

    uint32_t mFlags = 0;
    float mCurrent = 0.0f;
    float mStart = 0.0f;
    int mCurve = eLinear;
    float mTarget = 0.0f;
    float mFraction = 0.0f;
    float mCurveValue = 0.0f;
    float mDelta = 0.0f;
    float mRate = 0.0f;
    float mDelay = 0.0f;
};

class ClCategoryGroup;

struct ClCategory
{
    static constexpr uint32_t scPaused = 1u << 31;
    static constexpr uint32_t scMuted = 1u << 30;
    static constexpr int scMaxGroups = 16;

    int mId;
    uint32_t mFlags;
    float maVolume[2];
    ClTargetVolume mDuck;
    int mCueCount;
    int mCueLimit; // -1: none
    int mGroupCount;
    ClCategoryGroup* mapGroups[scMaxGroups];

    // Its own volume, the duck and every group's, clamped.
    float getVolume(int channel) const;
    // Its own flag or any group's.
    bool isPaused() const;
    bool isMuted() const;
};

class ClCategoryGroup
{
public:
    static constexpr int scMaxCategories = 16;

    int mId;
    uint32_t mFlags;
    float maVolume[2];
    int mCategoryCount;
    ClCategory* mapCategories[scMaxCategories];
};

// The categories and groups of the sound system, made when an id is first
// named. Both tables hold 16: a seventeenth id gets none (its cue is refused).
class ClCategoryTable
{
public:
    static constexpr int scMaxCategories = 16;
    static constexpr int scMaxGroups = 16;

    void reset();
    // The fixed groups every reset builds: 1 speech, 2 music, 3 effects, 4
    // ambience, 5 paused while the game clock is frozen.
    void initGroups();

    ClCategory* findCategory(int id);
    ClCategory* getCategory(int id);
    ClCategoryGroup* findGroup(int id);
    ClCategoryGroup* getGroup(int id);
    // Both ways; a pair already joined (or a full list) is left as it is.
    bool addCategoryToGroup(int group, int category);

    int categoryCount() const { return mCategories; }
    ClCategory& category(int index) { return maCategories[index]; }
    int groupCount() const { return mGroups; }
    ClCategoryGroup& group(int index) { return maGroups[index]; }

private:
    int mCategories = 0;
    ClCategory maCategories[scMaxCategories];
    int mGroups = 0;
    ClCategoryGroup maGroups[scMaxGroups];
};
