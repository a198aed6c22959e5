#pragma once
#include <cstdint>

#include "QzMachine/MachineStorage/InStorageManager.h"
#include "QzMachine/MachineStorage/QzStorage.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMachine/Signals/Callbacks/ClValidator.h"

class ClStorageDevice_Base;

// A 512-byte settings file of the save directory, read and written through the
// storage manager. A load and a save may be pending together, each with its own
// request id; the result listener stays registered while either is. A busy
// device is asked again, without limit; a load that fails or reads a block
// that is not valid sets the defaults.
class ClConfigurationFile
{
public:
    static constexpr unsigned int scStorageSize = 512;

    enum eFlags : uint32_t
    {
        FLAG_DONE_ONCE = 1u << 0,
        FLAG_LOAD_PENDING = 1u << 1,
        FLAG_SAVE_PENDING = 1u << 2,
    };

    bool load();
    bool save();
    void onStorageResult(const QzStorage::ClResult& result);
    // What a finished read does with the 512 bytes it read: a block with the
    // right magic and version is taken over, anything else gives the defaults.
    void loadFromBuffer(const uint8_t* buffer);

    void setWriteValidator(ClFunctionValidator<QzStorage::ClWriteValidatorData>::Function function)
    {
        mWriteValidator.mpFunction = function;
    }
    uint32_t getFlags() const { return mFlags; }
    bool isLoadPending() const { return (mFlags & FLAG_LOAD_PENDING) != 0; }
    bool isSavePending() const { return (mFlags & FLAG_SAVE_PENDING) != 0; }
    // Frees the read buffer (back to the storage task heap).
    void deallocateTempBuffer();
    // Host tests: forgets pending requests and the buffer, whose memory goes
    // with the task heap.
    void hostForget();

protected:
    ClConfigurationFile(InStorageManager::eSaveDirFile file, void* block);
    ~ClConfigurationFile() = default;

    // The magic and version of a block read from the file.
    virtual bool isValidLoadBuffer(const void* buffer) const = 0;
    // A block that starts with that big-endian magic and version.
    static bool hasMagicAndVersion(const void* buffer, uint16_t magic, uint16_t version);
    // A valid block was read: take it over.
    virtual void takeLoadedBlock(const uint8_t* buffer) = 0;
    virtual void setToDefaults() = 0;

private:
    ClStorageDevice_Base* device() const;
    void finishRequest(QzStorage::RequestId& id);

    ClFunctionValidator<QzStorage::ClWriteValidatorData> mWriteValidator;
    void* mpBlock;
    InStorageManager::eSaveDirFile mFile;
    uint32_t mFlags = 0;
    QzStorage::RequestId mLoadRequestId = QzStorage::NO_REQUEST;
    QzStorage::RequestId mSaveRequestId = QzStorage::NO_REQUEST;
    ClMethodListener<QzStorage::ClResult, ClConfigurationFile> mStorageListener;
    uint8_t* mpReadBuffer = nullptr;
};
