#include "Tarvo/Mode/ClGameModeRudiViewer.h"

namespace
{
const ClGameMode::eMode scaDependencies[] = {ClGameMode::INITIALIZE};
}

void ClGameModeRudiViewer::getDependencies(const eMode*& modes, unsigned int& count)
{
    modes = scaDependencies;
    count = 1;
}
