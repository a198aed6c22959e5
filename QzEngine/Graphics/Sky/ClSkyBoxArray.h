#pragma once

// The world's sky boxes: a table of offsets from the world header.
class ClSkyBoxArray
{
public:
    // Adds `base` (the header's address) to each of the `count` entries of `table`.
    static void correctPointers(void* table, int count, unsigned base);
};
