#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"

void ClAnimBin::correctPointers(void*, bool)
{
}

bool ClAnimBin::verifyData()
{
    return true;
}
