// The child the player plays on the sample disc: bound to player 1 by the
// store's default, drawn where the camera follows it, struck by the
// swordsman's swings, its health kept in the store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <string>

#include "QzMath/ClSymbol.h"
#include "RunPictures.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

constexpr int scLast = scPlay + 516;

// Store keys by hash, from a --store-dump file ("hash value" in hex and decimal).
std::map<uint32_t, int> readDump(const fs::path& path)
{
    std::map<uint32_t, int> keys;
    for (const std::string& line : lines(path))
    {
        unsigned int hash = 0;
        int value = 0;
        if (std::sscanf(line.c_str(), "%x %d", &hash, &value) == 2)
        {
            keys[hash] = value;
        }
    }
    return keys;
}

// The last count the director logged (one every 2 s of the level, from 2 s on).
int lastCount(const fs::path& log)
{
    int count = -1;
    for (const std::string& line : lines(log))
    {
        std::sscanf(line.c_str(), "count %d", &count);
    }
    return count;
}

TEST(TarvoRun, TheChildIsPlayerOneAndTheSwordsmansBlowsShowInTheStoresHealth)
{
    const fs::path work = fs::path(testing::TempDir()) / ("child-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        writeToPlay(input);
        shotAt(input, scLast, "play");
        endAt(input, scLast);
    }
    ASSERT_TRUE(
        runTwice(work, std::chrono::seconds(600), inStoryLevel({"--store-dump", (work / "{run}-store.txt").string()})))
        << "see " << work;
    EXPECT_EQ(lines(work / "run0.txt"), lines(work / "run1.txt")) << "the same input gives the same frames";
    EXPECT_EQ(lines(work / "run0-store.txt"), lines(work / "run1-store.txt"));

    const std::map<uint32_t, int> store = readDump(work / "run0-store.txt");
    const auto value = [&store](const std::string& key)
    {
        const auto found = store.find(QzMakeSymbol(key.c_str()));
        return found == store.end() ? -1 : found->second;
    };
    EXPECT_EQ(value("/Player/Character"), int(QzSampleChildPlayerId));
    // A blow each swing from the level's start; the director's count dates
    // the run's end to within its 2 s.
    const int count = lastCount(work / "run0.log");
    ASSERT_GT(count, 0) << "the level ran too briefly";
    const float fromSec = 2.0f + 2.0f * float(count), toSec = fromSec + 2.0f;
    const float swingSec = float(QzSampleSwingMs) / 1000.0f;
    const std::string healthKey = std::string("/Player/") + QzSampleChildName + "/Health";
    const int health = value(healthKey);
    EXPECT_EQ(storeValue(work / "run0-store.txt", healthKey, -2), health) << "the dump names the child's health";
    const int blows = (QzSampleChildMaxHp - health) / QzSampleSlashDamage;
    EXPECT_EQ((QzSampleChildMaxHp - health) % QzSampleSlashDamage, 0) << health;
    EXPECT_GE(blows, int(fromSec / swingSec) - 1) << "health " << health << " after " << fromSec << " s";
    EXPECT_LE(blows, int(toSec / swingSec) + 1) << "health " << health << " before " << toSec << " s";

    Picture last;
    ASSERT_TRUE(readPng(shot(work / "run0", "play", scLast), last));
    for (const auto& [x, y] : {std::pair{320u, 420u}, {300u, 410u}, {340u, 410u}})
    {
        EXPECT_TRUE(childAt(last, x, y)) << x << ", " << y;
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
