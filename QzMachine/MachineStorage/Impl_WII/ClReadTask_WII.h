#pragma once
#include "QzMachine/MachineStorage/Impl_WII/ClStorageTask_WII.h"

// Reads one file into the caller's buffer: at most its size; a shorter file is
// not an error and leaves the rest of the buffer as the caller prepared it.
class ClReadTask_WII : public ClStorageTask_WII
{
public:
    static ClReadTask_WII* create(QzStorage::Handle handle, const QzStorage::ClFilename& name,
                                  const QzStorage::ClByteBuffer& destination);
    ClReadTask_WII(QzStorage::Handle handle, const QzStorage::ClFilename& name,
                   const QzStorage::ClByteBuffer& destination);

    void getTaskInfo(char* text, unsigned int size) const override;
    int update() override;

    char maName[scPathSize];
    QzStorage::ClOwnedByteBuffer mDestination;
    NANDFileInfo mFileInfo = {};
};
