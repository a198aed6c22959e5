/*
 * Decides when a requested autosave runs. requestSave raises the pending reason and prepares the
 * file, and tick, called regularly, queues the shared autosave processor once the reason or the
 * elapsed time allows it. flush turns a pending save into a save before quitting.
 */
#include "Tarvo/GameStorage/ClAutosaveManager.h"

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "Tarvo/GameStorage/ClAutoSave.h"
#include "Tarvo/Mode/ClGameModeTransition.h"

namespace QzLoadGameManagement::detail
{
ClAutosaveManager& ClAutosaveManager::instance()
{
    static ClAutosaveManager sInstance;
    return sInstance;
}

bool ClAutosaveManager::requestSave(eSaveReason reason)
{
    if ((mFlags & scFlagRefuseRequests) || reason < SAVE_REASON_QUEST_UPDATED)
    {
        return false;
    }
    mReason = reason > mReason ? reason : mReason;
    // Every accepted request prepares again, so the newest respawn state is written.
    ClSaveFile::instance().prepare(ClPersistentStore::sRespawnStore);
    // False can also mean that the request was recorded and the file prepared while autosave is
    // disabled.
    return !isDisabled();
}

bool ClAutosaveManager::flush()
{
    if (isDisabled())
    {
        return false;
    }
    if (mReason == SAVE_REASON_NONE)
    {
        // 1000 seconds exceeds the 60-second interval, so the next request is due without a wait.
        mElapsedTime = scNeverSaved;
        return false;
    }
    // Returning true promises that a later tick will signal the change to the shell; on false the
    // caller gets no such signal.
    mReason = SAVE_REASON_QUIT;
    return true;
}

void ClAutosaveManager::reset()
{
    mReason = SAVE_REASON_NONE;
    mElapsedTime = scNeverSaved;
}

void ClAutosaveManager::tick()
{
    mElapsedTime += ClClock::getPhysicalDeltaSec();
    const bool due = !isDisabled() && (mReason >= SAVE_REASON_FORCE_IMMEDIATE ||
                                       (mReason >= SAVE_REASON_QUEST_UPDATED && mElapsedTime > mInterval));
    // The reason is kept when storage is busy, so a later tick tries again.
    if (!due || !isIdle())
    {
        return;
    }
    if (ClSaveFile::instance().validate())
    {
        mElapsedTime = 0.0f;
        ClAutoSave& autosave = getAutoSaveInstance();
        if (mReason == SAVE_REASON_QUIT)
        {
            mElapsedTime = scNeverSaved;
            autosave.setPostTask(ClStorageProcessor::POST_TASK_QUIT_TO_SHELL);
        }
        addProcessor(&autosave);
    }
    else if (mReason == SAVE_REASON_QUIT)
    {
        // With no valid file to write, the quit still has to happen, so it is signalled directly.
        ClGameModeTransition::signalLevelChange("shell", 0);
    }
    mReason = SAVE_REASON_NONE;
}
} // namespace QzLoadGameManagement::detail
