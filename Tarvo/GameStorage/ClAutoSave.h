#pragma once
#include "Tarvo/GameStorage/ClStorageProcessor.h"

namespace QzLoadGameManagement::detail
{
// Writes the prepared save file to the current slot, then saves the profile.
class ClAutoSave : public ClStorageProcessor
{
public:
    enum eStage : unsigned int
    {
        STAGE_IDLE = 0,
        STAGE_ERROR_MESSAGE = 1,
        STAGE_WRITING = 2,
        STAGE_DEVICE_MISSING = 3,
        STAGE_NO_DEVICE_SELECTED = 4,
        STAGE_WRITE_FAILED = 5,
        STAGE_DEVICE_FULL = 6,
        STAGE_DEVICE_CHANGED = 7,
        STAGE_FINISHED = 10
    };

    const char* getProcessorType() const override { return "Autosave"; }
    void onUiBack(int argument) override;
    void onUiAccept(int argument) override;
    void onUiEvent(ClStorageEventAction::eEvent, int) override {}
    void onStorageResult(const QzStorage::ClResult& result) override;
    void onStorageError(const QzStorage::ClResult& result) override;
    void reset() override;
    void execute() override;
    void setPostTask(ePostTaskType task) override { mPostTask = task; }
    unsigned int getStage() const override { return mStage; }

    unsigned int mStage = STAGE_IDLE;
    ePostTaskType mPostTask = POST_TASK_NONE;
    bool mUnfreezeGameOnFinish = true;

private:
    void save();
    void errorMessage(int message);
    void finish();
};

// Tells the player that autosave is off, or asks for the storage area again.
class ClAutosaveDisabled : public ClStorageProcessor
{
public:
    const char* getProcessorType() const override { return "ClAutosaveDisabled"; }
    void onUiBack(int) override { done(); }
    void onUiAccept(int) override { done(); }
    void onUiEvent(ClStorageEventAction::eEvent, int) override { done(); }
    void onStorageResult(const QzStorage::ClResult&) override {}
    void onStorageError(const QzStorage::ClResult&) override {}
    void reset() override;
    void execute() override;
    unsigned int getStage() const override { return mStage; }

    unsigned int mStage = 0;

private:
    void done();
};

ClAutoSave& getAutoSaveInstance();
ClAutosaveDisabled& getAutosaveDisabledInstance();
} // namespace QzLoadGameManagement::detail
