#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "RunTarvo.h"

namespace
{
using namespace tarvorun;

// Headless, the default run's shots begin with the loading screen as the
// common data load: its frames are written as loading-NNNNNN.png and show
// the screen (not a black field).
TEST(TarvoRun, HeadlessShotsShowTheLoadingScreenFirst)
{
    const fs::path work = fs::path(testing::TempDir()) / ("tarvo-loading-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const pid_t game = start({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / "flash").string(),
                              "--headless", "--frames", "3", "--shots", (work / "shots").string()},
                             "", work / "run.log");
    ASSERT_EQ(finish(game, std::chrono::seconds(120)), 0) << "see " << work / "run.log";
    std::vector<std::string> loading;
    for (const auto& entry : fs::directory_iterator(work / "shots"))
    {
        if (entry.path().filename().string().rfind("loading-", 0) == 0)
        {
            loading.push_back(entry.path().string());
        }
    }
    ASSERT_FALSE(loading.empty()) << "no loading-*.png in " << work / "shots";
    // Faded in, the leaves and the bar light the frame.
    size_t brightest = 0;
    for (const std::string& path : loading)
    {
        Picture frame;
        ASSERT_TRUE(readPng(path, frame));
        size_t lit = 0;
        for (size_t i = 0; i + 3 < frame.mRgba.size(); i += 4)
        {
            lit += frame.mRgba[i] + frame.mRgba[i + 1] + frame.mRgba[i + 2] > 60;
        }
        brightest = std::max(brightest, lit * 100 / (size_t(frame.mWidth) * frame.mHeight));
    }
    EXPECT_GE(brightest, 2u) << "every loading-*.png is dark";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
