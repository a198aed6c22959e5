#pragma once
#include "Tarvo/GameStorage/ClSaveListProcessor.h"

namespace QzLoadGameManagement::detail
{
// Lists the slots, lets the player pick one, takes the player through the
// difficulty and brightness screens, clears the slot's old save and profile,
// reserves it with an empty save, writes the profile and starts the story.
class ClNewGame : public ClSaveListProcessor
{
public:
    enum eStage : unsigned int
    {
        STAGE_CHOOSING = 4,
        STAGE_OVERWRITE_QUESTION = 5,
        STAGE_NO_DEVICE_QUESTION = 6,
        STAGE_STORAGE_ERROR_QUESTION = 7,
        STAGE_DEVICE_FULL_QUESTION = 8,
        STAGE_SLOT_CHOSEN = 10,
        STAGE_DIFFICULTY = 11,
        STAGE_BRIGHTNESS = 12,
        STAGE_DELETING_SAVE = 15,
        STAGE_DELETING_PROFILE = 16,
        STAGE_WRITING_EMPTY_SAVE = 17,
        STAGE_ERROR_MESSAGE = 18,
        STAGE_FINISHED = 19
    };

    static constexpr int scSaveNameCount = 5;

    ClNewGame() : ClSaveListProcessor(STAGE_ERROR_MESSAGE, true) {}

    const char* getProcessorType() const override { return "New Game"; }
    void onUiBack(int argument) override;
    void onUiAccept(int argument) override;
    void onUiEvent(ClStorageEventAction::eEvent event, int argument) override;
    void onStorageResult(const QzStorage::ClResult& result) override;
    void onStorageError(const QzStorage::ClResult& result) override;
    void reset() override;
    void execute() override;

    // The first of "thorn00.sav" to "thorn04.sav" no listed file has (any
    // case); "thorn04.sav" when all are taken, and then `taken` is set.
    void getNewSaveName(char* name, unsigned int size, bool* taken) const;

    int mSlotToReplace = -1;
    bool mDoNotWriteToDevice = false;

private:
    bool writing() const { return !mDoNotWriteToDevice; }
    void choose() override;
    void headerWithoutDevice() override { errorMessage(0); }
    void nameSlot();
    void deleteOldSave();
    void deleteOldProfile();
    void writeEmptySave();
    void writeProfile();
    void playWithoutSaving();
    void startGame();
    void noSaveDevice();
    void question(unsigned int stage, int message, eConfirmOptions options);
    void finish();
    void backFromScreens();
    // The device for the next step; false (and the error shown) without one.
    InStorageArea* device();
};

ClNewGame& getNewGameInstance();

// Shows one of the flow's four screens with player 1's focus and hides the
// others; the empty name hides them all.
void showScreen(const char* name);
} // namespace QzLoadGameManagement::detail
