#pragma once
#include <gtest/gtest.h>

#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/TestDisc.h"

// The machine layer as tests need it, started as the machine starts it.

// Fresh console memory with the main heap and arena 1, and an empty log.
class HeapTest : public testing::Test
{
protected:
    void SetUp() override
    {
        OSInit();
        ASSERT_TRUE(ClMemory::initialize());
        ASSERT_TRUE(ClMemoryArena1::initialize());
        ClDevConsole::reset();
    }
};

// The heaps and the file layer running over a fresh test disc (`mDisc`),
// stopped again after the test.
class DiscTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        ASSERT_TRUE(mDisc.startFileLayer());
        ClDevConsole::reset();
    }
    void TearDown() override { TestDisc::stopFileLayer(); }

    TestDisc mDisc{testing::TempDir()};
};
