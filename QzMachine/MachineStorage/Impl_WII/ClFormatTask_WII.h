#pragma once
#include "QzMachine/MachineStorage/Impl_WII/ClStorageTask_WII.h"

class ClStorageDevice_WII;

// Deletes every file of the game's directory, in passes of at most 16 names.
class ClFormatTask_WII : public ClStorageTask_WII
{
public:
    static constexpr uint32_t scNamesPerPass = 16;

    static ClFormatTask_WII* create(QzStorage::Handle handle, int nextStage);
    ClFormatTask_WII(QzStorage::Handle handle, int nextStage);

    void getTaskInfo(char* text, unsigned int size) const override;
    int update() override;

    ClStorageDevice_WII* mpDevice = nullptr;
    alignas(8) uint8_t maNameMemory[scNamesPerPass * QzStorage::ClFilename::scSize];
    QzStorage::ClFilenameBuffer mNames;
    QzStorage::ClFilename mPreviousFirst;
};
