#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <utility>

#include "RunTarvo.h"

namespace
{
using namespace tarvorun;

// In the story level (play from `scPlay`), player 1's remote is taken away,
// comes back 60 frames later, and A is pressed 100 frames after it went.
constexpr int scTaken = scPlay + 472;
constexpr int scNotice = scTaken + 50;
constexpr int scBeforePress = scTaken + 99;
constexpr int scAfter = scTaken + 150;
constexpr int scFrames = scTaken + 200;
// The rows of the health meter at the top of the screen.
constexpr uint32_t scMeterBottom = 100;

void writeScript(const fs::path& path)
{
    std::ofstream out(path);
    writeToPlay(out);
    out << scTaken << " 0 none\n" << scTaken + 60 << " 0 nunchuk\n";
    out << scBeforePress + 1 << " 0 nunchuk a\n" << scBeforePress + 6 << " 0 nunchuk\n";
    shotsAt(out, {scNotice, scBeforePress, scAfter}, "play");
    endAt(out, scFrames - 1);
}

// The frame hashes of the frames from `first` on, by frame number from there.
std::vector<std::string> hashes(const fs::path& path, int first)
{
    std::vector<std::string> out(scFrames);
    for (const std::string& line : lines(path))
    {
        const size_t space = line.find(' ');
        const int frame = space == std::string::npos ? -1 : std::atoi(line.c_str()) - first;
        if (frame >= 0 && frame < scFrames)
        {
            out[size_t(frame)] = line.substr(space + 1);
        }
    }
    return out;
}

// Pixels of the notice's text line (top left of a half-display box centred
// on the display) that differ between two frames; the wall behind it stands still.
int differingNoticePixels(const Picture& one, const Picture& other)
{
    int count = 0;
    for (uint32_t y = 120; y < 140 && y < one.mHeight && y < other.mHeight; ++y)
    {
        for (uint32_t x = 160; x < 480 && x < one.mWidth && x < other.mWidth; ++x)
        {
            const size_t i = (size_t(y) * one.mWidth + x) * 4;
            count += one.mRgba[i] != other.mRgba[i] || one.mRgba[i + 1] != other.mRgba[i + 1];
        }
    }
    return count;
}

using Rgb = std::array<int, 3>;

Rgb at(const Picture& picture, uint32_t x, uint32_t y)
{
    if (x >= picture.mWidth || y >= picture.mHeight)
    {
        return {-1, -1, -1};
    }
    const size_t i = (size_t(y) * picture.mWidth + x) * 4;
    return {picture.mRgba[i], picture.mRgba[i + 1], picture.mRgba[i + 2]};
}

// Pixels of the rectangle whose three channels are all at most `ceiling`.
int darkPixels(const Picture& picture, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1, int ceiling)
{
    int count = 0;
    for (uint32_t y = y0; y < y1; ++y)
    {
        for (uint32_t x = x0; x < x1; ++x)
        {
            const Rgb c = at(picture, x, y);
            count += c[0] >= 0 && c[0] <= ceiling && c[1] <= ceiling && c[2] <= ceiling;
        }
    }
    return count;
}

// Within 12 of the colour on every channel, give or take the filtering.
bool near(const Rgb& c, const Rgb& colour)
{
    for (int i = 0; i < 3; ++i)
    {
        if (c[i] < colour[i] - 12 || c[i] > colour[i] + 12)
        {
            return false;
        }
    }
    return true;
}

// The device-event theme's frame and its pale card.
constexpr Rgb scFrame = {206, 188, 174};
constexpr Rgb scCard = {255, 255, 242};

TEST(TarvoRun, ARemoteTakenAwayInTheStoryLevelBringsUpTheNoticeAndABringsTheLevelBack)
{
    // A folder of its own: runs of other checkouts on the machine share the temporary folder.
    const fs::path work = fs::path(testing::TempDir()) / ("device-event-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    writeScript(work / "input.txt");
    ASSERT_TRUE(runTwice(work, std::chrono::seconds(600), inStoryLevel())) << "see " << work;

    const std::vector<std::string> log = lines(work / "run0.log");
    EXPECT_NE(std::find(log.begin(), log.end(), "QzDeviceEventHandler: Showing \"devicelost0\" for player 1"),
              log.end());
    const int play = frameOf(work / "run0.log", "arrival ended");
    ASSERT_GE(play, 0) << "play never started";
    const std::vector<std::string> first = hashes(work / "run0.txt", play);
    EXPECT_EQ(first, hashes(work / "run1.txt", frameOf(work / "run1.log", "arrival ended")))
        << "the run does not repeat its frames";
    // The notice freezes the level until A; then the level moves again. The
    // health meter at the top left runs on machine time: its falling leaves
    // may still move.
    EXPECT_NE(first[scBeforePress], first[scAfter]);

    Picture notice, beforePress, after;
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scNotice), notice));
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scBeforePress), beforePress));
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scAfter), after));
    ASSERT_EQ(notice.mRgba.size(), beforePress.mRgba.size());
    const size_t belowMeter = size_t(scMeterBottom) * notice.mWidth * 4;
    EXPECT_TRUE(std::equal(notice.mRgba.begin() + std::ptrdiff_t(belowMeter), notice.mRgba.end(),
                           beforePress.mRgba.begin() + std::ptrdiff_t(belowMeter)))
        << "the level moved under the notice";
    EXPECT_GT(differingNoticePixels(notice, after), 50) << "the notice is not drawn, or did not close";
    // The notice is a dialog of half the display, centred (160..480 x
    // 120..360 of 640 x 480): a pale card in the theme's frame, the message
    // dark in its middle and the OK button near its bottom.
    for (const auto& [x, y] : {std::pair{165u, 125u}, std::pair{470u, 350u}, std::pair{163u, 240u}})
    {
        EXPECT_TRUE(near(at(notice, x, y), scFrame)) << "the frame at " << x << "," << y;
        EXPECT_FALSE(near(at(after, x, y), scFrame)) << x << "," << y << " after the press";
    }
    for (const auto& [x, y] : {std::pair{185u, 140u}, std::pair{455u, 340u}, std::pair{320u, 300u}})
    {
        EXPECT_TRUE(near(at(notice, x, y), scCard)) << "the card at " << x << "," << y;
        EXPECT_FALSE(near(at(after, x, y), scCard)) << x << "," << y << " after the press";
    }
    EXPECT_GT(darkPixels(notice, 180, 200, 460, 280, 100), 300) << "the message";
    EXPECT_GT(darkPixels(notice, 290, 325, 350, 348, 140), 20) << "the OK button";
    EXPECT_EQ(darkPixels(notice, 185, 145, 455, 190, 200), 0) << "between the card's top and the message";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
