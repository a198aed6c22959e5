/*
 * Lets the asset repository create, load and unload database tables: a static object registers
 * spawn for the "Database" type at startup, and an instance then takes its size in initialize and
 * its table name in resolve, and uses that name again in terminate.
 */
#include "Tarvo/DB/ClDatabaseAsset.h"

#include <new>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "Tarvo/DB/ClDB.h"

namespace
{
struct ClDatabaseAssetRegistration
{
    ClDatabaseAssetRegistration()
    {
        QzAssetRepository::registerType(QzMakeSymbol("Database"), &ClDatabaseAsset::spawn);
    }
};
const ClDatabaseAssetRegistration sRegistration;
} // namespace

ClDatabaseAsset::ClDatabaseAsset(void* data) : mName(SYMBOL_NULL), mpData(data), mSize(0)
{
}

InAsset* ClDatabaseAsset::spawn(InMemoryAllocator* allocator, void* data)
{
    void* memory = allocator ? allocator->allocate(sizeof(ClDatabaseAsset), 16) : nullptr;
    return memory ? new (memory) ClDatabaseAsset(data) : nullptr;
}

bool ClDatabaseAsset::initialize(InMemoryAllocator*)
{
    // Has to run before resolve, which hands this size to ClDB::load.
    mSize = QzAssetRepository::getDataSize(mpData);
    return true;
}

bool ClDatabaseAsset::resolve(SYMBOL name, SYMBOL)
{
    mName = name;
    return ClDB::load(name, mpData, mSize, ClMemory::getAllocator());
}

bool ClDatabaseAsset::terminate()
{
    return ClDB::unload(mName);
}
