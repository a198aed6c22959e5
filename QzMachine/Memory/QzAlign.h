#pragma once

// Rounds value up to a multiple of alignment; any alignment works, not only
// powers of two. An alignment of 0 is taken as 1.
inline unsigned int QzAlign(unsigned int value, unsigned int alignment)
{
    if (alignment == 0)
    {
        return value;
    }
    return (value + alignment - 1) / alignment * alignment;
}
