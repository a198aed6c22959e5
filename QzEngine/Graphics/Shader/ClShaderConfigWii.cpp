#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClShaderConfigWii::Initialize()
{
    ClDevConsole::printf("ClShaderConfigWii: Initialize\n");
}
