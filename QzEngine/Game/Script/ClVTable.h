#pragma once
#include <cstdint>

#include "QzMath/QzBE.h"

// One script class of an image: its names, states and method table.
struct ClVTable
{
    QzBE<uint32_t> mName;
    // Method binding matches a class by either name.
    QzBE<uint32_t> mSecondName;
    QzBE<uint32_t> mStateCount;
    QzBE<uint16_t> mInitialState;
    QzBE<uint16_t> mUnused;
    QzBE<uint32_t> mStateTableOffset;
    QzBE<uint32_t> mpStateTable;
    QzBE<uint32_t> mMethodTableOffset;
    QzBE<uint32_t> mpMethodTable;

    // Relocates the record in place; base is the image's console address. The
    // image has been checked before.
    void fixupPointers(unsigned int base);
};
static_assert(sizeof(ClVTable) == 32);
