/*
 * Turns the console off and restarts the clock on entry, then in each tick clears the screen to
 * grey, runs the file layer and passes through an empty viewer frame.
 */
#include "Tarvo/Mode/ClGameModeImageViewer.h"

#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/Console/ClConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Graphics/ClDisplay.h"

void ClGameModeImageViewer::enter()
{
    ClConsole::disable();
    ClClock::reset();
}

bool ClGameModeImageViewer::tick()
{
    ClDisplay::clearScreen(64, 64, 64, 0xffffff, 0);
    ClFile::tick();
    beginViewerFrame();
    endViewerFrame();
    return false;
}
