#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// The test mode, chosen through the development configuration; its content joins
// with the developer tools.
class ClGameModeTest : public ClGameMode
{
};
