/*
 * Measures the save directory and stores the result in the device's byte counts. update runs
 * numbered stages: listing, check for required files, free area, one length query for each file,
 * then the totals; stages 4 and 6 only wait for a callback. Both waits end in onTaskComplete,
 * which sends the scan to stage 5 for the next file. mNames and maSizes share one index, so a size
 * belongs to the name at the same position.
 */
#include "QzMachine/MachineStorage/Impl_WII/ClScanTask_WII.h"

#include "HostSdk/OS/OSInterrupt.h"
#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"
#include "QzMachine/MachineStorage/Impl_WII/ClStorageDevice_WII.h"
#include "QzMath/QzString.h"

using namespace QzStorage;

namespace
{

// Only the table's names are kept, each once: there are fewer of them than the
// buffer holds, so no other file in the directory can push a required one out.
bool isNewTableName(const char* name, const ClFilenameBuffer& kept)
{
    if (ClScanTask_WII::getSaveFileTypeIndex(name) == InStorageManager::SAVE_DIR_FILE_COUNT)
    {
        return false;
    }
    for (uint32_t i = 0; i < kept.getCount(); ++i)
    {
        if (QzStricmp(kept.getFilename(i), name, ClFilename::scSize) == 0)
        {
            return false;
        }
    }
    return true;
}
// The table has 14 entries and the buffer 16 places. A table grown past 16 stops the build here
// instead of losing names at run time.
static_assert(InStorageManager::SAVE_DIR_FILE_COUNT <= ClScanTask_WII::scNameCount);
} // namespace

ClScanTask_WII* ClScanTask_WII::create(Handle handle, int nextStage)
{
    return ClStorageManager_Base::createTask<ClScanTask_WII>(handle, nextStage);
}

ClScanTask_WII::ClScanTask_WII(Handle handle, int nextStage) : ClListingTask_WII(handle, nextStage)
{
}

void ClScanTask_WII::getTaskInfo(char* text, unsigned int size) const
{
    QzSnprintf(text, size, "Scan");
}

// The result for an unknown name is one past the last entry, so it has to be compared with
// SAVE_DIR_FILE_COUNT before it is used as a table index.
int ClScanTask_WII::getSaveFileTypeIndex(const char* name)
{
    const InStorageManager* manager = ClStorageManager_Base::instance();
    for (int i = 0; i < InStorageManager::SAVE_DIR_FILE_COUNT; ++i)
    {
        if (QzStricmp(manager->getFileName(static_cast<InStorageManager::eSaveDirFile>(i)), name, ClFilename::scSize) ==
            0)
        {
            return i;
        }
    }
    return InStorageManager::SAVE_DIR_FILE_COUNT;
}

// A successful flash call leaves the task marked as done, though the scan still has work. Status
// and error code are therefore put back to busy and pending.
void ClScanTask_WII::onTaskComplete(int result)
{
    ClStorageTask_WII::onTaskComplete(result);
    if (mStatus != STATUS_DONE)
    {
        return; // a failure ends the scan
    }
    mStatus = STATUS_BUSY;
    mErrorCode = scErrPending;
    // Only a finished length query moves on to the next name. After the free-area query mIndex is
    // still 0, so stage 5 begins with the first name.
    if (mStage == 6)
    {
        ++mIndex;
    }
    mStage = 5;
}

int ClScanTask_WII::update()
{
    ClStorageManager_Base* manager = ClStorageManager_Base::instance();
    switch (mStage)
    {
    case 0:
        startStaged(mpDevice, 1);
        break;
    case 1:
        // Starts from the worst case: nothing used, everything needed, nothing free. A scan that
        // fails early leaves these values in place.
        mpDevice->mUsedBytes = 0;
        mpDevice->mNeededBytes = manager->getSaveGameRequiredSpaceBytes();
        mpDevice->mFreeBytes = 0;
        queueListing(isNewTableName, 2);
        break;
    case 2:
    {
        bool complete = true;
        for (int entry = 0; entry < InStorageManager::SAVE_DIR_FILE_COUNT && complete; ++entry)
        {
            const auto file = static_cast<InStorageManager::eSaveDirFile>(entry);
            if (!manager->getIsFileRequired(file))
            {
                continue;
            }
            // Assumes the file is missing until a listed name matches. The first required file
            // without a match ends both loops with false; a table without required files leaves
            // the result true.
            complete = false;
            for (uint32_t i = 0; i < mNames.getCount() && !complete; ++i)
            {
                complete = QzStricmp(mNames.getFilename(i), manager->getFileName(file), ClFilename::scSize) == 0;
            }
        }
        mpDevice->mbSaveDirComplete = complete;
        mStage = 3;
        break;
    }
    case 3:
    {
        // Holds the completion callback back until stage 4 is set. Otherwise onTaskComplete could
        // set stage 5 first, the line below would overwrite it with 4, and the scan would wait
        // forever.
        OSDisableInterrupts();
        setUserData(nullptr);
        const int32_t result = NANDGetAvailableAreaAsync(&mFreeBlocks, &mFreeFiles, QzGetAvailableArea, &mCommandBlock);
        // A busy flash leaves the stage at 3, so the next update asks again.
        if (result == NAND_RESULT_BUSY)
        {
            mErrorCode = scErrPending;
        }
        else if (result != NAND_RESULT_OK)
        {
            onError(result);
        }
        else
        {
            mStage = 4;
        }
        OSEnableInterrupts();
        break;
    }
    case 5:
    {
        // Names outside the table are stepped over without a length query. The listing filter
        // already keeps them out, so this loop normally does not move.
        while (mIndex < mNames.getCount() &&
               getSaveFileTypeIndex(mNames.getFilename(mIndex)) == InStorageManager::SAVE_DIR_FILE_COUNT)
        {
            ++mIndex;
        }
        if (mIndex >= mNames.getCount())
        {
            mStage = 7;
            break;
        }
        OSDisableInterrupts();
        // Sends the length of this file to the slot with the same index as its name; it has to be
        // set before the open call starts.
        mpAuxiliary = &maSizes[mIndex];
        QzStrcpy(maPath, sizeof(maPath), mNames.getFilename(mIndex));
        setUserData(&mFileInfo);
        const int32_t result = NANDOpenAsync(maPath, &mFileInfo, NAND_ACCESS_READ, QzGetFileLength, &mCommandBlock);
        if (result == NAND_RESULT_BUSY)
        {
            mErrorCode = scErrPending;
        }
        else if (result != NAND_RESULT_OK)
        {
            onError(result);
        }
        else
        {
            mStage = 6;
        }
        OSEnableInterrupts();
        break;
    }
    case 7:
    {
        uint32_t used = 0;
        uint32_t required = 0;
        for (uint32_t i = 0; i < mNames.getCount(); ++i)
        {
            const int entry = getSaveFileTypeIndex(mNames.getFilename(i));
            if (entry != InStorageManager::SAVE_DIR_FILE_COUNT)
            {
                used += maSizes[i];
                required += manager->getFileRequiredSpaceBytes(static_cast<InStorageManager::eSaveDirFile>(entry));
            }
        }
        const uint32_t total = manager->getSaveGameRequiredSpaceBytes();
        mpDevice->mUsedBytes = used;
        // Counts the room still to be claimed by missing files, from the required sizes and not
        // the measured ones. With a total of 500 and 300 for the files present, 200 is needed; the
        // comparison keeps a larger sum from wrapping below zero.
        mpDevice->mNeededBytes = required < total ? total - required : 0;
        mStage = scStageDone;
        break;
    }
    case scStageDone:
        finishFromErrorCode(true);
        if (mStatus == STATUS_DONE && mpDevice)
        {
            // Multiplied in 64 bits and capped at 0xFFFFFFFF, since a large free area in bytes may
            // not fit the 32-bit field. After a failed scan the free count stays 0.
            const uint64_t bytes = uint64_t(mFreeBlocks) * NAND_BLOCK_SIZE;
            mpDevice->mFreeBytes = bytes < 0xFFFFFFFFu ? uint32_t(bytes) : 0xFFFFFFFFu;
        }
        break;
    default: // 4 and 6 wait for a callback
        break;
    }
    return mErrorCode;
}
