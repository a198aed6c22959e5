#pragma once
#include "QzMachine/MachineStorage/QzStorage.h"
#include "QzMath/ClUtf8Ptr.h"

// One place where save data live: its file operations. Each queues a task and
// returns its request id (NO_REQUEST when the task could not be built or queued);
// the result comes later to the storage manager's result listeners under that id.
class InStorageArea
{
public:
    virtual ~InStorageArea() = default;
    // Deletes every file of the game's directory.
    virtual QzStorage::RequestId format() = 0;
    // Writes the number of directory entries into `count` (the pattern is kept, not applied).
    virtual QzStorage::RequestId countFiles(int& count, const char* pattern) = 0;
    // Lists the directory into `names` ("*.sav": only save files).
    virtual QzStorage::RequestId findFiles(QzStorage::ClFilenameBuffer& names, const char* pattern) = 0;
    // Reads at most the buffer's size; the buffer must live until the result.
    virtual QzStorage::RequestId readFile(const QzStorage::ClFilename& name, QzStorage::ClByteBuffer& buffer) = 0;
    // The data must live until the result; the text is not used.
    virtual QzStorage::RequestId writeFile(const QzStorage::ClFilename& name, ClUtf8Ptr text,
                                           const QzStorage::ClByteBuffer& data) = 0;
    virtual QzStorage::RequestId deleteFile(const QzStorage::ClFilename& name) = 0;
};
