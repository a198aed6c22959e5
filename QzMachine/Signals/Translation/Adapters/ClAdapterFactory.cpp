/*
 * Builds the leaf nodes of control expressions by placement new in memory taken from mpAllocator.
 * Each creation that makes a node first asks allocateAdapter for a block of the right size and
 * alignment, then constructs the node there and returns it as its source type. The allocator must
 * therefore be set before the first creation and its memory must outlive the nodes, which are not
 * deleted here.
 */
#include "QzMachine/Signals/Translation/Adapters/ClAdapterFactory.h"

#include <cstring>
#include <new>

#include "QzMachine/Memory/InMemoryAllocator.h"
#include "QzMachine/Signals/Translation/Adapters/ClBooleanProfileAdapter.h"
#include "QzMachine/Signals/Translation/Adapters/ClConstantAdapter.h"
#include "QzMachine/Signals/Translation/Adapters/ClDeviceAdapters.h"
#include "QzMachine/Signals/Translation/Adapters/ClEventAdapter.h"

template <typename T> void* ClAdapterFactory::allocateAdapter() const
{
    // A null from here travels through each creation to its caller, so callers must check what
    // they get.
    return mpAllocator ? mpAllocator->allocate(sizeof(T), alignof(T)) : nullptr;
}

ClAdapterFactory& ClAdapterFactory::instance()
{
    // Built on the first call and shared from then on, so an allocator set through one reference
    // is seen by all users of this instance.
    static ClAdapterFactory sFactory;
    return sFactory;
}

ClBooleanSource* ClAdapterFactory::createConstantAdapter(bool value) const
{
    void* block = allocateAdapter<ClConstantAdapter>();
    // The adapter has a boolean and a float base; this hands out the boolean one. True is stored
    // as 1.0 and false as 0.0, which the adapter's 0.001 threshold reads back as true and false.
    return block ? static_cast<ClBooleanSource*>(new (block) ClConstantAdapter(value ? 1.0f : 0.0f)) : nullptr;
}

ClFloatSource* ClAdapterFactory::createConstantAdapter(float value) const
{
    void* block = allocateAdapter<ClConstantAdapter>();
    return block ? static_cast<ClFloatSource*>(new (block) ClConstantAdapter(value)) : nullptr;
}

ClEventAdapter* ClAdapterFactory::createEventAdapter() const
{
    void* block = allocateAdapter<ClEventAdapter>();
    return block ? new (block) ClEventAdapter() : nullptr;
}

ClBooleanSource* ClAdapterFactory::createBooleanAdapter(unsigned int channel, SYMBOL name) const
{
    void* block = allocateAdapter<ClBooleanAdapter>();
    // The block is tested first because placement new on a null pointer is undefined behaviour.
    return block ? new (block) ClBooleanAdapter(channel, name) : nullptr;
}

ClFloatSource* ClAdapterFactory::createFloatAdapter(unsigned int channel, SYMBOL name) const
{
    void* block = allocateAdapter<ClFloatAdapter>();
    return block ? new (block) ClFloatAdapter(channel, name) : nullptr;
}

ClFloatSource* ClAdapterFactory::createQuaternionAdapter(unsigned int channel, SYMBOL name,
                                                         const ClVector3d& axis) const
{
    void* block = allocateAdapter<ClQuaternionAdapter>();
    return block ? new (block) ClQuaternionAdapter(axis, channel, name) : nullptr;
}

ClFloatSource* ClAdapterFactory::createClockDeltaAdapter() const
{
    void* block = allocateAdapter<ClClockDeltaAdapter>();
    return block ? new (block) ClClockDeltaAdapter() : nullptr;
}

ClDataSource* ClAdapterFactory::createEventAdapter(const char* name) const
{
    // The null test must come before strcmp, which may not be given a null pointer. The match is
    // exact and case-sensitive; other names give null.
    if (name && std::strcmp(name, "CLOCK_DELTA") == 0)
    {
        return createClockDeltaAdapter();
    }
    return nullptr;
}

ClFloatSource* ClAdapterFactory::createPersistentStoreFloatAdapter(const char*) const
{
    return nullptr;
}

ClBooleanSource* ClAdapterFactory::createPersistentStoreBooleanAdapter(const char*) const
{
    return nullptr;
}

ClBooleanSource* ClAdapterFactory::createBooleanProfileAdapter(const ClHashedString& key) const
{
    void* block = allocateAdapter<ClBooleanProfileAdapter>();
    return block ? new (block) ClBooleanProfileAdapter(key) : nullptr;
}
