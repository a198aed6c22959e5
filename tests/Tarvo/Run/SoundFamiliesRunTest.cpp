// One run through the front end into the story level, where the child walks
// to the third room and fights the goblin there, until the second stone
// strikes the wick: each sound of play is found in the captured WAV, as its
// own tone, at the moment of the event that plays it, and the mix, with the
// fight, the steps, the fountain and the music playing together, never clips
// and keeps to the mixer's voices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "RunSound.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

// The d-pad's moves in the main menu, between the title's A and New Game's.
constexpr int scMenuDown = scTitlePress + 60, scMenuUp = scTitlePress + 80;
// The walk to the third room and the fight there, from play's start.
constexpr int scWalk = scPlay + 472;

void writeInput(std::ostream& out)
{
    writeToFrontEnd(out);
    press(out, scTitlePress, "a");
    press(out, scMenuDown, "down");
    press(out, scMenuUp, "up");
    for (int f = scMenuUp + 40; f <= scMenuUp + 160; f += 40)
    {
        press(out, f, "a");
    }
    after(out, "InFmvSource: Playing nf01");
    after(out, "arrival started");
    after(out, "arrival ended");
    hold(out, scWalk, "stick=0.5,0");
    hold(out, scWalk + 85, "stick=0,0.5");
    hold(out, scWalk + 165, "stick=0.7,0.7");
    hold(out, scWalk + 180, "stick=0,1");
    hold(out, scWalk + 235);
    press(out, scWalk + 245, "b");
    hold(out, scWalk + 275, "z");
    hold(out, scWalk + 295, "z stick=0,-0.5");
    hold(out, scWalk + 315, "z");
    hold(out, scWalk + 335);
    hold(out, scWalk + 345, "stick=0,0.5");
    hold(out, scWalk + 385);
    for (int f : {395, 435, 475})
    {
        press(out, scWalk + f, "b");
    }
    // The events the sounds come with, in the order they come.
    for (const char* line :
         {"health picked up", "child Attack", "child Block", "child TakeHit", "goblin dying", "wick struck"})
    {
        after(out, line);
    }
    endAt(out, 60);
}

constexpr size_t scWindow = 320; // 10 ms
constexpr double scSamplesPerFrame = 32000.0 * 1001.0 / 60000.0;

// The window that holds the frame's first sample.
size_t windowOf(int frame)
{
    return size_t(double(frame) * scSamplesPerFrame) / scWindow;
}

// The tone's loudest window from `from` to `to` (frames).
float loudest(const std::vector<float>& levels, int from, int to)
{
    float most = 0.0f;
    for (size_t w = windowOf(from); w <= windowOf(to) && w < levels.size(); ++w)
    {
        most = std::max(most, levels[w]);
    }
    return most;
}

TEST(TarvoRun, EachSoundOfPlayIsHeardAtItsEventAndTheMixNeverClips)
{
    const fs::path work = fs::path(testing::TempDir()) / ("sound-families-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        writeInput(input);
    }
    std::vector<std::string> arguments = runArguments(work, "run", "input.txt");
    arguments.insert(arguments.end(), {"--audio-out", (work / "run.wav").string()});
    ASSERT_EQ(finish(start(arguments, "", work / "run.log"), std::chrono::seconds(900)), 0) << "see " << work;
    const fs::path log = work / "run.log";
    const int menu = frameOf(log, "ClLevel: Stabilized") + scMenuDown;
    const int play = frameOf(log, "arrival ended");
    const int pickup = frameOf(log, "health picked up");
    const int swing = frameOf(log, "child Attack");
    const int block = frameOf(log, "child Block");
    const int hit = frameOf(log, "child TakeHit");
    const int death = frameOf(log, "goblin dying");
    const int stone = frameOf(log, "wick struck");
    ASSERT_GT(stone, 0) << "the run did not reach the wick's strike; see " << work;

    const std::vector<float> sound = leftChannel(work / "run.wav");
    struct Family
    {
        QzSampleSound mSound;
        int mEvent;
        // Not heard before its event (one that sounds only there).
        bool mbFirst;
    };
    // Steps from the walk's first frames; the crate that breaks as play starts.
    const Family families[] = {
        {QzSampleMenuSound, menu, true},
        {QzSampleCrateSound, play, true},
        {QzSampleStepSound, play + scWalk, false},
        {QzSamplePickupSound, pickup, true},
        {QzSampleSwingSound, swing, true},
        {QzSampleBlockSound, block, true},
        {QzSampleHitSound, hit, false},
        {QzSampleDeathSound, death, true},
        {QzSampleStoneSound, stone, false},
    };
    for (const Family& f : families)
    {
        const std::vector<float> levels = toneLevels(sound, f.mSound.mHz, scWindow);
        EXPECT_GT(loudest(levels, f.mEvent - 3, f.mEvent + 20), 0.01f)
            << f.mSound.mpName << " at frame " << f.mEvent << "; see " << work;
        if (f.mbFirst)
        {
            EXPECT_LT(loudest(levels, 0, f.mEvent - 6), 0.005f) << f.mSound.mpName << " before frame " << f.mEvent;
        }
    }
    // Everything together stays below full scale on both sides.
    std::ifstream in(work / "run.wav", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    int peak = 0;
    for (size_t at = 44; at + 2 <= bytes.size(); at += 2)
    {
        peak = std::max(peak,
                        std::abs(int(int16_t(uint16_t(uint8_t(bytes[at])) | uint16_t(uint8_t(bytes[at + 1])) << 8))));
    }
    EXPECT_LT(peak, 32767) << "the mix clips";
    // The music's two channels and the sounds of play at once, within the
    // machine's 48 mixer voices.
    int most = -1;
    for (const std::string& line : lines(log))
    {
        std::sscanf(line.c_str(), "tarvo: At most %d voices played at once", &most);
    }
    EXPECT_GE(most, 4);
    EXPECT_LE(most, 48);
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
