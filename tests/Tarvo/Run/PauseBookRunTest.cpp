// The pause book in the story level: + fades the world out behind the closed
// book, which opens; 2 turns to the next section, right moves to the right
// page, B closes it; + opens and closes it again. The shots show the closed
// book over the fade, the book's pages over a world that is no longer drawn,
// each section's labels, and the world as it stood at the press once the book
// has gone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <string>

#include "RunPictures.h"

namespace
{
using namespace tarvorun;

// Frames of the script, from where play starts in the story level (the
// swordsman swings from the frame after: the press finds its blade clear of
// the probes).
constexpr int scPress = scPlay + 117, scNextSection = scPress + 150, scRightPage = scPress + 300,
              scBack = scPress + 350, scReopen = scPress + 500, scClose = scPress + 650, scLast = scPress + 709;
// The frames shot: the meter before the press, the frame of the press, the
// fade, the first section open, the second, the world back, the book again,
// the world again.
constexpr int scMeterShot = scPress - 10, scPressShot = scPress - 1, scFadeShot = scPress + 10,
              scOpenShot = scPress + 100, scTurnedShot = scPress + 220, scBackShot = scPress + 400,
              scReopenShot = scPress + 600, scClosedShot = scPress + 700;

bool near(const Rgb& a, const Rgb& b, int slack)
{
    return std::abs(a[0] - b[0]) <= slack && std::abs(a[1] - b[1]) <= slack && std::abs(a[2] - b[2]) <= slack;
}

// Light, slightly warm paper (the notebook's is nearly white): not the
// black round the book, nor the floor's yellow or dark squares.
bool paper(const Rgb& c)
{
    return c[0] > 100 && c[0] >= c[2] && c[1] + 20 > c[0] && c[2] * 5 > c[0] * 4;
}

// Dark label text in the box (the leather round the pages is lighter).
bool labelIn(const Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    return countIn(p, x0, y0, x1, y1, [](const Rgb& c) { return c[0] < 50 && c[1] < 50 && c[2] < 50; }) > 0;
}

TEST(TarvoRun, PauseOpensTheBookOverAHiddenWorldAndClosingGivesTheWorldBackAsItStood)
{
    const fs::path work = fs::path(testing::TempDir()) / ("pause-book-run-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    {
        std::ofstream input(work / "input.txt");
        writeToPlay(input);
        const struct
        {
            int mFrame;
            const char* mpButton;
        } presses[] = {{scPress, "plus"}, {scNextSection, "2"}, {scRightPage, "right"},
                       {scBack, "b"},     {scReopen, "plus"},   {scClose, "plus"}};
        for (const auto& press : presses)
        {
            input << press.mFrame << " 0 nunchuk " << press.mpButton << "\n" << press.mFrame + 5 << " 0 nunchuk\n";
        }
        shotsAt(
            input,
            {scMeterShot, scPressShot, scFadeShot, scOpenShot, scTurnedShot, scBackShot, scReopenShot, scClosedShot},
            "play");
        endAt(input, scLast);
    }
    const pid_t run =
        start(inStoryLevel({TARVO_EXECUTABLE, "--disc", TARVO_SAMPLE_DISC, "--flash", (work / "flash").string(),
                            "--headless", "--frames", std::to_string(scFrameLimit), "--input",
                            (work / "input.txt").string(), "--shots", (work / "shots").string()}),
              "", work / "run.log");
    ASSERT_EQ(finish(run, std::chrono::seconds(600)), 0) << "see " << work;
    for (const std::string& line : lines(work / "run.log"))
    {
        EXPECT_EQ(line.find("ClBookManager"), std::string::npos) << line;
        EXPECT_EQ(line.find("off-screen"), std::string::npos) << line;
    }
    Picture meter, pressed, fade, open, turned, back, reopened, closed;
    const struct
    {
        int mFrame;
        Picture* mpPicture;
    } shots[] = {{scMeterShot, &meter},   {scPressShot, &pressed}, {scFadeShot, &fade},       {scOpenShot, &open},
                 {scTurnedShot, &turned}, {scBackShot, &back},     {scReopenShot, &reopened}, {scClosedShot, &closed}};
    for (const auto& s : shots)
    {
        ASSERT_TRUE(readPng(shot(work / "shots", "play", s.mFrame), *s.mpPicture)) << s.mFrame;
    }

    // The meter's vine and its leaves, green over the sky, from the level's start.
    for (const auto& [x, y] : {std::pair{150u, 52u}, {75u, 65u}, {95u, 70u}})
    {
        const Rgb c = at(meter, x, y);
        EXPECT_TRUE(c[1] > c[0] + 15 && c[1] > c[2] + 40)
            << x << ", " << y << ": " << c[0] << " " << c[1] << " " << c[2];
    }
    // The fade: the sky darkens but is not yet black.
    const Rgb sky = at(pressed, 2, 2), fading = at(fade, 2, 2);
    EXPECT_LT(fading[2], sky[2] - 10);
    EXPECT_GT(fading[2], 10);
    // Over the fading world the closed book: its leather front board on the
    // right half, the world still on the left.
    const Rgb board = at(fade, 480, 240);
    EXPECT_TRUE(board[0] > board[1] + 8 && board[1] >= board[2]) << board[0] << " " << board[1] << " " << board[2];
    EXPECT_TRUE(near(at(fade, 600, 300), board, 4));
    EXPECT_FALSE(near(at(pressed, 480, 240), board, 40)) << "the board, not the world";
    EXPECT_FALSE(near(at(fade, 160, 240), board, 12)) << "the left half shows the world";

    // Open: black round the book, paper on both pages, nothing of the floor;
    // both pages lit alike (neither shows the face of its sheet turned away),
    // the paper plain across a page.
    for (const Picture* book : {&open, &turned, &reopened})
    {
        EXPECT_EQ(at(*book, 2, 2), (Rgb{0, 0, 0}));
        EXPECT_EQ(at(*book, 320, 470), (Rgb{0, 0, 0})) << "the world is not drawn behind the book";
        EXPECT_TRUE(paper(at(*book, 480, 240)));
        EXPECT_TRUE(paper(at(*book, 160, 240)));
        EXPECT_TRUE(near(at(*book, 200, 415), at(*book, 460, 415), 12));
        for (const auto& [x, y] : {std::pair{70u, 90u}, {110u, 140u}, {150u, 330u}, {290u, 380u}})
        {
            EXPECT_TRUE(near(at(*book, x, y), at(*book, 200, 415), 6)) << x << ", " << y;
        }
    }
    // Each section's pages show their own content, reading the right way
    // round: the options page's title and the statistics' first line, then
    // the quest pages' task title on the right.
    EXPECT_GT(inkIn(open, 135, 105, 225, 132), 100) << "the options title";
    // The statistics' first line starts at the page's left margin and ends
    // short of the right one; mirrored about the page's middle, the two
    // would swap.
    EXPECT_GT(inkIn(open, 355, 132, 371, 156), 20);
    EXPECT_EQ(inkIn(open, 565, 132, 578, 156), 0);
    EXPECT_GT(inkIn(turned, 430, 105, 492, 132), 40) << "the quest pages' task title";
    EXPECT_EQ(inkIn(open, 430, 105, 492, 132), 0) << "the options section has no task title";
    // The first section has no section before it; the next has the options
    // before it and the character section after it.
    EXPECT_FALSE(labelIn(open, 40, 40, 120, 62));
    EXPECT_TRUE(labelIn(open, 520, 40, 600, 62));
    EXPECT_TRUE(labelIn(turned, 40, 40, 120, 62));
    EXPECT_TRUE(labelIn(turned, 500, 40, 600, 62));

    // Closed: the world as it stood at the press (its clock was frozen): the
    // sky, the child and the wall, away from the sparks that fly before it.
    for (const Picture* world : {&back, &closed})
    {
        for (const auto& [x, y] : {std::pair{2u, 2u}, {340u, 410u}, {600u, 300u}})
        {
            EXPECT_TRUE(near(at(*world, x, y), at(pressed, x, y), 12)) << x << ", " << y;
        }
    }
    if (!HasFailure())
    {
        fs::remove_all(work);
    }
}
} // namespace
