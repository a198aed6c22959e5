#include "QzEngine/EngineGUI/ClSubtitlesHeader.h"

bool ClSubtitlesHeader::correctPointers(void*)
{
    return true;
}
