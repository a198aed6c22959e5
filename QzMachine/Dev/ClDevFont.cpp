#include "QzMachine/Dev/ClDevFont.h"

bool ClDevFont::initialize()
{
    return true;
}

void ClDevFont::print(int, int, const char*)
{
}

void ClDevFont::draw(float)
{
}

void ClDevFont::purge()
{
}

void ClDevFont::tick(float)
{
}

int ClDevFont::getStringWidth(const char*)
{
    return 0;
}

int ClDevFont::getLastCharacterX()
{
    return 0;
}

int ClDevFont::getLastCharacterY()
{
    return 0;
}
