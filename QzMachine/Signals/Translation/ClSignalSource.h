#pragma once
#include "QzMachine/Signals/Translation/ClDataSource.h"
#include "QzMath/ClSymbol.h"

struct ClQuaternion;

// The raw signals of a frame: a channel (a device slot) and the name of a button
// or axis give a value.
class ClSignalSource : public ClDataSource
{
public:
    eSourceType getType() const override { return SIGNAL_SOURCE; }
    virtual float getFloatValue(unsigned int channel, SYMBOL name) const = 0;
    virtual bool getBooleanValue(unsigned int channel, SYMBOL name) const = 0;
    virtual void getQuaternionValue(unsigned int channel, SYMBOL name, ClQuaternion& orientation) const = 0;
};
