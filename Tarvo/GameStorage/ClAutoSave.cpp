/*
 * Runs one autosave as a storage processor, plus a small processor for when autosave is off.
 * execute starts save, which finds the device, checks the prepared file and issues the write; the
 * storage callback then saves the profile settings and finishes. An error leads to a question
 * whose answer is retry, which saves again, or giveUp, which finishes. The ways out through finish
 * resume the game and carry out a pending quit to the shell.
 */
#include "Tarvo/GameStorage/ClAutoSave.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/MachineStorage/InStorageArea.h"
#include "Tarvo/GameProfile/QzProfileUpdate.h"
#include "Tarvo/GameStorage/ClAutosaveManager.h"
#include "Tarvo/Mode/ClGameModeTransition.h"

namespace QzLoadGameManagement::detail
{
using namespace QzStorage;

ClAutoSave& getAutoSaveInstance()
{
    static ClAutoSave sInstance;
    return sInstance;
}

ClAutosaveDisabled& getAutosaveDisabledInstance()
{
    static ClAutosaveDisabled sInstance;
    return sInstance;
}

void ClAutoSave::execute()
{
    mUnfreezeGameOnFinish = true;
    save();
}

void ClAutoSave::save()
{
    ClSaveSlot& slot = ClSaveSlot::instance();
    if (!slot.isValid())
    {
        // Without a valid slot the save is dropped with no message, but a pending quit still goes
        // through because finish handles it.
        finish();
        return;
    }
    // HUD input is locked just when the game is paused, which matches the unlock in
    // resumeGamePlay.
    if (isGamePlayPaused())
    {
        QzHudManagement::lockUI();
    }
    InStorageArea* device = retrieveDevice();
    if (!device)
    {
        // The known storage area is forgotten before asking again, so the second attempt starts
        // from a fresh request.
        resetStorageArea();
        device = requestDevice();
        if (!device)
        {
            finish();
            return;
        }
    }
    ClSaveFile& file = ClSaveFile::instance();
    if (!file.validate())
    {
        errorMessage(15);
        return;
    }
    ClDevConsole::printf("{cStorage} autosaving to %s; level %s, spawnid %d\n", slot.getFilename(), file.getLevelName(),
                         int(file.getSpawnId()));
    // The stage is set before the write is issued, because onStorageResult ignores results in any
    // other stage.
    mStage = STAGE_WRITING;
    showActivityMessage(getActivityMessageStringID(1), true, false, scWhite);
    char description[ClSaveFile::scDescriptionSize];
    file.getDescription(description, sizeof(description));
    issued(file.write(*device, slot.getFilename(), ClUtf8Ptr(description)));
}

void ClAutoSave::onStorageResult(const ClResult&)
{
    if (mStage != STAGE_WRITING)
    {
        return;
    }
    if (InProfile* profile = getPlayerProfile())
    {
        // Settings are saved only after the save file's write has succeeded.
        QzProfileUpdate::unsafeSaveSettings(*profile);
    }
    finish();
}

void ClAutoSave::onStorageError(const ClResult& result)
{
    hideActivityMessage(false);
    pauseGamePlay();
    QzHudManagement::lockUI();
    askAfterError(result.mError, CONFIRM_OPTIONS_IGNORE_RETRY);
}

void ClAutoSave::onUiAccept(int argument)
{
    // The error message has one way on, so accepting it ends the save; in other stages the base
    // class interprets the answer.
    if (mStage == STAGE_ERROR_MESSAGE)
    {
        finish();
        return;
    }
    ClWritingProcessor::onUiAccept(argument);
}

void ClAutoSave::errorMessage(int message)
{
    hideActivityMessage(false);
    mStage = STAGE_ERROR_MESSAGE;
    showMessage(getErrorMessageStringID(message));
}

void ClAutoSave::resumeGamePlay()
{
    if (mUnfreezeGameOnFinish)
    {
        // The pause has to be tested before unpauseGamePlay, or the HUD input would stay locked.
        if (isGamePlayPaused())
        {
            QzHudManagement::unlockUI();
        }
        unpauseGamePlay();
    }
}

void ClAutoSave::finish()
{
    resumeGamePlay();
    if (end() == POST_TASK_QUIT_TO_SHELL)
    {
        ClGameModeTransition::signalLevelChange("shell", 0);
    }
}

// Does not call end as finish does, so a reset sends no quit to the shell.
void ClAutoSave::reset()
{
    mStage = STAGE_IDLE;
    resumeGamePlay();
    // The storage dialogs stay as they are.
    mStarted = false;
}

void ClAutosaveDisabled::execute()
{
    // With autosave disabled the message stays up until a UI callback calls done. Otherwise the
    // device is requested and the processor leaves at once, whatever the request returned.
    if (ClAutosaveManager::instance().isDisabled())
    {
        showMessage(getStorageEventMessageStringID(6));
        return;
    }
    requestDevice();
    done();
}

void ClAutosaveDisabled::done()
{
    mStage = 1;
    removeProcessor(this);
}

void ClAutosaveDisabled::reset()
{
    mStage = 0;
    ClStorageProcessor::reset();
}
} // namespace QzLoadGameManagement::detail
