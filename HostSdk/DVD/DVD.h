#pragma once
#include <cstdint>
#include <string>

// The disc library over a host folder (the disc). Paths are relative to the
// disc's root, use '/' or '\', compare without regard to case and can never
// leave the folder: "..", absolute paths and links that lead outside are not
// found. Reads are in 32-byte units and may run fewer than 32 bytes past the
// file's end, from any offset (the bytes behind the end read as 0); they then
// return the whole rounded length.
//
// File infos and command blocks hold only plain fields, so they may sit in
// console memory and be cleared with memset when closed.

// Command block states (DVDGetCommandBlockStatus) and drive states
// (DVDGetDriveStatus).
constexpr int32_t DVD_STATE_FATAL_ERROR = -1;
constexpr int32_t DVD_STATE_IDLE = 0; // also: the block's last command has ended
constexpr int32_t DVD_STATE_BUSY = 1;
constexpr int32_t DVD_STATE_NO_DISC = 4;
constexpr int32_t DVD_STATE_WRONG_DISC = 6;
constexpr int32_t DVD_STATE_RETRY = 11;

// Read results below 0. A fatal error can never succeed (bad arguments, a read
// outside the file, a host read error); a retry fails only while the drive
// reports a condition (no disc, wrong disc, retry) and succeeds once it clears.
constexpr int32_t DVD_RESULT_FATAL_ERROR = -1;
constexpr int32_t DVD_RESULT_RETRY = -2;

struct DVDFileInfo;
typedef void (*DVDCallback)(int32_t result, DVDFileInfo* fileInfo);

struct DVDCommandBlock
{
    int32_t mState;        // DVD_STATE_IDLE, DVD_STATE_BUSY or DVD_STATE_FATAL_ERROR
    uint32_t mTransferred; // bytes of the current or last read
    // A pending asynchronous read.
    void* mpBuffer;
    int32_t mLength;
    int32_t mOffset;
    DVDCallback mCallback;
    DVDFileInfo* mpFileInfo;
    int64_t mReadyTime; // host nanoseconds at which a slowed read may complete
};

struct DVDFileInfo
{
    DVDCommandBlock mCommandBlock;
    uint32_t mLength; // the file's length in bytes
    int32_t mEntry;
    int32_t mHostFile; // host file descriptor + 1 while open, else 0
};

void DVDInit();
// The entry number of a file on the disc, or -1.
int32_t DVDConvertPathToEntrynum(const char* path);
bool DVDFastOpen(int32_t entry, DVDFileInfo* fileInfo);
// Synchronous read; `priority` is accepted and ignored. Returns the length read,
// or DVD_RESULT_FATAL_ERROR / DVD_RESULT_RETRY.
int32_t DVDReadPrio(DVDFileInfo* fileInfo, void* buffer, int32_t length, int32_t offset, int32_t priority);
// Starts a read that completes while its command block is polled
// (DVDGetCommandBlockStatus); the callback, when given, runs at completion.
// False when the arguments are refused outright.
bool DVDReadAsyncPrio(DVDFileInfo* fileInfo, void* buffer, int32_t length, int32_t offset, DVDCallback callback,
                      int32_t priority);
int32_t DVDGetCommandBlockStatus(DVDCommandBlock* block);
int32_t DVDGetTransferredSize(DVDFileInfo* fileInfo);
bool DVDClose(DVDFileInfo* fileInfo);
int32_t DVDGetDriveStatus();

// Host setting: the disc folder, for the next lookups (default "disc", relative
// to the working directory). Entry numbers handed out before are forgotten.
void DVDHostSetRoot(const char* folder);
// A copy of the disc folder: another thread may set a new one at any time.
std::string DVDHostGetRoot();

// Host test hooks.
// The drive reports `state`; while it is not idle or busy, synchronous reads
// return DVD_RESULT_RETRY and asynchronous reads stay pending.
void DVDHostSetDriveStatus(int32_t state);
// The next `count` reads fail with DVD_RESULT_FATAL_ERROR.
void DVDHostFailNextReads(uint32_t count);
// Every read takes at least `milliseconds` of host time.
void DVDHostSetReadDelay(uint32_t milliseconds);
// While held, a synchronous read stops after each 64 KB piece (its transferred
// size shows the bytes so far) and asynchronous reads stay pending, so a test
// can look at a read in progress without racing it.
void DVDHostHoldReads(bool hold);
// Reads issued so far (synchronous and asynchronous), to tell whether the disc was touched.
uint32_t DVDHostGetReadCount();
// Back to a clean drive: idle, no failures, no delay, not held, read count 0.
void DVDHostResetHooks();
