#include "QzEngine/Audio/ClPlaylistHeader.h"

bool ClPlaylistHeader::correctPointers(void*, void*)
{
    return true;
}
