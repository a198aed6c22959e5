#pragma once
#include "QzMachine/MachineStorage/Impl_WII/ClStorageTask_WII.h"

class ClStorageDevice_WII;

// Sets the save directory up: checks that a complete set of save data fits,
// creates every file of the set-up list that is missing with its initial data
// (an existing file, a save or a profile above all, is never overwritten), then
// lets a follow-up task run under this request's id.
class ClSetupSaveDirTask_WII : public ClStorageTask_WII
{
public:
    static constexpr uint32_t scRequiredBlocks = 15;
    static constexpr uint32_t scRequiredFiles = 12;

    static ClSetupSaveDirTask_WII* create(QzStorage::Handle handle, ClStorageTask_WII* followUp, int nextStage);
    ClSetupSaveDirTask_WII(QzStorage::Handle handle, ClStorageTask_WII* followUp, int nextStage);
    ~ClSetupSaveDirTask_WII() override;

    void getTaskInfo(char* text, unsigned int size) const override;
    int update() override;
    void onTaskComplete(int result) override;
    bool onError(int result) override;

    // The existence check of the file at the entry index.
    void onFileChecked(int32_t result);

    ClStorageDevice_WII* mpDevice = nullptr;
    int mIndex = 0;
    QzStorage::ClOwnedByteBuffer mData;
    NANDFileInfo mFileInfo = {};
    uint32_t mAnswer = 0;
    ClStorageTask_WII* mpFollowUp;

private:
    void releaseData();
    void handOverFollowUp();
};
