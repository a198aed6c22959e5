#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

#include "QzMath/ClSymbol.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"
#include "SampleGame/SampleLevels.h"

namespace
{
using namespace tarvorun;

// After the swordsman's first blows, minus selects the whirlwind sprite and 2
// uses it; later 2 uses the health sprite.
constexpr int scSelectWhirlwind = scLevelStart + 160;
constexpr int scUseWhirlwind = scSelectWhirlwind + 30;
constexpr int scUseHealth = scLevelStart + 360;
constexpr int scEarlyShot = scLevelStart + 120;
constexpr int scLateShot = scLevelStart + 300;
constexpr int scLast = scLevelStart + 459;

// Two headless runs "run0" and "run1" of the garden under a fresh `work` up
// to frame `last` of the level, each dumping its store to "<run>-store.txt",
// with the sprites' input: the whirlwind selected and used, later the health
// sprite.
void runGardenTwice(const fs::path& work, int last, std::initializer_list<int> shotFrames)
{
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream out(work / "input.txt");
        writeToLevel(out, "Garden");
        press(out, scSelectWhirlwind, "minus");
        press(out, scUseWhirlwind, "2");
        press(out, scUseHealth, "2");
        shotsAt(out, shotFrames, "level");
        endAt(out, last);
    }
    pid_t runs[2];
    for (int r = 0; r < 2; ++r)
    {
        const std::string name = "run" + std::to_string(r);
        std::vector<std::string> arguments = levelRun(work, name, "Garden");
        arguments.insert(arguments.end(), {"--store-dump", (work / (name + "-store.txt")).string()});
        runs[r] = start(arguments, "", work / (name + ".log"));
    }
    for (pid_t run : runs)
    {
        ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    }
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the same input gives the same frames";
}

struct Spot
{
    int mCount = 0;
    float mX = 0.0f, mY = 0.0f;
};
// Where the pixels of rows 0..rows (cut to the frame) that `is` takes lie:
// their count and their middle.
Spot spotOf(const Picture& frame, uint32_t rows, bool (*is)(const uint8_t*))
{
    Spot s;
    for (uint32_t y = 0; y < rows && y < frame.mHeight; ++y)
    {
        for (uint32_t x = 0; x < frame.mWidth; ++x)
        {
            if (is(&frame.mRgba[(size_t(y) * frame.mWidth + x) * 4]))
            {
                ++s.mCount;
                s.mX += float(x);
                s.mY += float(y);
            }
        }
    }
    if (s.mCount > 0)
    {
        s.mX /= float(s.mCount);
        s.mY /= float(s.mCount);
    }
    return s;
}

// The hovering sprite's body: its yellow skin, unlit from the camera's side,
// above the floor (the floor's dark squares share the hue).
Spot spriteBody(const Picture& frame)
{
    return spotOf(frame, 300,
                  [](const uint8_t* c)
                  { return c[0] > 40 && c[0] < 140 && c[1] > 35 && c[1] < 130 && c[2] < 40 && c[0] * 10 >= c[1] * 9; });
}

// In the garden the child's store gives it a health sprite and a whirlwind
// sprite. The whirlwind, made by the level's handler as it is used, flies at
// the swordsman goblin and its burst kills it; the health sprite then heals
// the child's blows. One sprite flies round its place; the other, the one the
// health slot held, died at once.
TEST(TarvoRun, TheGardensSpritesFlyBurstOnTheGoblinAndHealTheChild)
{
    const fs::path work = fs::path(testing::TempDir()) / ("garden-run-" + std::to_string(getpid()));
    ASSERT_NO_FATAL_FAILURE(runGardenTwice(work, scLast, {scEarlyShot, scLateShot}));

    const std::vector<std::string> log = lines(work / "run0.log");
    EXPECT_NE(std::find(log.begin(), log.end(), QzSampleGardenGoblinDying), log.end()) << "the burst killed the goblin";
    const fs::path store = work / "run0-store.txt";
    const std::string slots = "/Player/SpriteInventory/Player0/";
    for (const char* key : {"Slot0/type", "Slot0/id", "Slot1/type", "Slot1/id", "SelectedSlot"})
    {
        EXPECT_EQ(storeValue(store, QzMakeSymbol((slots + key).c_str()), 0), -1) << key;
    }
    EXPECT_EQ(storeValue(store, QzMakeSymbol((std::string("/Player/") + QzSampleChildName + "/Health").c_str())),
              QzSampleChildMaxHp);

    Picture early, late;
    ASSERT_TRUE(readPng(shot(work / "run0", "level", scEarlyShot), early));
    ASSERT_TRUE(readPng(shot(work / "run0", "level", scLateShot), late));
    const Spot a = spriteBody(early), b = spriteBody(late);
    EXPECT_GT(a.mCount, 500) << "the sprite's body shows";
    EXPECT_GT(b.mCount, 500) << "the sprite's body shows";
    // Somewhere else within its square.
    EXPECT_GT(std::abs(a.mX - b.mX) + std::abs(a.mY - b.mY), 40.0f)
        << a.mX << "," << a.mY << " then " << b.mX << "," << b.mY;
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}

// The cockroach's plum body: red well above green, blue between (the red
// door, its dark seams too, has less blue).
Spot roachBody(const Picture& frame)
{
    return spotOf(frame, frame.mHeight,
                  [](const uint8_t* c) { return c[0] > 50 && c[1] * 2 < c[0] && c[2] * 5 > c[0] * 3 && c[2] < c[0]; });
}

// Once the sprites' play is over the cockroach runs from the room's far side
// to the child by its run's root motion, bites it every second and a half
// until the stone lobbed at it kills it, and fades out.
TEST(TarvoRun, TheGardensCockroachCrawlsToTheChildBitesItAndDiesToAStone)
{
    constexpr int scCrawling = scLevelStart + 475;
    constexpr int scNearer = scLevelStart + 530;
    constexpr int scRoachGone = scLevelStart + 790;
    constexpr int scRoachLast = scLevelStart + 799;
    const fs::path work = fs::path(testing::TempDir()) / ("garden-roach-" + std::to_string(getpid()));
    // The whirlwind kills the goblin and the health sprite heals its blows
    // before the cockroach sets off.
    ASSERT_NO_FATAL_FAILURE(runGardenTwice(work, scRoachLast, {scCrawling, scNearer, scRoachGone}));

    const std::vector<std::string> log = lines(work / "run0.log");
    const auto at = [&log](const char* line) { return std::find(log.begin(), log.end(), line) - log.begin(); };
    const long reached = at(QzSampleGardenRoachReached), dying = at(QzSampleGardenRoachDying),
               gone = at(QzSampleGardenRoachGone), end = long(log.size());
    EXPECT_LT(reached, end) << "it reached its objective";
    EXPECT_LT(dying, end) << "the stone killed it";
    EXPECT_LT(gone, end) << "it faded out";
    EXPECT_TRUE(reached < dying && dying < gone);
    // Healed to full before it came, then bitten.
    const int health = storeValue(work / "run0-store.txt",
                                  QzMakeSymbol((std::string("/Player/") + QzSampleChildName + "/Health").c_str()));
    EXPECT_LT(health, QzSampleChildMaxHp);
    EXPECT_EQ((QzSampleChildMaxHp - health) % QzSampleGardenRoachBite, 0) << health;

    Picture crawling, nearer, after;
    ASSERT_TRUE(readPng(shot(work / "run0", "level", scCrawling), crawling));
    ASSERT_TRUE(readPng(shot(work / "run0", "level", scNearer), nearer));
    ASSERT_TRUE(readPng(shot(work / "run0", "level", scRoachGone), after));
    const Spot a = roachBody(crawling), b = roachBody(nearer);
    EXPECT_GT(a.mCount, 100) << "its body shows";
    EXPECT_GT(b.mCount, 100) << "its body shows";
    EXPECT_GT(std::abs(a.mX - b.mX) + std::abs(a.mY - b.mY), 30.0f)
        << a.mX << "," << a.mY << " then " << b.mX << "," << b.mY;
    EXPECT_EQ(roachBody(after).mCount, 0) << "gone after its fade";
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
