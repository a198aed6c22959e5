#pragma once
#include "QzMachine/MachineHID/ClFeedbackQueue.h"
#include "QzMachine/MachineHID/InForceFeedbackModule.h"

// The remote's single motor: on while the strongest queued request lives or a
// pulse runs, switched every frame.
class ClForceFeedbackModule_WII : public InForceFeedbackModule
{
public:
    void initialize() override {}
    void terminate() override {}
    void tick(float dt, float gameDt) override;
    RequestId addRequest(RequestType type, float intensity, float duration) override;
    void removeRequest(RequestId id) override { mQueue.removeRequest(id); }
    unsigned int getMotorCount() const override { return 1; }
    float getMotorValue(unsigned int motor) const override
    {
        return motor < getMotorCount() ? mQueue.getIntensity() : 0.0f;
    }
    // Empties the queue; a pulse, the pause and the allowance stay.
    void reset() override { mQueue.reset(); }
    void pause() override { mPaused = true; }
    void resume() override { mPaused = false; }
    void setEnabled(bool) override {}

    // Whether the hardware in the port may rumble (not a Classic Controller).
    virtual void setDeviceAllowed(bool allowed) { mDeviceAllowed = allowed; }

    void setPort(unsigned int port) { mPort = port; }
    const ClFeedbackQueue& getQueue() const { return mQueue; }
    bool isPaused() const { return mPaused; }

private:
    ClFeedbackQueue mQueue;
    unsigned int mPort = 4;
    float mPulseTime = 0.0f;
    bool mPaused = false;
    bool mDeviceAllowed = true;
};
