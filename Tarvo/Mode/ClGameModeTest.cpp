/*
 * Each tick clears the screen to grey and runs the engine's and the machine's I/O before an empty
 * viewer frame, with the console disabled on entry.
 */
#include "Tarvo/Mode/ClGameModeTest.h"

#include "QzEngine/ClEngine.h"
#include "QzMachine/ClMachine.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"

void ClGameModeTest::enter()
{
    ClConsole::disable();
    ClClock::reset();
}

bool ClGameModeTest::tick()
{
    ClDisplay::clearScreen(64, 64, 64, 0xffffff, 0);
    ClEngine::smpEngine->tickIO();
    ClMachine::tickIO();
    beginViewerFrame();
    endViewerFrame();
    return false;
}
