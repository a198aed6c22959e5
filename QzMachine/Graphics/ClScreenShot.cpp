#include "QzMachine/Graphics/ClScreenShot.h"

void ClScreenShot::initialize()
{
}

void ClScreenShot::takeScreenShotWii()
{
}
