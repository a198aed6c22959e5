// What a run of the sample disc shows in its shots, frame by frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "RunTarvo.h"

namespace
{
using namespace tarvorun;

// The start-up screens, the title and New Game's screens passed with A, then
// shots every 4 frames from the end of the first chapter's movie, through
// the story level's start cinematic and on into play.
constexpr int scShotStep = 4;
constexpr int scMovieShots[] = {2, 18}, scArrivalShots[] = {3, 59}, scPlayShots[] = {scPlay, scPlay + 672};
constexpr int scLastShot = scPlayShots[1];
// Then the d-pad's left swings the camera round to the child's left, a
// quarter turn, to look through the doorways down the row of rooms.
constexpr int scTurnStart = scLastShot + 10;
constexpr int scTurnEnd = scTurnStart + 16;
constexpr int scRowShot = scTurnStart + 120;
// The turning sign, seen at the left of that view, in shots a fifth of a
// quarter turn apart up to the row shot.
constexpr int scSignShots[] = {scRowShot - 24, scRowShot - 18, scRowShot - 12, scRowShot - 6, scRowShot};

std::array<int, 3> rgbAt(const Picture& frame, uint32_t x, uint32_t y)
{
    const uint8_t* p = &frame.mRgba[(size_t(y) * frame.mWidth + x) * 4];
    return {p[0], p[1], p[2]};
}

// How far a colour lies from the fog's far colour.
double fromFog(const std::array<int, 3>& c)
{
    const int fog[3] = {80, 110, 210};
    double sum = 0.0;
    for (int k = 0; k < 3; ++k)
    {
        sum += double(c[size_t(k)] - fog[k]) * double(c[size_t(k)] - fog[k]);
    }
    return std::sqrt(sum);
}

// White pixels above the floor where the spark fountain stands beside the
// player, seen by the camera that follows it; nothing else there is white.
int sparkPixels(const Picture& frame)
{
    int count = 0;
    for (uint32_t y = 280; y < 440 && y < frame.mHeight; ++y)
    {
        for (uint32_t x = 160; x < 280 && x < frame.mWidth; ++x)
        {
            const uint8_t* p = &frame.mRgba[(size_t(y) * frame.mWidth + x) * 4];
            count += p[0] > 240 && p[1] > 240 && p[2] > 240;
        }
    }
    return count;
}

// Orange pixels of the flame on the crate's lid, which nothing else there is.
std::vector<bool> flamePixels(const Picture& frame)
{
    std::vector<bool> orange;
    for (uint32_t y = 250; y < 340 && y < frame.mHeight; ++y)
    {
        for (uint32_t x = 120; x < 220 && x < frame.mWidth; ++x)
        {
            const uint8_t* p = &frame.mRgba[(size_t(y) * frame.mWidth + x) * 4];
            orange.push_back(p[0] > 200 && p[1] > 40 && p[1] < 160 && p[2] < 40);
        }
    }
    return orange;
}

// The pixels in a part of the frame whose colour passes the test.
template <typename Test>
int pixelsIn(const Picture& frame, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1, Test test)
{
    int count = 0;
    for (uint32_t y = y0; y < y1 && y < frame.mHeight; ++y)
    {
        for (uint32_t x = x0; x < x1 && x < frame.mWidth; ++x)
        {
            count += test(&frame.mRgba[(size_t(y) * frame.mWidth + x) * 4]);
        }
    }
    return count;
}

// Dark pixels (the crates' planks) in a part of the frame; the sky, the walls
// and the floor are all lighter.
int darkPixels(const Picture& frame, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1)
{
    return pixelsIn(frame, x0, x1, y0, y1, [](const uint8_t* p) { return p[0] < 90 && p[1] < 90 && p[2] < 90; });
}

// Pixels of the sign's yellow, lit by the ambient light alone (its upright
// faces) or by the sun too (its top), in the part of the turned view it
// stands in; the floor's checker is paler and bluer, the dark board beside
// it redder.
int signPixels(const Picture& frame)
{
    return pixelsIn(frame, 150, 290, 220, 320,
                    [](const uint8_t* p)
                    {
                        const bool shaded =
                            p[0] >= 55 && p[0] <= 80 && p[1] >= 50 && p[1] <= 70 && p[2] < 45 && p[0] > p[1];
                        const bool sunlit = p[0] > 220 && p[1] > 180 && p[1] < 235 && p[2] < 70;
                        return shaded || sunlit;
                    });
}

// The door's red planks in a part of the frame (nothing else there is red).
int doorPixels(const Picture& frame, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1)
{
    return pixelsIn(frame, x0, x1, y0, y1,
                    [](const uint8_t* p) { return p[0] > 100 && p[0] > p[1] + 60 && p[0] > p[2] + 60; });
}

// The crate its script breaks at the start throws a half up into the sky;
// the crate that falls from 2 units up drops on the right and stays.
struct CrateShot
{
    int mSky;     // above the room's far half
    int mFalling; // where the falling crate is seen in the air
    int mResting; // where it lies on the floor
};
CrateShot crates(const Picture& frame)
{
    return {darkPixels(frame, 300, 480, 40, 228), darkPixels(frame, 525, 600, 290, 400),
            darkPixels(frame, 430, 530, 335, 420)};
}

TEST(TarvoRun, TheFountainTheFlameTheCratesTheFarRoomsFogAndThePanelsGlowShowInTheShotsOfARun)
{
    const fs::path work = fs::path(testing::TempDir()) / ("shell-shots-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    // The shots in the order shown.
    std::vector<std::string> shotFiles;
    {
        std::ofstream input(work / "input.txt");
        writeToMovie(input);
        const auto shotsFrom = [&](const int(&range)[2], const char* stem)
        {
            for (int f = range[0]; f <= range[1]; f += scShotStep)
            {
                shotAt(input, f, stem);
                shotFiles.push_back(shot(work / "shots", stem, f));
            }
        };
        shotsFrom(scMovieShots, "movie");
        after(input, "arrival started");
        shotsFrom(scArrivalShots, "arrival");
        after(input, "arrival ended");
        shotsFrom(scPlayShots, "play");
        input << scTurnStart << " 0 nunchuk left\n" << scTurnEnd << " 0 nunchuk\n";
        for (int f : scSignShots)
        {
            shotAt(input, f, "play");
        }
        endAt(input, scSignShots[4]);
    }
    const pid_t run = start({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / "flash").string(),
                             "--headless", "--frames", std::to_string(scFrameLimit), "--input",
                             (work / "input.txt").string(), "--shots", (work / "shots").string()},
                            "", work / "run.log");
    ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work / "run.log";

    std::vector<int> counts;
    std::vector<std::vector<bool>> flames;
    std::vector<CrateShot> crateShots;
    for (const std::string& file : shotFiles)
    {
        Picture shot;
        ASSERT_TRUE(readPng(file, shot)) << file;
        counts.push_back(sparkPixels(shot));
        flames.push_back(flamePixels(shot));
        crateShots.push_back(crates(shot));
    }
    // The level shows with the flame on the crate; the movie's subtitles before
    // it are white too, so sparks count only from there.
    auto orangeIn = [&flames](size_t i) { return std::count(flames[i].begin(), flames[i].end(), true); };
    size_t level = 0;
    while (level < flames.size() && orangeIn(level) <= 200)
    {
        ++level;
    }
    ASSERT_LT(level, flames.size()) << "no level by frame " << scLastShot << " of play";
    ASSERT_GT(level, 0u) << "the level showed in the movie: take the shots earlier";
    const auto first = std::find_if(counts.begin() + std::ptrdiff_t(level), counts.end(), [](int c) { return c > 0; });
    ASSERT_NE(first, counts.end()) << "no sparks by frame " << scLastShot << " of play";
    const size_t start = size_t(first - counts.begin());
    // The first spark shows a few frames after the level; from there the
    // fountain fills for about a second, then as many die as are born.
    ASSERT_LT(start + 100, counts.size());
    EXPECT_LT(counts[start], counts[start + 3]) << "the fountain fills";
    EXPECT_LT(counts[start + 3], counts[start + 6]);
    // Over five shots (20 frames) at a time: a single shot of a random
    // fountain may show half as many sparks as another.
    const auto smoothed = [&counts](size_t i)
    { return (counts[i] + counts[i + 1] + counts[i + 2] + counts[i + 3] + counts[i + 4]) / 5; };
    int fewest = counts[start + 25];
    int low = smoothed(start + 25), high = low;
    for (size_t i = start + 25; i + 4 < counts.size(); ++i)
    {
        fewest = std::min(fewest, counts[i]);
        low = std::min(low, smoothed(i));
        high = std::max(high, smoothed(i));
    }
    EXPECT_GT(fewest, 300) << "and then holds";
    EXPECT_LT(high, low * 2);

    // The flame burns on the crate from the level's start, and flickers: its
    // pixels differ from shot to shot.
    for (size_t i = start + 10; i + 1 < counts.size(); i += 10)
    {
        SCOPED_TRACE(shotFiles[i]);
        EXPECT_GT(orangeIn(i), 200);
        int changed = 0;
        for (size_t p = 0; p < flames[i].size(); ++p)
        {
            changed += flames[i][p] != flames[i + 1][p];
        }
        EXPECT_GT(changed, 40);
    }
    EXPECT_EQ(orangeIn(0), 0) << "before the level";

    // The broken crate's half flies above the room in the level's first
    // shots and has faded 1.75 s after the break (30 shots are 2 s).
    ASSERT_LT(level + 60, crateShots.size());
    int thrown = 0;
    for (size_t i = level; i < level + 3; ++i)
    {
        thrown = std::max(thrown, crateShots[i].mSky);
    }
    EXPECT_GT(thrown, 1000) << "a half of the broken crate above the room";
    for (size_t i = level + 30; i < crateShots.size(); i += 10)
    {
        EXPECT_EQ(crateShots[i].mSky, 0) << "faded, shot " << i;
    }
    // The falling crate is in the air as the level shows, then lies still.
    EXPECT_GT(crateShots[level].mFalling, 1000) << "falling";
    const CrateShot settled = crateShots[level + 40];
    const CrateShot last = crateShots.back();
    EXPECT_EQ(settled.mFalling, 0);
    EXPECT_GT(settled.mResting, 1500) << "on the floor";
    EXPECT_NEAR(last.mResting, settled.mResting, settled.mResting / 50) << "at rest";

    // The bright panel high on the far wall (about x 160 to 270, y 119 to
    // 165) glows: the wall just outside it on every side is brighter than the
    // wall further off.
    Picture lastShot;
    ASSERT_TRUE(readPng(tarvorun::shot(work / "shots", "play", scLastShot), lastShot));
    const int farOff =
        std::max({rgbAt(lastShot, 60, 142)[0], rgbAt(lastShot, 420, 142)[0], rgbAt(lastShot, 215, 215)[0]});
    for (const auto& [x, y] : {std::pair{215u, 112u}, {215u, 172u}, {152u, 142u}, {280u, 142u}})
    {
        SCOPED_TRACE(testing::Message() << "beside the panel at " << x << ", " << y);
        EXPECT_GT(rgbAt(lastShot, x, y)[0], farOff + 30);
    }

    // Down the row of rooms through the doorways: the far wall seen through
    // the first doorway, more than twice as far off, lies nearer the fog's
    // colour than the first room's own wall around it.
    Picture row;
    ASSERT_TRUE(readPng(tarvorun::shot(work / "shots", "play", scRowShot), row));
    for (const auto& [x, y] : {std::pair{380u, 40u}, {360u, 60u}, {400u, 30u}})
    {
        SCOPED_TRACE(testing::Message() << "through the doorway at " << x << ", " << y);
        const auto farWall = rgbAt(row, x, y);
        for (const auto& [nx, ny] : {std::pair{60u, 100u}, {250u, 120u}, {560u, 60u}})
        {
            const auto nearWall = rgbAt(row, nx, ny);
            EXPECT_LT(fromFog(farWall), 0.8 * fromFog(nearWall));
            EXPECT_GT(nearWall[0], nearWall[2]) << "the wall's own brown near by";
        }
        EXPECT_GT(farWall[2], farWall[0]) << "bluish far off";
    }
    // The door's two leaves, folded back open, stand either side of the
    // doorway, drawn through the world prop the level load made.
    EXPECT_GT(doorPixels(row, 240, 305, 190, 270), 1500) << "the left leaf";
    EXPECT_GT(doorPixels(row, 385, 450, 185, 270), 1500) << "the right leaf";
    EXPECT_EQ(doorPixels(row, 305, 385, 190, 270), 0) << "the way through is clear";

    // The sign's board turns on its bone: as it swings between edge on and
    // across the view, the yellow it shows grows and shrinks.
    std::vector<int> sign;
    for (int f : scSignShots)
    {
        Picture shot;
        ASSERT_TRUE(readPng(tarvorun::shot(work / "shots", "play", f), shot)) << f;
        sign.push_back(signPixels(shot));
    }
    const auto [fewestSign, mostSign] = std::minmax_element(sign.begin(), sign.end());
    EXPECT_GT(*fewestSign, 150) << "the post and board always show";
    EXPECT_GT(*mostSign, *fewestSign * 3 / 2) << "the board turns";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
