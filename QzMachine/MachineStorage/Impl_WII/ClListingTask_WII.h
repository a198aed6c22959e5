#pragma once
#include "QzMachine/MachineStorage/Impl_WII/ClFindTask_WII.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageTask_WII.h"

class ClStorageDevice_WII;

// A staged task that lists the game's directory into its own buffer of 16
// names through a find sub-task: the format deletes what it lists, the scan
// measures it.
class ClListingTask_WII : public ClStorageTask_WII
{
public:
    static constexpr uint32_t scNameCount = 16;

    ClListingTask_WII(QzStorage::Handle handle, int nextStage);
    ClListingTask_WII(const ClListingTask_WII&) = delete;
    ClListingTask_WII& operator=(const ClListingTask_WII&) = delete;

    // Queues the listing at the head of the device's queue, so that it runs
    // before this task goes on to `next`; a listing that cannot be queued fails
    // the task.
    void queueListing(ClFindTask_WII::Filter filter, int next);

    ClStorageDevice_WII* mpDevice = nullptr;
    alignas(8) uint8_t maNameMemory[scNameCount * QzStorage::ClFilename::scSize];
    QzStorage::ClFilenameBuffer mNames;
};
