/*
 * Declares the processor behind the load screen. The base class walks the saves and calls back
 * into choose or headerWithoutDevice, and the UI and storage handlers move mStage on from there.
 */
#pragma once
#include "Tarvo/GameStorage/ClSaveListProcessor.h"

namespace QzLoadGameManagement::detail
{
// Lists the saves of the flash, lets the player pick one and restores it.
class ClLoadGame : public ClSaveListProcessor
{
public:
    // mStage also holds the base class's listing stages, so these values must stay distinct from
    // them.
    enum eStage : unsigned int
    {
        STAGE_CHOOSING = 5,
        STAGE_NO_SAVES = 8,
        STAGE_ERROR_MESSAGE = 9,
        STAGE_FINISHED = 10,
        STAGE_LOADING = 11
    };

    // The base receives the stage for error messages, the one in which onUiAccept closes the
    // screen.
    ClLoadGame() : ClSaveListProcessor(STAGE_ERROR_MESSAGE, false) {}

    const char* getProcessorType() const override { return "Load Game"; }
    void onUiBack(int argument) override;
    void onUiAccept(int argument) override;
    void onUiEvent(ClStorageEventAction::eEvent event, int argument) override;
    void onStorageResult(const QzStorage::ClResult& result) override;
    void onStorageError(const QzStorage::ClResult& result) override;
    void reset() override;
    void execute() override;

    // True once a save has been restored in this run; it decides whether closing the screen
    // unlocks HUD input.
    bool mbValidLoadGame = false;

private:
    void choose() override;
    void headerWithoutDevice() override { finish(); }
    void loadSlot(int slot);
    void enterGame();
    void finish();
    void hideSlotList();
};

ClLoadGame& getLoadGameInstance();
} // namespace QzLoadGameManagement::detail
