// The story level's show of script effects after the fly-through, as a run
// shows and plays it: the level script's welcome message box, spark fountain,
// health, narrowed and shaken view and fog, and the doorway's cue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "RunPictures.h"
#include "RunSound.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

// The game ticks once a shown frame, at 30 a second; the level script's
// timers run from about 14 frames before play starts. Each shot keeps half a
// second or more from the change before or after it.
constexpr int frameAt(float seconds)
{
    return scPlay - 14 + int(seconds * 30.0f);
}
constexpr int scBefore = frameAt(QzSampleShowStart) - 20;
constexpr int scShown = frameAt(QzSampleShowStart) + 30;
constexpr float scZoomAt = QzSampleShowStart + 1.0f;
constexpr int scNarrowed = frameAt(scZoomAt + QzSampleShowFovBlend) + 15;
constexpr float scShakeAt = scZoomAt + QzSampleShowShakeAfter;
constexpr int scShakeFirst = frameAt(scShakeAt) + 2;
constexpr int scShakeLast = frameAt(scShakeAt) + 26;
constexpr float scFogAt = scShakeAt + QzSampleShowFogAfter;
constexpr int scSettled = frameAt(scShakeAt + QzSampleShakeSeconds + 0.25f) + 15;
constexpr int scSettledLast = scSettled + 5;
constexpr int scFogged = frameAt(scFogAt) + 25;
static_assert(scSettledLast + 10 < frameAt(scFogAt), "the shake is over well before the fog");
static_assert(scFogAt + 1.0f < scZoomAt + QzSampleShowFovSeconds - QzSampleShowFovBlend,
              "the view stays narrowed to the end of the run");

struct Area
{
    uint32_t mX0, mY0, mX1, mY1;
};

// Mean colour of an area.
struct Mean
{
    double r = 0.0, g = 0.0, b = 0.0;
};

Mean meanOf(const Picture& p, const Area& a)
{
    Mean m;
    int n = 0;
    for (uint32_t y = a.mY0; y < a.mY1 && y < p.mHeight; ++y)
    {
        for (uint32_t x = a.mX0; x < a.mX1 && x < p.mWidth; ++x)
        {
            const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
            m.r += c[0];
            m.g += c[1];
            m.b += c[2];
            ++n;
        }
    }
    if (n > 0)
    {
        m.r /= n;
        m.g /= n;
        m.b /= n;
    }
    return m;
}

// Near-white pixels of an area, and where they lie: the glowing panel on the
// first room's far wall.
Spot panelIn(const Picture& p, const Area& a)
{
    return whiteIn(p, a.mX0, a.mY0, a.mX1, a.mY1);
}

TEST(TarvoRun, TheLevelScriptsEffectsShowInTheViewAndTheDoorwaysCuePlays)
{
    const fs::path work = fs::path(testing::TempDir()) / ("script-show-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    std::vector<int> frames = {scBefore, scShown, scNarrowed, scFogged};
    for (int f = scShakeFirst; f <= scShakeLast; ++f)
    {
        frames.push_back(f);
    }
    for (int f = scSettled; f <= scSettledLast; ++f)
    {
        frames.push_back(f);
    }
    {
        std::ofstream input(work / "input.txt");
        writeToPlay(input);
        for (int f : frames)
        {
            shotAt(input, f, "play");
        }
        endAt(input, scFogged);
    }
    ASSERT_TRUE(runTwice(work, std::chrono::seconds(900), inStoryLevel({"--audio-out", (work / "{run}.wav").string()})))
        << "see " << work;
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the runs do not repeat their frames";
    const fs::path log = work / "run0.log";
    for (const char* line : {"show started", "view narrowing", "view shaking", "fog on", "doorway entered"})
    {
        EXPECT_EQ(countLines(log, line), 1) << line;
    }
    EXPECT_EQ(countLines(log, "child health 0.90"), 1) << "the health the script set, as a ratio of the child's 100";

    std::map<int, Picture> shots;
    for (int f : frames)
    {
        ASSERT_TRUE(readPng(shot(work / "run0", "play", f), shots[f])) << f;
    }
    const Picture& before = shots[scBefore];
    const Picture& shown = shots[scShown];
    // The message box: its black text across the upper middle, fading in
    // over its coloured leaves; right of the panel's glow.
    const Area message{270, 110, 460, 146};
    const auto black = [](const Picture& p, const Area& a) {
        return spotIn(p, a.mX0, a.mY0, a.mX1, a.mY1,
                      [](const Rgb& c) { return c[0] < 50 && c[1] < 50 && c[2] < 50; });
    };
    EXPECT_LT(black(before, message).mPixels, 20);
    EXPECT_GT(black(shown, message).mPixels, 300) << "the welcome message";
    // The spark fountain over the falling crate on the right.
    const Area sparks{440, 200, 630, 330};
    EXPECT_LT(panelIn(before, sparks).mPixels, 5);
    EXPECT_GT(panelIn(shown, sparks).mPixels, 200) << "the sparks";
    // The panel, left of the message's leaves: narrowed to 30 degrees it is
    // more than twice as large.
    const Area panelArea{0, 0, 262, 240};
    const Spot wide = panelIn(shown, panelArea);
    const Spot narrow = panelIn(shots[scNarrowed], panelArea);
    EXPECT_GT(wide.mPixels, 1500);
    EXPECT_GT(narrow.mPixels, 2 * wide.mPixels) << "the narrowed view";
    // Shaken, the panel jolts from frame to frame; then the view no longer
    // jolts, still narrowed on the panel.
    int jolts = 0;
    for (int f = scShakeFirst + 1; f <= scShakeLast; ++f)
    {
        jolts += movedBy(panelIn(shots[f], panelArea), panelIn(shots[f - 1], panelArea)) > 2.0;
    }
    EXPECT_GE(jolts, 3) << "the shake moves the view";
    const Spot still = panelIn(shots[scSettled], panelArea);
    EXPECT_NEAR(still.mPixels, narrow.mPixels, narrow.mPixels / 10);
    for (int f = scSettled + 1; f <= scSettledLast; ++f)
    {
        EXPECT_LT(movedBy(panelIn(shots[f], panelArea), panelIn(shots[f - 1], panelArea)), 1.0) << f;
    }
    // The fog tints the far wall blue and hides the panel's glow.
    const Area wall{400, 60, 600, 200};
    const Mean clear = meanOf(shots[scSettled], wall);
    const Mean fogged = meanOf(shots[scFogged], wall);
    EXPECT_GT(clear.r, clear.b) << "the wall's own beige";
    EXPECT_GT(fogged.b, fogged.r + 20.0) << "the wall in the blue fog";
    EXPECT_LT(panelIn(shots[scFogged], panelArea).mPixels, still.mPixels / 10);

    // The doorway's tone once, about a second after the level's chime.
    const std::vector<float> sound = leftChannel(work / "run0.wav");
    const size_t window = 1600; // 50 ms
    const std::vector<size_t> doorway = onsets(toneLevels(sound, QzSampleDoorwayHz, window), 0.02f);
    const std::vector<size_t> chimes = onsets(toneLevels(sound, QzSampleChimeHz, window), 0.02f);
    ASSERT_EQ(doorway.size(), 1u) << "the doorway's cue plays once";
    size_t chime = 0;
    for (size_t c : chimes)
    {
        chime = c < doorway[0] ? c : chime;
    }
    const double after = double(doorway[0] - chime) * double(window) / 32000.0;
    EXPECT_GT(after, 0.5) << "the walker enters the doorway 3 s after the level is set up, the chime plays at 2 s";
    EXPECT_LT(after, 1.5);
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
