// The front end on the sample disc: past the title screen the main menu, then
// Options, where inverting up and down and backing out saves the profile.
// Then New Game: a slot, the difficulty and the brightness; the front end
// fades out, the first chapter's movie plays and the story level starts with
// its HUD.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>

#include "QzMath/ClSymbol.h"
#include "RunPictures.h"
#include "RunTarvo.h"
#include "support/ProfileFile.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

// Frames from the front end's start: A (continue) ends the title screen at
// `scTitlePress`.
constexpr int scContinue = scTitlePress;
constexpr int scMenuShot = scContinue + 50;
constexpr int scOptionsShot = scContinue + 150;
constexpr int scBeforeToggle = scContinue + 210;
constexpr int scToggled = scContinue + 240;
constexpr int scBackShot = scContinue + 310;
// Back to the main menu once the profile is written, up to New Game, A on it,
// on the first empty slot, the difficulty and the brightness.
constexpr int scNewGame = scContinue + 460;
constexpr int scSlotShot = scNewGame + 30;
constexpr int scBrightness = scNewGame + 120;
constexpr int scFadedShot = scBrightness + 10;
// Then from the first chapter's movie's start, and from the story level's.
constexpr int scMovieShot = 12;
constexpr int scLevelShot = 73;

bool gold(const uint8_t* p)
{
    return p[0] > 220 && p[1] > 170 && p[1] < 210 && p[2] < 70;
}

// The menus' light text.
bool light(const uint8_t* p)
{
    return p[0] > 200 && p[1] > 190 && p[2] > 150;
}

// The chosen slot row's paper.
bool cream(const uint8_t* p)
{
    return p[0] > 228 && p[1] > 221 && p[2] > 198;
}

// Anything but black.
bool lit(const uint8_t* p)
{
    return p[0] > 8 || p[1] > 8 || p[2] > 8;
}

// The health meter's green vine and leaves.
bool vine(const uint8_t* p)
{
    return p[1] > p[0] + 15 && p[1] > p[2] + 40;
}

int pixelsDiffering(const Picture& one, const Picture& other, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1)
{
    int count = 0;
    for (uint32_t y = y0; y < y1 && y < one.mHeight; ++y)
    {
        for (uint32_t x = x0; x < x1 && x < one.mWidth; ++x)
        {
            const size_t i = (size_t(y) * one.mWidth + x) * 4;
            count += one.mRgba[i] != other.mRgba[i];
        }
    }
    return count;
}

// A key's value in player 0's store of a profile file; -1 when absent.
int storedValue(const fs::path& file, const char* key)
{
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    if (bytes.size() != ProfileFileWriter::scSize)
    {
        return -2;
    }
    const auto read32 = [&bytes](uint32_t at) {
        return uint32_t(bytes[at]) << 24 | uint32_t(bytes[at + 1]) << 16 | uint32_t(bytes[at + 2]) << 8 | bytes[at + 3];
    };
    const uint32_t store = ProfileFileWriter::storeOffset(0);
    for (uint32_t i = 0; i < bytes[store + 7] && i < 32; ++i)
    {
        if (read32(store + 8 + 4 * i) == QzMakeSymbol(key))
        {
            return int(read32(store + 136 + 4 * i));
        }
    }
    return -1;
}

TEST(TarvoRun, PastTheTitleOptionsSaveTheInversionAndNewGamePlaysTheFirstMovieIntoTheStoryLevel)
{
    const fs::path work = fs::path(testing::TempDir()) / ("front-end-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        writeToFrontEnd(input);
        press(input, scContinue, "a");
        // New Game, Load Game, then Options.
        press(input, scContinue + 60, "down");
        press(input, scContinue + 80, "down");
        press(input, scContinue + 100, "a");
        // Gameplay, its inversion row, switched on, then back out.
        press(input, scContinue + 160, "a");
        press(input, scContinue + 200, "down");
        press(input, scContinue + 220, "right");
        press(input, scContinue + 260, "b");
        press(input, scNewGame - 80, "b");
        press(input, scNewGame - 40, "up");
        press(input, scNewGame - 20, "up");
        for (int f = scNewGame; f <= scBrightness; f += 40)
        {
            press(input, f, "a");
        }
        shotsAt(input,
                {scContinue - 10, scMenuShot, scOptionsShot, scBeforeToggle, scToggled, scBackShot, scSlotShot,
                 scFadedShot},
                "front-end");
        after(input, "InFmvSource: Playing nf01");
        shotAt(input, scMovieShot, "movie");
        after(input, "arrival started");
        shotAt(input, scLevelShot, "arrival");
        endAt(input, scLevelShot + 9);
    }
    const pid_t run = start({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / "flash").string(),
                             "--headless", "--frames", std::to_string(scFrameLimit), "--input",
                             (work / "input.txt").string(), "--shots", (work / "shots").string()},
                            "", work / "run.log");
    ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work / "run.log";

    Picture title, menu, options, before, toggled, back;
    ASSERT_TRUE(readPng(shot(work / "shots", "front-end", scContinue - 10), title));
    ASSERT_TRUE(readPng(shot(work / "shots", "front-end", scMenuShot), menu));
    ASSERT_TRUE(readPng(shot(work / "shots", "front-end", scOptionsShot), options));
    ASSERT_TRUE(readPng(shot(work / "shots", "front-end", scBeforeToggle), before));
    ASSERT_TRUE(readPng(shot(work / "shots", "front-end", scToggled), toggled));
    ASSERT_TRUE(readPng(shot(work / "shots", "front-end", scBackShot), back));
    Picture slots, faded, movie, level;
    ASSERT_TRUE(readPng(shot(work / "shots", "front-end", scSlotShot), slots));
    ASSERT_TRUE(readPng(shot(work / "shots", "front-end", scFadedShot), faded));
    ASSERT_TRUE(readPng(shot(work / "shots", "movie", scMovieShot), movie));
    ASSERT_TRUE(readPng(shot(work / "shots", "arrival", scLevelShot), level));

    // The logo's gold banner high in the middle, over the title screen (its
    // attract page) and the menu alike; the list's five lines low in the
    // middle only once the title screen is over.
    EXPECT_GT(countPixels(title, 90, 550, 80, 210, gold), 20000);
    EXPECT_LT(countPixels(title, 240, 400, 295, 400, light), 50) << "no list on the title";
    EXPECT_GT(countPixels(menu, 90, 550, 80, 210, gold), 20000);
    EXPECT_GT(countPixels(menu, 240, 400, 295, 435, light), 400) << "the list's items";
    // Options covers it with its dialog: the logo fades out behind.
    EXPECT_LT(countPixels(options, 90, 550, 80, 210, gold), 500);
    EXPECT_GT(countPixels(options, 240, 400, 120, 200, light), 150) << "the options list";
    // The inversion's word changes from Off to On on its row.
    EXPECT_GT(pixelsDiffering(before, toggled, 460, 520, 150, 176), 40);
    EXPECT_EQ(pixelsDiffering(before, toggled, 460, 520, 178, 200), 0) << "the next row stays";
    // Back leaves the gameplay options for the options dialog.
    EXPECT_GT(pixelsDiffering(toggled, back, 60, 580, 100, 300), 2000);
    EXPECT_GT(countPixels(back, 240, 400, 120, 200, light), 150);

    // New Game's slots: the first, empty, row lit across the list.
    EXPECT_GT(countPixels(slots, 140, 600, 110, 170, cream), 20000) << "the chosen slot's row";
    EXPECT_LT(countPixels(slots, 140, 600, 185, 240, cream), 100) << "the next row is not chosen";
    // The brightness taken, the fade hides the front end at once (the storage
    // notice shows over black).
    EXPECT_EQ(countPixels(faded, 0, 640, 0, 200, lit), 0);
    EXPECT_EQ(countPixels(faded, 0, 640, 280, 480, lit), 0);
    // The first chapter's movie: its field's colour, letterboxed.
    const uint8_t* colour = QzSampleChapterMovie.maColour;
    for (const auto& [x, y] : {std::pair{320u, 240u}, {100u, 100u}, {560u, 380u}})
    {
        const uint8_t* p = &movie.mRgba[(size_t(y) * movie.mWidth + x) * 4];
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_NEAR(p[c], colour[c], 8) << x << ", " << y;
        }
    }
    EXPECT_EQ(countPixels(movie, 0, 640, 0, 40, lit), 0) << "the bar above the movie";
    // The story level with its HUD: the meter's vine and leaves over the sky.
    EXPECT_GT(countPixels(level, 0, 200, 40, 90, vine), 300) << "the health meter";
    const std::vector<std::string> log = lines(work / "run.log");
    for (const char* line : {"InFmvSource: Playing nf01", "ClLevel: Loading MansionD",
                             "Storage autosaving to thorn00.sav; level MansionD, spawnid 0"})
    {
        EXPECT_EQ(std::count(log.begin(), log.end(), line), 1) << line;
    }

    // The profile on the flash keeps the switch.
    EXPECT_EQ(storedValue(work / "flash" / "default.prf", "InvertYAxis"), 1);
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
