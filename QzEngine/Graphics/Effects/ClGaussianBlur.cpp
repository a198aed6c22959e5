/*
 * Prints a line on initialize and records each draw, setting no graphics state itself.
 */
#include "QzEngine/Graphics/Effects/ClGaussianBlur.h"

#include "QzMachine/Dev/QzCallLog.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClGaussianBlur::initialize()
{
    ClDevConsole::printf("ClGaussianBlur: Initialize\n");
}

void ClGaussianBlur::draw()
{
    QzCallLog::record("ClGaussianBlur::draw");
}
