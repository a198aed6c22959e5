#pragma once
#include "QzMachine/Signals/Callbacks/ClListener.h"
#include "QzMachine/Signals/Translation/ClDataSource.h"

// True in exactly one evaluation after one or more notifications. The creator adds
// getListener() to the sender's list and removes it before the adapter's memory
// is reset.
class ClEventAdapter : public ClBooleanSource
{
public:
    ClEventAdapter() : mListener(this, &ClEventAdapter::onEventFired), mFired(false) {}

    ClListener<void>* getListener() { return &mListener; }
    void onEventFired() { mFired = true; }

    bool getBooleanValue(const ClSignalSource*) override
    {
        const bool fired = mFired;
        mFired = false;
        return fired;
    }
    void reset() override { mFired = false; }

private:
    ClMethodListener<void, ClEventAdapter> mListener;
    bool mFired;
};
