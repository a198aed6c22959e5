#pragma once
#include <cstdint>

#include "QzMachine/MachineStorage/Impl/ClStorageDevice_Base.h"

// The console's one device, the internal flash memory.
class ClStorageDevice_WII : public ClStorageDevice_Base
{
public:
    // How addRequestInternal queues: at the tail, at the head (a sub-task runs
    // before the task that queued it), or directly behind another task.
    enum eQueueMode
    {
        QUEUE_TAIL = 0,
        QUEUE_HEAD = 1,
        QUEUE_AFTER = 2
    };

    QzStorage::RequestId format() override;
    QzStorage::RequestId countFiles(int& count, const char* pattern) override;
    QzStorage::RequestId findFiles(QzStorage::ClFilenameBuffer& names, const char* pattern) override;
    QzStorage::RequestId readFile(const QzStorage::ClFilename& name, QzStorage::ClByteBuffer& buffer) override;
    QzStorage::RequestId writeFile(const QzStorage::ClFilename& name, ClUtf8Ptr text,
                                   const QzStorage::ClByteBuffer& data) override;
    QzStorage::RequestId deleteFile(const QzStorage::ClFilename& name) override;
    void initialize(MemoryCardSlot slot) override;
    void processInitTask(const QzStorage::ClResult& result) override;
    QzStorage::Handle getHandle() const override { return mHandle; }

    // Makes sure of a handle; the arguments are not used.
    void set(int index, bool flag, unsigned int size);
    void reset() { mHandle = QzStorage::NO_HANDLE; }
    // Queues a save directory set-up without follow-up at the tail.
    QzStorage::RequestId preallocate();
    // Queues with the device's own handle; a task that was not queued is destroyed.
    QzStorage::RequestId addRequestInternal(int mode, class ClStorageTask_Base* task,
                                            ClStorageTask_Base* after = nullptr);
    // Host tests: back to a device that was never initialized.
    void hostReset();

    QzStorage::Handle mHandle = QzStorage::NO_HANDLE;
    uint32_t mFreeBytes = 0;
    uint32_t mUsedBytes = 0;
    uint32_t mNeededBytes = 0;
    bool mbSaveDirComplete = false;
    QzStorage::RequestId mScanRequestId = QzStorage::NO_REQUEST;
};
