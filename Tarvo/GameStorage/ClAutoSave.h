#pragma once
#include "Tarvo/GameStorage/ClWritingProcessor.h"

namespace QzLoadGameManagement::detail
{
// Writes the prepared save file to the current slot, then saves the profile.
class ClAutoSave : public ClWritingProcessor
{
public:
    enum eStage : unsigned int
    {
        STAGE_ERROR_MESSAGE = 1
    };

    const char* getProcessorType() const override { return "Autosave"; }
    void onUiAccept(int argument) override;
    void onStorageResult(const QzStorage::ClResult& result) override;
    void onStorageError(const QzStorage::ClResult& result) override;
    void reset() override;
    void execute() override;
    void retry() override { save(); }
    // This save is dropped; autosave stays on.
    void giveUp() override { finish(); }

private:
    void save();
    void errorMessage(int message);
    // Game play this save paused goes on, with HUD input unlocked.
    void resumeGamePlay();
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
