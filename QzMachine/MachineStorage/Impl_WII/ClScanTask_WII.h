#pragma once
#include "QzMachine/MachineStorage/Impl_WII/ClListingTask_WII.h"

// The device's first scan: lists the save directory, decides whether every
// required file is there, measures the free area and the game's files and fills
// the device's byte counts.
class ClScanTask_WII : public ClListingTask_WII
{
public:
    static ClScanTask_WII* create(QzStorage::Handle handle, int nextStage);
    ClScanTask_WII(QzStorage::Handle handle, int nextStage);

    void getTaskInfo(char* text, unsigned int size) const override;
    int update() override;
    void onTaskComplete(int result) override;

    // The table entry of that name (without regard to case), or the entry count (14).
    static int getSaveFileTypeIndex(const char* name);

    uint32_t mIndex = 0;
    uint32_t mFreeBlocks = 0;
    uint32_t mFreeFiles = 0;
    NANDFileInfo mFileInfo = {};
    uint32_t maSizes[scNameCount] = {};
};
