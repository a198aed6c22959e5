/*
 * Checks how the level a category plays at is put together, in decibels from -96 (silence) to 0
 * (unity). ClTargetVolume moves from a start level to a target as tick feeds it milliseconds. A
 * category adds such a ramp, its duck, to its own volume and those of its groups, and clamps the
 * sum. The table finds or adds categories and groups by id; here it is set up with reset and then
 * initGroups, whose fixed membership the group tests rely on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "QzEngine/Audio/ClCategory.h"

TEST(ClTargetVolume, RampsFollowTheirCurves)
{
    struct Case
    {
        int mCurve;
        float mAt; // ms of a 1000 ms ramp from 0 to -60
        float mExpected;
    };
    // At 500 ms the four curved ramps stand at about -54.0, -6.0, -1.9 and -58.1 dB, far enough
    // apart that a mixed-up pair of curves cannot pass.
    const Case cases[] = {
        {ClTargetVolume::eLinear, 250.0f, -15.0f},
        {ClTargetVolume::eLinear, 1000.0f, -60.0f},
        {ClTargetVolume::eLogarithmic, 500.0f, -60.0f * std::log(501.0f) / std::log(1001.0f)},
        {ClTargetVolume::eInverseLogarithmic, 500.0f, -60.0f * (1.0f - std::log(501.0f) / std::log(1001.0f))},
        {ClTargetVolume::eExponential, 500.0f, -60.0f * std::pow(1000.0f, 0.5f) / 1000.0f},
        {ClTargetVolume::eInverseExponential, 500.0f, -60.0f * (1.0f - std::pow(1000.0f, 0.5f) / 1000.0f)},
        // Curves 2 and 4 end at the start value.
        {ClTargetVolume::eInverseExponential, 1000.0f, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mCurve);
        ClTargetVolume ramp;
        ramp.set(c.mCurve, 1000.0f, 0.0f, 0.0f, -60.0f);
        ASSERT_TRUE(ramp.isSet());
        ramp.tick(c.mAt);
        EXPECT_NEAR(ramp.get(), c.mExpected, 0.01f);
        EXPECT_EQ(ramp.isSet(), c.mAt < 1000.0f);
    }
}

TEST(ClTargetVolume, DelaysZeroTimesAndStandingStill)
{
    ClTargetVolume ramp;
    ramp.set(ClTargetVolume::eLinear, 100.0f, 50.0f, -10.0f, -200.0f);
    ramp.tick(30.0f);
    ramp.tick(30.0f);
    // Two ticks of 30 ms overrun the 50 ms delay by 10, and that rest is dropped instead of
    // counted into the ramp. Counted in, the next tick would reach 60 of 100 ms and give -61.6,
    // not -53.
    EXPECT_FLOAT_EQ(ramp.get(), -10.0f);
    ramp.tick(50.0f);
    EXPECT_FLOAT_EQ(ramp.get(), -53.0f); // clamped target -96: half way
    // A time of 0 lands on the next tick.
    ramp.set(ClTargetVolume::eLinear, 0.0f, 0.0f, -10.0f, -20.0f);
    EXPECT_FLOAT_EQ(ramp.get(), -10.0f);
    ramp.tick(1.0f);
    EXPECT_FLOAT_EQ(ramp.get(), -20.0f);
    EXPECT_FALSE(ramp.isSet());
    // A ramp to where it is does not start.
    ramp.set(ClTargetVolume::eLinear, 100.0f, 0.0f, -5.0f, -5.0f);
    EXPECT_FALSE(ramp.isSet());
    EXPECT_FLOAT_EQ(ramp.getTargetVolumeDeltaTime(), 0.0f);
}

TEST(ClCategory, OptionValuesInDecibels)
{
    EXPECT_FLOAT_EQ(QzNormalVolumeToDB(1.0f), 0.0f);
    EXPECT_NEAR(QzNormalVolumeToDB(0.5f), -6.0206f, 0.001f);
    // The plain formula, 20 times the base-10 logarithm, would give about -86 here. The floor is
    // expected instead, so very small values already count as silence.
    EXPECT_FLOAT_EQ(QzNormalVolumeToDB(0.00005f), -96.0f);
    EXPECT_FLOAT_EQ(QzNormalVolumeToDB(2.0f), 0.0f);
    EXPECT_FLOAT_EQ(QzNormalVolumeToDB(-1.0f), -96.0f);
}

TEST(ClCategory, VolumesClampToSilenceUpToUnityAndNotANumberIsSilence)
{
    const float cases[][2] = {
        {-10.0f, -10.0f},    {-200.0f, -96.0f}, {5.0f, 0.0f},   {INFINITY, 0.0f},
        {-INFINITY, -96.0f}, {NAN, -96.0f},     {-NAN, -96.0f},
    };
    for (const auto& c : cases)
    {
        // A NaN compares false with everything, so a clamp made of plain comparisons could let it
        // through or land on the wrong limit. Both signs must come out as the floor.
        EXPECT_EQ(QzClampVolume(c[0]), c[1]) << c[0];
    }
}

TEST(ClCategory, FixedGroupsVolumesAndPauses)
{
    ClCategoryTable table;
    table.reset();
    table.initGroups();
    const struct
    {
        int mGroup;
        // Order is checked as well as membership. Categories 50, 10 and 15 sit in two groups each,
        // which leaves ten distinct categories in all.
        std::vector<int> mCategories;
    } groups[] = {{1, {50, 90, 99, 31}}, {2, {100, 32}}, {3, {10, 15, 30}}, {4, {110}}, {5, {50, 10, 15}}};
    for (const auto& g : groups)
    {
        SCOPED_TRACE(g.mGroup);
        const ClCategoryGroup* group = table.findGroup(g.mGroup);
        ASSERT_NE(group, nullptr);
        ASSERT_EQ(group->mCategoryCount, int(g.mCategories.size()));
        for (size_t i = 0; i < g.mCategories.size(); ++i)
        {
            EXPECT_EQ(group->mapCategories[i]->mId, g.mCategories[i]);
        }
    }
    // A duplicate joins once, so the group's volume counts once.
    table.addCategoryToGroup(3, 10);
    ClCategory* effects = table.findCategory(10);
    EXPECT_EQ(effects->mGroupCount, 2);
    table.findGroup(3)->maVolume[0] = -60.0f;
    effects->maVolume[0] = -50.0f;
    // Its own -50, group 3's -60 and group 5's 0 add up to -110, which the clamp lifts to -96.
    // Index 1 was not touched and stays at 0.
    EXPECT_FLOAT_EQ(effects->getVolume(0), -96.0f);
    EXPECT_FLOAT_EQ(effects->getVolume(1), 0.0f);
    // Paused through a group, its own flag clear; its own flag outlasts the group's.
    table.findGroup(5)->mFlags |= ClCategory::scPaused;
    EXPECT_TRUE(effects->isPaused());
    EXPECT_FALSE(table.findCategory(30)->isPaused());
    effects->mFlags |= ClCategory::scPaused;
    table.findGroup(5)->mFlags = 0;
    EXPECT_TRUE(effects->isPaused());
}

// A category's duck rides on its volume; the table holds sixteen of each.
TEST(ClCategory, DucksAndFullTables)
{
    ClCategoryTable table;
    table.reset();
    table.initGroups();
    ClCategory* effects = table.getCategory(10);
    effects->mDuck.set(ClTargetVolume::eLinear, 500.0f, 0.0f, 0.0f, -12.0f);
    effects->mDuck.tick(250.0f);
    EXPECT_FLOAT_EQ(effects->getVolume(0), -6.0f);
    effects->mDuck.tick(250.0f);
    EXPECT_FLOAT_EQ(effects->getVolume(0), -12.0f);
    EXPECT_FLOAT_EQ(effects->mDuck.getTargetVolumeDeltaTime(), 500.0f);
    EXPECT_EQ(table.categoryCount(), 10);
    // The loop ends by the count, so each new id must take a slot: with ten in use, 200 to 205
    // fill the last six. After that a new id gets null, while 10 and 201 are still found.
    for (int id = 200; table.categoryCount() < ClCategoryTable::scMaxCategories; ++id)
    {
        ASSERT_NE(table.getCategory(id), nullptr);
    }
    EXPECT_EQ(table.getCategory(999), nullptr);
    EXPECT_NE(table.getCategory(10), nullptr);
    EXPECT_EQ(table.getCategory(201)->mCueLimit, -1);
    // Ids start at 6 because 1 to 5 belong to the fixed groups and would add nothing to the count.
    for (int id = 6; table.groupCount() < ClCategoryTable::scMaxGroups; ++id)
    {
        ASSERT_NE(table.getGroup(id), nullptr);
    }
    EXPECT_EQ(table.getGroup(999), nullptr);
    EXPECT_FALSE(table.addCategoryToGroup(999, 10));
}
