#pragma once

// A prop binary. Its relocation belongs to the world's props; until they land,
// nothing is relocated.
class ClProp
{
public:
    static void correctPointers(void* data, void* base);
};
