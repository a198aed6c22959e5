#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "RunSound.h"
#include "RunTarvo.h"
#include "SampleGame/SampleLevels.h"

namespace
{
using namespace tarvorun;

constexpr int scFrames = scLevelShown + 30;

// Each further level starts from the development setting and shows the
// child from behind, the camera that follows it set up by the level's script,
// with its music and its ambience playing.
TEST(TarvoRun, EachFurtherLevelStartsWithTheChildBeforeItsCameraAndItsSound)
{
    const fs::path work = fs::path(testing::TempDir()) / ("sample-levels-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream out(work / "input.txt");
        writeToTitle(out);
    }
    std::vector<pid_t> runs;
    for (const QzSampleLevel& level : QzSampleLevels())
    {
        std::vector<std::string> arguments =
            levelRunArguments(work, level.mName, level.mName, scFrames, std::to_string(scFrames - 1));
        arguments.insert(arguments.end(), {"--audio-out", (work / (level.mName + ".wav")).string()});
        runs.push_back(start(arguments, "", work / (level.mName + ".log")));
    }
    for (size_t i = 0; i < runs.size(); ++i)
    {
        const QzSampleLevel& level = QzSampleLevels()[i];
        ASSERT_EQ(finish(runs[i], std::chrono::seconds(600)), 0) << level.mName << ": see " << work;
        const std::vector<std::string> log = lines(work / (level.mName + ".log"));
        EXPECT_NE(std::find(log.begin(), log.end(), "ClLevel: Loading " + level.mName), log.end()) << level.mName;
        EXPECT_NE(std::find(log.begin(), log.end(), "ClLevel: Stabilized"), log.end()) << level.mName;
        Picture frame;
        ASSERT_TRUE(readPng(shot(work / level.mName, scFrames - 1), frame)) << level.mName;
        // The child's dark blue body in the middle of the lower half.
        const uint8_t* c = &frame.mRgba[(size_t(420) * frame.mWidth + 320) * 4];
        EXPECT_TRUE(c[2] > c[0] + 10 && c[2] > c[1] + 10 && c[2] < 120)
            << level.mName << ": " << int(c[0]) << "," << int(c[1]) << "," << int(c[2]);
        // Its music's left tone and its ambience sound as it plays (the run's last half second).
        const std::vector<float> left = leftChannel(work / (level.mName + ".wav"));
        ASSERT_GT(left.size(), 16000u) << level.mName;
        const std::vector<float> end(left.end() - 16000, left.end());
        const QzSampleLevelSound sound = QzSampleLevelSoundOf(level.mName);
        EXPECT_GT(toneLevels(end, sound.maMusicHz[0], 16000)[0], 0.05f) << level.mName << "'s music";
        EXPECT_GT(toneLevels(end, sound.mAmbienceHz, 16000)[0], 0.02f) << level.mName << "'s ambience";
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
