/*
 * Mixes the sound system's volumes in decibels and keeps the tables of categories and groups
 * behind them. A category's volume is its own level plus its duck ramp plus the level of each
 * group it belongs to; pause and mute need just one flag among them. Records live in fixed arrays
 * and categories and groups point at each other directly, so a record must not move within its
 * table once joined. The table is emptied with reset() and then filled by initGroups().
 */
#include "QzEngine/Audio/ClCategory.h"

#include <cmath>

namespace
{
const float scInvLog10 = 1.0f / std::log(10.0f);
const float scInvLog1001 = 1.0f / std::log(1001.0f);

// Maps progress 0..1 to the share of the ramp's delta. The logarithmic curve moves early: halfway
// it gives log(501) / log(1001), about 0.9. The exponential one moves late: it starts at 0.001, is
// about 0.03 halfway and reaches 1 at the end.
float curveOf(int curve, float t)
{
    switch (curve)
    {
    case ClTargetVolume::eLogarithmic:
        return std::log(1.0f + 1000.0f * t) * scInvLog1001;
    case ClTargetVolume::eInverseLogarithmic:
        return 1.0f - std::log(1.0f + 1000.0f * t) * scInvLog1001;
    case ClTargetVolume::eExponential:
        return std::pow(1000.0f, t) / 1000.0f;
    case ClTargetVolume::eInverseExponential:
        return 1.0f - std::pow(1000.0f, t) / 1000.0f;
    default:
        return t;
    }
}
} // namespace

namespace
{
template <typename T> T* findById(T* records, int count, int id)
{
    for (int i = 0; i < count; ++i)
    {
        if (records[i].mId == id)
        {
            return &records[i];
        }
    }
    return nullptr;
}
} // namespace

float QzNormalVolumeToDB(float value)
{
    const float v = value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
    // 0.5 gives about -6 dB and 0.0001 gives -80 dB. Anything lower drops straight to -96, which
    // also keeps 0 away from the logarithm.
    return v < 0.0001f ? -96.0f : std::log(v) * 20.0f * scInvLog10;
}

void ClTargetVolume::initialize()
{
    *this = ClTargetVolume{};
}

void ClTargetVolume::set(int curve, float time, float delay, float start, float target)
{
    // Stored before the early return, so get() answers `start` even when no ramp begins.
    mCurrent = start;
    const float clamped = QzClampVolume(target);
    if (clamped - start == 0.0f)
    {
        return;
    }
    mStart = start;
    mCurve = curve;
    mTarget = clamped;
    mDelta = clamped - start;
    mDelay = delay;
    // A time of 0 would divide by zero below, so the ramp is marked complete with a rate of 0,
    // which tick() takes as finished.
    mFraction = time == 0.0f ? 1.0f : 0.0f;
    mRate = time == 0.0f ? 0.0f : 1.0f / time;
    mCurveValue = 0.0f;
    mFlags |= scActive;
}

void ClTargetVolume::tick(float ms, bool end)
{
    if (!isSet())
    {
        return;
    }
    // The tick that uses up the delay moves nothing and its surplus is dropped: with 10 ms left, a
    // 16 ms tick only clears the delay and the ramp starts on the next one.
    if (mDelay != 0.0f)
    {
        mDelay = mDelay > ms ? mDelay - ms : 0.0f;
        return;
    }
    mFraction += ms * mRate;
    if (mFraction >= 1.0f || mRate == 0.0f || end)
    {
        // Pinned to 1 so a long last tick can't overshoot. The flag is cleared here, but the lines
        // below still write the final volume.
        mFraction = 1.0f;
        mFlags &= ~scActive;
    }
    mCurveValue = curveOf(mCurve, mFraction);
    mCurrent = mStart + mCurveValue * mDelta;
}

float ClCategory::getVolume(int channel) const
{
    // Adding decibels multiplies gains: -6, a duck of -3 and a group at -4 give -13. Only the sum
    // is clamped.
    float dB = maVolume[channel] + mDuck.get();
    for (int g = 0; g < mGroupCount; ++g)
    {
        dB += mapGroups[g]->maVolume[channel];
    }
    return QzClampVolume(dB);
}

bool ClCategory::isPaused() const
{
    bool paused = (mFlags & scPaused) != 0;
    for (int g = 0; g < mGroupCount && !paused; ++g)
    {
        paused = (mapGroups[g]->mFlags & scPaused) != 0;
    }
    return paused;
}

bool ClCategory::isMuted() const
{
    bool muted = (mFlags & scMuted) != 0;
    for (int g = 0; g < mGroupCount && !muted; ++g)
    {
        muted = (mapGroups[g]->mFlags & scMuted) != 0;
    }
    return muted;
}

void ClCategoryTable::reset()
{
    // Only the counts go back to 0. Old records stay in the arrays until a new id takes their
    // slot, so pointers from before a reset must not be kept.
    mCategories = 0;
    mGroups = 0;
}

ClCategory* ClCategoryTable::findCategory(int id)
{
    return findById(maCategories, mCategories, id);
}

ClCategory* ClCategoryTable::getCategory(int id)
{
    if (ClCategory* found = findCategory(id))
    {
        return found;
    }
    if (mCategories == scMaxCategories)
    {
        return nullptr;
    }
    ClCategory& c = maCategories[mCategories++];
    c = ClCategory{};
    c.mId = id;
    // A fresh record is all zero, which is full volume in decibels; the cue limit needs its own
    // value because 0 is not "none".
    c.mDuck.initialize();
    c.mCueLimit = -1;
    return &c;
}

ClCategoryGroup* ClCategoryTable::findGroup(int id)
{
    return findById(maGroups, mGroups, id);
}

ClCategoryGroup* ClCategoryTable::getGroup(int id)
{
    if (ClCategoryGroup* found = findGroup(id))
    {
        return found;
    }
    if (mGroups == scMaxGroups)
    {
        return nullptr;
    }
    ClCategoryGroup& g = maGroups[mGroups++];
    g = ClCategoryGroup{};
    g.mId = id;
    return &g;
}

bool ClCategoryTable::addCategoryToGroup(int groupId, int categoryId)
{
    // Both records are made before the test, so a refused join can still leave a new group or
    // category in the tables.
    ClCategoryGroup* group = getGroup(groupId);
    ClCategory* category = getCategory(categoryId);
    if (!group || !category || group->mCategoryCount == ClCategoryGroup::scMaxCategories ||
        category->mGroupCount == ClCategory::scMaxGroups)
    {
        return false;
    }
    // A second link would make getVolume() add the group's level twice.
    for (int g = 0; g < category->mGroupCount; ++g)
    {
        if (category->mapGroups[g] == group)
        {
            return true;
        }
    }
    group->mapCategories[group->mCategoryCount++] = category;
    category->mapGroups[category->mGroupCount++] = group;
    return true;
}

void ClCategoryTable::initGroups()
{
    static const int scaFixed[][2] = {{1, 50}, {1, 90}, {1, 99},  {2, 100}, {3, 10},
                                      {3, 15}, {3, 30}, {4, 110}, {1, 31},  {2, 32}};
    for (const int* pair : scaFixed)
    {
        addCategoryToGroup(pair[0], pair[1]);
    }
    // Group 5 (paused while the clock is frozen) takes the fixed categories
    // other than 30, 31, 32, 90, 99, 100 and 110.
    const int count = mCategories;
    // Right after a reset this joins 50, 10 and 15. Categories made by earlier getCategory() calls
    // are swept in too.
    for (int i = 0; i < count; ++i)
    {
        const int id = maCategories[i].mId;
        if (id != 30 && id != 31 && id != 32 && id != 90 && id != 99 && id != 100 && id != 110)
        {
            addCategoryToGroup(5, id);
        }
    }
}
