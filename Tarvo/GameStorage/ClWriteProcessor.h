#pragma once
#include "Tarvo/GameStorage/ClWritingProcessor.h"

namespace QzLoadGameManagement::detail
{
// Shows the saving notice while the profile or a configuration file is
// written, and the questions when the write fails.
class ClWriteProcessor : public ClWritingProcessor
{
public:
    enum eKind
    {
        KIND_PROFILE,
        KIND_VIDEO,
        KIND_HARDWARE
    };

    ClWriteProcessor(eKind kind, const char* type) : mpType(type), mKind(kind) {}

    const char* getProcessorType() const override { return mpType; }
    void onStorageResult(const QzStorage::ClResult& result) override;
    void onStorageError(const QzStorage::ClResult& result) override;
    void reset() override;
    void execute() override;
    void retry() override;
    // Autosave off and the device marked invalid: no further writes.
    void giveUp() override;

    void write();
    void finish();

    // Asked by the owner's validator: queues the processor, or keeps it
    // waiting for a free place in the queue (tried again every frame).
    bool validate(const QzStorage::ClWriteValidatorData& data);
    // A processor that waits for a free place takes it now; false while it still waits.
    bool queueIfWaiting();
    bool isWaitingForQueue() const { return mbWaitingForQueue; }

    const char* mpType;
    eKind mKind;
    bool mbWaitingForQueue = false;
};

ClWriteProcessor& getWriteProcessorProfileInstance();
ClWriteProcessor& getWriteProcessorVideoInstance();
ClWriteProcessor& getWriteProcessorHardwareInstance();
} // namespace QzLoadGameManagement::detail
