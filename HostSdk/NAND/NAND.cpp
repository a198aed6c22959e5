/*
 * Carries out flash calls on a host folder. An asynchronous call checks its arguments, then submit
 * consults the injected faults and queues a closure; NANDHostAdvanceFrame later runs the closures
 * in call order and passes the results to the callbacks. The queue, faults, capacity, root and
 * table of open descriptors share one static record without locks. Writers work on a suffixed
 * private copy that closeFile syncs and renames over the original, and NANDInit removes copies
 * left behind. Pointers captured by a closure must stay valid until it has run.
 */
#include "HostSdk/NAND/NAND.h"

#include "HostSdk/OS/OSMemory.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
constexpr char scHomeDir[] = "/title/00010000/54415256/data";
// Longer than any flash name, so a private copy is never listed or opened by name.
constexpr char scPrivateSuffix[] = ".tarvo-write";
constexpr uint32_t scDefaultBlocks = 2048;
constexpr uint32_t scDefaultFiles = 64;
constexpr uint32_t scMaxOpenFiles = 8;

// One accepted call waiting for the fixed point. With mbFailed set, mOperation is never run and
// mFailure is the result.
struct Pending
{
    NANDCommandBlock* mpBlock;
    NANDAsyncCallback mCallback;
    std::function<int32_t()> mOperation;
    bool mbFailed;
    int32_t mFailure;
};

// One injected failure, used up when it fires. mAfter counts the matching calls that still pass
// before it does.
struct Fault
{
    eNANDHostCall mCall;
    int32_t mResult;
    bool mbAtCompletion;
    uint32_t mAfter;
};

struct NANDData
{
    std::string mRoot;
    bool mbRootSet = false;
    uint32_t mCapacityBlocks = scDefaultBlocks;
    uint32_t mCapacityFiles = scDefaultFiles;
    std::vector<Pending> mPending;
    std::vector<Fault> mFaults;
    uint32_t maBusy[NAND_HOST_CALL_COUNT] = {};
    uint32_t maCalls[NAND_HOST_CALL_COUNT] = {};
    // Negative means no kill is armed. Zero is a real setting, a kill before the first byte, and
    // 64 bits hold the whole uint32_t range beside the -1.
    int64_t mKillBytes = -1;
    // This table, not the caller's NANDFileInfo, decides whether a file is open. Its size is also
    // the count held against scMaxOpenFiles.
    std::map<int, std::string> mOpenPrivate; // host descriptor -> private copy path ("" for reads)
};

NANDData& nand()
{
    static NANDData sData;
    return sData;
}

// Works out the default folder on first use and then keeps it, so later changes to the environment
// have no effect. A relative or empty variable is passed over; with neither usable, the folder is
// "flash" under the working directory.
const std::string& root()
{
    NANDData& data = nand();
    if (!data.mbRootSet)
    {
        const char* xdg = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        if (xdg && xdg[0] == '/')
        {
            data.mRoot = std::string(xdg) + "/tarvo/flash";
        }
        else if (home && home[0] == '/')
        {
            data.mRoot = std::string(home) + "/.local/share/tarvo/flash";
        }
        else
        {
            data.mRoot = "flash";
        }
        data.mbRootSet = true;
    }
    return data.mRoot;
}

// Gatekeeper for every name that becomes a host path. "save.bin" passes; "a..b", "a/b", an empty
// name and one of 13 characters do not.
bool isValidName(const char* name)
{
    if (!name)
    {
        return false;
    }
    const size_t length = std::strlen(name);
    if (length == 0 || length > NAND_MAX_NAME || std::strcmp(name, ".") == 0 || std::strstr(name, ".."))
    {
        return false;
    }
    for (size_t i = 0; i < length; ++i)
    {
        // Read as unsigned, so bytes from 0x80 up pass; as negative chars they would fall below
        // 0x20 and be refused.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == '/' || c == 0x7F)
        {
            return false;
        }
    }
    return true;
}

std::string hostPath(const char* name)
{
    return root() + "/" + name;
}

bool isRegularFile(const std::string& path, struct stat* info = nullptr)
{
    struct stat st;
    // lstat does not follow links, so a symbolic link in the folder counts as no file, even when
    // it points to a regular one.
    if (lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    {
        return false;
    }
    if (info)
    {
        *info = st;
    }
    return true;
}

// Rounds up to whole blocks: 0 bytes take 0 blocks, 1 and 16384 take 1, 16385 takes 2.
uint32_t blocksOf(uint64_t bytes)
{
    return static_cast<uint32_t>((bytes + NAND_BLOCK_SIZE - 1) / NAND_BLOCK_SIZE);
}

// The flash names in the folder, sorted; false when the folder does not exist.
bool listNames(std::vector<std::string>& names)
{
    names.clear();
    DIR* dir = opendir(root().c_str());
    if (!dir)
    {
        return false;
    }
    while (const dirent* entry = readdir(dir))
    {
        // The name check also drops "." and ".." and the private copies: the suffix has 12
        // characters, so with even a one-letter name in front the total passes NAND_MAX_NAME.
        if (isValidName(entry->d_name) && isRegularFile(hostPath(entry->d_name)))
        {
            names.emplace_back(entry->d_name);
        }
    }
    closedir(dir);
    // readdir promises no order; sorting gives the game the same listing each time for the same
    // files.
    std::sort(names.begin(), names.end());
    return true;
}

// Blocks and files the home directory uses, leaving out the named file.
void usage(uint32_t& blocks, uint32_t& files, const char* except = nullptr)
{
    blocks = 0;
    files = 0;
    std::vector<std::string> names;
    // The result can be ignored: a missing folder leaves the list empty, and the usage is then
    // zero.
    listNames(names);
    for (const std::string& name : names)
    {
        struct stat st;
        if ((except && name == except) || !isRegularFile(hostPath(name.c_str()), &st))
        {
            continue;
        }
        blocks += blocksOf(static_cast<uint64_t>(st.st_size));
        ++files;
    }
}

// Counts the call; a busy answer or an injected fault for it, else OK.
int32_t takeFault(eNANDHostCall call, bool& atCompletion)
{
    NANDData& data = nand();
    ++data.maCalls[call];
    atCompletion = false;
    // Busy answers come first and return early, so a busy call does not count towards a fault's
    // mAfter.
    if (data.maBusy[call] > 0)
    {
        --data.maBusy[call];
        return NAND_RESULT_BUSY;
    }
    for (auto it = data.mFaults.begin(); it != data.mFaults.end(); ++it)
    {
        if (it->mCall != call)
        {
            continue;
        }
        // The first fault of this kind settles the call, and later ones wait untouched. With
        // mAfter at 2, two calls pass while it drops to 0 and the third one fails. A second fault
        // for the same call starts counting only once the first is gone.
        if (it->mAfter > 0)
        {
            --it->mAfter;
            return NAND_RESULT_OK;
        }
        const int32_t result = it->mResult;
        atCompletion = it->mbAtCompletion;
        data.mFaults.erase(it);
        return result;
    }
    return NAND_RESULT_OK;
}

// Queues an operation for the next fixed point, after the call's fault check.
int32_t submit(eNANDHostCall call, NANDAsyncCallback callback, NANDCommandBlock* block,
               std::function<int32_t()> operation)
{
    bool atCompletion = false;
    const int32_t fault = takeFault(call, atCompletion);
    // A fault for the call itself returns here with nothing queued, so no callback follows. A
    // fault meant for the completion is queued in place of the operation's own result.
    if (fault != NAND_RESULT_OK && !atCompletion)
    {
        return fault;
    }
    nand().mPending.push_back({block, callback, std::move(operation), fault != NAND_RESULT_OK, fault});
    return NAND_RESULT_OK;
}

// The stored number is one higher than the descriptor, so a zeroed NANDFileInfo reads as closed
// although 0 is a valid descriptor. The result is -1 for a null or closed info.
int hostFile(const NANDFileInfo* info)
{
    return info ? info->mHostFile - 1 : -1;
}

// Asks for both a nonzero number in the info and its entry in the table, so an info whose
// descriptor is no longer listed is refused.
bool isOpen(const NANDFileInfo* info)
{
    return info && info->mHostFile > 0 && nand().mOpenPrivate.count(info->mHostFile - 1) != 0;
}

// Makes the root and its missing parents from left to right. For "/a/b" the calls are mkdir "/a",
// then "/a/b"; i > 0 keeps the leading slash from producing an empty path.
bool ensureRoot()
{
    std::string path;
    const std::string& full = root();
    for (size_t i = 0; i <= full.size(); ++i)
    {
        if (i == full.size() || (full[i] == '/' && i > 0))
        {
            path = full.substr(0, i);
            // A folder that already exists is the normal case for the parents and does not stop
            // the walk.
            if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
            {
                return false;
            }
        }
    }
    return true;
}

// pwrite may take fewer bytes than asked, so the loop goes on with the rest. It writes at explicit
// offsets and leaves the descriptor's own position alone. A failure can leave some of the bytes
// written.
bool writeAll(int fd, const uint8_t* bytes, size_t length, off_t offset)
{
    while (length > 0)
    {
        const ssize_t written = pwrite(fd, bytes, length, offset);
        // Zero counts as failure too; going on without progress could loop forever.
        if (written <= 0)
        {
            return false;
        }
        bytes += written;
        length -= static_cast<size_t>(written);
        offset += written;
    }
    return true;
}

// What a failed host call means to the game: a missing file, a refusal, no
// room; anything else is the flash failing.
int32_t resultOfErrno(int error)
{
    switch (error)
    {
    case ENOENT:
    case ENOTDIR:
        return NAND_RESULT_NOEXISTS;
    case EACCES:
    case EPERM:
    case EROFS:
        return NAND_RESULT_ACCESS;
    case ENOSPC:
    case EDQUOT:
        return NAND_RESULT_MAXBLOCKS;
    case EMFILE:
    case ENFILE:
        return NAND_RESULT_MAXFD;
    default:
        return NAND_RESULT_FATAL_ERROR;
    }
}

// Copies the file's bytes into a fresh private copy opened for reading and
// writing; on failure, leaves errno as the failed call set it.
int openPrivateCopy(const std::string& original, const std::string& copy)
{
    const int source = open(original.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (source < 0)
    {
        return -1;
    }
    // O_TRUNC empties a leftover copy of the same name, so no old bytes remain behind the new
    // ones. Reading is allowed as well because a file opened for both directions is read through
    // this descriptor.
    const int target = open(copy.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    bool ok = target >= 0;
    uint8_t buffer[16384];
    off_t offset = 0;
    while (ok)
    {
        const ssize_t got = read(source, buffer, sizeof(buffer));
        if (got <= 0)
        {
            // Zero is the end of the source and means success; a negative count is a read error.
            ok = got == 0;
            break;
        }
        ok = writeAll(target, buffer, static_cast<size_t>(got), offset);
        offset += got;
    }
    // Saved before the cleanup, since close and unlink may set errno themselves and the caller
    // turns it into a flash result.
    const int error = errno;
    close(source);
    if (!ok)
    {
        if (target >= 0)
        {
            close(target);
        }
        unlink(copy.c_str());
        errno = error;
        return -1;
    }
    return target;
}

int32_t closeFile(NANDFileInfo* info, bool commit)
{
    if (!isOpen(info))
    {
        return NAND_RESULT_INVALID;
    }
    NANDData& data = nand();
    const int fd = hostFile(info);
    // Copied out of the map before the erase, which destroys the stored string.
    const std::string copy = data.mOpenPrivate[fd];
    data.mOpenPrivate.erase(fd);
    int32_t result = NAND_RESULT_OK;
    if (!copy.empty())
    {
        // The data must be on disk before the rename; otherwise a crash could leave the file's
        // name pointing at contents that were never stored.
        const bool synced = fsync(fd) == 0;
        close(fd);
        // Cutting the suffix gives back the path to replace: "<root>/save.tarvo-write" becomes
        // "<root>/save".
        const std::string original = copy.substr(0, copy.size() - (sizeof(scPrivateSuffix) - 1));
        // rename replaces the original in one step, so the name refers to either the old file or
        // the new one. When syncing or renaming fails, the copy is dropped and the old file stays.
        if (!commit || !synced || rename(copy.c_str(), original.c_str()) != 0)
        {
            unlink(copy.c_str());
            result = commit ? NAND_RESULT_FATAL_ERROR : NAND_RESULT_OK;
        }
    }
    else
    {
        close(fd);
    }
    // Runs on failure as well: the descriptor is gone either way, so a second close answers
    // NAND_RESULT_INVALID.
    info->mHostFile = 0;
    info->mbPrivateCopy = 0;
    return result;
}

// Shared by both directory calls. Only the home directory can be listed; a valid plain name
// answers NAND_RESULT_NOEXISTS, other paths NAND_RESULT_INVALID.
int32_t doReadDir(const char* path, char* names, uint32_t* count)
{
    if (!path || !count)
    {
        return NAND_RESULT_INVALID;
    }
    if (std::strcmp(path, scHomeDir) != 0)
    {
        return isValidName(path) ? NAND_RESULT_NOEXISTS : NAND_RESULT_INVALID;
    }
    // The console's home directory is there from the title's first start; the
    // host folder only once a file is made, so until then it lists empty.
    std::vector<std::string> list;
    listNames(list);
    if (!names)
    {
        *count = static_cast<uint32_t>(list.size());
        return NAND_RESULT_OK;
    }
    // On input *count is a number of names, not bytes. Names are packed end to end with their
    // zeros, so the buffer needs up to 13 bytes for each one asked for.
    const uint32_t written = std::min<uint32_t>(*count, static_cast<uint32_t>(list.size()));
    char* out = names;
    for (uint32_t i = 0; i < written; ++i)
    {
        std::memcpy(out, list[i].c_str(), list[i].size() + 1);
        out += list[i].size() + 1;
    }
    *count = written;
    return NAND_RESULT_OK;
}

void putBE16(uint8_t* p, uint16_t v)
{
    p[0] = static_cast<uint8_t>(v >> 8);
    p[1] = static_cast<uint8_t>(v);
}

void putBE32(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v >> 24);
    p[1] = static_cast<uint8_t>(v >> 16);
    p[2] = static_cast<uint8_t>(v >> 8);
    p[3] = static_cast<uint8_t>(v);
}

// Copies at most 31 units and writes no terminator: the last of the 32 units stays zero only
// because NANDInitBanner clears the record first. "Hi" becomes the bytes 00 48 00 69.
void putText(uint8_t* out, const uint16_t* text, bool spaceWhenEmpty)
{
    uint32_t units = 0;
    while (text && units < 31 && text[units] != 0)
    {
        putBE16(out + 2 * units, text[units]);
        ++units;
    }
    if (units == 0 && spaceWhenEmpty)
    {
        putBE16(out, ' ');
    }
}
} // namespace

int32_t NANDInit()
{
    // Private copies left by a writer that never closed (a crash) are dropped: the
    // files they were to replace are still whole.
    if (DIR* dir = opendir(root().c_str()))
    {
        // Paths are collected first and removed after closedir, so the folder does not change
        // while it is being read.
        std::vector<std::string> stale;
        while (const dirent* entry = readdir(dir))
        {
            const size_t length = std::strlen(entry->d_name);
            const size_t suffix = sizeof(scPrivateSuffix) - 1;
            // The length must exceed the suffix, so a file named just like the suffix, with no
            // flash name in front, is kept.
            if (length > suffix && std::strcmp(entry->d_name + length - suffix, scPrivateSuffix) == 0)
            {
                stale.push_back(hostPath(entry->d_name));
            }
        }
        closedir(dir);
        for (const std::string& path : stale)
        {
            if (isRegularFile(path))
            {
                unlink(path.c_str());
            }
        }
    }
    return NAND_RESULT_OK;
}

int32_t NANDGetHomeDir(char* path)
{
    if (!path)
    {
        return NAND_RESULT_INVALID;
    }
    std::memcpy(path, scHomeDir, sizeof(scHomeDir));
    return NAND_RESULT_OK;
}

void NANDSetUserData(NANDCommandBlock* block, void* data)
{
    if (block)
    {
        block->mpUserData = data;
    }
}

void* NANDGetUserData(const NANDCommandBlock* block)
{
    return block ? block->mpUserData : nullptr;
}

// Runs at once, ahead of operations still queued: a file whose creation is pending is not listed
// yet.
int32_t NANDReadDir(const char* path, char* names, uint32_t* count)
{
    bool atCompletion = false;
    const int32_t fault = takeFault(NAND_HOST_READ_DIR, atCompletion);
    return fault != NAND_RESULT_OK ? fault : doReadDir(path, names, count);
}

int32_t NANDReadDirAsync(const char* path, char* names, uint32_t* count, NANDAsyncCallback callback,
                         NANDCommandBlock* block)
{
    if (!path || !count)
    {
        return NAND_RESULT_INVALID;
    }
    // The path is copied because the caller's string may be gone by the fixed point. names and
    // count are captured as plain pointers and must outlive the call.
    const std::string dir(path);
    return submit(NAND_HOST_READ_DIR_ASYNC, callback, block,
                  [dir, names, count] { return doReadDir(dir.c_str(), names, count); });
}

int32_t NANDDeleteAsync(const char* name, NANDAsyncCallback callback, NANDCommandBlock* block)
{
    if (!isValidName(name))
    {
        return NAND_RESULT_INVALID;
    }
    // The full path is fixed here, so a later NANDHostSetRoot does not redirect a queued delete.
    const std::string path = hostPath(name);
    return submit(NAND_HOST_DELETE, callback, block,
                  [path]
                  {
                      if (!isRegularFile(path))
                      {
                          return NAND_RESULT_NOEXISTS;
                      }
                      return unlink(path.c_str()) == 0 ? NAND_RESULT_OK : NAND_RESULT_FATAL_ERROR;
                  });
}

int32_t NANDCreateAsync(const char* name, uint8_t, uint8_t, NANDAsyncCallback callback, NANDCommandBlock* block)
{
    if (!isValidName(name))
    {
        return NAND_RESULT_INVALID;
    }
    const std::string path = hostPath(name);
    return submit(NAND_HOST_CREATE, callback, block,
                  [path]
                  {
                      struct stat st;
                      // Anything under this name blocks the creation, even a link or a folder that
                      // the listing would hide.
                      if (lstat(path.c_str(), &st) == 0)
                      {
                          return NAND_RESULT_EXISTS;
                      }
                      uint32_t blocks = 0;
                      uint32_t files = 0;
                      usage(blocks, files);
                      // Checked before ensureRoot, so a refused creation does not leave a new
                      // folder behind.
                      if (files >= nand().mCapacityFiles)
                      {
                          return NAND_RESULT_MAXFILES;
                      }
                      if (!ensureRoot())
                      {
                          return NAND_RESULT_FATAL_ERROR;
                      }
                      // O_EXCL makes the check and the creation one step; a file that appeared
                      // since the lstat gives EEXIST instead of being opened.
                      const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
                      if (fd < 0)
                      {
                          return errno == EEXIST ? NAND_RESULT_EXISTS : NAND_RESULT_FATAL_ERROR;
                      }
                      close(fd);
                      return NAND_RESULT_OK;
                  });
}

int32_t NANDOpenAsync(const char* name, NANDFileInfo* info, uint8_t access, NANDAsyncCallback callback,
                      NANDCommandBlock* block)
{
    if (!isValidName(name) || !info || access < NAND_ACCESS_READ || access > NAND_ACCESS_RW)
    {
        return NAND_RESULT_INVALID;
    }
    // Only the name is captured and the path is built at completion, so unlike delete and create
    // this call uses the root set by then. info is filled in at that time too and stays untouched
    // until the fixed point.
    const std::string fileName(name);
    return submit(NAND_HOST_OPEN, callback, block,
                  [fileName, info, access]
                  {
                      NANDData& data = nand();
                      const std::string path = hostPath(fileName.c_str());
                      if (!isRegularFile(path))
                      {
                          return NAND_RESULT_NOEXISTS;
                      }
                      if (data.mOpenPrivate.size() >= scMaxOpenFiles)
                      {
                          return NAND_RESULT_MAXFD;
                      }
                      const bool writing = (access & NAND_ACCESS_WRITE) != 0;
                      const std::string copy = writing ? path + scPrivateSuffix : std::string();
                      // A reader opens the original itself. If a writer's rename replaces that
                      // file meanwhile, the open descriptor goes on reading the old contents.
                      const int fd =
                          writing ? openPrivateCopy(path, copy) : open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
                      if (fd < 0)
                      {
                          return resultOfErrno(errno);
                      }
                      // An empty string marks a reader, which tells closeFile that there is
                      // nothing to sync or rename.
                      data.mOpenPrivate[fd] = copy;
                      info->mHostFile = fd + 1;
                      info->mAccess = access;
                      info->mbPrivateCopy = writing ? 1 : 0;
                      // Fits with its zero, since isValidName allowed at most NAND_MAX_NAME
                      // characters.
                      std::memcpy(info->mName, fileName.c_str(), fileName.size() + 1);
                      info->mPosition = 0;
                      return NAND_RESULT_OK;
                  });
}

int32_t NANDReadAsync(NANDFileInfo* info, void* buffer, uint32_t length, NANDAsyncCallback callback,
                      NANDCommandBlock* block)
{
    if (!isOpen(info) || (!buffer && length > 0))
    {
        return NAND_RESULT_INVALID;
    }
    return submit(NAND_HOST_READ, callback, block,
                  [info, buffer, length]
                  {
                      // Checked again because a close queued earlier may have run by now. A close
                      // and then a read made in the same frame are both accepted, and the read's
                      // callback gets NAND_RESULT_ACCESS.
                      if (!isOpen(info) || !(info->mAccess & NAND_ACCESS_READ))
                      {
                          return NAND_RESULT_ACCESS;
                      }
                      uint32_t done = 0;
                      while (done < length)
                      {
                          // Short reads are continued until length is reached or the file ends.
                          // From position 10 in a 25-byte file, a request for 20 bytes gives 15,
                          // and the position becomes 25. A host error leaves the position
                          // unchanged.
                          const ssize_t got = pread(hostFile(info), static_cast<uint8_t*>(buffer) + done, length - done,
                                                    static_cast<off_t>(info->mPosition) + done);
                          if (got < 0)
                          {
                              return NAND_RESULT_FATAL_ERROR;
                          }
                          if (got == 0)
                          {
                              break;
                          }
                          done += static_cast<uint32_t>(got);
                      }
                      OSHostNoteWrite(buffer, done);
                      info->mPosition += done;
                      return static_cast<int32_t>(done);
                  });
}

int32_t NANDWriteAsync(NANDFileInfo* info, const void* buffer, uint32_t length, NANDAsyncCallback callback,
                       NANDCommandBlock* block)
{
    // The byte count comes back as an int32_t, where negative values mean failure, so longer
    // writes are refused.
    if (!isOpen(info) || (!buffer && length > 0) || length > 0x7FFFFFFFu)
    {
        return NAND_RESULT_INVALID;
    }
    return submit(NAND_HOST_WRITE, callback, block,
                  [info, buffer, length]
                  {
                      NANDData& data = nand();
                      if (!isOpen(info) || !(info->mAccess & NAND_ACCESS_WRITE))
                      {
                          return NAND_RESULT_ACCESS;
                      }
                      const int fd = hostFile(info);
                      struct stat st;
                      if (fstat(fd, &st) != 0)
                      {
                          return NAND_RESULT_FATAL_ERROR;
                      }
                      const uint64_t end = uint64_t(info->mPosition) + length;
                      // Overwriting never shrinks the file: 100 bytes written at the start of a
                      // 20000-byte copy leave its size at 20000, or 2 blocks.
                      const uint64_t newSize = std::max<uint64_t>(end, static_cast<uint64_t>(st.st_size));
                      uint32_t blocks = 0;
                      uint32_t files = 0;
                      // The original of this file is left out because the new size stands in for
                      // it; counting both would charge the file twice.
                      usage(blocks, files, info->mName);
                      // With 2046 blocks in other files and the default capacity, a 2-block result
                      // just fits; with 2047 it does not. The sum is 64-bit so that it cannot
                      // wrap.
                      if (uint64_t(blocks) + blocksOf(newSize) > data.mCapacityBlocks)
                      {
                          return 0; // nothing moved: the flash is full
                      }
                      const uint8_t* bytes = static_cast<const uint8_t*>(buffer);
                      if (data.mKillBytes >= 0)
                      {
                          // Never more than the write itself holds. SIGKILL cannot be caught, so
                          // no cleanup runs and the private copy stays for the next NANDInit to
                          // remove.
                          const size_t part = std::min<size_t>(static_cast<size_t>(data.mKillBytes), length);
                          writeAll(fd, bytes, part, static_cast<off_t>(info->mPosition));
                          std::raise(SIGKILL);
                      }
                      if (!writeAll(fd, bytes, length, static_cast<off_t>(info->mPosition)))
                      {
                          return NAND_RESULT_FATAL_ERROR;
                      }
                      info->mPosition += length;
                      return static_cast<int32_t>(length);
                  });
}

int32_t NANDGetLengthAsync(NANDFileInfo* info, uint32_t* length, NANDAsyncCallback callback, NANDCommandBlock* block)
{
    if (!isOpen(info) || !length)
    {
        return NAND_RESULT_INVALID;
    }
    return submit(NAND_HOST_GET_LENGTH, callback, block,
                  [info, length]
                  {
                      struct stat st;
                      // For a writer this measures the private copy, so the length includes writes
                      // not yet committed by a close.
                      if (!isOpen(info) || fstat(hostFile(info), &st) != 0)
                      {
                          return NAND_RESULT_INVALID;
                      }
                      *length =
                          static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(st.st_size), 0xFFFFFFFFu));
                      return NAND_RESULT_OK;
                  });
}

int32_t NANDCloseAsync(NANDFileInfo* info, NANDAsyncCallback callback, NANDCommandBlock* block)
{
    if (!isOpen(info))
    {
        return NAND_RESULT_INVALID;
    }
    return submit(NAND_HOST_CLOSE, callback, block, [info] { return closeFile(info, true); });
}

int32_t NANDClose(NANDFileInfo* info)
{
    bool atCompletion = false;
    const int32_t fault = takeFault(NAND_HOST_CLOSE, atCompletion);
    // Having no completion to wait for, this call answers a fault of either kind here. The file
    // then stays open and can be closed again.
    if (fault != NAND_RESULT_OK)
    {
        return fault;
    }
    return closeFile(info, true);
}

int32_t NANDGetStatusAsync(const char* name, NANDStatus* status, NANDAsyncCallback callback, NANDCommandBlock* block)
{
    if (!isValidName(name) || !status)
    {
        return NAND_RESULT_INVALID;
    }
    const std::string path = hostPath(name);
    return submit(NAND_HOST_GET_STATUS, callback, block,
                  [path, status]
                  {
                      if (!isRegularFile(path))
                      {
                          return NAND_RESULT_NOEXISTS;
                      }
                      // Host ownership and modes are not consulted; every existing file reports
                      // these same values.
                      status->mOwnerId = 0;
                      status->mGroupId = 0;
                      status->mAttribute = 0;
                      status->mPermission = NAND_PERM_OWNER_READ | NAND_PERM_OWNER_WRITE;
                      return NAND_RESULT_OK;
                  });
}

int32_t NANDCheckAsync(uint32_t blocks, uint32_t files, uint32_t* answer, NANDAsyncCallback callback,
                       NANDCommandBlock* block)
{
    if (!answer)
    {
        return NAND_RESULT_INVALID;
    }
    return submit(NAND_HOST_CHECK, callback, block,
                  [blocks, files, answer]
                  {
                      const NANDData& data = nand();
                      uint32_t usedBlocks = 0;
                      uint32_t usedFiles = 0;
                      usage(usedBlocks, usedFiles);
                      *answer = 0;
                      // With 2000 blocks used out of 2048, asking for 48 passes and asking for 49
                      // sets the bit. The two limits are tested separately, so both bits can be
                      // set together.
                      if (uint64_t(usedBlocks) + blocks > data.mCapacityBlocks)
                      {
                          *answer |= NAND_CHECK_HOME_NOSPACE;
                      }
                      if (uint64_t(usedFiles) + files > data.mCapacityFiles)
                      {
                          *answer |= NAND_CHECK_HOME_NOINODE;
                      }
                      return NAND_RESULT_OK;
                  });
}

int32_t NANDGetAvailableAreaAsync(uint32_t* blocks, uint32_t* files, NANDAsyncCallback callback,
                                  NANDCommandBlock* block)
{
    if (!blocks || !files)
    {
        return NAND_RESULT_INVALID;
    }
    return submit(NAND_HOST_GET_AVAILABLE_AREA, callback, block,
                  [blocks, files]
                  {
                      // NANDHostSetCapacity may set a limit below what is already used; the test
                      // before each subtraction then gives 0 instead of wrapping to a huge number.
                      const NANDData& data = nand();
                      uint32_t usedBlocks = 0;
                      uint32_t usedFiles = 0;
                      usage(usedBlocks, usedFiles);
                      *blocks = data.mCapacityBlocks > usedBlocks ? data.mCapacityBlocks - usedBlocks : 0;
                      *files = data.mCapacityFiles > usedFiles ? data.mCapacityFiles - usedFiles : 0;
                      return NAND_RESULT_OK;
                  });
}

void NANDInitBanner(NANDBanner* banner, uint32_t flags, const uint16_t* title, const uint16_t* subtitle)
{
    if (!banner)
    {
        return;
    }
    // Must come first: putText relies on the zeros for its terminators, and the icon speed and
    // both textures are left zero for the caller to fill.
    std::memset(banner, 0, sizeof(NANDBanner));
    putBE32(banner->mSignature, NAND_BANNER_SIGNATURE);
    putBE32(banner->mFlags, flags);
    putText(banner->mComment[0], title, true);
    putText(banner->mComment[1], subtitle, false);
}

void NANDHostSetRoot(const char* folder)
{
    NANDData& data = nand();
    // A null or empty folder selects the relative "flash", not the default taken from the
    // environment.
    data.mRoot = folder && *folder ? folder : "flash";
    data.mbRootSet = true;
}

// The pointer refers to the stored string and may become invalid at the next NANDHostSetRoot.
const char* NANDHostGetRoot()
{
    return root().c_str();
}

void NANDHostSetCapacity(uint32_t blocks, uint32_t files)
{
    nand().mCapacityBlocks = blocks;
    nand().mCapacityFiles = files;
}

void NANDHostAdvanceFrame()
{
    std::vector<Pending> due;
    // The queue is emptied before any callback runs. A call made inside a callback lands in the
    // new list, so it waits for the next fixed point and cannot disturb this loop.
    due.swap(nand().mPending);
    for (Pending& pending : due)
    {
        // The file work happens here, not in the original call, and each operation sees what the
        // earlier ones did. A create and an open of the same name queued in one frame therefore
        // both succeed if nothing else fails.
        const int32_t result = pending.mbFailed ? pending.mFailure : pending.mOperation();
        if (pending.mCallback)
        {
            pending.mCallback(result, pending.mpBlock);
        }
    }
}

uint32_t NANDHostGetPendingCount()
{
    return static_cast<uint32_t>(nand().mPending.size());
}

void NANDHostFailCall(eNANDHostCall call, int32_t result, bool atCompletion, uint32_t after)
{
    // The enum is used as an index into the per-call arrays, so values outside the range are
    // ignored.
    if (call >= 0 && call < NAND_HOST_CALL_COUNT)
    {
        nand().mFaults.push_back({call, result, atCompletion, after});
    }
}

void NANDHostBusyCalls(eNANDHostCall call, uint32_t count)
{
    if (call >= 0 && call < NAND_HOST_CALL_COUNT)
    {
        // Replaces an earlier count instead of adding to it; 0 ends the busy answers.
        nand().maBusy[call] = count;
    }
}

void NANDHostKillDuringWrite(uint32_t bytes)
{
    nand().mKillBytes = bytes;
}

uint32_t NANDHostGetCallCount(eNANDHostCall call)
{
    return call >= 0 && call < NAND_HOST_CALL_COUNT ? nand().maCalls[call] : 0;
}

void NANDHostReset()
{
    NANDData& data = nand();
    // Dropped operations never run and their callbacks are never called.
    data.mPending.clear();
    data.mFaults.clear();
    std::memset(data.maBusy, 0, sizeof(data.maBusy));
    std::memset(data.maCalls, 0, sizeof(data.maCalls));
    data.mKillBytes = -1;
    // Descriptors are closed without a rename and the copies are deleted, so the originals keep
    // their last committed contents.
    for (const auto& [fd, copy] : data.mOpenPrivate)
    {
        close(fd);
        if (!copy.empty())
        {
            unlink(copy.c_str());
        }
    }
    data.mOpenPrivate.clear();
    data.mCapacityBlocks = scDefaultBlocks;
    data.mCapacityFiles = scDefaultFiles;
}
