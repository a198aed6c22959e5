#pragma once
#include "Tarvo/GameStorage/ClStorageProcessor.h"

namespace QzLoadGameManagement::detail
{
// A flow that writes to player 1's device and, when the write fails, asks
// whether to try it again or go on without it; how each answer is carried out
// is the flow's own.
class ClWritingProcessor : public ClStorageProcessor
{
public:
    enum eWriteStage : unsigned int
    {
        STAGE_IDLE = 0,
        STAGE_WRITING = 2,
        STAGE_DEVICE_MISSING = 3,
        STAGE_NO_DEVICE_SELECTED = 4,
        STAGE_WRITE_FAILED = 5,
        STAGE_DEVICE_FULL = 6,
        STAGE_DEVICE_CHANGED = 7,
        STAGE_FINISHED = 10
    };

    void onUiBack(int argument) override;
    void onUiAccept(int argument) override;
    void onUiEvent(ClStorageEventAction::eEvent, int) override {}
    void setPostTask(ePostTaskType task) override { mPostTask = task; }
    unsigned int getStage() const override { return mStage; }

    // The same write again, through its owner.
    virtual void retry() = 0;
    // On without this write.
    virtual void giveUp() = 0;

    unsigned int mStage = STAGE_IDLE;
    ePostTaskType mPostTask = POST_TASK_NONE;
    bool mUnfreezeGameOnFinish = true;

protected:
    // The question a failed write asks; `retryButtons` are the buttons of the
    // errors the player may try again.
    void askAfterError(QzStorage::Error error, eConfirmOptions retryButtons);
    // Stage 10, game play unpaused when this flow may, out of the queue; the
    // post task to run, cleared.
    ePostTaskType end();
};
} // namespace QzLoadGameManagement::detail
