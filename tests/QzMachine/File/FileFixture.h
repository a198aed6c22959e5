#pragma once
#include <gtest/gtest.h>

#include "HostSdk/DVD/DVD.h"
#include "HostSdk/OS/OSMemory.h"
#include "HostSdk/OS/OSThread.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/ClMemoryArena1.h"
#include "support/TestDisc.h"
#include "support/MachineFixtures.h"

#include <chrono>
#include <functional>

// A running file layer over a fresh test disc.
class FileFixture : public DiscTest
{
protected:
    // Polls until `done` holds, for at most 10 s; false if it never did.
    static bool waitUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return false;
            }
            OSYieldThread();
        }
        return true;
    }

    // The status once the load has left the queue (or 2 if it never did).
    static int waitForLoad(int handle)
    {
        waitUntil(
            [handle]
            {
                const int status = ClFile::getStatus(handle);
                return status != ClFile::eStatusQueued && status != ClFile::eStatusInProgress;
            });
        return ClFile::getStatus(handle);
    }

    static uint8_t* buffer(unsigned int size) { return static_cast<uint8_t*>(ClMemory::allocate(size, 32)); }
};
