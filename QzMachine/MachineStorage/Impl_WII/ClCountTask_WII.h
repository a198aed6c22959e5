#pragma once
#include "QzMachine/MachineStorage/Impl_WII/ClStorageTask_WII.h"

// Counts the entries of the game's directory into the caller's int.
class ClCountTask_WII : public ClStorageTask_WII
{
public:
    // The count the caller sees when the directory cannot be read.
    static constexpr int scUnreadCount = 24;

    static ClCountTask_WII* create(QzStorage::Handle handle, int& count, const char* pattern);
    ClCountTask_WII(QzStorage::Handle handle, int& count, const char* pattern);

    void getTaskInfo(char* text, unsigned int size) const override;
    int update() override;

    int* mpCount;
    QzStorage::ClFilename mPattern;
};
