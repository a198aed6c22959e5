#include "QzEngine/Graphics/Shader/ClShaderSystem.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClShaderSystem::Initialize()
{
    ClDevConsole::printf("ClShaderSystem: Initialize\n");
}
