/*
 * Runs the built program as a child process and checks its exit code and the text it prints, from
 * refused options through a damaged disc to a picture of a viewer. The fixture writes input
 * scripts into a work folder before each test. A test passes their paths to run(), which starts
 * the program, waits for it and hands back the exit code and the lines of its log. Expected
 * messages that name a file are built from the same path that goes in as an argument, so they
 * match wherever the temporary folder is.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "RunTarvo.h"
#include "SampleGame/SampleDisc.h"

namespace
{
using namespace tarvorun;

// A work folder of its own for each test, with the files the cases name.
class TarvoCommandLineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process get the same path one after another, so the folder is emptied first, including
        // what a failed test left there.
        mWork = fs::path(testing::TempDir()) / ("tarvo-command-line-" + std::to_string(getpid()));
        fs::remove_all(mWork);
        // Makes mWork as well, which has to exist before the streams below can create files in it.
        // The empty "folder" stands in both for a directory given where a file is wanted and for a
        // disc without wads.
        fs::create_directories(mWork / "folder");
        std::ofstream(mWork / "bad-input.txt") << "# frame port words\n\n40 0 nunchuk a\n41 0 nunchuk jump\n";
        std::ofstream(mWork / "file.txt") << "not a folder\n";
        const std::pair<const char*, const char*> scripts[] = {
            {"order.txt", "40 0 nunchuk a\n20 1 remote\n20 0 nunchuk\n"},
            {"stick.txt", "1 0 nunchuk stick=5,5\n"},
            {"after.txt", "after title\n"},
            {"early.txt", "after \"x\"\n1 0 nunchuk a\n"},
            {"shot.txt", "10 shot title\n"},
            {"twice.txt", "1 shot a\nafter \"x\"\n2 shot a\n"},
            {"name.txt", "1 shot ../a\n"},
        };
        for (const auto& [name, text] : scripts)
        {
            // The unnamed stream closes at the end of the statement, so the file is complete
            // before a test starts the program.
            std::ofstream(mWork / name) << text;
        }
    }
    void TearDown() override
    {
        // A failed ASSERT leaves only the test body, so this still runs then, and keeps the folder
        // with its log and scripts for a look.
        if (!HasFailure())
        {
            fs::remove_all(mWork);
        }
    }

    // The program with these arguments; its exit code, and its output in `out`.
    int run(std::vector<std::string> arguments, std::vector<std::string>& out, int seconds = 120)
    {
        // The arguments come by value, so putting the program's path in front does not change the
        // caller's list.
        arguments.insert(arguments.begin(), TARVO_EXECUTABLE);
        const fs::path log = mWork / "run.log";
        const int status = finish(start(arguments, "", log), std::chrono::seconds(seconds));
        // The lines replace what `out` held, so a test can use one vector for several runs but has
        // to check it before the next.
        out = lines(log);
        return status;
    }

    std::string path(const char* name) const { return (mWork / name).string(); }

    fs::path mWork;
};

// Every refusal is one line naming the option (or the file and line) and
// exits 2 before anything starts; --help is the whole list and exits 0.
TEST_F(TarvoCommandLineTest, EachBadArgumentIsNamedInOneLine)
{
    const std::string disc = TARVO_SAMPLE_DISC;
    struct Case
    {
        std::vector<std::string> mArguments;
        int mExit;
        // Compared with the whole first line, not just its beginning.
        std::string mFirstLine;
    };
    // The --disc cases give that option a second time, and their messages name the second folder:
    // the later one counts. A folder that is missing exits 2, one that is there without wads exits
    // 1. shot.txt goes without --shots to get the message about the folder, while twice.txt and
    // name.txt pass it to get the one about the name. In the last case --help wins over the bad
    // value before it.
    const Case cases[] = {
        {{"--frames", "abc"}, 2, "tarvo: --frames abc: not a whole number from 0 to 2147483647"},
        {{"--frames", "-3"}, 2, "tarvo: --frames -3: not a whole number from 0 to 2147483647"},
        {{"--frames", "12x"}, 2, "tarvo: --frames 12x: not a whole number from 0 to 2147483647"},
        {{"--frames"}, 2, "tarvo: --frames needs a value: --frames N"},
        {{"--mem2", "abc"}, 2, "tarvo: --mem2 abc: not a whole number from 64 to 1536"},
        {{"--mem2", "4096"}, 2, "tarvo: --mem2 4096: not a whole number from 64 to 1536"},
        {{"--input", path("folder")}, 2, "tarvo: --input " + path("folder") + ": not a file"},
        {{"--input", path("missing.txt")}, 2, "tarvo: --input " + path("missing.txt") + ": no such file"},
        {{"--input", path("bad-input.txt")},
         2,
         "tarvo: --input " + path("bad-input.txt") + ":4: unknown word \"jump\""},
        {{"--input", path("order.txt")},
         2,
         "tarvo: --input " + path("order.txt") + ":3: frame 20 comes after frame 40: a port's steps go in frame order"},
        {{"--input", path("stick.txt")},
         2,
         "tarvo: --input " + path("stick.txt") + ":1: \"stick=5,5\" is out of range (sticks -1 to 1, triggers 0 to 1)"},
        {{"--input", path("after.txt")},
         2,
         "tarvo: --input " + path("after.txt") + ":1: not after \"TEXT\" (a log line's text in double quotes)"},
        {{"--input", path("early.txt")},
         2,
         "tarvo: --input " + path("early.txt") +
             ":2: a controller step below an after line is at frame 2 at the earliest"},
        {{"--input", path("shot.txt")},
         2,
         "tarvo: --input " + path("shot.txt") + ":1: a shot needs --shots FOLDER to write it to"},
        {{"--input", path("twice.txt"), "--shots", path("shots")},
         2,
         "tarvo: --input " + path("twice.txt") + ":3: a second shot named \"a\""},
        {{"--input", path("name.txt"), "--shots", path("shots")},
         2,
         "tarvo: --input " + path("name.txt") +
             ":1: a shot needs a name of up to 47 letters, digits, '_', '-' and '.'"},
        {{"--input-map", path("folder")}, 2, "tarvo: --input-map " + path("folder") + ": not a file"},
        {{"--dev", "VIEWER=nosuch"},
         2,
         "tarvo: --dev VIEWER=nosuch: no viewer of that name (audio, rudi, fmv, font, image, input, ruvo, world)"},
        {{"--dev", "MODE=demo"}, 2, "tarvo: --dev MODE=demo: the only mode is test"},
        {{"--dev", "NOVALUE"}, 2, "tarvo: --dev NOVALUE: not KEY=VALUE"},
        {{"--bogus"}, 2, "tarvo: unknown option --bogus (tarvo --help lists them)"},
        {{"frames"}, 2, "tarvo: unexpected argument \"frames\" (tarvo --help lists the options)"},
        {{"--shots", path("shots"), "--shot-frames", "1,x"},
         2,
         "tarvo: --shot-frames 1,x: \"x\" is not a frame number (numbers from 0, comma separated)"},
        {{"--shot-frames", "1"}, 2, "tarvo: --shot-frames 1: needs --shots FOLDER to write them to"},
        {{"--shots", path("file.txt")}, 2, "tarvo: --shots " + path("file.txt") + ": not a folder that can be made"},
        {{"--language", "xx"}, 2, "tarvo: --language xx: not one of en, de, fr, es, it, nl or ja"},
        {{"--aspect", "5:4"}, 2, "tarvo: --aspect 5:4: not one of 4:3 or 16:9"},
        {{"--sound", "loud"}, 2, "tarvo: --sound loud: not one of mono, stereo or surround"},
        {{"--realtime"}, 2, "tarvo: --realtime: only with --headless (a window keeps the host clock already)"},
        {{"--headless", "--free-run"},
         2,
         "tarvo: --free-run: only in a window (--headless runs as fast as it can already)"},
        {{"--flash", path("file.txt")}, 2, "tarvo: --flash " + path("file.txt") + ": not a folder"},
        {{"--frame-hashes", path("folder")}, 2, "tarvo: --frame-hashes " + path("folder") + ": a folder, not a file"},
        {{"--audio-out", path("folder")}, 2, "tarvo: --audio-out " + path("folder") + ": a folder, not a file"},
        {{"--audio-out"}, 2, "tarvo: --audio-out needs a value: --audio-out FILE"},
        {{"--disc", path("nowhere")},
         2,
         "tarvo: no disc folder " + path("nowhere") +
             "; pass --disc FOLDER (the build writes the sample disc to build/disc)"},
        {{"--disc", path("folder")},
         1,
         "tarvo: " + path("folder") +
             " holds no Wads/Common.wad (nor .zwd, .lst) in ww or a language folder; pass --disc FOLDER with a whole "
             "disc (the build writes the sample disc to build/disc)"},
        {{"--input-map-defaults"}, 0, "# The keyboard and mouse are remote port 0 with a Nunchuk; the mouse is"},
        {{"--frames", "abc", "--help"},
         0,
         "usage: tarvo [--disc FOLDER] [--flash FOLDER] [--headless [--realtime]]"
         " [--frames N] [--input FILE] [--input-map FILE] [--free-run] [--mem2 MIB]"
         " [--log-page]"},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> arguments{"--disc", disc};
        arguments.insert(arguments.end(), c.mArguments.begin(), c.mArguments.end());
        std::string line;
        for (const std::string& a : c.mArguments)
        {
            line += a + " ";
        }
        // Lasts until the end of this turn of the loop, so a failure prints the arguments of its
        // own case.
        SCOPED_TRACE(line);
        std::vector<std::string> out;
        EXPECT_EQ(run(arguments, out), c.mExit);
        // Guards out[0] below. It ends the whole test, while the EXPECTs let the remaining cases
        // run.
        ASSERT_FALSE(out.empty());
        EXPECT_EQ(out[0], c.mFirstLine);
        // The cases that exit 0 print a whole list, of which only the first line is checked.
        if (c.mExit != 0)
        {
            EXPECT_EQ(out.size(), 1u) << "one line only";
        }
    }
}

// --help lists the languages the disc in use holds and where saves live.
TEST_F(TarvoCommandLineTest, HelpNamesTheDiscsLanguagesAndTheFlashFolder)
{
    std::vector<std::string> out;
    ASSERT_EQ(run({"--disc", TARVO_SAMPLE_DISC, "--help"}, out), 0);
    // Joined into one text, so the searches need not know which line holds a phrase.
    std::string text;
    for (const std::string& line : out)
    {
        text += line + "\n";
    }
    EXPECT_NE(text.find(std::string(TARVO_SAMPLE_DISC) + " holds en, ja; another falls back to English"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("$XDG_DATA_HOME/tarvo/flash"), std::string::npos);
    EXPECT_NE(text.find("set-up never overwrites a save that is there"), std::string::npos);
}

// A disc whose common wad is cut short stops the start-up with exit 1 and one
// closing line naming the file; a whole disc runs, falls back from a language
// it lacks with one line, and closes with what ran.
TEST_F(TarvoCommandLineTest, ABrokenDiscExitsWithTheFileItCouldNotLoad)
{
    // A disc of its own, because the steps below damage it; the one at TARVO_SAMPLE_DISC is used
    // by other tests.
    const fs::path disc = mWork / "disc";
    ASSERT_TRUE(QzWriteSampleDisc(disc.string()));
    std::vector<std::string> out;
    // The whole disc runs first with the same flash folder and frame count, so the later exit 1
    // comes from the cut file.
    ASSERT_EQ(
        run({"--disc", disc.string(), "--flash", path("flash"), "--headless", "--frames", "5", "--language", "de"},
            out),
        0);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(std::count(out.begin(), out.end(),
                         "tarvo: WARNING: the disc holds no ConsoleAssets_DE or STRAP_DE wad for --language de; running"
                         " in English"),
              1);
    // rfind from position 0 finds the text only at the very start of the line, which leaves the
    // rest of it free to vary.
    EXPECT_EQ(out.back().rfind("tarvo: 5 frames shown in ", 0), 0u) << out.back();
    EXPECT_NE(out.back().find("no level was loaded yet. See the frames with --shots FOLDER, or play in a window: "
                              "leave out --headless."),
              std::string::npos)
        << out.back();

    fs::resize_file(disc / "ww" / "Wads" / "Common.wad", 3000);
    ASSERT_EQ(run({"--disc", disc.string(), "--flash", path("flash"), "--headless", "--frames", "5"}, out), 1);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), "tarvo: stopped after 0 frames: ww/Wads/Common.wad did not load (the wad Common): the disc is"
                          " damaged or incomplete");

    // A file a wad's asset reads beside it: the line names that file.
    ASSERT_TRUE(QzWriteSampleDisc(disc.string()));
    // The disc was written anew just above, so Common.wad is whole again and this is the only file
    // missing.
    fs::remove(disc / "ww" / "Worlds" / "shell.wor");
    {
        // The block closes the stream, so the script is on disk before the run reads it.
        std::ofstream input(path("to-title.txt"));
        writeStartUpSkips(input);
    }
    // Without --frames, the script has to carry the run as far as the shell wad, which needs the
    // removed file; it gets 300 seconds instead of 120.
    ASSERT_EQ(run({"--disc", disc.string(), "--flash", path("flash"), "--headless", "--input", path("to-title.txt")},
                  out, 300),
              1);
    ASSERT_FALSE(out.empty());
    // Searched for rather than compared whole, so the number of frames shown before the stop does
    // not matter.
    EXPECT_NE(out.back().find(": Worlds/shell.wor is not on the disc (the wad shell needs it): the disc is damaged or"
                              " incomplete"),
              std::string::npos)
        << out.back();
}

// The README's viewer example shows the sample disc's world.
TEST_F(TarvoCommandLineTest, TheWorldViewerExampleShowsTheFrontEndsWorld)
{
    std::vector<std::string> out;
    // Frames count from 0, so of 30 frames number 29 is the last, which gives the viewer the
    // longest time to show its world.
    ASSERT_EQ(run({"--disc", TARVO_SAMPLE_DISC, "--flash", path("flash"), "--headless", "--frames", "30", "--dev",
                   "VIEWER=world", "--dev", "VIEWER_WORLD=shell", "--shots", path("shots"), "--shot-frames", "29"},
                  out),
              0);
    for (const std::string& line : out)
    {
        // Without its first letter the word matches both "Error" and "error".
        EXPECT_EQ(line.find("rror"), std::string::npos) << line;
    }
    Picture frame;
    ASSERT_TRUE(readPng(shot(mWork / "shots", 29), frame));
    // The room's far wall fills the middle of the picture: not the black of a
    // viewer without its world.
    const uint8_t* middle = &frame.mRgba[(size_t(frame.mHeight / 3) * frame.mWidth + frame.mWidth / 4) * 4];
    // The pixel is a third of the way down and a quarter of the way across: in a 640 by 480
    // picture, column 160 of row 160. Its three colours add up to at most 765, and black gives 0.
    EXPECT_GT(int(middle[0]) + middle[1] + middle[2], 120);
}
} // namespace
