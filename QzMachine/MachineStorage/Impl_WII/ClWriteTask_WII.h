#pragma once
#include "QzMachine/MachineStorage/Impl_WII/ClStorageTask_WII.h"

class ClStorageDevice_WII;

// Writes one file. When the save directory is not complete, the set-up runs
// first and this write follows it, so the caller still gets one result.
class ClWriteTask_WII : public ClStorageTask_WII
{
public:
    // The data must live until the result.
    static ClWriteTask_WII* create(const char* name, const QzStorage::ClByteBuffer& data, int nextStage);
    ClWriteTask_WII(QzStorage::Handle handle, const char* name, const QzStorage::ClByteBuffer& data, int nextStage);

    void getTaskInfo(char* text, unsigned int size) const override;
    int update() override;
    bool onError(int result) override;

    char maName[scPathSize];
    QzStorage::ClOwnedByteBuffer mData;
    NANDFileInfo mFileInfo = {};
    ClStorageDevice_WII* mpDevice = nullptr;
    uint32_t mAnswer = 0;
};
