#include "QzEngine/Ruvo/ClRuvoFigureWii.h"

#include "QzMachine/Dev/ClDevConsole.h"

void ClRuvoFigureWii::initialize()
{
    ClDevConsole::printf("ClRuvoFigureWii: Initialize\n");
}
