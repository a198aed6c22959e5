#pragma once
#include "QzMachine/Signals/Translation/Adapters/ClAdapterFactory.h"

class ClPlayerObj;

// The machine layer's adapters plus the game's named events, store values and
// the loop counter. The player object sets the player and allocator around the
// translation of its control map.
class ClGameAdapterFactory : public ClAdapterFactory
{
public:
    static ClGameAdapterFactory& instance();

    // Null for a name neither layer knows.
    ClDataSource* createEventAdapter(const char* name) const override;
    using ClAdapterFactory::createEventAdapter;
    ClFloatSource* createPersistentStoreFloatAdapter(const char* key) const override;
    ClBooleanSource* createPersistentStoreBooleanAdapter(const char* key) const override;
    virtual ClFloatSource* createLoopCounterAdapter() const;

    ClPlayerObj* mpPlayer = nullptr;
};
