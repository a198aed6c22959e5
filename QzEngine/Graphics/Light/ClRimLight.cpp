#include "QzEngine/Graphics/Light/ClRimLight.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClRimLight::initialize()
{
    ClDevConsole::printf("ClRimLight: Initialize\n");
}
