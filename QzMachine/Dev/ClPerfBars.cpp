#include "QzMachine/Dev/ClPerfBars.h"

void ClPerfBars::initialize()
{
}

void ClPerfBars::beginFrame(int)
{
}

void ClPerfBars::endFrame(int)
{
}
