#include "QzEngine/Graphics/Effects/ClMotionBlur.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClMotionBlur::initialize()
{
    ClDevConsole::printf("ClMotionBlur: Initialize\n");
}

void ClMotionBlur::setBlur(float)
{
    QzCallLog::record("ClMotionBlur::setBlur");
}

void ClMotionBlur::draw()
{
    QzCallLog::record("ClMotionBlur::draw");
}
