#pragma once
#include "Tarvo/GameStorage/ClStorageProcessor.h"

namespace QzLoadGameManagement::detail
{
// A message box the player reads and dismisses (a level that could not be
// played, say), queued like any storage flow so that it never covers one.
class ClNotice : public ClStorageProcessor
{
public:
    static constexpr unsigned int scTextIdSize = 32;

    const char* getProcessorType() const override { return "Notice"; }
    void onUiBack(int) override { done(); }
    void onUiAccept(int) override { done(); }
    void onUiEvent(ClStorageEventAction::eEvent, int) override {}
    void onStorageResult(const QzStorage::ClResult&) override {}
    void onStorageError(const QzStorage::ClResult&) override {}
    void reset() override;
    void execute() override;
    unsigned int getStage() const override { return mStage; }

    // The string id shown by the next execute (cut to 31 characters).
    void setText(const char* id);
    const char* getText() const { return maTextId; }

    // 0 idle, 1 shown.
    unsigned int mStage = 0;

private:
    void done();

    char maTextId[scTextIdSize] = {};
};

ClNotice& getNoticeInstance();
} // namespace QzLoadGameManagement::detail
