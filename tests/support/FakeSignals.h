#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "QzMachine/Memory/InMemoryAllocator.h"
#include "QzMachine/Signals/Translation/ClSignalSource.h"
#include "QzMachine/Signals/Translation/InSignalSink.h"
#include "QzMath/ClQuaternion.h"

// Raw signals set by name per channel; every read is logged as "name" (channel 0)
// or "name@channel", so tests can see the order in which an expression asks.
class FakeSignalSource : public ClSignalSource
{
public:
    // Names are kept, not copied.
    void set(const char* name, float value, unsigned int channel = 0);
    // Reads of a name never set are logged by name once it is learnt.
    void learn(const char* name);
    void clear() { mValues.clear(); }
    void setOrientation(const ClQuaternion& orientation) { mOrientation = orientation; }

    float getFloatValue(unsigned int channel, SYMBOL name) const override { return read(channel, name); }
    bool getBooleanValue(unsigned int channel, SYMBOL name) const override { return read(channel, name) != 0.0f; }
    void getQuaternionValue(unsigned int channel, SYMBOL name, ClQuaternion& orientation) const override
    {
        read(channel, name);
        orientation = mOrientation;
    }

    std::string takeLog()
    {
        std::string log;
        log.swap(mLog);
        return log;
    }

private:
    float read(unsigned int channel, SYMBOL name) const;

    std::map<std::pair<unsigned int, SYMBOL>, float> mValues;
    std::map<SYMBOL, const char*> mNames;
    ClQuaternion mOrientation = ClQuaternion::scmIdentity;
    mutable std::string mLog;
};

// Keeps the values of the last translation and the order they came in.
class FakeSignalSink : public InSignalSink
{
public:
    void clearValues() override
    {
        ++mClears;
        mValues.clear();
        mOrder.clear();
    }
    void updateValue(SYMBOL control, bool value) override { store(control, value ? 1.0f : 0.0f, true); }
    void updateValue(SYMBOL control, float value) override { store(control, value, false); }

    struct Value
    {
        float mValue;
        bool mIsBoolean;
    };
    std::map<SYMBOL, Value> mValues;
    std::vector<SYMBOL> mOrder;
    int mClears = 0;

private:
    void store(SYMBOL control, float value, bool isBoolean)
    {
        mValues[control] = {value, isBoolean};
        mOrder.push_back(control);
    }
};

// Passes every request to another allocator and keeps what was asked for and given.
class RecordingAllocator : public InMemoryAllocator
{
public:
    explicit RecordingAllocator(InMemoryAllocator& inner) : mInner(inner) {}

    struct Request
    {
        unsigned int mSize;
        unsigned int mAlignment;
        void* mpBlock;
    };

    void* allocate(unsigned int size, unsigned int alignment) override
    {
        void* block = mInner.allocate(size, alignment);
        mRequests.push_back({size, alignment, block});
        return block;
    }
    void reset() override
    {
        mInner.reset();
        mRequests.clear();
    }
    void free(void* block) override { mInner.free(block); }

    // The bytes the requests take, padding for alignment included.
    unsigned int usedBytes() const
    {
        if (mRequests.empty())
        {
            return 0;
        }
        const char* first = static_cast<const char*>(mRequests.front().mpBlock);
        const Request& last = mRequests.back();
        return static_cast<unsigned int>(static_cast<const char*>(last.mpBlock) + last.mSize - first);
    }

    std::vector<Request> mRequests;

private:
    InMemoryAllocator& mInner;
};
