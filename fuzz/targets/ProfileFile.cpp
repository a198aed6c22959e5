// Profile files: the input is what a read of "default.prf" leaves in the
// profile manager's 1824-byte buffer (shorter files leave zeros behind); it is
// merged into data holding the defaults, as a load does, and every entry read.
#include <vector>

#include "QzMachine/MachineProfile/Impl/ClProfileManager_Base.h"
#include "fuzz/FuzzTarget.h"
#include "support/ProfileFile.h"

namespace
{
using Manager = ClProfileManager_Base;

void setUp()
{
    QzFuzz::startMemory();
}

void run(const uint8_t* data, size_t size)
{
    static uint8_t sBuffer[Manager::scProfileFileSize];
    QzFuzz::readInto(sBuffer, data, size);
    static Manager::StoredData sData;
    Manager::setToDefaults(&sData);
    Manager::loadFromBuffer(sBuffer, &sData);
    for (const ClProfileRecord& record : sData.maProfiles)
    {
        const ClProfileStore& store = record.mSettings;
        for (int i = 0; i < store.getEntryCount(); ++i)
        {
            const SYMBOL key = static_cast<SYMBOL>(store.maKeys[i].get());
            if (!store.hasEntry(key) || store.getEntry(key) != store.maValues[i].get())
            {
                __builtin_trap(); // a loaded store must find each of its own keys
            }
        }
    }
}

std::vector<std::vector<uint8_t>> seeds()
{
    ProfileFileWriter full;
    full.maEntries[0] = {{QzMakeSymbol("Difficulty"), 9}, {QzMakeSymbol("Vibration"), 0}};
    full.maEntries[1] = {{QzMakeSymbol("InvertYAxis"), 1}};
    ProfileFileWriter crowded;
    for (uint32_t key = 40; key > 0; --key)
    {
        crowded.maEntries[0].push_back({key * 977u, int32_t(key)});
    }
    crowded.maCounts[1] = 255;
    ProfileFileWriter oldStore;
    oldStore.maStoreVersions[1] = 2;
    return {full.write(), crowded.write(), oldStore.write()};
}
} // namespace

TARVO_FUZZ_TARGET(ProfileFile, setUp, run, seeds)
