#pragma once
#include <cstdint>
#include <new>
#include <utility>

#include "QzMachine/Dev/ClLinkedList.h"
#include "QzMachine/MachineStorage/InStorageManager.h"
#include "QzMachine/Memory/ClMemoryManager.h"
#include "QzMachine/Memory/ClMemoryPool.h"

class ClStorageTask_Base;

// One queued request: the task it runs under an id, for a storage area.
class ClStorageRequest_Base : public ClListElement
{
public:
    // Nothing unless both are set; takes a new id and links the task back.
    void set(QzStorage::Handle handle, ClStorageTask_Base* task);
    QzStorage::RequestId getId() const { return mId; }
    QzStorage::Handle getHandle() const { return mHandle; }
    // Updates the task; its status.
    int update();
    // Makes the device ready again (unless it is initializing or unavailable),
    // destroys the task and clears the request.
    void resetRequest();

    QzStorage::RequestId mId = QzStorage::NO_REQUEST;
    QzStorage::Handle mHandle = QzStorage::NO_HANDLE;
    ClStorageTask_Base* mpTask = nullptr;
};

// What does not depend on the console: the request pool and queue, the result
// listeners, the task heap, the save directory's file table and the device-valid flag.
class ClStorageManager_Base : public InStorageManager
{
public:
    static constexpr int scRequestCount = 32;
    static constexpr unsigned int scTaskHeapSize = 128 * 1024;
    static constexpr unsigned int scSaveGameRequiredSpaceBytes = 245760;

    struct SaveGameFileInfo
    {
        static constexpr unsigned int scRequired = 1;
        static constexpr unsigned int scWriteInSetup = 2;

        void setInfo(const char* name, unsigned int bytes, unsigned int flags);

        char maName[24];
        unsigned int mRequiredBytes;
        unsigned int mFlags;
    };

    static ClStorageManager_Base* instance();

    ClStorageManager_Base();

    void terminate() override;
    void tick(float missionDelta, float gameDelta) override;
    bool getDeviceValid() const override { return mbDeviceValid; }
    void setDeviceValid(bool valid) override { mbDeviceValid = valid; }
    InStorageArea* retrieveStorageArea(QzStorage::Handle handle) override;
    bool addResultListener(ClListener<QzStorage::ClResult>* listener) override;
    bool removeResultListener(ClListener<QzStorage::ClResult>* listener) override;
    QzStorage::RequestId addRequest(QzStorage::Handle handle, ClStorageTask_Base* task) override;
    QzStorage::RequestId addRequestAfter(QzStorage::Handle handle, ClStorageTask_Base* task,
                                         ClStorageTask_Base* after) override;
    QzStorage::RequestId addInitRequest(QzStorage::Handle handle, ClStorageTask_Base* task) override;
    const char* getBaseName() const override { return maSaveDirFiles[SAVE_DIR_BASE].maName; }
    const char* getFileName(eSaveDirFile file) const override;
    unsigned int getFileRequiredSpaceBytes(eSaveDirFile file) const override;
    bool getIsFileRequired(eSaveDirFile file) const override;
    bool getIsFileWriteInSetup(eSaveDirFile file) const override;

    // Memory of the task heap: every task and temporary buffer of the storage,
    // profile and configuration code. Null when it has no room.
    void* allocate(unsigned int size, int alignment);
    void free(void* block);

    // Builds a task in the task heap; null when it has no room.
    template <typename T, typename... Args> static T* createTask(Args&&... args)
    {
        void* memory = instance()->allocate(sizeof(T), alignof(T) > 16 ? int(alignof(T)) : 16);
        return memory ? new (memory) T(std::forward<Args>(args)...) : nullptr;
    }

    static QzStorage::RequestId getAndIncrementNextStorageRequestID();
    // The position just after the dot of the first ".sav", or -1.
    static int isSaveGameFileName(const char* name);

    // Requests in the queue, the head included.
    int getQueuedCount() const { return mQueue.getElementCount(); }

protected:
    // The table and the task heap, for the console manager's initialize.
    void initializeBase();
    void fillSaveDirTable();
    // Host tests: drops every request and the heap, back to a fresh manager.
    void resetBase();

    ClStorageRequest_Base maRequests[scRequestCount];
    ClMemoryPool<ClStorageRequest_Base> mRequestPool;
    ClLinkedList mQueue;
    ClListenerList<QzStorage::ClResult> mResultListeners;
    ClMemoryManager mTaskHeap;
    ClMemoryManager::Stats mTaskHeapStats = {};
    bool mbTaskHeapCreated = false;
    SaveGameFileInfo maSaveDirFiles[SAVE_DIR_FILE_COUNT] = {};
    bool mbDeviceValid = true;

    static uint32_t smNextStorageRequestID;

private:
    ClStorageRequest_Base* takeRequest(QzStorage::Handle handle, ClStorageTask_Base* task);
};
