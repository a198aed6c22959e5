// Scripted input: the input is the script text, loaded as "--input" loads it
// (lines waited for, shots and the end too), then played for 64 frames with
// every port read and a log line each frame.
#include <string>

#include "HostSdk/PAD/KPAD.h"
#include "HostSdk/PAD/WPAD.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "Tarvo/ClInputScript.h"
#include "fuzz/FuzzTarget.h"

namespace
{
// Nothing is prepared once for all inputs, because run resets the pads itself before each script
// and after it.
void setUp()
{
}

void run(const uint8_t* data, size_t size)
{
    WPADHostReset();
    // The loader takes a C string, so the copy supplies the terminator that the raw input lacks.
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!ClInputScript::loadText("fuzz", text.c_str(), true))
    {
        WPADHostReset();
        return;
    }
    // The limit of 64 stops scripts that have no end line.
    for (int frame = 0; frame < 64 && !ClInputScript::endsWith(frame); ++frame)
    {
        WPADHostAdvanceFrame();
        // This line gives "after" something to wait for: the third seed waits for "fuzz: frame 1",
        // which is printed when frame is 1.
        ClDevConsole::printf("fuzz: frame %d\n", frame);
        ClInputScript::frameShown(frame);
        // The cursor starts again at 0 for each frame, and the loop asks on until no name is left.
        uint32_t cursor = 0;
        while (ClInputScript::shotName(frame, cursor))
        {
        }
        for (int32_t chan = 0; chan < 4; ++chan)
        {
            KPADStatus statuses[2];
            KPADRead(chan, statuses, 2);
            WPADProbe(chan, nullptr);
        }
    }
    // Script and pads are shared by all inputs of the process, so both are cleared before the next
    // one.
    ClInputScript::reset();
    WPADHostReset();
}

std::vector<std::vector<uint8_t>> seeds()
{
    // The first seed puts controller words on ports 0 to 3, the second holds only blank lines and
    // a comment, and the third mixes waits, shots and an end.
    return {
        QzFuzzBytes("# frame port words...\n"
                    "1   0 nunchuk a stick=0.5,-1 pointer=0.1,0.2\n"
                    "60  0 remote format=1 b\n"
                    "90  0 none\n"
                    "10  1 classic cl_a lstick=-1,0 triggers=0,1 rstick=0.5,0.5\n"
                    "2 2 remote acc=0,1,0 fsacc=1,0,0 error=-1 home plus minus 1 2 up down left right\n"
                    "3 3 nunchuk c z\n"),
        QzFuzzBytes("\n\n# nothing\n"),
        QzFuzzBytes("1 0 nunchuk\n"
                    "2 shot start\n"
                    "after \"frame 3\"\n"
                    "1 0 nunchuk a\n"
                    "6 0 nunchuk\n"
                    "0 shot pressed\n"
                    "after \"fuzz: frame 1\"\n"
                    "2 1 remote b\n"
                    "20 end\n"),
    };
}
} // namespace

TARVO_FUZZ_TARGET(InputScript, setUp, run, seeds)
