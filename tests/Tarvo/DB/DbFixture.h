/*
 * Sets up the OS layer and console memory for each test, copies table images into the heap and
 * loads them through ClDB. Tables are noted by name as they are loaded, and tear-down unloads them
 * before it rolls the heap back. A derived fixture with its own SetUp or TearDown has to call
 * these as well.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "QzMath/ClSymbol.h"
#include "Tarvo/DB/ClDB.h"
#include "support/DbWriter.h"

// Tables load images that lie in console memory, as a wad's do.
class DbFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        OSInit();
        ASSERT_TRUE(ClMemory::initialize());
        ASSERT_TRUE(ClMemoryArena1::initialize());
        ClMemory::setFrame(0);
        ClDevConsole::reset();
    }
    void TearDown() override
    {
        // Unloading comes before the rollback, because the tables' images lie in the frame being
        // released.
        for (const char* name : mLoaded)
        {
            ClDB::unload(QzMakeSymbol(name));
        }
        ClMemory::rollbackFrame(0);
    }

    // The image copied into the heap; null when it does not fit.
    uint8_t* place(const std::vector<uint8_t>& image)
    {
        uint8_t* block = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(image.size()), 32));
        if (block)
        {
            std::memcpy(block, image.data(), image.size());
        }
        return block;
    }

    bool load(const char* table, const std::vector<uint8_t>& image)
    {
        // Noted before the load, so that a table whose load fails is unloaded too.
        mLoaded.push_back(table);
        return ClDB::load(QzMakeSymbol(table), place(image), uint32_t(image.size()), ClMemory::getAllocator());
    }

    std::vector<const char*> mLoaded;
};
