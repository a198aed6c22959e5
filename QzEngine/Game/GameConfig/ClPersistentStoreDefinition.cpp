/*
 * Loads the store definition from a big-endian binary file into a permanent table of entries. The
 * file is read into a temporary buffer, checked against its real size, then converted entry by
 * entry while each one is given a slot in the boolean or the word array. The members are set only
 * once the whole table is built, so a failed load leaves the definition empty.
 */
#include "QzEngine/Game/GameConfig/ClPersistentStoreDefinition.h"

#include <cstring>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"

namespace
{
struct StoreFileHeader
{
    QzBE<uint32_t> mUnused;
    QzBE<uint32_t> mCount;
};
static_assert(sizeof(StoreFileHeader) == 8);

struct StoreFileEntry
{
    QzBE<uint32_t> mKey;
    QzBE<uint32_t> mType;
    QzBE<uint32_t> mDefault;
};
static_assert(sizeof(StoreFileEntry) == 12);
static_assert(sizeof(ClPersistentStoreDefinition::Entry) == 16);

constexpr unsigned int scBufferAlignment = 2048;
} // namespace

// A null mpEntries also lets initializeBinary load again; otherwise it returns early.
void ClPersistentStoreDefinition::hostReset()
{
    mNumEntries = 0;
    mNumBools = 0;
    mNumWords = 0;
    mpEntries = nullptr;
}

void ClPersistentStoreDefinition::initializeBinary(const char* name)
{
    ClDevConsole::printf("ClPersistentStore loading...");
    if (mpEntries)
    {
        return;
    }
    void* buffer = ClMemory::allocate(scMaxFileSize, scBufferAlignment);
    if (!buffer)
    {
        ClDevConsole::printf("NO MEMORY\n");
        return;
    }
    std::memset(buffer, 0, scMaxFileSize);
    mNumEntries = 0;
    mNumBools = 0;
    mNumWords = 0;

    int handle = 0;
    ClFile::load(name, static_cast<int>(scMaxFileSize), buffer, false, handle);
    // A zero handle has no load to wait for, so it is treated as a read error and told apart only
    // in the message.
    const int status = handle ? ClFile::waitForLoad(handle) : ClFile::eStatusReadError;
    const char* failure = nullptr;
    switch (status)
    {
    case ClFile::eStatusNotFound:
        failure = "FILE NOT FOUND\n";
        break;
    case ClFile::eStatusBufferTooSmall:
        failure = "BUFFER TOO SMALL\n";
        break;
    case ClFile::eStatusReadError:
        failure = handle ? "ERROR\n" : "COULD NOT OPEN\n";
        break;
    default:
        break;
    }
    if (failure)
    {
        ClDevConsole::printf("%s", failure);
        ClFile::close(handle);
        ClMemory::change(buffer);
        return;
    }
    // The size has to be asked for while the handle is still open.
    const int size = ClFile::getSize(handle);
    ClFile::close(handle);
    ClDevConsole::printf("Ok\n");

    const unsigned int bytes = size > 0 ? static_cast<unsigned int>(size) : 0;
    // Limits the size to the buffer's capacity, so the parser never sees more than was allocated.
    readEntries(buffer, bytes < scMaxFileSize ? bytes : scMaxFileSize);
    ClMemory::change(buffer);
}

bool ClPersistentStoreDefinition::readEntries(void* buffer, unsigned int size)
{
    ClImageView view(buffer, size, "ClPersistentStore");
    const StoreFileHeader* header = view.at<StoreFileHeader>(0);
    if (!header)
    {
        return view.fail("definition too small (%u bytes)", size);
    }
    const uint32_t count = header->mCount;
    // Checks the count from the file before it sizes anything: 3 entries need 8 + 3 * 12 = 44
    // bytes.
    const StoreFileEntry* entries = view.array<StoreFileEntry>(sizeof(StoreFileHeader), count);
    if (!entries)
    {
        return view.fail("%u entries do not fit in %u bytes", count, size);
    }
    // An empty definition counts as success but leaves mpEntries null, so stores allocate no
    // arrays.
    if (count == 0)
    {
        return true;
    }
    // The table must outlive the file buffer, and its entries are 16 bytes instead of 12 because
    // of the added slot.
    Entry* loaded = static_cast<Entry*>(ClMemory::permanentAllocate(count * sizeof(Entry), 16));
    if (!loaded)
    {
        return view.fail("no memory for %u entries", count);
    }
    unsigned int bools = 0;
    unsigned int words = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        Entry& entry = loaded[i];
        entry.mKey = static_cast<SYMBOL>(entries[i].mKey.get());
        entry.mType = entries[i].mType;
        entry.mDefault = entries[i].mDefault;
        // Each kind counts its own slots from 0, and every type other than boolean is a word.
        // Boolean, word, boolean get slots 0, 0, 1, and the final counters are the array lengths.
        entry.mSlot = entry.mType == scTypeBoolean ? bools++ : words++;
    }
    mpEntries = loaded;
    mNumEntries = count;
    mNumBools = bools;
    mNumWords = words;
    return true;
}
