// The front end's screens as a player walks them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "RunSound.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

// On the main menu (A on the title), down three times to Extras and A; on
// the extras menu down once to the opening and A. The front end comes back
// after the movie; frames then count from its second start.
constexpr int scExtras = scTitlePress + 140;
constexpr int scOpening = scExtras + 100;
constexpr int scBackEnd = 120;
// A look at the front end's world on each visit, before the menu opens.
constexpr int scLook = 30;

void writeScript(const fs::path& path)
{
    std::ofstream out(path);
    writeToFrontEnd(out);
    shotAt(out, scLook, "first");
    press(out, scTitlePress, "a");
    for (int f : {scTitlePress + 60, scTitlePress + 80, scTitlePress + 100})
    {
        press(out, f, "down");
    }
    press(out, scExtras, "a");
    press(out, scExtras + 60, "down");
    press(out, scOpening, "a");
    after(out, "ClLevel: Loading Shell");
    after(out, "ClLevel: Stabilized");
    shotAt(out, scLook, "back");
    endAt(out, scBackEnd);
}

// The floor's yellow checker, dusk-lit, in the lower part of the picture:
// the world drawn behind the title, not the plain clear colour.
int floorPixels(const Picture& p)
{
    int count = 0;
    for (uint32_t y = p.mHeight * 3 / 4; y < p.mHeight; ++y)
    {
        for (uint32_t x = 0; x < p.mWidth; ++x)
        {
            const uint8_t* c = &p.mRgba[(size_t(y) * p.mWidth + x) * 4];
            count += c[0] > 55 && c[1] > 55 && c[2] < c[0] - 10;
        }
    }
    return count;
}

// The front end shows its world on the first visit as on a return; Extras ->
// Opening plays its movie, then the front end again with its sound: the
// chime 2 s in sounds on both visits.
TEST(TarvoRun, TheFrontEndShowsItsWorldOnEachVisitAndComesBackFromTheOpeningWithItsChime)
{
    const fs::path work = fs::path(testing::TempDir()) / ("screens-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    writeScript(work / "input.txt");
    std::vector<std::string> arguments = runArguments(work, "run", "input.txt");
    arguments.insert(arguments.end(), {"--audio-out", (work / "run.wav").string()});
    ASSERT_EQ(finish(start(arguments, "", work / "run.log"), std::chrono::seconds(600)), 0) << "see " << work;

    const std::vector<std::string> log = lines(work / "run.log");
    const auto has = [&](const std::string& text)
    {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("InFmvSource: Playing ss"));
    EXPECT_FALSE(has("on the disc; not played")) << "every extras movie is on the disc";
    EXPECT_FALSE(has("is not loaded")) << "the front end's banks load on its second visit too";

    for (const char* visit : {"first", "back"})
    {
        Picture picture;
        ASSERT_TRUE(readPng(shot(work / "run", visit, scLook), picture)) << visit;
        EXPECT_GT(floorPixels(picture), 2000) << visit;
    }

    const std::vector<float> sound = leftChannel(work / "run.wav");
    const size_t window = 1600; // 50 ms
    const std::vector<size_t> chimes = onsets(toneLevels(sound, QzSampleChimeHz, window), 0.02f);
    EXPECT_EQ(chimes.size(), 2u) << "the chime of each visit";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
