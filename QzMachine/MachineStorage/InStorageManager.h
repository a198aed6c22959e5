/*
 * Declares the interface through which code obtains a storage area, queues tasks and learns how
 * they ended. requestStorageArea gives a handle, which the retrieve calls turn into an area or a
 * device and the add calls take together with a task. The request id they return is the one a
 * listener later finds in the result. The file queries answer by index for the files of the save
 * directory.
 */
#pragma once
#include "QzMachine/MachineStorage/QzStorage.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"

class InProfile;
class InStorageArea;
class ClStorageDevice_Base;
class ClStorageTask_Base;

// The one storage manager: devices hand it their tasks as requests, it advances
// the request at the head of its queue one step a frame and tells its result
// listeners how each request ended.
class InStorageManager
{
public:
    // The files of the save directory, by their index in the manager's table.
    enum eSaveDirFile
    {
        // Indices 0 to 5 are single files; after them come four slots of two, with save n at 6 +
        // 2n and profile n at 7 + 2n. Slot 2 thus has 10 and 11.
        SAVE_DIR_BASE = 0,
        SAVE_DIR_ICON = 1,
        SAVE_DIR_BANNER = 2,
        SAVE_DIR_HARDWARE = 3,
        SAVE_DIR_VIDEO = 4,
        SAVE_DIR_DEFAULT_PROFILE = 5,
        SAVE_DIR_SAVE_0 = 6,
        SAVE_DIR_PROFILE_0 = 7,
        SAVE_DIR_SAVE_1 = 8,
        SAVE_DIR_PROFILE_1 = 9,
        SAVE_DIR_SAVE_2 = 10,
        SAVE_DIR_PROFILE_2 = 11,
        SAVE_DIR_SAVE_3 = 12,
        SAVE_DIR_PROFILE_3 = 13,
        // Must stay one past the last index: 6 single files + 4 x 2 = 14.
        SAVE_DIR_FILE_COUNT = 14
    };

    static InStorageManager* instance();

    virtual ~InStorageManager() = default;
    virtual void initialize() = 0;
    virtual void terminate() = 0;
    virtual void tick(float missionDelta, float gameDelta) = 0;
    virtual bool getDeviceValid() const = 0;
    virtual void setDeviceValid(bool valid) = 0;
    virtual QzStorage::Handle requestStorageArea(const InProfile* profile, bool flag, unsigned int size) = 0;
    virtual void resetStorageArea(const InProfile* profile, bool flag) = 0;
    virtual InStorageArea* retrieveStorageArea(QzStorage::Handle handle) = 0;
    virtual bool addResultListener(ClListener<QzStorage::ClResult>* listener) = 0;
    virtual bool removeResultListener(ClListener<QzStorage::ClResult>* listener) = 0;
    // Can be null, and callers test for it before using the device.
    virtual ClStorageDevice_Base* retrieveCurrentStorageDevice() = 0;
    virtual ClStorageDevice_Base* retrieveStorageDevice(QzStorage::Handle handle) = 0;
    virtual QzStorage::RequestId addRequest(QzStorage::Handle handle, ClStorageTask_Base* task) = 0;
    virtual QzStorage::RequestId preallocate() = 0;
    virtual QzStorage::RequestId addRequestAfter(QzStorage::Handle handle, ClStorageTask_Base* task,
                                                 ClStorageTask_Base* after) = 0;
    virtual QzStorage::RequestId addInitRequest(QzStorage::Handle handle, ClStorageTask_Base* task) = 0;
    virtual const char* getBaseName() const = 0;
    virtual const char* getFileName(eSaveDirFile file) const = 0;
    virtual bool getFilePath(eSaveDirFile file, char* path, int size) const = 0;
    virtual QzStorage::ClOwnedByteBuffer getFileData(eSaveDirFile file) = 0;
    virtual unsigned int getSaveGameRequiredSpaceBytes() const = 0;
    virtual unsigned int getFileRequiredSpaceBytes(eSaveDirFile file) const = 0;
    virtual bool getIsFileRequired(eSaveDirFile file) const = 0;
    virtual bool getIsFileWriteInSetup(eSaveDirFile file) const = 0;
};
