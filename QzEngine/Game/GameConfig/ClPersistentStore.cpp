/*
 * Keeps game state as two parallel arrays, booleans and 32-bit words, whose layout comes from one
 * shared definition. A key is hashed to a symbol, searched for in the sorted definition to get an
 * entry index, and that entry's slot then picks the array element. The definition must be loaded
 * before a store is initialized, because the array sizes and defaults come from it. Save buffers
 * and store files both pass through the raw 32-bit form of a value, matched by key rather than by
 * position. Watchers are one static table for both stores and fire only when triggerWatchers is
 * called.
 */
#include "QzEngine/Game/GameConfig/ClPersistentStore.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "QzEngine/Game/Script/ClScript.h"
#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"
#include "QzMath/QzString.h"

namespace
{
// Host: the names the store was given for its keys, kept so that a dump of the
// store can name them (the definition holds hashes only). Open addressing by
// hash; a name too long or past the table's room stays unknown.
struct KeyName
{
    SYMBOL mKey;
    char maName[64];
};
constexpr uint32_t scKeyNameSlots = 2048;
KeyName saKeyNames[scKeyNameSlots];

// Probes linearly from key modulo 2048, wrapping at the end. The result is the key's own slot or
// the first empty one, so callers must compare mKey to tell them apart; null means the table is
// full and lacks the key. Slots are never emptied singly, which would cut a probe chain.
KeyName* keyNameSlot(SYMBOL key)
{
    for (uint32_t i = 0; i < scKeyNameSlots; ++i)
    {
        KeyName& slot = saKeyNames[(static_cast<uint32_t>(key) + i) % scKeyNameSlots];
        if (slot.mKey == key || slot.mKey == SYMBOL_NULL)
        {
            return &slot;
        }
    }
    return nullptr;
}
} // namespace

ClPersistentStoreDefinition ClPersistentStore::sDefinition;
ClPersistentStore ClPersistentStore::sCurrentStore;
ClPersistentStore ClPersistentStore::sRespawnStore;
ClPersistentStore::Watcher ClPersistentStore::maWatchers[scWatcherCount];

namespace
{
constexpr unsigned int scRecordSize = 8;
constexpr unsigned int scArrayAlignment = 16;

// Where the accessors point for an index that names no value of their kind:
// cleared on every such call, so reads give 0 and writes are lost.
bool sScratchBool;
int sScratchWord;

// Failed lookups share this one cell, so a pointer to it holds a written value only until the next
// failed lookup clears it.
bool* scratchBool()
{
    sScratchBool = false;
    return &sScratchBool;
}

int* scratchWord()
{
    sScratchWord = 0;
    return &sScratchWord;
}
} // namespace

// For example 0x11223344 becomes 0x44332211: the outer bytes move by 24 bits, the inner ones by 8
// under a mask.
unsigned int QzSwapEndian(unsigned int value)
{
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

// The arrays stay null until one of the initialize calls; until then the accessors hand out the
// scratch cells.
ClPersistentStore::ClPersistentStore() : maBoolValues(nullptr), maIntValues(nullptr), mbLoaded(false)
{
    maLevelName[0] = 0;
}

// Drops the pointers without freeing the arrays. With the definition cleared as well,
// initializeAll can load and allocate afresh, since both steps act only on null pointers.
void ClPersistentStore::hostReset()
{
    sDefinition.hostReset();
    ClPersistentStore* const stores[] = {&sCurrentStore, &sRespawnStore};
    for (ClPersistentStore* store : stores)
    {
        store->maBoolValues = nullptr;
        store->maIntValues = nullptr;
        store->maLevelName[0] = 0;
        store->mbLoaded = false;
    }
    // Emptied, not only disabled: a cleared slot still answers clearWatcher.
    std::fill(std::begin(maWatchers), std::end(maWatchers), Watcher{});
    std::fill(std::begin(saKeyNames), std::end(saKeyNames), KeyName{});
}

void ClPersistentStore::initializeAll()
{
    // The definition comes first: without entries, allocateArrays returns and the stores get no
    // arrays.
    sDefinition.initializeBinary(scDefinitionFile);
    sCurrentStore.initializePermanent();
    sRespawnStore.initializePermanent();
    if (const void* file = ClDevConfiguration::get("STOREFILE"))
    {
        sRespawnStore.ReadFromFile(static_cast<const char*>(file));
        // Both stores start equal. If the file could not be opened, this merely copies defaults
        // over defaults.
        sCurrentStore.copy(sRespawnStore);
    }
}

SYMBOL ClPersistentStore::getHash(const char* key)
{
    const SYMBOL hash = key ? QzMakeSymbol(key) : SYMBOL_NULL;
    // Only keys the definition knows are recorded, so text hashed before the definition is loaded
    // stays unnamed. The length test leaves room for the terminator: 63 characters fit, 64 do not.
    // The first text given for a key is kept.
    if (hash != SYMBOL_NULL && std::strlen(key) < sizeof(KeyName::maName) && getIndex(hash) >= 0)
    {
        KeyName* slot = keyNameSlot(hash);
        if (slot && slot->mKey == SYMBOL_NULL)
        {
            slot->mKey = hash;
            QzStrcpy(slot->maName, sizeof(slot->maName), key);
        }
    }
    return hash;
}

const char* ClPersistentStore::hostGetKeyName(SYMBOL key)
{
    const KeyName* slot = key != SYMBOL_NULL ? keyNameSlot(key) : nullptr;
    return slot && slot->mKey == key ? slot->maName : nullptr;
}

// Binary search, which needs the entries in ascending order of key as an unsigned number; the
// loader keeps the file's order and does not sort. With no entries, high starts at -1 and the loop
// is skipped.
int ClPersistentStore::getIndex(SYMBOL key)
{
    const ClPersistentStoreDefinition& d = sDefinition;
    int low = 0;
    int high = static_cast<int>(d.mNumEntries) - 1;
    while (low <= high)
    {
        const int mid = (low + high) / 2;
        const uint32_t entry = d.mpEntries[mid].mKey;
        if (entry == key)
        {
            return mid;
        }
        if (entry < static_cast<uint32_t>(key))
        {
            low = mid + 1;
        }
        else
        {
            high = mid - 1;
        }
    }
    return -1;
}

bool ClPersistentStore::isBoolEntry(int index) const
{
    return maBoolValues && sDefinition.isBoolean(index);
}

bool ClPersistentStore::isWordEntry(int index) const
{
    return maIntValues && sDefinition.isValid(index) && !sDefinition.isBoolean(index);
}

// The entry index is not the array index, because booleans and words are numbered separately. With
// entries of kinds word, boolean, word the slots are 0, 0, 1, so index 2 is the second element of
// maIntValues.
bool* ClPersistentStore::getBoolData(int index)
{
    return isBoolEntry(index) ? maBoolValues + sDefinition.mpEntries[index].mSlot : scratchBool();
}

const bool* ClPersistentStore::getBoolData(int index) const
{
    return isBoolEntry(index) ? maBoolValues + sDefinition.mpEntries[index].mSlot : scratchBool();
}

int* ClPersistentStore::getIntData(int index)
{
    return isWordEntry(index) ? maIntValues + sDefinition.mpEntries[index].mSlot : scratchWord();
}

const int* ClPersistentStore::getIntData(int index) const
{
    return isWordEntry(index) ? maIntValues + sDefinition.mpEntries[index].mSlot : scratchWord();
}

// Symbols live in the word array, so the kind check is the one for words and a symbol entry can
// also be read as an int.
SYMBOL* ClPersistentStore::getSymbolData(int index)
{
    return reinterpret_cast<SYMBOL*>(getIntData(index));
}

unsigned int ClPersistentStore::getRawData(int index) const
{
    if (sDefinition.isBoolean(index))
    {
        return *getBoolData(index) ? 0xFFFFFFFFu : 0u;
    }
    return static_cast<unsigned int>(*getIntData(index));
}

// Writing back what getRawData gave restores the value for both kinds, which the save and load
// paths rely on.
void ClPersistentStore::setRawData(int index, unsigned int raw)
{
    if (sDefinition.isBoolean(index))
    {
        *getBoolData(index) = raw != 0;
        return;
    }
    *getIntData(index) = static_cast<int>(raw);
}

// An array not yet allocated is skipped, so this can run on a store that was never initialized.
void ClPersistentStore::reset()
{
    for (unsigned int i = 0; i < sDefinition.mNumEntries; ++i)
    {
        const ClPersistentStoreDefinition::Entry& entry = sDefinition.mpEntries[i];
        if (entry.mType == ClPersistentStoreDefinition::scTypeBoolean)
        {
            if (maBoolValues)
            {
                maBoolValues[entry.mSlot] = entry.mDefault != 0;
            }
        }
        else if (maIntValues)
        {
            maIntValues[entry.mSlot] = static_cast<int>(entry.mDefault);
        }
    }
}

// Arrays that already exist are kept and only reset, so calling initialize on a store with
// permanent arrays does not replace them.
void ClPersistentStore::allocateArrays(bool permanent)
{
    if (!sDefinition.mpEntries)
    {
        return;
    }
    auto allocate = [permanent](unsigned int bytes)
    {
        return permanent ? ClMemory::permanentAllocate(bytes, scArrayAlignment)
                         : ClMemory::allocate(bytes, scArrayAlignment);
    };
    // At least one word each, so that an array exists even for a kind with no entries.
    if (!maIntValues)
    {
        const unsigned int words = sDefinition.mNumWords ? sDefinition.mNumWords : 1;
        maIntValues = static_cast<int*>(allocate(words * 4));
    }
    if (!maBoolValues)
    {
        const unsigned int bools = sDefinition.mNumBools ? sDefinition.mNumBools : 1;
        maBoolValues = static_cast<bool*>(allocate(bools * 4));
    }
    reset();
}

void ClPersistentStore::initializePermanent()
{
    allocateArrays(true);
}

void ClPersistentStore::initialize()
{
    allocateArrays(false);
}

void ClPersistentStore::copy(const ClPersistentStore& other)
{
    if (this == &other)
    {
        return;
    }
    // Both arrays were sized from the same definition, so its counts bound the copy on either
    // side. A kind missing in one store is left alone.
    if (maBoolValues && other.maBoolValues)
    {
        std::memcpy(maBoolValues, other.maBoolValues, sDefinition.mNumBools);
    }
    if (maIntValues && other.maIntValues)
    {
        std::memcpy(maIntValues, other.maIntValues, sDefinition.mNumWords * 4u);
    }
    QzStrcpy(maLevelName, sizeof(maLevelName), other.maLevelName);
}

// Copies the values, not the pointers: a memberwise assignment would leave two stores sharing one
// pair of arrays. mbLoaded is not carried over.
ClPersistentStore& ClPersistentStore::operator=(const ClPersistentStore& other)
{
    copy(other);
    return *this;
}

unsigned int ClPersistentStore::writeToBuffer(unsigned char* buffer, unsigned int size) const
{
    unsigned int written = 0;
    // written grows only when a whole record fits, so the unsigned subtraction cannot wrap. A size
    // of 20 gives two records and returns 16.
    for (unsigned int i = 0; buffer && i < sDefinition.mNumEntries && size - written >= scRecordSize; ++i)
    {
        QzWriteBE32(buffer + written, sDefinition.mpEntries[i].mKey);
        QzWriteBE32(buffer + written + 4, getRawData(static_cast<int>(i)));
        written += scRecordSize;
    }
    return written;
}

void ClPersistentStore::readFromBuffer(const unsigned char* buffer, unsigned int size)
{
    // Keys absent from the buffer must end at their defaults, not at values left from earlier
    // play.
    reset();
    // The division drops an incomplete tail: 20 bytes give 2 records. If a key occurs twice, the
    // later record wins.
    const unsigned int records = buffer ? size / scRecordSize : 0;
    for (unsigned int i = 0; i < records; ++i)
    {
        const unsigned char* record = buffer + i * scRecordSize;
        const int index = getIndex(static_cast<SYMBOL>(QzReadBE32(record)));
        if (index >= 0)
        {
            setRawData(index, QzReadBE32(record + 4));
        }
    }
}

void ClPersistentStore::ReadFromFile(const char* name)
{
    int handle = ClFile::open(name);
    if (!handle)
    {
        // A missing file must not wipe the game state.
        ClDevConsole::printf("ClPersistentStore: no store file \"%s\"; the store is left as it was\n",
                             name ? name : "");
        return;
    }
    reset();
    unsigned char record[scRecordSize];
    while (ClFile::read(handle, record, scRecordSize))
    {
        // Reading big-endian and then swapping gives the little-endian value on any host: bytes 78
        // 56 34 12 read as 0x78563412 and become 0x12345678.
        const SYMBOL key = static_cast<SYMBOL>(QzSwapEndian(QzReadBE32(record)));
        const int index = getIndex(key);
        if (index >= 0)
        {
            setRawData(index, QzSwapEndian(QzReadBE32(record + 4)));
        }
    }
    ClFile::close(handle);
}

// Takes the first disabled slot without looking for duplicates, so the same header and key set
// twice take two slots. The event text must outlive the watcher, as only its pointer is stored.
bool ClPersistentStore::setWatcher(ClObjHeader* header, SYMBOL key, const char* event)
{
    for (Watcher& watcher : maWatchers)
    {
        if (!watcher.mEnabled)
        {
            watcher.mpHeader = header;
            // An unknown key stores -1, which matches no valid entry when watchers are triggered.
            watcher.mIndex = getIndex(key);
            watcher.mEnabled = true;
            watcher.mpEvent = event;
            return true;
        }
    }
    return false;
}

bool ClPersistentStore::clearWatcher(ClObjHeader* header, SYMBOL key)
{
    const int index = getIndex(key);
    for (Watcher& watcher : maWatchers)
    {
        if (watcher.mIndex == index && watcher.mpHeader == header)
        {
            // Header and index stay in the slot until setWatcher reuses it.
            watcher.mEnabled = false;
            return true;
        }
    }
    return false;
}

void ClPersistentStore::resetWatchers()
{
    for (Watcher& watcher : maWatchers)
    {
        watcher.mEnabled = false;
    }
}

// The setters do not call this, so code that changes an entry has to pass its index here
// afterwards.
void ClPersistentStore::triggerWatchers(int index)
{
    for (const Watcher& watcher : maWatchers)
    {
        if (watcher.mEnabled && watcher.mIndex == index)
        {
            ClScript::handleEvent(watcher.mpHeader, watcher.mpEvent);
        }
    }
}
