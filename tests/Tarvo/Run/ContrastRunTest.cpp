// The texts a player meets on the sample disc, read on their own pixels: the
// start-up notices, the first movie's subtitles, the title, the main menu and
// New Game's screens down to the saving notice, then the new game played on
// to the story level's save point and its saving notice, in one run; Load
// Game, Options, Extras and the two-player gate in a second; the pause book
// in a third; the level script's welcome in a fourth, side by side. Each text
// stands out from what lies around its glyphs at 4.5:1 at least and stays
// inside its panel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "RunPictures.h"
#include "RunSaves.h"
#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

// Frames from the front end's start. The first run: nobody presses through
// the start-up (its notices, then the first movie's subtitles); the title's
// prompt over the front end's world and the main menu there once it has
// faded in; New Game's slots, the difficulty, the brightness (its buttons
// settled from their fade) and the saving notice of the new game's first
// save. In the story level the child walks, fights and breaks the crate as
// the playthrough does, on to the save point; the saving notice over play
// the frame after its save starts, its pulse at full.
constexpr int scT = scTitlePress;
constexpr int scTitle = scT - 5;
constexpr int scMainMenu = scT + 45;
constexpr int scSlots = scT + 90;
constexpr int scDifficulty = scT + 130;
constexpr int scBrightness = scT + 170;
constexpr int scSaving = scT + 185;
constexpr int scWalk = scPlay + 472;
constexpr int scSaved = 1;

void writeFrontScript(const fs::path& path)
{
    std::ofstream out(path);
    out << "1 0 nunchuk\n";
    shotsAt(out, {1350, 1750, 2150}, "notice");
    after(out, "InFmvSource: Playing bexa");
    shotsAt(out, {18, 43}, "logo");
    after(out, "ClLevel: Loading shell");
    after(out, "ClLevel: Stabilized");
    for (int f : {0, 60, 100, 140, 180})
    {
        press(out, scT + f, "a");
    }
    shotsAt(out, {scTitle, scMainMenu, scSlots, scDifficulty, scBrightness, scSaving}, "front");
    after(out, "arrival ended");
    writeWalkAndFightSteps(out, scWalk);
    writeOnToTheSavePoint(out, scWalk);
    after(out, "autosaving to thorn00.sav; level MansionD, spawnid 1");
    shotAt(out, scSaved, "saved");
    endAt(out, scSaved + 1);
}

// The second: Load Game's list with the damaged save chosen; Options and its
// three pages; Extras and the credits; the two-player gate. A back takes a
// while to come round: the next waits 120 frames.
constexpr int scSaves = scT + 150;
constexpr int scDamagedRow = scT + 190;
constexpr int scOptions = scT + 430;
constexpr int scGameplay = scT + 500;
constexpr int scAudio = scT + 730;
constexpr int scVideo = scT + 950;
constexpr int scExtras = scT + 1270;
constexpr int scCredits = scT + 1340;
constexpr int scGate = scT + 1730;

void writeMenusScript(const fs::path& path)
{
    std::ofstream out(path);
    writeToFrontEnd(out);
    const struct
    {
        int mFrame;
        const char* mpButton;
    } presses[] = {{0, "a"},      {60, "down"}, {80, "a"},   {160, "down"},  {220, "b"},     {340, "down"},
                   {360, "a"},    {440, "a"},   {520, "b"},  {640, "down"},  {660, "a"},     {740, "b"},
                   {860, "down"}, {880, "a"},   {960, "b"},  {1080, "b"},    {1180, "down"}, {1200, "a"},
                   {1280, "a"},   {1420, "b"},  {1540, "b"}, {1640, "down"}, {1660, "a"}};
    for (const auto& p : presses)
    {
        press(out, scT + p.mFrame, p.mpButton);
    }
    shotsAt(
        out,
        {scSaves, scDamagedRow, scOptions, scGameplay, scAudio, scVideo, scExtras, scCredits, scCredits + 60, scGate},
        "menus");
    endAt(out, scGate + 1);
}

// The third: the story level straight after the start-up, its pause book
// opened in play.
constexpr int scPause = 60;
constexpr int scBook = 120;

void writeStoryScript(const fs::path& path)
{
    std::ofstream out(path);
    writeStartUpSkips(out);
    after(out, "ClLevel: Loading MansionD");
    after(out, "arrival ended");
    press(out, scPause, "plus");
    shotAt(out, scBook, "play");
    endAt(out, scBook + 1);
}

// The fourth: the story level left to play on to the level script's show
// (its timers run from about 14 frames before play starts): the welcome box
// open (it fades in over a second) as the view starts to narrow, and in the
// narrowed view before it shakes.
constexpr int scShow = scPlay - 14 + int(QzSampleShowStart * 30.0f);
constexpr int scWelcome = scShow + 45;
constexpr int scWelcomeNarrowed = scShow + 75 + int(QzSampleShowFovBlend * 30.0f);
static_assert(scWelcomeNarrowed + 10 < scShow + int((1.0f + QzSampleShowShakeAfter) * 30.0f), "before the shake");

void writeWelcomeScript(const fs::path& path)
{
    std::ofstream out(path);
    writeToPlay(out);
    shotsAt(out, {scWelcome, scWelcomeNarrowed}, "show");
    endAt(out, scWelcomeNarrowed + 1);
}

// A text on a screen: the run and shot it shows in, what it is, the box that
// holds it (and nothing else drawn over what lies behind it), and whether
// that box is the inside of its panel, which the text must not run off; dark
// text on a light ground is marked.
struct Look
{
    const char* mpRun;
    const char* mpStem;
    int mFrame;
    const char* mpWhat;
    uint32_t mX0, mY0, mX1, mY1;
    bool mbPanel;
    bool mbDark = false;
};
// The shell dialogs' buttons along their foot.
constexpr uint32_t scFoot = 400, scFootEnd = 430;
const Look scaLooks[] = {
    {"front", "notice", 1350, "first start-up notice", 20, 20, 620, 460, false},
    {"front", "notice", 1750, "second start-up notice", 20, 20, 620, 460, false},
    {"front", "notice", 2150, "third start-up notice", 20, 20, 620, 460, false},
    {"front", "logo", 18, "the first movie's bottom subtitle", 10, 380, 630, 445, false},
    {"front", "logo", 43, "the first movie's top subtitle", 10, 36, 630, 100, false},
    {"front", "front", scTitle, "the title's prompt", 270, 400, 370, 440, false},
    {"front", "front", scMainMenu, "New Game", 262, 296, 390, 322, false},
    {"front", "front", scMainMenu, "Load Game", 250, 324, 390, 350, false},
    {"front", "front", scMainMenu, "Options", 270, 352, 370, 378, false},
    {"front", "front", scMainMenu, "Extras", 280, 380, 360, 406, false},
    {"front", "front", scMainMenu, "Two Players", 250, 408, 390, 434, false},
    {"front", "front", scSlots, "the slots' title", 245, 68, 395, 98, true},
    {"front", "front", scSlots, "the slots' Back", 55, scFoot, 115, scFootEnd, true},
    {"front", "front", scSlots, "the slots' OK", 540, scFoot, 590, scFootEnd, true},
    {"front", "front", scSlots, "the chosen empty slot's line", 200, 120, 440, 162, true, true},
    {"front", "front", scSlots, "another empty slot's line", 200, 191, 440, 233, true, true},
    {"front", "front", scDifficulty, "the difficulty's title", 268, 64, 372, 92, true},
    {"front", "front", scDifficulty, "Easy", 274, 150, 326, 176, true},
    {"front", "front", scDifficulty, "Normal", 274, 181, 352, 207, true},
    {"front", "front", scDifficulty, "Hard", 274, 211, 326, 237, true},
    {"front", "front", scBrightness, "the brightness's title", 262, 62, 378, 90, true},
    {"front", "front", scBrightness, "Darker", 126, 88, 200, 112, true},
    {"front", "front", scBrightness, "Brighter", 424, 88, 512, 112, true},
    {"front", "front", scBrightness, "the brightness's help", 148, 332, 492, 382, true},
    {"front", "front", scBrightness, "the brightness's Back", 55, scFoot, 115, scFootEnd, true},
    {"front", "front", scBrightness, "the brightness's Left", 240, scFoot, 305, scFootEnd, true},
    {"front", "front", scBrightness, "the brightness's Right", 343, scFoot, 408, scFootEnd, true},
    {"front", "front", scBrightness, "the brightness's OK", 540, scFoot, 590, scFootEnd, true},
    {"front", "front", scSaving, "the saving notice", 75, 220, 565, 260, true, true},
    {"front", "saved", scSaved, "the save point's saving notice", 75, 220, 565, 260, false},
    {"menus", "menus", scSaves, "Load Game's title", 255, 68, 385, 98, true},
    {"menus", "menus", scSaves, "the chosen save's lines", 178, 112, 320, 170, true, true},
    {"menus", "menus", scSaves, "the chosen save's play time", 372, 146, 505, 168, true, true},
    {"menus", "menus", scSaves, "the damaged save's line", 200, 191, 440, 233, true, true},
    {"menus", "menus", scDamagedRow, "the other save's lines", 178, 112, 320, 170, true, true},
    {"menus", "menus", scDamagedRow, "the chosen damaged save's line", 200, 191, 440, 233, true, true},
    {"menus", "menus", scOptions, "the options' title", 278, 62, 362, 92, true},
    {"menus", "menus", scOptions, "Gameplay", 266, 122, 374, 148, true},
    {"menus", "menus", scOptions, "Audio and Video", 288, 150, 352, 203, true},
    {"menus", "menus", scGameplay, "the chosen gameplay row", 100, 122, 272, 148, true},
    {"menus", "menus", scGameplay, "the other gameplay rows", 100, 150, 345, 287, true},
    {"menus", "menus", scGameplay, "the gameplay values", 470, 150, 512, 287, true},
    {"menus", "menus", scAudio, "Speech", 262, 122, 378, 148, true},
    {"menus", "menus", scAudio, "Music", 280, 182, 362, 208, true},
    {"menus", "menus", scAudio, "Ambience", 262, 302, 378, 328, true},
    {"menus", "menus", scAudio, "Low", 125, 122, 175, 148, true},
    {"menus", "menus", scAudio, "High", 460, 122, 515, 148, true},
    {"menus", "menus", scVideo, "Brightness", 262, 122, 380, 148, true},
    {"menus", "menus", scExtras, "the chosen extra", 283, 114, 360, 140, true},
    {"menus", "menus", scExtras, "the other extras", 262, 143, 380, 224, true},
    {"menus", "menus", scCredits, "the credits", 70, 116, 570, 290, true},
    {"menus", "menus", scGate, "the two-player gate", 185, 212, 455, 266, true},
    {"story", "play", scBook, "the book's title", 135, 104, 222, 134, true, true},
    {"story", "play", scBook, "the book's rows", 70, 194, 150, 324, false, true},
    {"story", "play", scBook, "the quests' share", 356, 130, 568, 158, true, true},
    {"story", "play", scBook, "the quests' counts", 356, 194, 578, 298, true, true},
    {"story", "play", scBook, "the book's Select", 44, 408, 122, 440, true, true},
    {"story", "play", scBook, "the book's Back", 532, 408, 596, 440, true, true},
    {"story", "play", scBook, "the book's section tab", 512, 40, 596, 70, true, true},
    {"welcome", "show", scWelcome, "the welcome", 185, 112, 465, 156, false, true},
    {"welcome", "show", scWelcomeNarrowed, "the welcome in the narrowed view", 185, 112, 465, 156, false, true},
};

TEST(TarvoRun, TheScreensTextsStandOutFromWhatLiesBehindThemAndFitTheirPanels)
{
    const fs::path work = fs::path(testing::TempDir()) / ("contrast-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    const fs::path flash = work / "menus-flash";
    writeUsedAndDamagedSaves(flash);
    writeFrontScript(work / "front.input");
    writeMenusScript(work / "menus.input");
    writeStoryScript(work / "story.input");
    writeWelcomeScript(work / "welcome.input");
    const pid_t front = start(runArguments(work, "front", "front.input"), "", work / "front.log");
    const pid_t menus = start(runArguments(work, "menus", "menus.input"), "", work / "menus.log");
    const pid_t story = start(inStoryLevel(runArguments(work, "story", "story.input")), "", work / "story.log");
    const pid_t welcome = start(inStoryLevel(runArguments(work, "welcome", "welcome.input")), "", work / "welcome.log");
    ASSERT_EQ(finish(front, std::chrono::seconds(900)), 0) << "see " << work;
    ASSERT_EQ(finish(menus, std::chrono::seconds(900)), 0) << "see " << work;
    ASSERT_EQ(finish(story, std::chrono::seconds(900)), 0) << "see " << work;
    ASSERT_EQ(finish(welcome, std::chrono::seconds(900)), 0) << "see " << work;

    for (const Look& look : scaLooks)
    {
        SCOPED_TRACE(testing::Message() << look.mpWhat << " (" << look.mpRun << " " << look.mpStem << " " << look.mFrame
                                        << ")");
        Picture frame;
        ASSERT_TRUE(readPng(shot(work / look.mpRun, look.mpStem, look.mFrame), frame));
        const TextRead read = readText(frame, look.mX0, look.mY0, look.mX1, look.mY1, look.mbDark);
        const auto rgb = [](const Rgb& c)
        { return testing::Message() << "(" << c[0] << ", " << c[1] << ", " << c[2] << ")"; };
        EXPECT_GT(read.mGlyphs, 20) << "the text shows";
        EXPECT_GE(read.mRatio, 4.5) << rgb(read.mGlyph) << " on " << rgb(read.mBehind);
        if (look.mbPanel)
        {
            EXPECT_EQ(read.mOnEdge, 0) << "the text stays inside its panel";
        }
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
