#pragma once
#include "QzMachine/Signals/Translation/Adapters/InAdapterFactory.h"

class InMemoryAllocator;

// The machine layer's adapters, built in place in mpAllocator; with no allocator
// every creation returns null. Knows the event "CLOCK_DELTA" and no store values.
class ClAdapterFactory : public InAdapterFactory
{
public:
    ClBooleanSource* createConstantAdapter(bool value) const override;
    ClFloatSource* createConstantAdapter(float value) const override;
    ClEventAdapter* createEventAdapter() const override;
    ClBooleanSource* createBooleanAdapter(unsigned int channel, SYMBOL name) const override;
    ClFloatSource* createFloatAdapter(unsigned int channel, SYMBOL name) const override;
    ClFloatSource* createQuaternionAdapter(unsigned int channel, SYMBOL name, const ClVector3d& axis) const override;
    ClFloatSource* createClockDeltaAdapter() const override;
    ClDataSource* createEventAdapter(const char* name) const override;
    ClFloatSource* createPersistentStoreFloatAdapter(const char* key) const override;
    ClBooleanSource* createPersistentStoreBooleanAdapter(const char* key) const override;
    ClBooleanSource* createBooleanProfileAdapter(const ClHashedString& key) const override;

    // The shared base factory; its users set the allocator around each parse.
    static ClAdapterFactory& instance();

    InMemoryAllocator* mpAllocator = nullptr;

protected:
    // Room for an adapter of type T, aligned for it; null without an allocator.
    template <typename T> void* allocateAdapter() const;
};
