// The persistent store's definition: the input is "ww\db\store.bin", loaded as
// the engine loads it at start; then every key is looked up, written and read,
// the stores are saved, and the input is read back as a save payload and as a
// chapter's state file.
#include <vector>

#include "QzEngine/Game/GameConfig/ClPersistentStore.h"
#include "fuzz/FuzzTarget.h"
#include "support/StoreWriter.h"

namespace
{
using Store = ClPersistentStore;

void setUp()
{
    QzFuzz::startFileLayer();
}

void run(const uint8_t* data, size_t size)
{
    Store::hostReset();
    QzFuzz::writeDiscFile("ww/db/store.bin", data, size);
    Store::initializeAll();
    const ClPersistentStoreDefinition& definition = Store::sDefinition;
    for (unsigned int i = 0; i < definition.mNumEntries; ++i)
    {
        const int index = Store::getIndex(definition.mpEntries[i].mKey);
        Store::sCurrentStore.setRawData(index, Store::sCurrentStore.getRawData(index) + 1);
    }
    Store::sRespawnStore.copy(Store::sCurrentStore);
    std::vector<unsigned char> save(4096);
    Store::sRespawnStore.writeToBuffer(save.data(), static_cast<unsigned int>(save.size()));
    Store::sCurrentStore.readFromBuffer(data, static_cast<unsigned int>(size));
    Store::sCurrentStore.readFromBuffer(save.data(), static_cast<unsigned int>(save.size()));
    QzFuzz::writeDiscFile("Chapter5.str", data, size);
    Store::sCurrentStore.initialize();
    Store::sCurrentStore.ReadFromFile("Chapter5.str");
    Store::hostReset();
}

std::vector<std::vector<uint8_t>> seeds()
{
    return {
        StoreWriter()
            .addBool("/Story/Flag", true)
            .addWord("/SkipIGC/Count", 7)
            .addWord("/Game/SpawnId", 0x12345678u)
            .add(QzMakeSymbol("/Odd/Type"), 9, 1)
            .build(),
        StoreWriter().build(),
        StoreWriter().addBool("/A", false).setCount(40).build(),
        StoreWriter::devStoreFile({{uint32_t(QzMakeSymbol("/Game/SpawnId")), 3}, {0x01020304u, 5}}),
        // A last record cut short.
        [] {
            std::vector<uint8_t> file = StoreWriter::devStoreFile({{uint32_t(QzMakeSymbol("/Story/Flag")), 1}});
            file.resize(file.size() + 5, 0xAB);
            return file;
        }(),
    };
}
} // namespace

TARVO_FUZZ_TARGET(Store, setUp, run, seeds)
