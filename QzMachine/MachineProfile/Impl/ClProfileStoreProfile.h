/*
 * Answers the entry part of the profile interface by forwarding to whatever store() returns at
 * that moment, so a derived class supplies the storage, the identity, and loading and saving.
 */
#pragma once
#include "QzMachine/MachineProfile/InProfile.h"
#include "QzMachine/MachineProfile/Impl/ClProfileStore.h"

// The entry operations every profile answers from its store.
class ClProfileStoreProfile : public InProfile
{
public:
    bool hasEntry(SYMBOL key) const override { return store().hasEntry(key); }
    bool getBool(const ClHashedString& key) const override { return store().getBool(key); }
    int getInt(const ClHashedString& key) const override { return store().getEntry(key); }
    float getFloat(const ClHashedString& key) const override { return store().getFloat(key); }
    bool setBool(const ClHashedString& key, bool value) override { return store().setBool(key, value); }
    bool setInt(const ClHashedString& key, int value) override { return store().setEntry(key, value); }
    bool setFloat(const ClHashedString& key, float value) override { return store().setFloat(key, value); }
    void tick(float, float) override {}

    virtual ClProfileStore& store() = 0;
    // The cast lets const readers share the one virtual accessor; the result is const again, so
    // they cannot change entries through it.
    const ClProfileStore& store() const { return const_cast<ClProfileStoreProfile*>(this)->store(); }
};
