// The front end's dialogs as a player meets them: in one run a damaged save's
// notice, the question before a used slot is overwritten, a write the flash
// refuses and the notice of a remote taken away; beside it, a new game on a
// flash without room. Each opens, reads, and closes with the key the player
// presses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "RunPictures.h"
#include "RunSaves.h"
#include "RunTarvo.h"

namespace
{
using namespace tarvorun;

// Frames from the front end's start.
constexpr int scSaves = scTitlePress + 150;   // the saves' list
constexpr int scDamaged = scTitlePress + 200; // the damaged save's notice
constexpr int scDismissDamaged = scTitlePress + 280;
constexpr int scOverwrite = scTitlePress + 520; // the question on the used slot
constexpr int scAnswerYes = scTitlePress + 560;
constexpr int scDifficulty = scTitlePress + 600;
// Frames from the refused write's log line.
constexpr int scWriteError = 40;
constexpr int scDismissWriteError = 60;
constexpr int scMenu = 100;
constexpr int scRemoteTaken = 120;
constexpr int scRemoteNotice = 170;
constexpr int scRemoteBack = 180;
constexpr int scDismissRemote = 220;
constexpr int scRemoteClosed = 260;

void writeScript(const fs::path& path)
{
    std::ofstream out(path);
    writeToFrontEnd(out);
    press(out, scTitlePress, "a");
    // Load Game, the damaged save (the second row), A on its notice.
    press(out, scTitlePress + 60, "down");
    press(out, scTitlePress + 80, "a");
    press(out, scTitlePress + 160, "down");
    press(out, scTitlePress + 180, "a");
    press(out, scDismissDamaged, "a");
    // Up to New Game, A; down past the two empty slots to the used one, A;
    // Yes; the difficulty and the brightness.
    press(out, scTitlePress + 340, "up");
    press(out, scTitlePress + 360, "a");
    press(out, scTitlePress + 440, "down");
    press(out, scTitlePress + 460, "down");
    press(out, scTitlePress + 480, "a");
    press(out, scAnswerYes, "a");
    press(out, scTitlePress + 640, "a");
    press(out, scTitlePress + 720, "a");
    shotsAt(out, {scSaves, scDamaged, scDismissDamaged + 40, scOverwrite, scDifficulty}, "menus");
    after(out, "could not be written");
    press(out, scDismissWriteError, "a");
    out << scRemoteTaken << " 0 none\n" << scRemoteBack << " 0 nunchuk\n";
    press(out, scDismissRemote, "a");
    shotsAt(out, {scWriteError, scMenu, scRemoteNotice, scRemoteClosed}, "refused");
    endAt(out, scRemoteClosed + 1);
}

// New Game on a full flash: the first empty slot, the difficulty and the
// brightness ask for room the flash lacks; A continues without saving.
constexpr int scNoRoom = scTitlePress + 260;
constexpr int scContinue = scTitlePress + 300;
constexpr int scContinued = scTitlePress + 340;

void writeFullFlashScript(const fs::path& path)
{
    std::ofstream out(path);
    writeToFrontEnd(out);
    for (int f : {scTitlePress, scTitlePress + 60, scTitlePress + 100, scTitlePress + 140, scTitlePress + 180})
    {
        press(out, f, "a");
    }
    press(out, scContinue, "a");
    shotsAt(out, {scNoRoom, scContinued}, "full");
    endAt(out, scContinued + 1);
}

// The message box's cream page over the middle of the screen.
bool cream(const uint8_t* p)
{
    return p[0] > 245 && p[1] > 240 && p[2] > 225;
}
bool showsBox(const Picture& frame)
{
    return countPixels(frame, 100, 540, 120, 360, cream) > 15000;
}

// The contrast of dark text on a light page within the columns x0..x1 and
// rows y0..y1: the page is the commonest colour there, the glyphs the
// darkest pixel.
double contrastIn(const Picture& frame, uint32_t x0, uint32_t x1, uint32_t y0, uint32_t y1)
{
    std::map<Rgb, int> counts;
    Rgb darkest{255, 255, 255};
    for (uint32_t y = y0; y < y1; ++y)
    {
        for (uint32_t x = x0; x < x1; ++x)
        {
            const Rgb c = at(frame, x, y);
            ++counts[c];
            if (luminance(c) < luminance(darkest))
            {
                darkest = c;
            }
        }
    }
    const Rgb page =
        std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    return (luminance(page) + 0.05) / (luminance(darkest) + 0.05);
}

// The same inside a message box's page (the cream pixels' bounds).
double textContrast(const Picture& frame)
{
    uint32_t x0 = frame.mWidth, y0 = frame.mHeight, x1 = 0, y1 = 0;
    for (uint32_t y = 100; y < 380; ++y)
    {
        for (uint32_t x = 100; x < 540; ++x)
        {
            if (cream(&frame.mRgba[(size_t(y) * frame.mWidth + x) * 4]))
            {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        }
    }
    return x1 > x0 + 4 && y1 > y0 + 4 ? contrastIn(frame, x0 + 2, x1 - 2, y0 + 2, y1 - 2) : 0.0;
}

TEST(TarvoRun, TheFrontEndsDialogsOpenAndCloseWithTheirKeysAndFindEveryText)
{
    const fs::path work = fs::path(testing::TempDir()) / ("dialogs-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    const fs::path flash = work / "run-flash";
    writeUsedAndDamagedSaves(flash);
    // The flash refuses every write to the used slot: its private copy
    // cannot be made (a folder stands in its place, whoever runs the test).
    fs::create_directories(flash / "thorn00.sav.tarvo-write");

    writeScript(work / "input.txt");
    // A flash without room: one file takes all of its blocks.
    fs::create_directories(work / "full-flash");
    std::ofstream(work / "full-flash" / "filler").close();
    fs::resize_file(work / "full-flash" / "filler", 2048u * 16384u);
    writeFullFlashScript(work / "full.input");
    const pid_t run = start(runArguments(work, "run", "input.txt"), "", work / "run.log");
    const pid_t full = start(runArguments(work, "full", "full.input"), "", work / "full.log");
    ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    ASSERT_EQ(finish(full, std::chrono::seconds(600)), 0) << "see " << work;

    const std::vector<std::string> log = lines(work / "run.log");
    const auto has = [&](const std::string& text)
    {
        return std::any_of(log.begin(), log.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_FALSE(has("QzStringRegistry: WARNING: no string")) << "every text the screens ask for is on the disc";
    for (const std::string& line : lines(work / "full.log"))
    {
        EXPECT_EQ(line.find("QzStringRegistry: WARNING: no string"), std::string::npos) << "on the full flash";
    }
    EXPECT_TRUE(has("Storage ERROR: the save folder's thorn00.sav could not be written"));
    EXPECT_TRUE(has("Storage save refused: checksum"));

    struct Look
    {
        const char* mStem;
        int mFrame;
        bool mBox;
    };
    const Look looks[] = {
        {"menus", scDamaged, true},        {"menus", scDismissDamaged + 40, false}, {"menus", scOverwrite, true},
        {"menus", scDifficulty, false},    {"refused", scWriteError, true},         {"refused", scMenu, false},
        {"refused", scRemoteNotice, true}, {"refused", scRemoteClosed, false},      {"full", scNoRoom, true},
        {"full", scContinued, false},
    };
    // The good save's row stays inside the dialog's panel (right edge 608)
    // and shows its three lines apart: name, chapter, and the quests with the
    // play time.
    Picture saves;
    ASSERT_TRUE(readPng(shot(work / "run", "menus", scSaves), saves));
    EXPECT_EQ(countPixels(saves, 610, 640, 110, 170, cream), 0) << "the row ends inside its panel";
    int lines = 0;
    bool inked = false;
    for (uint32_t y = 105; y < 176; ++y)
    {
        const bool ink = countPixels(saves, 175, 340, y, y + 1,
                                     [](const uint8_t* p) { return p[0] < 120 && p[1] < 110 && p[2] < 90; }) > 0;
        lines += ink && !inked;
        inked = ink;
    }
    EXPECT_EQ(lines, 3) << "the row's lines stand apart";
    EXPECT_GE(contrastIn(saves, 65, 575, 108, 172), 4.5) << "the row's text on its paper";
    for (const Look& look : looks)
    {
        SCOPED_TRACE(testing::Message() << look.mStem << " " << look.mFrame);
        Picture frame;
        const char* run = std::string(look.mStem) == "full" ? "full" : "run";
        ASSERT_TRUE(readPng(shot(work / run, look.mStem, look.mFrame), frame));
        EXPECT_EQ(showsBox(frame), look.mBox);
        if (look.mBox)
        {
            EXPECT_GE(textContrast(frame), 4.5);
        }
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
