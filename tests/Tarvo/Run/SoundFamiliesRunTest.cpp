// One run through the front end into the story level, where the child walks
// to the third room and fights the goblin there while the second stone
// strikes the wick: each sound of play is found in the captured WAV, as its
// own tone, at the moment of the event that plays it (the voice lines too:
// the dying goblin's cry, the child's as it turns a slash aside), and the mix, with the
// fight, the steps, the fountain and the music playing together, never clips
// and keeps to the mixer's voices.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
    writeWalkAndFightSteps(out, scWalk);
    // The events the sounds come with, in the order they come.
    for (const char* line : {"child Attack", "child Block", "goblin blow landed", "child TakeHit", "wick struck",
                             "goblin dying", "health picked up"})
    {
        after(out, line);
    }
    endAt(out, 60);
}

// The first of the waiting goblin's blows that landed but did not hurt (the
// level script logs each as it lands and as it hurts, the input script the
// frame of the first landing after the child's block): the child's action
// then, and that frame when it is this blow's (-1 when not).
struct TurnedAside
{
    bool mbFound = false;
    std::string mChildAction;
    int mFrame = -1;
};
TurnedAside firstBlowTurnedAside(const fs::path& log)
{
    std::string action;
    TurnedAside landed;
    for (const std::string& line : lines(log))
    {
        if (line.rfind("tarvo: frame ", 0) == 0)
        {
            if (landed.mbFound && line.find(" logged \"goblin blow landed\"") != std::string::npos)
            {
                landed.mFrame = std::atoi(line.c_str() + std::strlen("tarvo: frame "));
            }
        }
        else if (line == "goblin blow hurt")
        {
            landed = {};
        }
        else if (landed.mbFound && (line == "goblin blow landed" || line.rfind("child ", 0) == 0))
        {
            return landed;
        }
        else if (line == "goblin blow landed")
        {
            landed = {true, action};
        }
        else if (line.rfind("child ", 0) == 0)
        {
            action = line;
        }
    }
    return landed;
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
    ASSERT_EQ(finish(start(arguments, "", work / "run.log"), std::chrono::seconds(1200)), 0) << "see " << work;
    const fs::path log = work / "run.log";
    const int play = frameOf(log, "arrival ended");
    const int stone = frameOf(log, "wick struck");
    ASSERT_GT(stone, 0) << "the run did not reach the wick's strike; see " << work;

    // The child, Z held in its ready stance, turns a slash aside: it says
    // its evade line then, and only then.
    const TurnedAside aside = firstBlowTurnedAside(log);
    ASSERT_TRUE(aside.mbFound) << "no blow at the child was turned aside; see " << work;
    EXPECT_EQ(aside.mChildAction, "child Ready");
    ASSERT_GT(aside.mFrame, 0) << "the first blow after the block was not the one turned aside; see " << work;

    const std::vector<float> sound = leftChannel(work / "run.wav");
    // The front end's chime, then the story level's.
    const std::vector<size_t> chimes = onsets(toneLevels(sound, QzSampleChimeHz, scWindow), 0.1f);
    ASSERT_GE(chimes.size(), 2u);
    struct Family
    {
        QzSampleSound mSound;
        size_t mAt;
        // Heard only from its event on.
        bool mbFirst;
    };
    const Family families[] = {
        {QzSampleMenuSound, windowAfter(chimes[0], scMenuDown), true},
        // The crate that breaks as play starts; the steps from the walk on.
        {QzSampleCrateSound, windowAfter(chimes[1], 0), true},
        {QzSampleStepSound, windowAfter(chimes[1], scWalk), false},
        // The goblin's drop, taken as it dies (the second room's comes first).
        {QzSamplePickupSound, windowAfter(chimes[1], frameOf(log, "health picked up") - play), false},
        {QzSampleSwingSound, windowAfter(chimes[1], frameOf(log, "child Attack") - play), true},
        {QzSampleBlockSound, windowAfter(chimes[1], frameOf(log, "child Block") - play), true},
        {QzSampleHitSound, windowAfter(chimes[1], frameOf(log, "child TakeHit") - play), false},
        {QzSampleDeathSound, windowAfter(chimes[1], frameOf(log, "goblin dying") - play), true},
        {QzSampleStoneSound, windowAfter(chimes[1], stone - play), false},
        // The goblin's cry as it dies, a voice line (the second room's goblin cries first).
        {{QzSampleDieLine.mpLine, 0, QzSampleDieLine.mHz},
         windowAfter(chimes[1], frameOf(log, "goblin dying") - play),
         false},
        {{QzSampleEvadeLine.mpLine, 0, QzSampleEvadeLine.mHz}, windowAfter(chimes[1], aside.mFrame - play), true},
    };
    ASSERT_LT(windowAfter(chimes[0], scMenuDown), chimes[1]) << "the menu's move in the front end";
    for (const Family& f : families)
    {
        const std::vector<float> levels = toneLevels(sound, f.mSound.mHz, scWindow);
        // From a frame or two before the line that tells of it (logged as
        // its action starts) to a third of a second after.
        EXPECT_TRUE(heardFrom(levels, f.mAt - 12, f.mAt + 33, 0.02f))
            << f.mSound.mpName << " at " << double(f.mAt * scWindow) / 32000.0 << " s; see " << work;
        if (f.mbFirst)
        {
            EXPECT_FALSE(heardFrom(levels, 0, f.mAt - 12, 0.02f)) << f.mSound.mpName << " before its event";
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
    RecordProperty("peak", peak);
    RecordProperty("most_voices", most);
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
