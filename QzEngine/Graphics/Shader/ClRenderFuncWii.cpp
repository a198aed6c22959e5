#include "QzEngine/Graphics/Shader/ClRenderFuncWii.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClRenderFuncWii::Initialize()
{
    ClDevConsole::printf("ClRenderFuncWii: Initialize\n");
}
