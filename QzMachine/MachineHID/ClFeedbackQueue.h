#pragma once
#include "QzMachine/MachineHID/InForceFeedbackModule.h"

// Up to ten live rumble requests, strongest first, without gaps.
class ClFeedbackQueue
{
public:
    using RequestId = InForceFeedbackModule::RequestId;
    static constexpr unsigned int scSlotCount = 10;

    class ClRequestNode
    {
    public:
        void tick(float dt) { mDuration -= dt; }
        void reset()
        {
            mId = InForceFeedbackModule::NO_REQUEST;
            mIntensity = 0.0f;
            mDuration = -1.0f;
        }
        // Whether this (new) request goes before `other`.
        bool hasPriority(const ClRequestNode& other) const;
        bool isEnabled() const { return mId != InForceFeedbackModule::NO_REQUEST; }

        RequestId mId = InForceFeedbackModule::NO_REQUEST;
        float mIntensity = 0.0f;
        float mDuration = -1.0f; // seconds left
    };

    // The new id, or NO_REQUEST when ten stronger requests are queued (the id is
    // used up all the same).
    RequestId addRequest(float intensity, float duration);
    void removeRequest(RequestId id);
    // Requests age by the game time and leave once their time is up.
    void tick(float dt, float gameDt);
    void reset();
    bool hasRequest() const { return maSlots[0].isEnabled(); }
    float getIntensity() const { return maSlots[0].isEnabled() ? maSlots[0].mIntensity : 0.0f; }
    RequestId getRequestId() const { return mLastId + 1; }

    const ClRequestNode& getSlot(unsigned int index) const { return maSlots[index]; }

private:
    void removeSlot(unsigned int index);

    ClRequestNode maSlots[scSlotCount];
    RequestId mLastId = 0;
};
