#pragma once
#include <cstdint>

#include "QzMachine/Dev/ClLinkedList.h"
#include "QzMachine/MachineProfile/InProfileManager.h"
#include "QzMachine/MachineProfile/Impl/ClProfile_Base.h"
#include "QzMachine/MachineStorage/QzStorage.h"
#include "QzMachine/Memory/ClMemoryPool.h"
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMachine/Signals/Callbacks/ClValidator.h"

// Two players' profiles in memory, loaded from and saved to "default.prf" and
// the profile file of the save slot in use.
class ClProfileManager_Base : public InProfileManager
{
public:
    static constexpr uint16_t scProfileManagerBaseMagic = 0x5052; // "PR"
    static constexpr uint16_t scVersion = 3;
    static constexpr unsigned int scProfileCount = 2;
    static constexpr unsigned int scProfileFileSize = 1824;
    static constexpr unsigned int scMaxPendingTasks = 4;
    static constexpr const char* scDefaultProfileFilename = "default.prf";
    // A device that stays busy is asked again at once, then after waits that
    // double from the first to the longest.
    static constexpr float scFirstRetryWait = 0.1f;
    static constexpr float scLongestRetryWait = 2.0f;

    // The header and the two profiles: the part of the file readers look at.
    struct StoredData
    {
        QzBE<uint16_t> mMagic;
        QzBE<uint16_t> mVersion;
        ClProfileRecord maProfiles[scProfileCount];
    };
    static_assert(sizeof(StoredData) == 580);

    // The whole file; the bytes after the data mean nothing and are zero.
    struct StoredFile
    {
        StoredData mData;
        uint8_t maUnused[scProfileFileSize - sizeof(StoredData)];
    };
    static_assert(sizeof(StoredFile) == scProfileFileSize);

    // Installed by the game: the default profile's store first, the working
    // profile's second, then the mode.
    using MergeFunction = void (*)(ClProfileStore* first, ClProfileStore* second, int mode);

    enum eMergeMode
    {
        MERGE_DEFAULT_LOADED = 0,
        MERGE_SLOT_LOADED = 1,
        MERGE_SAVE_SLOT = 2,
        MERGE_SAVE_DEFAULT = 3
    };

    static ClProfileManager_Base* instance();
    ClProfileManager_Base();

    void initialize() override;
    void terminate() override;
    // Starts the retries whose wait has passed (mission time).
    void tick(float missionDelta, float gameDelta) override;
    unsigned int getMaxProfiles() const override { return scProfileCount; }
    InProfile* getProfile(unsigned int index) override;
    InProfile* findProfile(const char*) override { return nullptr; }

    // The working profiles take the defaults, then the current file (or
    // "default.prf" when none is set) is read.
    void load();
    // Merges for a save and asks the write validator, which schedules the write;
    // false while the device is not valid.
    bool save();
    // Writes "default.prf", then the current file when one is set; the last id.
    QzStorage::RequestId executeSave();
    // No current file; the working profiles take the default profiles' settings.
    void reset();

    // "thorn02.SAV" gives "thorn02.prf": lower case, ".sav" turned into ".prf".
    static void convertToProfileFilename(const QzStorage::ClFilename& saveName, char* output, unsigned int size);
    static bool isValidLoadBuffer(const void* file);
    static void setToDefaults(StoredData* data);
    // Merges a file's two stores into the data (which the caller has given the
    // defaults); a file with another magic or version gives the defaults and false.
    static bool loadFromBuffer(const void* file, StoredData* data);

    void setMergeFunction(MergeFunction function) { mpMergeFunction = function; }
    void setWriteValidator(ClFunctionValidator<QzStorage::ClWriteValidatorData>::Function function)
    {
        mWriteValidator.mpFunction = function;
    }
    void setCurrentFilename(const char* name) { mCurrentFilename = name; }
    const QzStorage::ClFilename& getCurrentFilename() const { return mCurrentFilename; }
    StoredFile* getDefaultDataBlock() { return &mDefaultData; }
    StoredFile* getWorkingDataBlock() { return &mWorkingData; }
    InProfile* getDefaultProfile(unsigned int index) { return index < scProfileCount ? &maDefault[index] : nullptr; }
    int getPendingCount() const { return mPending.getElementCount(); }
    bool hasSucceeded() const { return (mFlags & scFlagSucceeded) != 0; }

    void onStorageResult(const QzStorage::ClResult& result);

    // Host tests: back to a freshly built manager.
    void hostReset();

private:
    struct ClProfileStorageTask : public ClListElement
    {
        QzStorage::RequestId mId;
        uint8_t* mpReadBuffer;
        bool mbLoad;
        QzStorage::ClFilename mName;
        uint32_t mBusyCount;
        float mRetryWait; // seconds until the next try; only while mId is NO_REQUEST
    };

    static constexpr uint32_t scFlagInitialized = 1;
    static constexpr uint32_t scFlagSucceeded = 2;

    QzStorage::RequestId loadInternal(const char* name);
    QzStorage::RequestId saveInternal(const char* name);
    QzStorage::RequestId startInternal(const char* name, bool load);
    // Starts the task's read or write; false when the device refused it.
    bool request(ClProfileStorageTask* task);
    void deleteTask(ClProfileStorageTask* task);
    void merge(int mode);
    bool isDefaultFile(const ClProfileStorageTask* task) const;

    StoredFile mWorkingData;
    StoredFile mDefaultData;
    ClProfile_Base maWorking[scProfileCount];
    ClProfile_Base maDefault[scProfileCount];
    uint32_t mFlags = 0;
    ClProfileStorageTask maTasks[scMaxPendingTasks];
    ClMemoryPool<ClProfileStorageTask> mTaskPool;
    ClLinkedList mPending;
    ClMethodListener<QzStorage::ClResult, ClProfileManager_Base> mResultListener;
    QzStorage::ClFilename mCurrentFilename;
    MergeFunction mpMergeFunction = nullptr;
    ClFunctionValidator<QzStorage::ClWriteValidatorData> mWriteValidator;
};
