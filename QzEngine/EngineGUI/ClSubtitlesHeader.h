#pragma once

// A subtitle file's header. Its relocation belongs to the text layer; until it
// lands, nothing is relocated.
class ClSubtitlesHeader
{
public:
    static bool correctPointers(void* data);
};
