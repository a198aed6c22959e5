/*
 * Declares a storage task for a single file whose name is held in an array inside the task object
 * for the whole request.
 */
#pragma once
#include "QzMachine/MachineStorage/Impl_WII/ClStorageTask_WII.h"

// Deletes one file.
class ClDeleteTask_WII : public ClStorageTask_WII
{
public:
    static ClDeleteTask_WII* create(QzStorage::Handle handle, const QzStorage::ClFilename& name);
    ClDeleteTask_WII(QzStorage::Handle handle, const QzStorage::ClFilename& name);

    void getTaskInfo(char* text, unsigned int size) const override;
    int update() override;

    char maName[scPathSize];
};
