#include "QzEngine/EngineGUI/Assets/ClFont.h"

bool ClFont::initialize(InMemoryAllocator*, const void* header)
{
    mpHeader = header;
    return header != nullptr;
}
