/*
 * Keeps two images of the profile file in memory, working and default, and moves them to and from
 * storage as pending tasks. load and executeSave start tasks through startInternal, and request
 * hands each one to the device. onStorageResult later finds the task by its id and merges, retries
 * or deletes it, while tick restarts the tasks whose wait has run out. The result listener is
 * added with the first pending task and removed when the list is found empty.
 */
#include "QzMachine/MachineProfile/Impl/ClProfileManager_Base.h"

#include <cstddef>
#include <cstring>
#include <new>

#include "QzMachine/MachineStorage/InStorageArea.h"
#include "QzMachine/MachineStorage/Impl/ClStorageDevice_Base.h"
#include "QzMachine/MachineStorage/Impl/ClStorageManager_Base.h"
#include "QzMath/QzString.h"

using namespace QzStorage;

namespace
{
constexpr uint32_t scStoreOffset = 28; // of profile 0's store in the file
constexpr uint32_t scRecordSize = 288; // the distance between the two profiles
// Pins the file layout: with a 4-byte header the store sits 24 bytes into a record, and the second
// store begins at 28 + 288 = 316. Moving a member ahead of mSettings stops the build here.
static_assert(offsetof(ClProfileManager_Base::StoredData, maProfiles) + offsetof(ClProfileRecord, mSettings) ==
              scStoreOffset);
static_assert(scStoreOffset + scRecordSize + sizeof(ClProfileStore) <= ClProfileManager_Base::scProfileFileSize);
} // namespace

InProfileManager* InProfileManager::instance()
{
    return ClProfileManager_Base::instance();
}

ClProfileManager_Base* ClProfileManager_Base::instance()
{
    static ClProfileManager_Base sInstance;
    return &sInstance;
}

ClProfileManager_Base::ClProfileManager_Base() : mResultListener(this, &ClProfileManager_Base::onStorageResult)
{
    // The whole block goes into the file, so its unused tail is cleared too. This also wipes the
    // stores the members were built with, which is why the loop constructs them again in place.
    std::memset(static_cast<void*>(&mWorkingData), 0, sizeof(mWorkingData));
    std::memset(static_cast<void*>(&mDefaultData), 0, sizeof(mDefaultData));
    for (unsigned int i = 0; i < scProfileCount; ++i)
    {
        new (&mWorkingData.mData.maProfiles[i].mSettings) ClProfileStore();
        new (&mDefaultData.mData.maProfiles[i].mSettings) ClProfileStore();
        mWorkingData.mData.maProfiles[i].mIndex = 255;
        mDefaultData.mData.maProfiles[i].mIndex = 255;
        maWorking[i].bind(&mWorkingData.mData.maProfiles[i]);
        maDefault[i].bind(&mDefaultData.mData.maProfiles[i]);
    }
    mWorkingData.mData.mMagic = scProfileManagerBaseMagic;
    mWorkingData.mData.mVersion = scVersion;
    mDefaultData.mData.mMagic = scProfileManagerBaseMagic;
    mDefaultData.mData.mVersion = scVersion;
    mTaskPool.initialize(maTasks, scMaxPendingTasks);
    // Comes after the binding, so the profiles have their records when it reaches them. Later
    // calls return at the flag.
    initialize();
}

void ClProfileManager_Base::initialize()
{
    if (mFlags & scFlagInitialized)
    {
        return;
    }
    mFlags |= scFlagInitialized;
    for (unsigned int i = 0; i < scProfileCount; ++i)
    {
        maWorking[i].initialize(static_cast<uint8_t>(i));
        maDefault[i].initialize(static_cast<uint8_t>(i));
    }
}

void ClProfileManager_Base::terminate()
{
    // deleteTask unlinks the head, so asking for the first element again each time empties the
    // list.
    while (ClListElement* element = mPending.getFirstElement())
    {
        deleteTask(static_cast<ClProfileStorageTask*>(element));
    }
    ClStorageManager_Base::instance()->removeResultListener(&mResultListener);
}

void ClProfileManager_Base::tick(float missionDelta, float)
{
    for (ClListElement* element = mPending.getFirstElement(); element;)
    {
        ClProfileStorageTask* task = static_cast<ClProfileStorageTask*>(element);
        // Taken before the task can be deleted, since deleteTask unlinks it and returns it to the
        // pool.
        element = element->mpNext;
        // A task with an id is still waiting for its result; only those put off by a busy device
        // count down.
        if (task->mId != NO_REQUEST)
        {
            continue;
        }
        task->mRetryWait -= missionDelta;
        // With a wait of 0.1 and ticks of 0.03 seconds, the device is asked on the fourth tick. A
        // retry it refuses outright drops the task for good.
        if (task->mRetryWait <= 0.0f && !request(task))
        {
            deleteTask(task);
        }
    }
    if (mPending.getElementCount() == 0)
    {
        ClStorageManager_Base::instance()->removeResultListener(&mResultListener);
    }
}

InProfile* ClProfileManager_Base::getProfile(unsigned int index)
{
    return index < scProfileCount ? &maWorking[index] : nullptr;
}

bool ClProfileManager_Base::isDefaultFile(const ClProfileStorageTask* task) const
{
    return std::strcmp(task->mName, scDefaultProfileFilename) == 0;
}

bool ClProfileManager_Base::request(ClProfileStorageTask* task)
{
    ClStorageDevice_Base* device = ClStorageManager_Base::instance()->retrieveCurrentStorageDevice();
    if (!device)
    {
        return false;
    }
    if (task->mbLoad)
    {
        // A retry reuses the buffer, so it is cleared first; bytes the read does not fill stay
        // zero.
        std::memset(task->mpReadBuffer, 0, scProfileFileSize);
        ClByteBuffer buffer = {task->mpReadBuffer, scProfileFileSize};
        task->mId = device->readFile(task->mName, buffer);
    }
    else
    {
        // No copy is made here: the device is given a pointer to the manager's own block.
        StoredFile* block = isDefaultFile(task) ? &mDefaultData : &mWorkingData;
        const ClByteBuffer buffer = {reinterpret_cast<uint8_t*>(block), scProfileFileSize};
        task->mId = device->writeFile(task->mName, ClUtf8Ptr(), buffer);
    }
    return task->mId != NO_REQUEST;
}

RequestId ClProfileManager_Base::startInternal(const char* name, bool load)
{
    ClStorageManager_Base* storage = ClStorageManager_Base::instance();
    // Tested before a task or buffer is taken, so a refusal here leaves nothing to give back.
    if (!storage->getDeviceValid() || mPending.getElementCount() >= int(scMaxPendingTasks) ||
        !storage->retrieveCurrentStorageDevice() || mTaskPool.isEmpty())
    {
        return NO_REQUEST;
    }
    ClProfileStorageTask* task = mTaskPool.take();
    // Tasks are reused from the pool, so each field is set anew.
    task->mId = NO_REQUEST;
    task->mpReadBuffer = nullptr;
    task->mbLoad = load;
    task->mName = name;
    task->mBusyCount = 0;
    task->mRetryWait = 0.0f;
    if (load)
    {
        task->mpReadBuffer = static_cast<uint8_t*>(storage->allocate(scProfileFileSize, 64));
        if (!task->mpReadBuffer)
        {
            mTaskPool.give(task);
            return NO_REQUEST;
        }
    }
    if (!request(task))
    {
        // For a save, the pointer passed here is still null.
        storage->free(task->mpReadBuffer);
        mTaskPool.give(task);
        return NO_REQUEST;
    }
    // Linked only once the device has accepted the request; from here on onStorageResult can match
    // its id.
    mPending.addAtTail(task);
    if (mPending.getElementCount() == 1)
    {
        storage->addResultListener(&mResultListener);
    }
    return task->mId;
}

RequestId ClProfileManager_Base::loadInternal(const char* name)
{
    return startInternal(name, true);
}

RequestId ClProfileManager_Base::saveInternal(const char* name)
{
    return startInternal(name, false);
}

// Leaves the result listener alone, so a caller that may have emptied the list has to remove it.
void ClProfileManager_Base::deleteTask(ClProfileStorageTask* task)
{
    ClStorageManager_Base::instance()->free(task->mpReadBuffer);
    task->mpReadBuffer = nullptr;
    if (mPending.findElement(task))
    {
        mPending.removeElement(task);
    }
    mTaskPool.give(task);
}

void ClProfileManager_Base::merge(int mode)
{
    // Until the game installs a function, merging does nothing and the two images stay
    // independent.
    if (!mpMergeFunction)
    {
        return;
    }
    for (unsigned int i = 0; i < scProfileCount; ++i)
    {
        mpMergeFunction(&mDefaultData.mData.maProfiles[i].mSettings, &mWorkingData.mData.maProfiles[i].mSettings, mode);
    }
}

void ClProfileManager_Base::load()
{
    // Defaults go in first, because a file's stores are merged over what is already there. They
    // also remain in place if the read cannot be started.
    for (ClProfile_Base& profile : maWorking)
    {
        profile.loadDefaultSettings();
    }
    if (mCurrentFilename.isEmpty())
    {
        // The default profiles are refreshed only on this path, since a slot file fills the
        // working image alone.
        for (ClProfile_Base& profile : maDefault)
        {
            profile.loadDefaultSettings();
        }
        loadInternal(scDefaultProfileFilename);
    }
    else
    {
        loadInternal(mCurrentFilename);
    }
}

bool ClProfileManager_Base::save()
{
    // Runs before the device check, so the merge has taken effect even when false is returned.
    merge(mCurrentFilename.isEmpty() ? MERGE_SAVE_DEFAULT : MERGE_SAVE_SLOT);
    if (!ClStorageManager_Base::instance()->getDeviceValid())
    {
        return false;
    }
    ClWriteValidatorData data = {NO_REQUEST};
    mWriteValidator.validate(data);
    // True means that the validator was asked, not that anything has been written.
    return true;
}

RequestId ClProfileManager_Base::executeSave()
{
    if (mCurrentFilename.isEmpty())
    {
        return saveInternal(scDefaultProfileFilename);
    }
    // The id of this write is not returned, so a caller can follow only the current file's write.
    // Together the two take up two task slots.
    saveInternal(scDefaultProfileFilename);
    return saveInternal(mCurrentFilename);
}

void ClProfileManager_Base::reset()
{
    mCurrentFilename = "";
    merge(MERGE_DEFAULT_LOADED);
}

void ClProfileManager_Base::onStorageResult(const ClResult& result)
{
    // Tasks waiting for a retry carry NO_REQUEST as their id, so such a result would match one of
    // them by mistake.
    if (result.mRequest == NO_REQUEST)
    {
        return;
    }
    ClProfileStorageTask* task = nullptr;
    for (ClListElement* element = mPending.getFirstElement(); element && !task; element = element->mpNext)
    {
        ClProfileStorageTask* candidate = static_cast<ClProfileStorageTask*>(element);
        if (candidate->mId == result.mRequest)
        {
            task = candidate;
        }
    }
    if (!task)
    {
        return;
    }
    if (result.mError == ERR_DEVICE_BUSY)
    {
        // Asked again at once the first time, then after a wait that doubles, so
        // a device that stays busy is not asked (and allocated for) every frame.
        ++task->mBusyCount;
        // Marks the task as idle, which is what lets tick count its wait down.
        task->mId = NO_REQUEST;
        if (task->mBusyCount == 1)
        {
            if (!request(task))
            {
                deleteTask(task);
            }
        }
        else
        {
            // The second busy answer waits 0.1 seconds, the third 0.2, the fourth 0.4 and the
            // sixth 1.6. The seventh reaches 3.2 and is cut to 2.0, where it stays.
            float wait = scFirstRetryWait;
            for (uint32_t i = 2; i < task->mBusyCount && wait < scLongestRetryWait; ++i)
            {
                wait *= 2.0f;
            }
            task->mRetryWait = wait < scLongestRetryWait ? wait : scLongestRetryWait;
        }
    }
    else if (result.mError == ERR_NONE)
    {
        // Rejected contents have already turned the working image into defaults, and the merge is
        // skipped.
        if (task->mbLoad && loadFromBuffer(task->mpReadBuffer, &mWorkingData.mData))
        {
            if (isDefaultFile(task))
            {
                // The same buffer fills the default image as well, and does so before the merge,
                // which is given both.
                loadFromBuffer(task->mpReadBuffer, &mDefaultData.mData);
                merge(MERGE_DEFAULT_LOADED);
            }
            else
            {
                merge(MERGE_SLOT_LOADED);
            }
        }
        // Set for saves too, and for a read whose contents were rejected: it tells only that a
        // transfer ended without error.
        mFlags |= scFlagSucceeded;
        deleteTask(task);
    }
    else
    {
        // A failed read falls back to defaults in the images that file would have filled; a failed
        // write leaves both as they are.
        if (task->mbLoad)
        {
            if (isDefaultFile(task))
            {
                setToDefaults(&mDefaultData.mData);
            }
            setToDefaults(&mWorkingData.mData);
        }
        deleteTask(task);
    }
    if (mPending.getElementCount() == 0)
    {
        ClStorageManager_Base::instance()->removeResultListener(&mResultListener);
    }
}

void ClProfileManager_Base::convertToProfileFilename(const ClFilename& saveName, char* output, unsigned int size)
{
    if (!output || size == 0)
    {
        return;
    }
    QzStrcpy(output, size, saveName);
    QzStrToLower(output);
    const int position = ClStorageManager_Base::isSaveGameFileName(output);
    if (position >= 0)
    {
        // For "thorn02.sav" the position is 8, so only the three letters after the dot change and
        // the terminator stays. A name that is not a save file's is merely lower-cased.
        std::memcpy(output + position, "prf", 3);
    }
}

bool ClProfileManager_Base::isValidLoadBuffer(const void* file)
{
    if (!file)
    {
        return false;
    }
    const StoredData* data = static_cast<const StoredData*>(file);
    // Only the header is checked; the stores behind it are not looked at.
    return data->mMagic == scProfileManagerBaseMagic && data->mVersion == scVersion;
}

void ClProfileManager_Base::setToDefaults(StoredData* data)
{
    if (!data)
    {
        return;
    }
    data->mMagic = scProfileManagerBaseMagic;
    data->mVersion = scVersion;
    // Only the settings are replaced; each record's mIndex keeps its value.
    for (ClProfileRecord& record : data->maProfiles)
    {
        ClProfile_Base::setDefaultSettings(record.mSettings);
    }
}

bool ClProfileManager_Base::loadFromBuffer(const void* file, StoredData* data)
{
    // Null data also ends here, and setToDefaults ignores it.
    if (!data || !isValidLoadBuffer(file))
    {
        setToDefaults(data);
        return false;
    }
    const StoredData* image = static_cast<const StoredData*>(file);
    data->mMagic = image->mMagic.get();
    data->mVersion = image->mVersion.get();
    for (unsigned int i = 0; i < scProfileCount; ++i)
    {
        // Only the stores are taken over; the mIndex values in the file are not read.
        data->maProfiles[i].mSettings.load(&image->maProfiles[i].mSettings);
    }
    return true;
}

void ClProfileManager_Base::hostReset()
{
    // Frees the buffers and removes the listener while the object is still alive. Rebuilding at
    // the same address keeps pointers from instance() usable.
    terminate();
    this->~ClProfileManager_Base();
    new (this) ClProfileManager_Base();
}
