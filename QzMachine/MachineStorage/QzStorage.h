#pragma once
#include <cstdint>

// The value types that all storage code shares.
namespace QzStorage
{
enum RequestId : uint32_t
{
    NO_REQUEST = 0
};

enum Handle : uint32_t
{
    NO_HANDLE = 0
};

enum Error : int32_t
{
    ERR_NONE = 0,
    ERR_PENDING = 1,
    ERR_DEVICE_NOT_PRESENT = 2,
    ERR_DEVICE_NOT_FORMATTED = 3,
    ERR_DEVICE_OUT_OF_SPACE = 4,
    ERR_DEVICE_OUT_OF_HANDLES = 5,
    ERR_DEVICE_BUSY = 6,
    ERR_DEVICE_CORRUPT = 7,
    ERR_DEVICE_IO_ERROR = 8,
    ERR_DEVICE_CHANGED = 9,
    ERR_NO_SELECTED_DEVICE = 10,
    ERR_DEVICE_UNKNOWN_ERROR = 11,
    ERR_DIRECTORY_NOT_FOUND = 12,
    ERR_DIRECTORY_OUT_OF_FILES = 13,
    ERR_FILE_SHARE_VIOLATION = 14,
    ERR_FILE_NOT_FOUND = 15,
    ERR_FILE_INVALID_NAME = 16,
    ERR_FILE_UNKNOWN_ERROR = 17,
    ERR_USER_PERMISSION_DENIED = 18,
    ERR_INVALID_HARDWARE = 19,
};

// The outcome of one request, given to the result listeners.
struct ClResult
{
    RequestId mRequest;
    Error mError;
};

// A view of bytes to read into or write from; owns nothing.
struct ClByteBuffer
{
    uint8_t* mpBuffer;
    uint32_t mSize;
};

class ClChangableByteBuffer
{
public:
    ClChangableByteBuffer() = default;
    ClChangableByteBuffer(void* memory, uint32_t size) : mpBuffer(static_cast<uint8_t*>(memory)), mSize(size) {}
    void setBuffer_Internal(void* memory, uint32_t size)
    {
        mpBuffer = static_cast<uint8_t*>(memory);
        mSize = size;
    }

    uint8_t* mpBuffer = nullptr;
    uint32_t mSize = 0;
};

// Data that a task writes or reads into. Borrowed unless the holder must give
// the memory back to the task heap after use.
class ClOwnedByteBuffer
{
public:
    ClOwnedByteBuffer() = default;
    ClOwnedByteBuffer(void* memory, uint32_t size) : mpBuffer(static_cast<uint8_t*>(memory)), mSize(size) {}

    uint8_t* mpBuffer = nullptr;
    uint32_t mSize = 0;
    bool mbBorrowed = true;
};

// A file name on the device. Names longer than 12 characters (the flash's
// limit) are replaced by the text of their name hash, "%X.hsh".
class ClFilename
{
public:
    static constexpr uint32_t scSize = 64;
    static constexpr uint32_t scMaxPlainLength = 12;

    ClFilename();
    ClFilename(const char* name);
    ClFilename(const ClFilename& other);
    ClFilename& operator=(const char* name);
    ClFilename& operator=(const ClFilename& other);

    operator const char*() const { return maName; }
    const char* get() const { return maName; }
    bool isEmpty() const { return maName[0] == 0; }

private:
    char maName[scSize];
};
static_assert(sizeof(ClFilename) == 64);

// File names stored as consecutive 64-byte records in the caller's memory.
class ClFilenameBuffer
{
public:
    ClFilenameBuffer() = default;
    ClFilenameBuffer(void* memory, uint32_t size);
    void setBuffer(void* memory, uint32_t size);
    void clear();
    // Dropped silently when the memory is full.
    void addFilename(const ClFilename& name);
    uint32_t getCount() const { return mFilenameCount; }
    uint32_t getCapacity() const { return mBuffer.mSize / ClFilename::scSize; }
    // Record i, or record 0 when i is not below the count (the empty name when
    // the memory holds no record at all).
    const ClFilename& getFilename(uint32_t index) const;

private:
    ClChangableByteBuffer mBuffer;
    uint32_t mFilenameCount = 0;
};

// What a write validator is asked about: the id of a write request, or
// NO_REQUEST when asked before the write is queued.
struct ClWriteValidatorData
{
    RequestId mId;
};

// The next storage-area handle: 1, 2, ...
Handle QzGenerateHandle();
// Back to the first handle (host tests).
void QzResetHandles();
} // namespace QzStorage
