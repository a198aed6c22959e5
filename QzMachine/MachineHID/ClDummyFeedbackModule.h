/*
 * Takes the whole force feedback interface as no-ops and reports no motors and zero strength.
 */
#pragma once
#include "QzMachine/MachineHID/InForceFeedbackModule.h"

// For devices without rumble.
class ClDummyFeedbackModule final : public InForceFeedbackModule
{
public:
    void initialize() override {}
    void terminate() override {}
    void tick(float, float) override {}
    // The result can go straight back to removeRequest, which ignores it here like any other id.
    RequestId addRequest(RequestType, float, float) override { return NO_REQUEST; }
    void removeRequest(RequestId) override {}
    unsigned int getMotorCount() const override { return 0; }
    float getMotorValue(unsigned int) const override { return 0.0f; }
    void reset() override {}
    void pause() override {}
    void resume() override {}
    void setEnabled(bool) override {}
};
