/*
 * Builds small signal expressions and evaluates them against a fake source. The adapter factory
 * and the filter factory are both given the fixture's own allocator, so nodes built through them
 * must not be used after the fixture is gone.
 */
#pragma once
#include "support/FakeSignals.h"
#include "QzMachine/Memory/ClLinearAllocator.h"
#include "QzMachine/Signals/Translation/Adapters/ClAdapterFactory.h"
#include "QzMachine/Signals/Translation/QzFilterFactory.h"

// Leaves and filters of expressions built in one allocator; the filter factory
// points at it while the fixture lives.
struct SignalNodes
{
    SignalNodes()
    {
        mFactory.mpAllocator = &mAllocator;
        QzFilterFactory::setAllocator(&mAllocator);
    }
    // The filter factory's pointer is static, so it is cleared before mAllocator goes away. It
    // also means that two fixtures cannot overlap: the first to end clears the pointer for both.
    ~SignalNodes() { QzFilterFactory::setAllocator(nullptr); }

    ClBooleanSource* b(const char* name, unsigned int channel = 0)
    {
        mSource.learn(name);
        return mFactory.createBooleanAdapter(channel, QzMakeSymbol(name));
    }
    ClFloatSource* f(const char* name, unsigned int channel = 0)
    {
        mSource.learn(name);
        return mFactory.createFloatAdapter(channel, QzMakeSymbol(name));
    }
    ClFloatSource* k(float value) { return mFactory.createConstantAdapter(value); }

    // A boolean node reads as 1 or 0.
    float value(ClDataSource* node)
    {
        // The type decides the cast; any node that is not boolean is taken to be a float source.
        if (node->getType() == ClDataSource::BOOLEAN_SOURCE)
        {
            return static_cast<ClBooleanSource*>(node)->getBooleanValue(&mSource) ? 1.0f : 0.0f;
        }
        return static_cast<ClFloatSource*>(node)->getFloatValue(&mSource);
    }

    ClLinearAllocator<16384> mAllocator;
    ClAdapterFactory mFactory;
    FakeSignalSource mSource;
};
