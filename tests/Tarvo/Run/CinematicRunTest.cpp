// The story level's cinematics as a run shows them: the opening behind its
// letterbox bars, its event and end in the log, the streamed coda after it,
// a skip that ends the opening at once, and the viewer's first frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "RunPictures.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

// The game ticks once a shown frame, at 30 a second; the level script's
// timers run from two frames before play starts (the opening's bars are in
// by its 15th frame).
constexpr int frameAt(float seconds)
{
    return scPlay - 2 + int(seconds * 30.0f);
}
constexpr int scStart = frameAt(QzSampleOpeningStart);
constexpr int scEnd = frameAt(QzSampleOpeningStart + QzSampleOpeningSeconds);
constexpr int scBefore = scStart - 20;
// The crate lifted, the camera still in the first room.
constexpr int scLifted = frameAt(QzSampleOpeningStart + QzSampleOpeningLiftSeconds) + 15;
// The camera beyond the first doorway.
constexpr int scThrough = frameAt(QzSampleOpeningStart + QzSampleOpeningSeconds * 0.8f);
// The coda plays in the open view, then the follow camera has the view again.
constexpr int scCoda = scEnd + 20;
constexpr int scAfter = frameAt(QzSampleOpeningStart + QzSampleOpeningSeconds + QzSampleCodaSeconds) + 30;
// The skip press, a second into the opening, and a look just after it.
constexpr int scSkipPress = scStart + 30;
constexpr int scSkipped = scSkipPress + 10;
static_assert(scSkipped + 10 < scLifted, "the skipped run's look comes while the other's bars still show");

// Rows of the frame that are (nearly) black all across: the bars.
bool blackRows(const Picture& p, uint32_t y0, uint32_t y1)
{
    for (uint32_t y = y0; y < y1 && y < p.mHeight; ++y)
    {
        for (uint32_t x = 0; x < p.mWidth; x += 4)
        {
            const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
            if (c[0] > 12 || c[1] > 12 || c[2] > 12)
            {
                return false;
            }
        }
    }
    return true;
}

// Both bars: the frame's top and bottom tenth.
bool barsShow(const Picture& p)
{
    return blackRows(p, 0, p.mHeight / 10) && blackRows(p, p.mHeight - p.mHeight / 10, p.mHeight);
}

// Pixels that differ clearly between two frames, in the middle band.
int changedPixels(const Picture& a, const Picture& b)
{
    int changed = 0;
    for (uint32_t y = a.mHeight / 4; y < a.mHeight * 3 / 4 && y < b.mHeight; ++y)
    {
        for (uint32_t x = 0; x < a.mWidth && x < b.mWidth; ++x)
        {
            const uint8_t* p = &a.mRgba[(size_t(y) * a.mWidth + x) * 4];
            const uint8_t* q = &b.mRgba[(size_t(y) * b.mWidth + x) * 4];
            changed += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 60;
        }
    }
    return changed;
}

// Non-black pixels of the middle band.
int litPixels(const Picture& p)
{
    int lit = 0;
    for (uint32_t y = p.mHeight / 4; y < p.mHeight * 3 / 4; ++y)
    {
        for (uint32_t x = 0; x < p.mWidth; ++x)
        {
            const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
            lit += c[0] + c[1] + c[2] > 60;
        }
    }
    return lit;
}

// The lines after the first that holds `from`, in order; the program's own
// lines (those that name the lines its input waited for) aside.
std::vector<std::string> linesFrom(const fs::path& log, const std::string& from, const std::vector<std::string>& wanted)
{
    std::vector<std::string> found;
    bool started = false;
    for (const std::string& line : lines(log))
    {
        if (line.rfind("tarvo: ", 0) == 0)
        {
            continue;
        }
        started = started || line == from;
        for (const std::string& w : wanted)
        {
            if (started && line.find(w) != std::string::npos)
            {
                found.push_back(w);
            }
        }
    }
    return found;
}

const std::vector<std::string> scaStory = {
    "opening started", "opening event 7", "opening ended", "Loading 'cine\\Coda.brx'",
    "coda loaded",     "coda event 8",    "coda ended"};

TEST(TarvoRun, TheOpeningCinematicPlaysBehindItsBarsThenTheStreamedCodaTheSameWayInTwoRunsAndASkipEndsIt)
{
    static_assert(QzSampleOpeningEvent == 7 && QzSampleCodaEvent == 8, "the events the log names");
    const fs::path work = fs::path(testing::TempDir()) / ("cinematic-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        std::ofstream skip(work / "skip.txt");
        for (std::ofstream* out : {&input, &skip})
        {
            writeToPlay(*out);
            shotsAt(*out, {scBefore, scStart + 3, scSkipped, scLifted, scThrough, scCoda, scAfter}, "play");
            endAt(*out, scAfter);
        }
        skip << scSkipPress << " 0 nunchuk a\n" << scSkipPress + 5 << " 0 nunchuk\n";
    }
    pid_t runs[3];
    for (int r = 0; r < 3; ++r)
    {
        const std::string name = "run" + std::to_string(r);
        std::vector<std::string> arguments = inStoryLevel(runArguments(work, name, r == 2 ? "skip.txt" : "input.txt"));
        if (r == 2)
        {
            arguments.insert(arguments.end(), {"--dev", "ALLOW_IGC_SKIP=1"});
        }
        runs[r] = start(arguments, "", work / (name + ".log"));
    }
    for (pid_t run : runs)
    {
        ASSERT_EQ(finish(run, std::chrono::seconds(900)), 0) << "see " << work;
    }
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the runs do not repeat their frames";
    EXPECT_EQ(linesFrom(work / "run0.log", "opening started", scaStory), scaStory);
    EXPECT_EQ(linesFrom(work / "run2.log", "opening started", scaStory), scaStory)
        << "a skipped opening still raises its event, then ends and the coda plays";
    // The opening holds the child and gives it back in its first action,
    // watched or skipped: entered again once the opening has ended.
    for (const char* run : {"run0.log", "run2.log"})
    {
        EXPECT_EQ(linesFrom(work / run, "opening started", {"child Loco", "opening ended"}),
                  (std::vector<std::string>{"opening ended", "child Loco"}))
            << run;
    }

    std::map<std::string, Picture> shots;
    for (const auto& [run, frame] : std::vector<std::pair<std::string, int>>{{"run0", scBefore},
                                                                             {"run0", scStart + 3},
                                                                             {"run0", scSkipped},
                                                                             {"run0", scLifted},
                                                                             {"run0", scThrough},
                                                                             {"run0", scCoda},
                                                                             {"run0", scAfter},
                                                                             {"run2", scSkipped}})
    {
        ASSERT_TRUE(readPng(shot(work / run, "play", frame), shots[run + std::to_string(frame)]))
            << run << " " << frame;
    }
    const auto at = [&shots](const char* run, int frame) -> const Picture&
    { return shots[run + std::to_string(frame)]; };
    EXPECT_FALSE(barsShow(at("run0", scBefore)));
    for (int f : {scSkipped, scLifted, scThrough})
    {
        EXPECT_TRUE(barsShow(at("run0", f))) << "the bars during the opening, frame " << f;
        EXPECT_GT(litPixels(at("run0", f)), 5000) << "the rooms between the bars, frame " << f;
    }
    EXPECT_FALSE(barsShow(at("run0", scCoda))) << "the coda plays in the open view";
    EXPECT_FALSE(barsShow(at("run0", scAfter)));
    EXPECT_LT(litPixels(at("run0", scStart + 3)), litPixels(at("run0", scLifted))) << "the fade in";
    EXPECT_GT(changedPixels(at("run0", scLifted), at("run0", scThrough)), 5000) << "the camera flies on";
    EXPECT_FALSE(barsShow(at("run2", scSkipped))) << "the skip ends the opening at once";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}

// The child's dark blue body in the lower middle, where the follow camera
// puts it.
bool childShows(const Picture& p)
{
    int count = 0;
    for (uint32_t y = 380; y < 460 && y < p.mHeight; y += 4)
    {
        for (uint32_t x = 290; x < 350 && x < p.mWidth; x += 4)
        {
            count += childAt(p, x, y);
        }
    }
    return count > 100;
}

// The middle of the glowing window on the first room's far wall (its
// near-white pixels above the save notice), x and y; -1 for none.
std::pair<double, double> windowAt(const Picture& p)
{
    double x = 0.0, y = 0.0;
    int n = 0;
    for (uint32_t row = 60; row < 225; ++row)
    {
        for (uint32_t column = 0; column < p.mWidth; ++column)
        {
            const uint8_t* c = &p.mRgba[(size_t(row) * p.mWidth + column) * 4];
            if (c[0] > 240 && c[1] > 240 && c[2] > 240)
            {
                x += column;
                y += row;
                ++n;
            }
        }
    }
    return n > 500 ? std::pair{x / n, y / n} : std::pair{-1.0, -1.0};
}

// The story level starts with "Arrival" behind its bars; play (the level's
// timers, the follow camera) starts at its end, or at a skip, earlier by the
// time skipped. The arrival ends where the follow camera takes over.
TEST(TarvoRun, TheStoryLevelStartsWithTheArrivalBehindItsBarsAndASkipStartsPlayEarlier)
{
    // Frames of the arrival from its start, then of play from the watched
    // arrival's end.
    constexpr int scArrivalFrames = int(QzSampleArrivalSeconds * 30.0f) + 1;
    constexpr int scDuring = scArrivalShown + 20;
    constexpr int scSkipPress = scArrivalShown + 30;
    constexpr int scSkipped = scSkipPress + 20;
    constexpr int scArrivalEnd = scArrivalShown + scArrivalFrames - 3;
    constexpr int scPlaying = scPlay + 30;
    constexpr int scPlayStart = scPlay + 3;
    // The director's first count comes 4 s after play starts (frame 117 of
    // play): not yet in the watched run, already in the skipped; both runs
    // end at the same frame of the arrival's.
    constexpr int scLast = scArrivalShown + scArrivalFrames + 109;
    static_assert(scSkipped < scArrivalShown + scArrivalFrames, "the looks");
    const fs::path work = fs::path(testing::TempDir()) / ("arrival-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "watched.txt");
        std::ofstream skip(work / "skipped.txt");
        for (std::ofstream* out : {&input, &skip})
        {
            writeToArrival(*out);
            if (out == &skip)
            {
                press(*out, scSkipPress, "a");
            }
            shotsAt(*out, {scDuring, scSkipped, scArrivalEnd}, "arrival");
            endAt(*out, scLast);
            after(*out, "arrival ended");
            shotsAt(*out, {scPlaying, scPlayStart}, "play");
        }
    }
    std::vector<pid_t> runs;
    for (const char* name : {"watched", "skipped"})
    {
        std::vector<std::string> arguments = inStoryLevel(
            {TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / (std::string(name) + "-flash")).string(),
             "--headless", "--frames", std::to_string(scFrameLimit), "--input",
             (work / (std::string(name) + ".txt")).string(), "--shots", (work / name).string(), "--frame-hashes",
             (work / (std::string(name) + "-hashes.txt")).string()});
        if (std::string(name) == "skipped")
        {
            // A first viewing is not skippable.
            arguments.insert(arguments.end(), {"--dev", "ALLOW_IGC_SKIP=1"});
        }
        runs.push_back(start(arguments, "", work / (std::string(name) + ".log")));
    }
    for (pid_t run : runs)
    {
        ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    }
    const int started = frameOf(work / "watched.log", "arrival started");
    ASSERT_GE(started, 0) << "see " << work;
    EXPECT_EQ(frameOf(work / "watched.log", "arrival ended") - started, scArrivalShown + scArrivalFrames - scPlay)
        << "the arrival's frames";
    EXPECT_EQ(frameOf(work / "skipped.log", "arrival started"), started);
    const std::vector<std::string> watched = {"arrival ended", "QzSkipIgcHandler: skipped", "count 1"};
    EXPECT_EQ(linesFrom(work / "watched.log", "arrival started", watched), std::vector<std::string>{"arrival ended"});
    EXPECT_EQ(linesFrom(work / "skipped.log", "arrival started", watched),
              (std::vector<std::string>{"arrival ended", "QzSkipIgcHandler: skipped", "count 1"}))
        << "the skip ends the arrival and play starts earlier";

    const std::vector<std::string> hashes[2] = {lines(work / "watched-hashes.txt"), lines(work / "skipped-hashes.txt")};
    ASSERT_EQ(hashes[0].size(), size_t(started + scLast + 1));
    ASSERT_EQ(hashes[1].size(), size_t(started + scLast + 1));
    const int skipPress = started + scSkipPress;
    EXPECT_TRUE(std::equal(hashes[0].begin(), hashes[0].begin() + skipPress, hashes[1].begin()))
        << "the same frames up to the skip press";
    EXPECT_NE(hashes[0][size_t(skipPress + 2)], hashes[1][size_t(skipPress + 2)]) << "and not after";

    Picture during, skipped, watchedThen, playing;
    ASSERT_TRUE(readPng(shot(work / "watched", "arrival", scDuring), during));
    ASSERT_TRUE(readPng(shot(work / "watched", "arrival", scSkipped), watchedThen));
    ASSERT_TRUE(readPng(shot(work / "skipped", "arrival", scSkipped), skipped));
    ASSERT_TRUE(readPng(shot(work / "watched", "play", scPlaying), playing));
    EXPECT_TRUE(barsShow(during)) << "the bars as the level starts";
    EXPECT_GT(litPixels(during), 5000) << "the first room between them";
    EXPECT_TRUE(barsShow(watchedThen));
    EXPECT_FALSE(barsShow(skipped)) << "the skip takes the bars away";
    EXPECT_TRUE(childShows(skipped)) << "the child under the follow camera after the skip";
    EXPECT_FALSE(barsShow(playing));
    EXPECT_TRUE(childShows(playing)) << "the child under the follow camera after the arrival";
    // No step in the view as play starts: the far wall's window stays put.
    Picture arrivalEnd, playStart;
    ASSERT_TRUE(readPng(shot(work / "watched", "arrival", scArrivalEnd), arrivalEnd));
    ASSERT_TRUE(readPng(shot(work / "watched", "play", scPlayStart), playStart));
    EXPECT_TRUE(barsShow(arrivalEnd));
    const auto [endX, endY] = windowAt(arrivalEnd);
    const auto [startX, startY] = windowAt(playStart);
    ASSERT_GE(endX, 0.0) << "the window at the arrival's end";
    ASSERT_GE(startX, 0.0) << "the window as play starts";
    EXPECT_NEAR(endX, startX, 8.0);
    EXPECT_NEAR(endY, startY, 8.0);
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}

// The viewer loads the level, makes a cinematic object for each of its
// cinematic collections and plays the last, the opening, paused on its first
// frame under the paused player's red veil.
TEST(TarvoRun, TheCinematicViewerHoldsTheOpeningsFirstFrame)
{
    const fs::path work = fs::path(testing::TempDir()) / ("cinematic-viewer-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const pid_t run =
        start({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / "flash").string(), "--headless",
               "--frames", "40", "--dev", "VIEWER=rudi", "--dev", std::string("RUDI=") + QzSampleStoryLevel, "--shots",
               (work / "shots").string(), "--shot-frames", "20,39"},
              "", work / "viewer.log");
    ASSERT_EQ(finish(run, std::chrono::seconds(300)), 0) << "see " << work;
    Picture first, later;
    ASSERT_TRUE(readPng(shot(work / "shots", 20), first));
    ASSERT_TRUE(readPng(shot(work / "shots", 39), later));
    double r = 0.0, g = 0.0, b = 0.0;
    for (size_t at = 0; at + 4 <= first.mRgba.size(); at += 4)
    {
        r += first.mRgba[at];
        g += first.mRgba[at + 1];
        b += first.mRgba[at + 2];
    }
    const double pixels = double(first.mRgba.size() / 4);
    EXPECT_GT(r / pixels, g / pixels + 60.0) << "the paused cinematic's veil";
    EXPECT_GT(r / pixels, b / pixels + 60.0);
    EXPECT_GT(litPixels(first), 5000) << "the first room under the veil";
    // The world goes on (the grass sways in the wind), the cinematic's view holds.
    EXPECT_LT(changedPixels(first, later), 1500) << "held on its first frame";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
