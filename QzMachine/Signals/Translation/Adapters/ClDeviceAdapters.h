#pragma once
#include "QzMachine/Signals/Translation/ClDataSource.h"
#include "QzMath/ClSymbol.h"
#include "QzMath/ClVector3d.h"

// A button of a device channel.
class ClBooleanAdapter : public ClBooleanSource
{
public:
    ClBooleanAdapter(unsigned int channel, SYMBOL name) : mChannel(channel), mName(name) {}
    void buildDescription(ClInputDescription* description) override;
    bool hasState() const override { return false; }
    bool getBooleanValue(const ClSignalSource* source) override;

private:
    unsigned int mChannel;
    SYMBOL mName;
};

// An axis of a device channel.
class ClFloatAdapter : public ClFloatSource
{
public:
    ClFloatAdapter(unsigned int channel, SYMBOL name) : mChannel(channel), mName(name) {}
    void buildDescription(ClInputDescription* description) override;
    bool hasState() const override { return false; }
    float getFloatValue(const ClSignalSource* source) override;

private:
    unsigned int mChannel;
    SYMBOL mName;
};

// A device orientation projected on an axis: the axis dotted with the turned unit x.
class ClQuaternionAdapter : public ClFloatSource
{
public:
    ClQuaternionAdapter(const ClVector3d& axis, unsigned int channel, SYMBOL name)
        : mAxis(axis), mChannel(channel), mName(name)
    {
    }
    float getFloatValue(const ClSignalSource* source) override;

private:
    ClVector3d mAxis;
    unsigned int mChannel;
    SYMBOL mName;
};

// The game delta of the frame, in seconds.
class ClClockDeltaAdapter : public ClFloatSource
{
public:
    float getFloatValue(const ClSignalSource* source) override;
};
