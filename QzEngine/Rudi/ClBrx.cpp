#include "QzEngine/Rudi/ClBrx.h"

bool ClBrx::verify() const
{
    return mpData != nullptr;
}

void ClBrx::correctOffsets()
{
}
