#pragma once
#include "QzMachine/Signals/Translation/ClDataSource.h"

// A number of the map, with a float face and a boolean face (true away from 0).
// Both faces answer the float type.
class ClConstantAdapter : public ClBooleanSource, public ClFloatSource
{
public:
    explicit ClConstantAdapter(float value) : mValue(value) {}

    eSourceType getType() const override { return FLOAT_SOURCE; }
    bool hasState() const override { return false; }
    bool usesSource() const override { return false; }
    bool getBooleanValue(const ClSignalSource*) override { return mValue > 0.001f || mValue < -0.001f; }
    float getFloatValue(const ClSignalSource*) override { return mValue; }

private:
    float mValue;
};
