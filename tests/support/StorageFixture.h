#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "HostSdk/NAND/NAND.h"
#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/MachineProfile/Impl/ClProfileManager_Base.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageManager_WII.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/MachineFixtures.h"
#include "support/TestFlash.h"

// Console memory with an empty log, a fresh storage manager and profile manager over a test's
// flash folder, and every storage result recorded. Header only: the writers
// library does not link the test framework.
class StorageFixture : public HeapTest, public ClListener<QzStorage::ClResult>
{
protected:
    void SetUp() override;
    void TearDown() override;
    void notify(const QzStorage::ClResult& result) override { mResults.push_back(result); }

    ClStorageManager_WII& manager() { return *ClStorageManager_WII::instance(); }
    ClStorageDevice_WII& device() { return manager().getDevice(); }
    // Starts the manager and runs its first scan.
    void start();
    // Ticks until the queue is empty; the ticks it took (the limit when it never emptied).
    int run(int limit = 5000);
    // The error of the one result with that id (ERR_PENDING when there is none or several).
    QzStorage::Error resultOf(QzStorage::RequestId id) const;
    int resultCount(QzStorage::RequestId id) const;

    TestFlash mFlash{testing::TempDir()};
    std::vector<QzStorage::ClResult> mResults;
};

inline void StorageFixture::SetUp()
{
    // Tasks left by an earlier user live in console memory: dropped before it is cleared.
    ClProfileManager_Base::instance()->hostReset();
    manager().hostReset();
    HeapTest::SetUp();
    manager().addResultListener(this);
}

inline void StorageFixture::TearDown()
{
    manager().removeResultListener(this);
    ClProfileManager_Base::instance()->hostReset();
    manager().hostReset();
}

inline void StorageFixture::start()
{
    manager().initialize();
    run();
}

inline int StorageFixture::run(int limit)
{
    int ticks = 0;
    while (ticks < limit && (manager().getQueuedCount() > 0 || NANDHostGetPendingCount() > 0))
    {
        manager().tick(1.0f / 60.0f, 1.0f / 60.0f);
        ++ticks;
    }
    return ticks;
}

inline int StorageFixture::resultCount(QzStorage::RequestId id) const
{
    int count = 0;
    for (const QzStorage::ClResult& result : mResults)
    {
        count += result.mRequest == id ? 1 : 0;
    }
    return count;
}

inline QzStorage::Error StorageFixture::resultOf(QzStorage::RequestId id) const
{
    if (resultCount(id) != 1)
    {
        return QzStorage::ERR_PENDING;
    }
    for (const QzStorage::ClResult& result : mResults)
    {
        if (result.mRequest == id)
        {
            return result.mError;
        }
    }
    return QzStorage::ERR_PENDING;
}
