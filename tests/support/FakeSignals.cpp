/*
 * Answers signal reads from a map keyed by channel and symbol, and adds each one, found or not, to
 * a log split by spaces.
 */
#include "support/FakeSignals.h"

void FakeSignalSource::set(const char* name, float value, unsigned int channel)
{
    mValues[{channel, QzMakeSymbol(name)}] = value;
    learn(name);
}

void FakeSignalSource::learn(const char* name)
{
    mNames[QzMakeSymbol(name)] = name;
}

float FakeSignalSource::read(unsigned int channel, SYMBOL name) const
{
    if (!mLog.empty())
    {
        mLog += ' ';
    }
    const auto known = mNames.find(name);
    if (known != mNames.end())
    {
        mLog.append(known->second);
    }
    else
    {
        mLog.append(std::to_string(name));
    }
    if (channel != 0)
    {
        mLog += '@';
        mLog.append(std::to_string(channel));
    }
    const auto value = mValues.find({channel, name});
    // A signal that was not set on this channel reads as 0.
    return value != mValues.end() ? value->second : 0.0f;
}
