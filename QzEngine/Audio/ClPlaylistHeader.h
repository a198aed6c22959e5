#pragma once

// A sound playlist. Its relocation belongs to the sound interface; until it
// lands, nothing is relocated.
class ClPlaylistHeader
{
public:
    static bool correctPointers(void* data, void* base);
};
