#pragma once
#include "Tarvo/GameStorage/ClStorageProcessor.h"

namespace QzLoadGameManagement::detail
{
// Lists the saves of the flash, lets the player pick one and restores it.
class ClLoadGame : public ClStorageProcessor
{
public:
    enum eStage : unsigned int
    {
        STAGE_IDLE = 0,
        STAGE_COUNTING = 1,
        STAGE_LISTING = 2,
        STAGE_READING_HEADER = 3,
        STAGE_CHOOSING = 5,
        STAGE_NO_SAVES = 8,
        STAGE_ERROR_MESSAGE = 9,
        STAGE_FINISHED = 10,
        STAGE_LOADING = 11
    };

    const char* getProcessorType() const override { return "Load Game"; }
    void onUiBack(int argument) override;
    void onUiAccept(int argument) override;
    void onUiEvent(ClStorageEventAction::eEvent event, int argument) override;
    void onStorageResult(const QzStorage::ClResult& result) override;
    void onStorageError(const QzStorage::ClResult& result) override;
    void reset() override;
    void execute() override;
    unsigned int getStage() const override { return mStage; }

    unsigned int mStage = STAGE_IDLE;
    int mFileCount = 0;
    QzStorage::ClFilenameBuffer mFilenames;
    unsigned int mCurrentFileIndex = 0;
    bool mbValidLoadGame = false;

private:
    void list();
    void readHeader();
    void parseHeader();
    void choose();
    void loadSlot(int slot);
    void enterGame();
    void errorMessage(int message);
    void finish();
    // A request the device could not take ends as a failed one would.
    void issued(QzStorage::RequestId id);
};

ClLoadGame& getLoadGameInstance();
} // namespace QzLoadGameManagement::detail
