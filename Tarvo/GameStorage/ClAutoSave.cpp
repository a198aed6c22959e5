#include "Tarvo/GameStorage/ClAutoSave.h"

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/Platform/ClPlatform_WII.h"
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
        finish();
        return;
    }
    if (isGamePlayPaused())
    {
        QzHudManagement::lockUI();
    }
    InStorageArea* device = retrieveDevice();
    if (!device)
    {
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
    mStage = STAGE_WRITING;
    showActivityMessage(getActivityMessageStringID(1), true, false, scWhite);
    char description[ClSaveFile::scDescriptionSize];
    file.getDescription(description, sizeof(description));
    mRequestId = file.write(*device, slot.getFilename(), ClUtf8Ptr(description));
    if (mRequestId == NO_REQUEST)
    {
        // Not issued: asked as a failed write, so the player may try again.
        onStorageError({NO_REQUEST, ERR_DEVICE_UNKNOWN_ERROR});
    }
}

void ClAutoSave::onStorageResult(const ClResult&)
{
    if (mStage != STAGE_WRITING)
    {
        return;
    }
    if (InProfile* profile = getPlayerProfile())
    {
        QzProfileUpdate::unsafeSaveSettings(*profile);
    }
    finish();
}

void ClAutoSave::onStorageError(const ClResult& result)
{
    hideActivityMessage(false);
    pauseGamePlay();
    QzHudManagement::lockUI();
    const ClWriteQuestion question = writeErrorQuestion(result.mError, CONFIRM_OPTIONS_IGNORE_RETRY);
    mStage = question.mStage;
    showConfirmation(getErrorMessageStringID(question.mMessage), question.mOptions);
}

void ClAutoSave::onUiBack(int)
{
    switch (mStage)
    {
    case STAGE_DEVICE_MISSING:
    case STAGE_NO_DEVICE_SELECTED:
    case STAGE_WRITE_FAILED:
        save();
        break;
    case STAGE_DEVICE_FULL:
        ClPlatform_WII::shutdownToMenu();
        break;
    case STAGE_DEVICE_CHANGED:
        finish(); // this save is dropped; autosave stays on
        break;
    default:
        break;
    }
}

void ClAutoSave::onUiAccept(int)
{
    switch (mStage)
    {
    case STAGE_ERROR_MESSAGE:
    case STAGE_DEVICE_MISSING:
    case STAGE_NO_DEVICE_SELECTED:
    case STAGE_WRITE_FAILED:
    case STAGE_DEVICE_FULL:
        finish();
        break;
    case STAGE_DEVICE_CHANGED:
        unsetDeviceSwitched();
        save();
        break;
    default:
        break;
    }
}

void ClAutoSave::errorMessage(int message)
{
    hideActivityMessage(false);
    mStage = STAGE_ERROR_MESSAGE;
    showMessage(getErrorMessageStringID(message));
}

void ClAutoSave::finish()
{
    hideActivityMessage(false);
    mStage = STAGE_FINISHED;
    if (mUnfreezeGameOnFinish)
    {
        if (isGamePlayPaused())
        {
            QzHudManagement::unlockUI();
        }
        unpauseGamePlay();
    }
    removeProcessor(this);
    const ePostTaskType task = mPostTask;
    mPostTask = POST_TASK_NONE;
    if (task == POST_TASK_QUIT_TO_SHELL)
    {
        ClGameModeTransition::signalLevelChange("shell", 0);
    }
}

void ClAutoSave::reset()
{
    mStage = STAGE_IDLE;
    if (mUnfreezeGameOnFinish)
    {
        if (isGamePlayPaused())
        {
            QzHudManagement::unlockUI();
        }
        unpauseGamePlay();
    }
    // The storage dialogs stay as they are.
    mStarted = false;
}

void ClAutosaveDisabled::execute()
{
    if (ClAutosaveManager::instance().isDisabled())
    {
        showMessage(getStorageEventMessageStringID(6));
        return;
    }
    requestDevice();
    mStage = 1;
    removeProcessor(this);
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
