#include "QzEngine/Graphics/Shader/ClUcodeInterfaceWii.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClUcodeInterfaceWii::Initialize()
{
    ClDevConsole::printf("ClUcodeInterfaceWii: Initialize\n");
}
