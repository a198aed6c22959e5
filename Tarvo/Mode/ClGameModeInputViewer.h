#pragma once
#include "Tarvo/Mode/ClGameMode.h"

// A developer viewer, picked by name through the mode factory; its screens join
// with the developer tools.
class ClGameModeInputViewer : public ClGameMode
{
};
