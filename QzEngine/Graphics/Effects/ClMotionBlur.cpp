#include "QzEngine/Graphics/Effects/ClMotionBlur.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClMotionBlur::initialize()
{
    ClDevConsole::printf("ClMotionBlur: Initialize\n");
}
