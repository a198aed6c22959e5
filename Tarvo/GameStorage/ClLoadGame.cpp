/*
 * Drives the load screen from listing the saves to restoring one. execute starts the base class's
 * count, whose storage results pass through listResult until choose shows the slots. A picked slot
 * goes to loadSlot, which issues the read; its result leads to enterGame, which restores the file.
 * finish closes the screen, and mStage tells each callback which of these steps it belongs to.
 */
#include "Tarvo/GameStorage/ClLoadGame.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/MachineProfile/InProfile.h"
#include "QzMachine/MachineStorage/InStorageArea.h"
#include "QzMachine/MachineStorage/InStorageManager.h"
#include "Tarvo/GameStorage/ClAutosaveManager.h"
#include "QzEngine/EngineGUI/Widgets/ClFadeWidget.h"
#include "Tarvo/GameUI2/Widgets/ClLoadGameWidget.h"

namespace QzLoadGameManagement::detail
{
using namespace QzStorage;

ClLoadGame& getLoadGameInstance()
{
    static ClLoadGame sInstance;
    return sInstance;
}

void ClLoadGame::execute()
{
    // Cleared at the start of each run, so a run that fails after an earlier success unlocks the
    // HUD again.
    mbValidLoadGame = false;
    QzHudManagement::lockUI();
    if (!checkProfile())
    {
        errorMessage(0);
        return;
    }
    count();
}

void ClLoadGame::choose()
{
    hideActivityMessage(true);
    hideActivityDialog();
    QzHudManagement::unlockUI();
    ClLoadGameWidget* widget = slotList();
    // Both the widget and the file list must have entries; otherwise the player gets the message
    // that there are no saves.
    if (widget && widget->mNumSlotsFilled > 0 && mFilenames.getCount() > 0)
    {
        mStage = STAGE_CHOOSING;
        widget->finalizeSlots(false);
        showDialog("loadgame");
        return;
    }
    mStage = STAGE_NO_SAVES;
    showMessage(getErrorMessageStringID(8));
}

void ClLoadGame::loadSlot(int slot)
{
    QzHudManagement::lockUI();
    ClLoadGameWidget* widget = slotList();
    // Slots count from 0 and only filled ones can load: with 3 filled, 0 to 2 pass and 3 closes
    // the screen without a message.
    if (!widget || slot < 0 || slot >= ClLoadGameWidget::scSlotCount || slot >= widget->mNumSlotsFilled)
    {
        finish();
        return;
    }
    // The name goes into the save slot first, since the read below takes it from there and finish
    // drops the list.
    ClSaveSlot::instance().setFilename(widget->mSlotInfo[slot].mFilename);
    InStorageArea* area = retrieveDevice();
    if (!area)
    {
        finish();
        return;
    }
    // Set before the read is issued, so that onStorageResult takes the result for a load.
    mStage = STAGE_LOADING;
    showActivityMessage(getActivityMessageStringID(2), true, true, scBlack);
    if (InProfile* profile = getPlayerProfile())
    {
        profile->loadSettings();
    }
    issued(area->readFile(ClSaveSlot::instance().getFilename(), ClSaveFile::instance().beginRead()));
}

void ClLoadGame::enterGame()
{
    hideActivityMessage(false);
    hideActivityDialog();
    QzHudManagement::lockUI();
    // A failed restore leaves mbValidLoadGame false, so closing the error message gives HUD input
    // back.
    if (!ClSaveFile::instance().restore())
    {
        errorMessage(20);
        return;
    }
    if (ClFadeWidget* fade = fades())
    {
        fade->requestFade(scBlack, 0.001f);
    }
    // Must be set before finish, whose hideSlotList would otherwise unlock the HUD.
    mbValidLoadGame = true;
    finish();
}

void ClLoadGame::onStorageResult(const ClResult&)
{
    // Results of counting, listing and reading headers are consumed here by the base class; what
    // is left belongs to the stages below.
    if (listResult(0))
    {
        return;
    }
    switch (mStage)
    {
    case STAGE_LOADING:
        if (!ClAutosaveManager::instance().isDisabled())
        {
            InStorageManager::instance()->setDeviceValid(true);
        }
        enterGame();
        break;
    default:
        errorMessage(24);
        break;
    }
}

void ClLoadGame::onStorageError(const ClResult& result)
{
    // The same error reads differently by stage: a missing file gives message 8 while listing and
    // 20 while loading.
    const bool listing = mStage == STAGE_COUNTING || mStage == STAGE_LISTING;
    switch (result.mError)
    {
    case ERR_DEVICE_CORRUPT:
    case ERR_DEVICE_IO_ERROR:
    case ERR_DIRECTORY_NOT_FOUND:
    case ERR_FILE_NOT_FOUND:
        if (mStage == STAGE_READING_HEADER)
        {
            // An unreadable header never stops the list: the slot shows as damaged.
            ClSaveFile::instance().invalidate();
            parseHeader();
        }
        else
        {
            errorMessage(listing ? 8 : 20);
        }
        break;
    case ERR_DEVICE_NOT_PRESENT:
        // Device errors also forget the storage area, while the file errors above keep it.
        resetStorageArea();
        errorMessage(listing ? 0 : 19);
        break;
    case ERR_NO_SELECTED_DEVICE:
        resetStorageArea();
        errorMessage(listing ? 3 : 19);
        break;
    default:
        resetStorageArea();
        errorMessage(24);
        break;
    }
}

void ClLoadGame::onUiEvent(ClStorageEventAction::eEvent event, int argument)
{
    // Slot events outside the choosing stage are ignored, so a second pick during a load does
    // nothing.
    if (mStage == STAGE_CHOOSING && event == ClStorageEventAction::E_SELECT_SLOT)
    {
        loadSlot(argument);
    }
}

void ClLoadGame::onUiBack(int)
{
    if (mStage == STAGE_CHOOSING)
    {
        finish();
    }
}

void ClLoadGame::onUiAccept(int)
{
    if (mStage == STAGE_NO_SAVES || mStage == STAGE_ERROR_MESSAGE)
    {
        finish();
    }
}

void ClLoadGame::finish()
{
    mStage = STAGE_FINISHED;
    dropFilenames();
    removeProcessor(this);
    hideSlotList();
}

void ClLoadGame::hideSlotList()
{
    QzHudManagement::removeFocusRequest(scLoadGameScreen);
    QzHudManagement::deactivateElementSubtree(scLoadGameScreen);
    // A load that reached the game keeps input locked for the level change.
    if (!mbValidLoadGame)
    {
        QzHudManagement::unlockUI();
    }
}

// Leaves the screen without removeProcessor, unlike finish; the base class then resets the listing
// state.
void ClLoadGame::reset()
{
    hideSlotList();
    ClSaveListProcessor::reset();
}
} // namespace QzLoadGameManagement::detail
