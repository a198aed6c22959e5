#include "QzEngine/Graphics/Light/ClDynamicLightRendererWii.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClDynamicLightRendererWii::initialize()
{
    ClDevConsole::printf("ClDynamicLightRendererWii: Initialize\n");
}
