/*
 * Runs writes of the profile, video or hardware settings through three static instances, one for
 * each kind. validate() takes a write in and queues the flow; a profile write starts later in
 * execute(), while for the other kinds the given request id is adopted and write() is called at
 * once. A good result ends in finish(), a failed one pauses the game and asks, and the answer can
 * lead to retry() or giveUp().
 */
#include "Tarvo/GameStorage/ClWriteProcessor.h"

#include <strings.h>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzMachine/MachineConfiguration/InVideoConfiguration.h"
#include "QzMachine/MachineProfile/Impl/ClProfileManager_Base.h"
#include "QzMachine/MachineStorage/InStorageManager.h"
#include "Tarvo/GameProfile/QzProfileUpdate.h"
#include "Tarvo/GameStorage/ClAutosaveManager.h"

namespace QzLoadGameManagement::detail
{
using namespace QzStorage;

ClWriteProcessor& getWriteProcessorProfileInstance()
{
    static ClWriteProcessor sInstance(ClWriteProcessor::KIND_PROFILE, "***Write Profile***");
    return sInstance;
}

ClWriteProcessor& getWriteProcessorVideoInstance()
{
    static ClWriteProcessor sInstance(ClWriteProcessor::KIND_VIDEO, "***Write Video***");
    return sInstance;
}

ClWriteProcessor& getWriteProcessorHardwareInstance()
{
    static ClWriteProcessor sInstance(ClWriteProcessor::KIND_HARDWARE, "***Write Hardware***");
    return sInstance;
}

bool ClWriteProcessor::validate(const ClWriteValidatorData& data)
{
    // One write per instance at a time: a pending request, a wait for a place or a place in the
    // queue each refuse another.
    if (mRequestId != NO_REQUEST || mbWaitingForQueue || isQueued(this))
    {
        return false;
    }
    if (mKind != KIND_PROFILE)
    {
        // The id must be known before the result arrives, as handleStorageResult() matches flows
        // by it.
        mRequestId = data.mId;
        write();
    }
    // A full queue would drop the write's notice and its error questions: it
    // waits for a free place instead.
    mbWaitingForQueue = !addProcessor(this);
    return true;
}

bool ClWriteProcessor::queueIfWaiting()
{
    if (mbWaitingForQueue && addProcessor(this))
    {
        mbWaitingForQueue = false;
    }
    return !mbWaitingForQueue;
}

void ClWriteProcessor::execute()
{
    mUnfreezeGameOnFinish = true;
    write();
}

void ClWriteProcessor::write()
{
    if (ClAutosaveManager::instance().isDisabled())
    {
        finish();
        return;
    }
    QzHudManagement::lockUI();
    mStage = STAGE_WRITING;
    const bool inShell = strcasecmp(ClPersistentStore::sRespawnStore.maLevelName, "shell") == 0;
    showActivityMessage(getActivityMessageStringID(0), true, inShell, inShell ? scBlack : scWhite);
    if (mKind != KIND_PROFILE)
    {
        // The write of a configuration is already under way with the id from validate(), so only
        // its result is awaited.
        return;
    }
    const RequestId id = ClProfileManager_Base::instance()->executeSave();
    // No request means no result to wait for, so the question that onStorageError() would ask is
    // put here.
    if (id == NO_REQUEST)
    {
        hideActivityMessage(false);
        hideActivityDialog();
        pauseGamePlay();
        mStage = STAGE_WRITE_FAILED;
        showConfirmation(getErrorMessageStringID(15), CONFIRM_OPTIONS_CONTINUENOSAVE_RETRY);
        return;
    }
    mRequestId = id;
}

void ClWriteProcessor::onStorageResult(const ClResult&)
{
    if (mStage == STAGE_WRITING)
    {
        finish();
    }
}

void ClWriteProcessor::onStorageError(const ClResult& result)
{
    hideActivityMessage(false);
    hideActivityDialog();
    pauseGamePlay();
    askAfterError(result.mError, CONFIRM_OPTIONS_CONTINUENOSAVE_RETRY);
}

void ClWriteProcessor::giveUp()
{
    // With autosave disabled, later calls of write() go straight to finish().
    ClAutosaveManager::instance().setDisabled(true);
    InStorageManager::instance()->setDeviceValid(false);
    hideActivityMessage(true);
    hideActivityDialog();
    finish();
}

void ClWriteProcessor::retry()
{
    // Leaves the queue before saving again, because validate() refuses an instance that is still
    // queued.
    finish();
    switch (mKind)
    {
    case KIND_PROFILE:
        if (InProfile* profile = getPlayerProfile())
        {
            QzProfileUpdate::unsafeSaveSettings(*profile);
        }
        break;
    case KIND_VIDEO:
        InVideoConfiguration::instance().save();
        break;
    case KIND_HARDWARE:
        InHardwareConfiguration::instance().save();
        break;
    }
}

void ClWriteProcessor::finish()
{
    QzHudManagement::unlockUI();
    hideActivityDialog();
    if (end() == POST_TASK_START_NEW_GAME_TRANSITION)
    {
        startNewGame();
    }
}

void ClWriteProcessor::reset()
{
    mStage = STAGE_IDLE;
    if (mUnfreezeGameOnFinish)
    {
        // When end() leads here it has already unpaused the game, and this second call does
        // nothing.
        unpauseGamePlay();
    }
    ClStorageProcessor::reset();
}
} // namespace QzLoadGameManagement::detail
