#pragma once

// The model binary of a mesh asset. Its relocation belongs to the figure
// renderer; until it lands, nothing is relocated.
class ClModelBin
{
public:
    static void FixupPointers(void* data);
};
