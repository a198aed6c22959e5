/*
 * Asks the player what to do after a failed write and acts on the answer. askAfterError() turns
 * the error into a stage, a message and a pair of buttons; onUiBack() and onUiAccept() then read
 * the stage to pick retry(), giveUp() or the console menu. end() closes the flow and hands back
 * its post task.
 */
#include "Tarvo/GameStorage/ClWritingProcessor.h"

#include <utility>

#include "QzEngine/Platform/ClPlatform_WII.h"

namespace QzLoadGameManagement::detail
{
using namespace QzStorage;

void ClWritingProcessor::askAfterError(Error error, eConfirmOptions retryButtons)
{
    // Message 15 and the caller's buttons stand unless a case replaces them;
    // ERR_DEVICE_NOT_PRESENT, for example, changes the message to 16 but keeps the buttons.
    int message = 15;
    eConfirmOptions options = retryButtons;
    switch (error)
    {
    case ERR_DEVICE_NOT_PRESENT:
        mStage = STAGE_DEVICE_MISSING;
        message = 16;
        break;
    case ERR_DEVICE_OUT_OF_SPACE:
    case ERR_DIRECTORY_OUT_OF_FILES:
        mStage = STAGE_DEVICE_FULL;
        message = 10;
        options = CONFIRM_OPTIONS_CONTINUENOSAVE_RESET;
        break;
    case ERR_DEVICE_OUT_OF_HANDLES:
        mStage = STAGE_DEVICE_FULL;
        message = 9;
        options = CONFIRM_OPTIONS_CONTINUENOSAVE_RESET;
        break;
    case ERR_DEVICE_CHANGED:
        mStage = STAGE_DEVICE_CHANGED;
        message = 17;
        options = CONFIRM_OPTIONS_YES_NO;
        break;
    case ERR_NO_SELECTED_DEVICE:
        mStage = STAGE_NO_DEVICE_SELECTED;
        message = 16;
        options = CONFIRM_OPTIONS_CONTINUENOSAVE_RETRY;
        break;
    default:
        mStage = STAGE_WRITE_FAILED;
        break;
    }
    showConfirmation(getErrorMessageStringID(message), options);
}

void ClWritingProcessor::onUiBack(int)
{
    switch (mStage)
    {
    case STAGE_DEVICE_MISSING:
    case STAGE_NO_DEVICE_SELECTED:
    case STAGE_WRITE_FAILED:
        retry();
        break;
    case STAGE_DEVICE_FULL:
        ClPlatform_WII::shutdownToMenu();
        break;
    // The roles are swapped for this question: back is the no that gives up, and accept the yes
    // that retries.
    case STAGE_DEVICE_CHANGED:
        giveUp();
        break;
    default:
        break;
    }
}

void ClWritingProcessor::onUiAccept(int)
{
    switch (mStage)
    {
    case STAGE_DEVICE_MISSING:
    case STAGE_NO_DEVICE_SELECTED:
    case STAGE_WRITE_FAILED:
    case STAGE_DEVICE_FULL:
        giveUp();
        break;
    case STAGE_DEVICE_CHANGED:
        unsetDeviceSwitched();
        retry();
        break;
    default:
        break;
    }
}

ClStorageProcessor::ePostTaskType ClWritingProcessor::end()
{
    hideActivityMessage(false);
    mStage = STAGE_FINISHED;
    if (mUnfreezeGameOnFinish)
    {
        unpauseGamePlay();
    }
    removeProcessor(this);
    // Taken and cleared in one step, so the reused static instance does not hand out the same task
    // again after its next write.
    return std::exchange(mPostTask, POST_TASK_NONE);
}
} // namespace QzLoadGameManagement::detail
