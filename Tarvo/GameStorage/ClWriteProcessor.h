#pragma once
#include "Tarvo/GameStorage/ClStorageProcessor.h"

namespace QzLoadGameManagement::detail
{
// Shows the saving notice while the profile or a configuration file is
// written, and the questions when the write fails.
class ClWriteProcessor : public ClStorageProcessor
{
public:
    enum eKind
    {
        KIND_PROFILE,
        KIND_VIDEO,
        KIND_HARDWARE
    };
    enum eStage : unsigned int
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

    ClWriteProcessor(eKind kind, const char* type) : mpType(type), mKind(kind) {}

    const char* getProcessorType() const override { return mpType; }
    void onUiBack(int argument) override;
    void onUiAccept(int argument) override;
    void onUiEvent(ClStorageEventAction::eEvent, int) override {}
    void onStorageResult(const QzStorage::ClResult& result) override;
    void onStorageError(const QzStorage::ClResult& result) override;
    void reset() override;
    void execute() override;
    void setPostTask(ePostTaskType task) override { mPostTask = task; }
    unsigned int getStage() const override { return mStage; }

    void write();
    void retry();
    void finish();
    void continueWithoutSaving();

    // Asked by the owner's validator: queues the processor, or keeps it
    // waiting for a free place in the queue (tried again every frame).
    bool validate(const QzStorage::ClWriteValidatorData& data);
    // A processor that waits for a free place takes it now; false while it still waits.
    bool queueIfWaiting();
    bool isWaitingForQueue() const { return mbWaitingForQueue; }

    const char* mpType;
    eKind mKind;
    unsigned int mStage = STAGE_IDLE;
    ePostTaskType mPostTask = POST_TASK_NONE;
    bool mUnfreezeGameOnFinish = true;
    bool mbWaitingForQueue = false;
};

ClWriteProcessor& getWriteProcessorProfileInstance();
ClWriteProcessor& getWriteProcessorVideoInstance();
ClWriteProcessor& getWriteProcessorHardwareInstance();
} // namespace QzLoadGameManagement::detail
