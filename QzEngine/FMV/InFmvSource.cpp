#include "QzEngine/FMV/InFmvSource.h"

#include "QzMachine/Dev/ClDevConsole.h"

void InFmvSource::staticInitialize()
{
    ClDevConsole::printf("InFmvSource: Static initialize\n");
}

void InFmvSource::staticTerminate()
{
    ClDevConsole::printf("InFmvSource: Static terminate\n");
}
