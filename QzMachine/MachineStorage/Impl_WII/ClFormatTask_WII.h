#pragma once
#include "QzMachine/MachineStorage/Impl_WII/ClListingTask_WII.h"

// Deletes every file of the game's directory, in passes of at most 16 names.
class ClFormatTask_WII : public ClListingTask_WII
{
public:
    static constexpr uint32_t scNamesPerPass = scNameCount;

    static ClFormatTask_WII* create(QzStorage::Handle handle, int nextStage);
    ClFormatTask_WII(QzStorage::Handle handle, int nextStage);

    void getTaskInfo(char* text, unsigned int size) const override;
    int update() override;

    QzStorage::ClFilename mPreviousFirst;
};
