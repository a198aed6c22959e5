#pragma once
#include <cstdint>

#include "Tarvo/GameStorage/QzLoadGameManagement.h"

namespace QzLoadGameManagement::detail
{
// Keeps the most important pending save reason, prepares the save file at
// every accepted request and queues the autosave when it is due.
class ClAutosaveManager
{
public:
    static constexpr uint32_t scFlagDisabled = 1u << 0;
    static constexpr uint32_t scFlagRefuseRequests = 1u << 3;
    static constexpr float scNeverSaved = 1000.0f;
    static constexpr float scInterval = 60.0f;

    static ClAutosaveManager& instance();

    bool requestSave(eSaveReason reason);
    bool flush();
    void reset();
    void tick();

    float getTimeSinceSave() const { return mElapsedTime; }
    float getTimeBetweenSaves() const { return mInterval; }
    eSaveReason getReason() const { return mReason; }
    bool isDisabled() const { return (mFlags & scFlagDisabled) != 0; }
    void setDisabled(bool disabled) { setFlag(scFlagDisabled, disabled); }
    void setRefuseRequests(bool refuse) { setFlag(scFlagRefuseRequests, refuse); }

    eSaveReason mReason = SAVE_REASON_NONE;
    float mElapsedTime = scNeverSaved;
    float mInterval = scInterval;
    uint32_t mFlags = 0;

private:
    void setFlag(uint32_t flag, bool on) { mFlags = on ? (mFlags | flag) : (mFlags & ~flag); }
};
} // namespace QzLoadGameManagement::detail
