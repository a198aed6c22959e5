/*
 * Prints on initialize; both setters discard their values, so nothing is kept.
 */
#include "QzEngine/Graphics/Effects/ClScreenBlur.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClScreenBlur::initialize()
{
    ClDevConsole::printf("ClScreenBlur: Initialize\n");
}

void ClScreenBlur::setBlur(float)
{
}

void ClScreenBlur::setEnable(bool)
{
}
