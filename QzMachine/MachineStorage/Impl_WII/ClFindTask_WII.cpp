/*
 * Lists the game's directory with two flash calls: the first only counts the entries, the second
 * fills a buffer sized from that count. update moves from stage to stage and stays at the wait
 * stage once the second call has started. finalize then walks the packed names and adds those that
 * pass the pattern and the filter to the caller's buffer. That buffer is only pointed to, so it
 * has to outlive the task.
 */
#include "QzMachine/MachineStorage/Impl_WII/ClFindTask_WII.h"

#include <cstring>

#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"
#include "QzMath/QzString.h"

using namespace QzStorage;

namespace
{
enum
{
    STAGE_START = 0,
    STAGE_COUNT = 1,
    STAGE_LIST = 2,
    STAGE_WAIT = 3
};
// A name of at most 12 characters and its terminator.
constexpr uint32_t scListEntryBytes = NAND_MAX_NAME + 1;
} // namespace

ClFindTask_WII* ClFindTask_WII::create(Handle handle, ClFilenameBuffer& names, const char* pattern, Filter filter)
{
    return ClStorageManager_Base::createTask<ClFindTask_WII>(handle, names, pattern, filter);
}

ClFindTask_WII::ClFindTask_WII(Handle handle, ClFilenameBuffer& names, const char* pattern, Filter filter)
    : ClStorageTask_WII(handle, STAGE_START, 0), mPattern(pattern), mpNames(&names), mpFilter(filter)
{
    // The caller's buffer is emptied at creation, not when the listing runs, so earlier names are
    // gone even if the request fails later.
    mpNames->clear();
    mErrorCode = scErrPending;
}

ClFindTask_WII::~ClFindTask_WII()
{
    // The list belongs to the task and is freed here; the name buffer belongs to the caller and is
    // only let go.
    ClStorageManager_Base::instance()->free(mpList);
    mpList = nullptr;
    mpNames = nullptr;
}

void ClFindTask_WII::getTaskInfo(char* text, unsigned int size) const
{
    QzSnprintf(text, size, "Find ('%s')", mPattern.get());
}

bool ClFindTask_WII::onError(int result)
{
    // update also sends a count of zero here as NAND_RESULT_NOEXISTS, so an empty directory and a
    // missing one both end as a success without names.
    if (result == NAND_RESULT_NOEXISTS)
    {
        // No directory: no files.
        mEntryCount = 0;
        mStatus = STATUS_DONE;
        mErrorCode = ERR_NONE;
        return true;
    }
    return ClStorageTask_WII::onError(result);
}

int ClFindTask_WII::update()
{
    if (mStage == STAGE_START)
    {
        if (!onStart())
        {
            return mErrorCode;
        }
        mStage = STAGE_COUNT;
    }
    if (mStage == STAGE_COUNT)
    {
        // With no list to fill, the call only reports the entry count. A busy result leaves the
        // stage as it is, so the next update counts again.
        const int32_t result = NANDReadDir(maHomeDir, nullptr, &mEntryCount);
        if (result == NAND_RESULT_BUSY)
        {
            mErrorCode = scErrPending;
            return mErrorCode;
        }
        if (result != NAND_RESULT_OK || mEntryCount == 0)
        {
            if (!onError(result == NAND_RESULT_OK ? NAND_RESULT_NOEXISTS : result))
            {
                mStatus = STATUS_FAILED;
            }
            return mErrorCode;
        }
        // Rounds up to whole 32-byte blocks: 3 entries of 13 bytes need 39 bytes and get 64.
        mListSize = (mEntryCount * scListEntryBytes + 31) & ~31u;
        mpList = mEntryCount <= 0xFFFFFFFFu / scListEntryBytes - 1
                     ? static_cast<char*>(ClStorageManager_Base::instance()->allocate(mListSize, 32))
                     : nullptr;
        if (!mpList)
        {
            // No room for the names: end rather than list into nothing.
            mStatus = STATUS_FAILED;
            mErrorCode = scErrInternal;
            return mErrorCode;
        }
        std::memset(mpList, 0, mListSize);
        mStage = STAGE_LIST;
    }
    // If the call does not start, the stage stays at the listing and a later update tries again
    // with the list already allocated.
    if (mStage == STAGE_LIST &&
        callStarted(NANDReadDirAsync(maHomeDir, mpList, &mEntryCount, QzFindFiles, &mCommandBlock)))
    {
        mStage = STAGE_WAIT;
    }
    return mErrorCode;
}

void ClFindTask_WII::finalize()
{
    // A successful listing without entries never allocated mpList, so it leaves here too.
    if (mStatus != STATUS_DONE || !mpList || !mpNames)
    {
        return;
    }
    // Only this one pattern narrows the listing; with any other text every name passes.
    const bool savesOnly = QzStricmp(mPattern, "*.sav", ClFilename::scSize) == 0;
    const char* name = mpList;
    const char* const end = mpList + mListSize;
    for (uint32_t i = 0; i < mEntryCount && name < end; ++i)
    {
        // Names lie back to back with one terminator each: after "a.sav", 5 characters long, the
        // next name starts 6 bytes further on.
        const size_t length = strnlen(name, size_t(end - name));
        if (name + length == end)
        {
            break; // no terminator inside the list
        }
        const bool kept = (!savesOnly || std::strstr(name, ".sav")) && (!mpFilter || mpFilter(name, *mpNames));
        if (kept)
        {
            mpNames->addFilename(ClFilename(name));
        }
        name += length + 1;
    }
}
