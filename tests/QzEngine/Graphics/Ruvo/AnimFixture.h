#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/AnimWriter.h"
#include "support/MachineFixtures.h"

// Animation binaries placed in console memory, checked and resolved with their
// key data inline, as the cinematic player hands them over.
class AnimFixture : public HeapTest
{
protected:
    // A copy of the image in console memory (not checked).
    ClAnimBin* place(const std::vector<uint8_t>& image)
    {
        void* block = ClMemory::allocate(static_cast<unsigned int>(image.size()), 32);
        std::memcpy(block, image.data(), image.size());
        mSize = static_cast<uint32_t>(image.size());
        return static_cast<ClAnimBin*>(block);
    }
    // The image checked and resolved; null when refused.
    ClAnimBin* load(const std::vector<uint8_t>& image)
    {
        ClAnimBin* bin = place(image);
        return bin->prepare(mSize, true) ? bin : nullptr;
    }

    uint32_t mSize = 0;
};
