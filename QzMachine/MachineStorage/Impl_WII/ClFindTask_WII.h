#pragma once
#include "QzMachine/MachineStorage/Impl_WII/ClStorageTask_WII.h"

// Lists the game's directory into the caller's name buffer: every name, or only
// save files for the pattern "*.sav". Names beyond the buffer's room are dropped.
class ClFindTask_WII : public ClStorageTask_WII
{
public:
    // Keeps a listed name or not, seeing the names kept so far.
    using Filter = bool (*)(const char* name, const QzStorage::ClFilenameBuffer& kept);

    static ClFindTask_WII* create(QzStorage::Handle handle, QzStorage::ClFilenameBuffer& names, const char* pattern,
                                  Filter filter = nullptr);
    ClFindTask_WII(QzStorage::Handle handle, QzStorage::ClFilenameBuffer& names, const char* pattern, Filter filter);
    ~ClFindTask_WII() override;

    void getTaskInfo(char* text, unsigned int size) const override;
    int update() override;
    bool onError(int result) override;
    void finalize() override;

    uint32_t mEntryCount = 0;
    QzStorage::ClFilename mPattern;
    QzStorage::ClFilenameBuffer* mpNames;
    char* mpList = nullptr;
    uint32_t mListSize = 0;
    Filter mpFilter;
};
