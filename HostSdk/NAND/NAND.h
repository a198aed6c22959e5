#pragma once
#include <cstdint>

// The flash library over a host folder (the flash). The game's home directory is
// that folder; files in it are named by plain names of 1 to 12 characters (no
// '/', no "..", not "."), and only regular files with such names are listed or
// opened, so nothing outside the folder is ever reached.
//
// Asynchronous calls return at once: NAND_RESULT_OK means the callback follows,
// any other value means the call was not taken. Completions are delivered on the
// main thread at the frame's fixed point (NANDHostAdvanceFrame), never inside the
// call that started them; a call made from a callback completes at the next
// fixed point. The library is used from the main thread only.
//
// A file opened with write access is a private copy of the old one until it is
// closed; closing replaces the original with one rename. Writes overwrite from
// the current position and never shrink the file, and a crash or kill at any
// point leaves the previous file whole.

constexpr int32_t NAND_RESULT_OK = 0;
constexpr int32_t NAND_RESULT_ACCESS = -1;
constexpr int32_t NAND_RESULT_ALLOC_FAILED = -2;
constexpr int32_t NAND_RESULT_BUSY = -3;
constexpr int32_t NAND_RESULT_CORRUPT = -4;
constexpr int32_t NAND_RESULT_ECC_CRIT = -5;
constexpr int32_t NAND_RESULT_EXISTS = -6;
constexpr int32_t NAND_RESULT_INVALID = -8;
constexpr int32_t NAND_RESULT_MAXBLOCKS = -9;
constexpr int32_t NAND_RESULT_MAXFD = -10;
constexpr int32_t NAND_RESULT_MAXFILES = -11;
constexpr int32_t NAND_RESULT_NOEXISTS = -12;
constexpr int32_t NAND_RESULT_NOTEMPTY = -13;
constexpr int32_t NAND_RESULT_OPENFD = -14;
constexpr int32_t NAND_RESULT_AUTHENTICATION = -15;
constexpr int32_t NAND_RESULT_UNKNOWN = -64;
constexpr int32_t NAND_RESULT_FATAL_ERROR = -128;

constexpr uint8_t NAND_ACCESS_READ = 1;
constexpr uint8_t NAND_ACCESS_WRITE = 2;
constexpr uint8_t NAND_ACCESS_RW = 3;

constexpr uint8_t NAND_PERM_OWNER_READ = 0x10;
constexpr uint8_t NAND_PERM_OWNER_WRITE = 0x20;

// Answer bits of NANDCheckAsync: too few free blocks or file entries.
constexpr uint32_t NAND_CHECK_HOME_NOSPACE = 1;
constexpr uint32_t NAND_CHECK_HOME_NOINODE = 2;
constexpr uint32_t NAND_CHECK_SYS_NOSPACE = 4;
constexpr uint32_t NAND_CHECK_SYS_NOINODE = 8;

constexpr uint32_t NAND_BLOCK_SIZE = 16384;
constexpr uint32_t NAND_MAX_NAME = 12;
constexpr uint32_t NAND_MAX_PATH = 64;

struct NANDCommandBlock;
typedef void (*NANDAsyncCallback)(int32_t result, NANDCommandBlock* block);

// Plain fields only, so blocks and file infos may sit in console memory.
struct NANDCommandBlock
{
    void* mpUserData;
};

struct NANDFileInfo
{
    int32_t mHostFile;     // host file descriptor + 1 while open, else 0
    uint8_t mAccess;       // NAND_ACCESS_*
    uint8_t mbPrivateCopy; // writes go to a private copy, renamed over the file on close
    char mName[NAND_MAX_NAME + 1];
    uint32_t mPosition;
};

struct NANDStatus
{
    uint32_t mOwnerId;
    uint16_t mGroupId;
    uint8_t mAttribute;
    uint8_t mPermission;
};

// The save banner record, big-endian, 61600 bytes.
struct NANDBanner
{
    uint8_t mSignature[4];
    uint8_t mFlags[4];
    uint8_t mIconSpeed[2];
    uint8_t mReserved[22];
    uint8_t mComment[2][64]; // title, subtitle: 32 UTF-16 units each
    uint8_t mBannerTexture[24576];
    uint8_t mIconTexture[8][4608];
};
static_assert(sizeof(NANDBanner) == 61600);

constexpr uint32_t NAND_BANNER_SIGNATURE = 0x5749424E; // "WIBN"

int32_t NANDInit();
// The home directory's path (at most NAND_MAX_PATH characters with the terminator).
int32_t NANDGetHomeDir(char* path);

void NANDSetUserData(NANDCommandBlock* block, void* data);
void* NANDGetUserData(const NANDCommandBlock* block);

// Synchronous: with null names, the number of entries goes to *count; with names,
// up to *count names, each ended by a zero, and *count becomes the number written.
int32_t NANDReadDir(const char* path, char* names, uint32_t* count);
int32_t NANDReadDirAsync(const char* path, char* names, uint32_t* count, NANDAsyncCallback callback,
                         NANDCommandBlock* block);
int32_t NANDDeleteAsync(const char* name, NANDAsyncCallback callback, NANDCommandBlock* block);
int32_t NANDCreateAsync(const char* name, uint8_t permission, uint8_t attribute, NANDAsyncCallback callback,
                        NANDCommandBlock* block);
int32_t NANDOpenAsync(const char* name, NANDFileInfo* info, uint8_t access, NANDAsyncCallback callback,
                      NANDCommandBlock* block);
// The callback's result is the number of bytes moved, or a negative result.
int32_t NANDReadAsync(NANDFileInfo* info, void* buffer, uint32_t length, NANDAsyncCallback callback,
                      NANDCommandBlock* block);
int32_t NANDWriteAsync(NANDFileInfo* info, const void* buffer, uint32_t length, NANDAsyncCallback callback,
                       NANDCommandBlock* block);
int32_t NANDGetLengthAsync(NANDFileInfo* info, uint32_t* length, NANDAsyncCallback callback, NANDCommandBlock* block);
int32_t NANDCloseAsync(NANDFileInfo* info, NANDAsyncCallback callback, NANDCommandBlock* block);
int32_t NANDClose(NANDFileInfo* info);
int32_t NANDGetStatusAsync(const char* name, NANDStatus* status, NANDAsyncCallback callback, NANDCommandBlock* block);
// *answer gets NAND_CHECK_* bits for what would not fit.
int32_t NANDCheckAsync(uint32_t blocks, uint32_t files, uint32_t* answer, NANDAsyncCallback callback,
                       NANDCommandBlock* block);
int32_t NANDGetAvailableAreaAsync(uint32_t* blocks, uint32_t* files, NANDAsyncCallback callback,
                                  NANDCommandBlock* block);

// Clears the record and writes the signature, the flags and both texts (zero-
// terminated UTF-16, at most 32 units each); an empty or null title becomes " ".
void NANDInitBanner(NANDBanner* banner, uint32_t flags, const uint16_t* title, const uint16_t* subtitle);

// Host settings.
// The flash folder, for the next calls. By default "$XDG_DATA_HOME/tarvo/flash"
// ("~/.local/share/tarvo/flash" without it). It is created when the first file is.
void NANDHostSetRoot(const char* folder);
const char* NANDHostGetRoot();
// Room of the home directory (defaults: 2048 blocks, 64 files).
void NANDHostSetCapacity(uint32_t blocks, uint32_t files);

// The library's fixed point: delivers every completion of the calls made before
// it, in call order. Calls made by those callbacks complete at the next one.
void NANDHostAdvanceFrame();
uint32_t NANDHostGetPendingCount();

// Host test hooks: fault injection per call.
enum eNANDHostCall
{
    NAND_HOST_READ_DIR,
    NAND_HOST_READ_DIR_ASYNC,
    NAND_HOST_DELETE,
    NAND_HOST_CREATE,
    NAND_HOST_OPEN,
    NAND_HOST_READ,
    NAND_HOST_WRITE,
    NAND_HOST_GET_LENGTH,
    NAND_HOST_CLOSE,
    NAND_HOST_GET_STATUS,
    NAND_HOST_CHECK,
    NAND_HOST_GET_AVAILABLE_AREA,
    NAND_HOST_CALL_COUNT
};
// The (after + 1)-th next call of that kind fails with `result`: at once (the
// call answers it and nothing follows) or, with `atCompletion`, in its callback
// without doing anything. Synchronous calls answer it at once either way.
void NANDHostFailCall(eNANDHostCall call, int32_t result, bool atCompletion, uint32_t after = 0);
// The next `count` calls of that kind answer NAND_RESULT_BUSY at once.
void NANDHostBusyCalls(eNANDHostCall call, uint32_t count);
// The next write puts `bytes` bytes into its private copy and then the process
// is killed (SIGKILL), as a crash in the middle of writing a file would.
void NANDHostKillDuringWrite(uint32_t bytes);
// Calls of that kind made since the last reset (answered at once or not).
uint32_t NANDHostGetCallCount(eNANDHostCall call);
// Drops pending completions, faults and counters, forgets open files without
// committing them and restores the default capacity. The root stays.
void NANDHostReset();
