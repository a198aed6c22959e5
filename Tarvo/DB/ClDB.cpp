/*
 * Keeps a registry of game data tables by name symbol and reads their rows straight out of
 * big-endian images. A load finds the table's slot, lends the table an allocator, runs its virtual
 * load and empties the table again on failure. The base load checks the header and record chain; a
 * cursor then hands out each record's entries, and the column readers turn value words into
 * numbers, texts, hashes or arrays. Readers meeting a bad offset return null and set a flag that
 * the static load tests last. Arrays are rewritten in place, so the image must stay writable and
 * must not move while its table uses it.
 */
#include "Tarvo/DB/ClDB.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/InMemoryAllocator.h"
#include "Tarvo/AI/ClActionUtils.h"
#include "Tarvo/DB/ClDBColumn.h"

namespace
{
// One registry slot: a table, the symbol it is found under, and whether a load under that symbol
// succeeded. Several slots may point to the same table.
struct ClDBHashEntry
{
    // Zero marks a free slot.
    SYMBOL mName;
    ClDB* mpDB;
    bool mLoaded;
};

// Zero at first use, so tables constructed by any static initializer find it ready.
ClDBHashEntry* registry()
{
    static ClDBHashEntry saEntries[ClDB::scRegistrySize] = {};
    return saEntries;
}

// Searches from the front, so the earliest registration wins when a symbol was registered twice.
ClDBHashEntry* findSlot(SYMBOL name)
{
    ClDBHashEntry* entries = registry();
    for (unsigned int i = 0; i < ClDB::scRegistrySize; ++i)
    {
        // Without the zero test, a lookup of symbol 0 would match a free slot, whose table pointer
        // is null.
        if (entries[i].mName != 0 && entries[i].mName == name)
        {
            return &entries[i];
        }
    }
    return nullptr;
}

constexpr char scaMagic[] = "DBDB";

// The record at `offset`: its entry count, and `offset` moved past it; false
// (nothing changed) when the record or its entries do not lie inside the image.
bool takeRecord(const ClImageView& image, uint32_t& offset, uint32_t& entries)
{
    const QzBE<uint32_t>* count = image.at<QzBE<uint32_t>>(offset);
    // The entries start 4 bytes after the count. They are checked before the offset moves, so a
    // count too large for the image never reaches the multiplication below.
    if (!count || !image.containsArray(offset + 4, count->get(), sizeof(ClDB::ClEntry)))
    {
        return false;
    }
    entries = count->get();
    // A record at offset 32 with 3 entries takes 4 + 3 * 8 = 28 bytes, so the next one starts at
    // 60.
    offset += 4 + entries * uint32_t(sizeof(ClDB::ClEntry));
    return true;
}
} // namespace

bool ClDB::ClHeader::validate() const
{
    if (!QzHasTag(maMagic, scaMagic))
    {
        // The magic field has no terminator, so %.4s stops the output after its four characters.
        ClDevConsole::printf("{rError:} Invalid database magic. Expected {g%s}, found {g%.4s}\n", scaMagic, maMagic);
        return false;
    }
    if (mVersion.get() != scVersion)
    {
        ClDevConsole::printf("{rError}: Invalid database version. Expected {g%d}, found {g%d}\n", scVersion,
                             mVersion.get());
        ClDevConsole::printf("Incorrect Database Version. Got %d, expected %d\n", mVersion.get(), scVersion);
        return false;
    }
    return true;
}

ClDB::ClDB(const char* name)
    : mpHeader(nullptr), mpRecords(nullptr), mpAllocator(nullptr), mImageSize(0), mbBadImage(false), maName()
{
    // The constructor zeroed maName, so the last byte stays a terminator and longer names are cut
    // to 31 characters. The symbol below is made from the full name, not from this copy.
    std::strncpy(maName, name, sizeof(maName) - 1);
    registerAlias(QzMakeSymbol(name), this);
}

// Takes the first free slot and returns false once all of them are in use. Slots are not released
// again.
bool ClDB::registerAlias(SYMBOL name, ClDB* db)
{
    ClDBHashEntry* entries = registry();
    for (unsigned int i = 0; i < scRegistrySize; ++i)
    {
        if (entries[i].mName == 0)
        {
            entries[i] = {name, db, false};
            return true;
        }
    }
    return false;
}

bool ClDB::load(SYMBOL name, void* image, unsigned int size, InMemoryAllocator* allocator)
{
    ClDBHashEntry* slot = findSlot(name);
    if (!slot)
    {
        return false;
    }
    ClDB* db = slot->mpDB;
    if (slot->mLoaded)
    {
        ClDevConsole::printf("ClDB: {yWARNING}: %s already holds an image; unload it first\n", db->maName);
        return false;
    }
    // The allocator is lent for this load only and is cleared again below, so a later
    // allocateBlock call fails instead of using it.
    db->mpAllocator = allocator;
    db->mbBadImage = false;
    db->mImageSize = image ? size : 0;
    bool result = image && db->load(static_cast<unsigned char*>(image), size);
    // A table's own load can return true although a reader met a bad offset on the way, since
    // readers only return null and set the flag. This test turns such a load into a refusal.
    if (result && db->mbBadImage)
    {
        ClDevConsole::printf("ClDB: {rERROR}: %s refuses its image\n", db->maName);
        result = false;
    }
    if (!result)
    {
        // A refused image leaves the table empty: its lookups find nothing.
        db->reset();
    }
    db->mpAllocator = nullptr;
    slot->mLoaded = result;
    return result;
}

// Returns true for every registered name, whether or not it held an image. Clearing the slot's
// flag is what lets the next load through.
bool ClDB::unload(SYMBOL name)
{
    ClDBHashEntry* slot = findSlot(name);
    if (!slot)
    {
        return false;
    }
    slot->mpDB->reset();
    slot->mLoaded = false;
    return true;
}

bool ClDB::isLoaded(SYMBOL name)
{
    const ClDBHashEntry* slot = findSlot(name);
    return slot && slot->mLoaded;
}

bool ClDB::load(unsigned char* image, unsigned int size)
{
    mImageSize = size;
    const ClImageView check(image, size, "ClDB");
    const ClHeader* header = check.at<ClHeader>(0);
    if (!header)
    {
        return check.fail("%s: an image of %u bytes has no header", maName, size);
    }
    if (!header->validate())
    {
        return false;
    }
    // Every record and its entries lie inside the image; the record cursor
    // checks each one again as it walks, since relocation rewrites words.
    uint32_t offset = header->mRecordOffset.get();
    const uint32_t count = header->mRecordCount.get();
    // Each record takes at least the 4 bytes of its count, so an oversized record count runs into
    // the end of the image and fails there.
    for (uint32_t i = 0, entries = 0; i < count; ++i)
    {
        if (!takeRecord(check, offset, entries))
        {
            return check.fail("%s: record %u of %u (at %u) does not fit in the %u-byte image", maName, i, count, offset,
                              size);
        }
    }
    // Set only after every check has passed. Until then getRecordCount() does not count the new
    // image's records.
    mpHeader = reinterpret_cast<ClHeader*>(image);
    return true;
}

// Drops the pointers without freeing anything: the image and the row storage belong to whoever
// supplied them.
bool ClDB::reset()
{
    mpHeader = nullptr;
    mpRecords = nullptr;
    return true;
}

int ClDB::floatToInt(float value)
{
    // NaN fails both range comparisons below and would reach the cast, whose result is undefined
    // for it.
    if (std::isnan(value))
    {
        return 0;
    }
    // The limit is 2^31 because a float cannot hold 2147483647 exactly. The lower limit can be
    // held exactly, so that value passes on to the cast.
    if (value >= 2147483648.0f)
    {
        return INT32_MAX;
    }
    if (value < -2147483648.0f)
    {
        return INT32_MIN;
    }
    return static_cast<int>(value);
}

ClVector3d ClDB::getVector(const ClArray<float>* values, const ClVector3d& defaults)
{
    ClVector3d result(defaults.x, defaults.y, defaults.z);
    const uint32_t count = values ? values->getCount() : 0;
    // An array holding only 5 over defaults (1, 2, 3) gives (5, 2, 3); elements after the third
    // are ignored.
    for (uint32_t i = 0; i < 3 && i < count; ++i)
    {
        result.v[i] = values->get(i);
    }
    return result;
}

ClVector3d ClDB::getAngles(const ClArray<float>* degrees)
{
    if (!degrees)
    {
        return ClVector3d(0.0f, 0.0f, 1.0f);
    }
    constexpr float scRadians = 3.14159265f / 180.0f;
    // Angles the array lacks become 0, so an array holding only 90 gives about (1.5708, 0, 0). An
    // empty array gives (0, 0, 0), unlike a missing one.
    const ClVector3d angles = getVector(degrees, ClVector3d(0.0f, 0.0f, 0.0f));
    return ClVector3d(angles.x * scRadians, angles.y * scRadians, angles.z * scRadians);
}

// Returns how many values were written. The text "5 12 7" with max 2 stores 5 and 12 and returns
// 2. Exactly one space is expected between numbers, and text that is no number reads as 0.
unsigned int ClDB::stringToArray(const char* text, int* out, unsigned int max)
{
    if (!text || !*text || !out)
    {
        return 0;
    }
    unsigned int count = 0;
    const char* p = text;
    while (p && count < max)
    {
        const long value = std::strtol(p, nullptr, 10);
        // Where long has 64 bits, values beyond the int range are clamped rather than cut to their
        // low 32 bits.
        out[count++] = value > INT32_MAX ? INT32_MAX : value < INT32_MIN ? INT32_MIN : static_cast<int>(value);
        p = std::strchr(p, ' ');
        if (p)
        {
            ++p;
        }
    }
    return count;
}

const ClDB::ClEntry* ClDB::findEntry(const char* column, const ClEntry* entries, unsigned int count) const
{
    return findEntry(QzMakeSymbol(column), entries, count);
}

// Entries are searched in stored order, so the first one wins if a column appears twice. Null
// means the record lacks the column, which callers treat as a normal case.
const ClDB::ClEntry* ClDB::findEntry(SYMBOL hash, const ClEntry* entries, unsigned int count) const
{
    for (unsigned int i = 0; i < count; ++i)
    {
        if (entries[i].mEntryId.get() == hash)
        {
            return &entries[i];
        }
    }
    return nullptr;
}

namespace
{
// Copies at most size - 1 characters and always ends the result when size is positive: a 16-byte
// buffer keeps 15 characters. Null text gives an empty string.
void copyText(const char* text, char* out, int size)
{
    if (size > 0)
    {
        int i = 0;
        for (; text && i < size - 1 && text[i]; ++i)
        {
            out[i] = text[i];
        }
        out[i] = '\0';
    }
}

// Stands in for a column's field accessor when the caller passes the variable's own address
// instead of a row's.
void* itself(void* field)
{
    return field;
}

// A column over one variable rather than a row's field.
ClDBColumnBase single(const char* name, eDBType type, int size = 0)
{
    return {name, QzMakeSymbol(name), type, uint16_t(size), 0.0, &itself};
}

void storeWord(void* field, uint32_t value)
{
    // SYMBOL and unsigned fields alike: copied, never written through another type.
    std::memcpy(field, &value, sizeof(value));
}
} // namespace

// The overloads wrap the variable in a one-off column so that readColumn does the conversion. When
// the record lacks the column they return false and leave the variable unchanged.
bool ClDB::setEntryData(const char* column, const ClEntry* entries, unsigned int count, int& out) const
{
    return readColumn(&out, single(column, eDBType::INT), entries, count);
}

bool ClDB::setEntryData(const char* column, const ClEntry* entries, unsigned int count, float& out) const
{
    return readColumn(&out, single(column, eDBType::FLOAT), entries, count);
}

// The word is copied as stored, with no conversion from float as the int overload does.
bool ClDB::setEntryData(const char* column, const ClEntry* entries, unsigned int count, SYMBOL& out) const
{
    return readColumn(&out, single(column, eDBType::WORD), entries, count);
}

bool ClDB::setEntryData(const char* column, const ClEntry* entries, unsigned int count, bool& out) const
{
    return readColumn(&out, single(column, eDBType::BOOL), entries, count);
}

bool ClDB::setEntryData(const char* column, const ClEntry* entries, unsigned int count, char* out, int size) const
{
    // A size of 0 or less writes nothing; every caller's buffer is far below the column limit.
    const int bytes = size < 0 ? 0 : size > UINT16_MAX ? UINT16_MAX : size;
    return readColumn(out, single(column, eDBType::TEXT, bytes), entries, count);
}

// Must run before the record's columns are read, since it overwrites the field without looking at
// the record.
void ClDB::setDefault(void* row, const ClDBColumnBase& column)
{
    // Rows start zeroed: texts, arrays and hashes have nothing more to take.
    void* field = column.mpField(row);
    switch (column.mType)
    {
    case eDBType::INT:
        *static_cast<int*>(field) = static_cast<int>(column.mDefault);
        break;
    case eDBType::FLOAT:
        *static_cast<float*>(field) = static_cast<float>(column.mDefault);
        break;
    case eDBType::BOOL:
        *static_cast<bool*>(field) = column.mDefault != 0.0;
        break;
    case eDBType::WORD:
    case eDBType::MASK:
        storeWord(field, static_cast<uint32_t>(column.mDefault));
        break;
    default:
        break;
    }
}

// Finds the entry by the column's hash and converts its value word according to the column type. A
// bad offset still returns true, because the column was present; the failure shows only in the
// image's bad mark.
bool ClDB::readColumn(void* row, const ClDBColumnBase& column, const ClEntry* entries, unsigned int count) const
{
    const ClEntry* entry = findEntry(column.mHash, entries, count);
    if (!entry)
    {
        return false;
    }
    void* field = column.mpField(row);
    const uint32_t value = entry->mValue.get();
    switch (column.mType)
    {
    // Integers are stored as float bits, so a stored 3.7 becomes 3.
    case eDBType::INT:
        *static_cast<int*>(field) = floatToInt(entry->getFloat());
        break;
    case eDBType::FLOAT:
        *static_cast<float*>(field) = entry->getFloat();
        break;
    // Tests the raw word, so any bit pattern other than zero counts as true.
    case eDBType::BOOL:
        *static_cast<bool*>(field) = value != 0;
        break;
    case eDBType::WORD:
        storeWord(field, value);
        break;
    // The field points into the image itself and is valid only as long as the image is.
    case eDBType::STRING:
        *static_cast<const char**>(field) = getStringAt(value);
        break;
    case eDBType::TEXT:
        copyText(getStringAt(value), static_cast<char*>(field), column.mSize);
        break;
    case eDBType::HASH:
    case eDBType::HASHED_STRING:
    {
        const char* text = getStringAt(value);
        const SYMBOL hash = column.mSize ? QzMakeSymbol(text, column.mSize) : QzMakeSymbol(text);
        // HASH stores the bare symbol, while HASHED_STRING fills a ClHashedString and marks it as
        // set. Without a text the latter is left as it was.
        if (column.mType == eDBType::HASH)
        {
            storeWord(field, hash);
        }
        else if (text)
        {
            ClHashedString& name = *static_cast<ClHashedString*>(field);
            name.mSymbolValue = hash;
            name.mHasBeenSet = true;
        }
        break;
    }
    case eDBType::MASK:
        storeWord(field, ClActionUtils::parseAttackMask(getStringAt(value)));
        break;
    case eDBType::INT_ARRAY:
        *static_cast<ClArray<int>**>(field) = getArrayAt<int>(value);
        break;
    case eDBType::FLOAT_ARRAY:
        *static_cast<ClArray<float>**>(field) = getArrayAt<float>(value);
        break;
    case eDBType::STRING_ARRAY:
        *static_cast<ClArray<const char*>**>(field) = getArrayAt<const char*>(value);
        break;
    }
    return true;
}

// Null may mean a missing column, a zero offset or a bad offset; only the last one marks the image
// bad.
const char* ClDB::getStringData(const char* column, const ClEntry* entries, unsigned int count) const
{
    const ClEntry* entry = findEntry(column, entries, count);
    return entry ? getStringAt(entry->mValue.get()) : nullptr;
}

const char* ClDB::getStringAt(uint32_t offset) const
{
    if (offset == 0)
    {
        return nullptr;
    }
    // The text must also end inside the image, otherwise later reads of it would run past the last
    // byte.
    const char* text = view().string(offset);
    if (!text)
    {
        ClDevConsole::printf("ClDB: {rERROR}: %s: the string at %u does not end inside the %u-byte image\n", maName,
                             offset, mImageSize);
        markBad();
    }
    return text;
}

// Checks the whole block before returning it, so callers can walk the cases and their index lists
// without bounds checks of their own. A missing column or a zero offset gives null without marking
// the image bad.
const ClDB::ClSwitch* ClDB::getEntrySwitch(const char* column, const ClEntry* entries, unsigned int count) const
{
    const ClEntry* entry = findEntry(column, entries, count);
    if (!entry || entry->mValue.get() == 0)
    {
        return nullptr;
    }
    const ClImageView image = view();
    const uint32_t offset = entry->mValue.get();
    const ClSwitch* block = image.at<ClSwitch>(offset);
    // A block that does not fit counts as -1 cases and so fails the same test as a negative count.
    const int32_t cases = block ? block->getCaseCount() : -1;
    // The cases follow the 4-byte count at 12 bytes each: a switch at 200 with 2 cases needs bytes
    // 204 to 227. This must hold before the loop reads any case.
    bool good = cases >= 0 && image.containsArray(offset + 4, uint32_t(cases), sizeof(ClSwitchCase));
    for (int32_t i = 0; good && i < cases; ++i)
    {
        const ClSwitchCase& item = block->getCase(i);
        // The sign is tested before the cast to unsigned, and an empty index list may hold any
        // offset.
        good = item.mIndexCount.get() >= 0 &&
               (item.mIndexCount.get() == 0 ||
                image.containsArray(item.mpIndex.get(), uint32_t(item.mIndexCount.get()), 4));
    }
    if (!good)
    {
        ClDevConsole::printf("ClDB: {rERROR}: %s: the switch of column %s at %u does not fit in the %u-byte image\n",
                             maName, column, offset, mImageSize);
        markBad();
        return nullptr;
    }
    return block;
}

// Validates an array block and, on its first read, turns its offsets into console addresses. Later
// reads of the same block recognize the rewritten data word and return it unchanged, so records
// may share an array. Any problem is found before the first write, leaving a refused block as it
// was.
void* ClDB::relocateArray(uint32_t offset, bool strings) const
{
    if (offset == 0)
    {
        return nullptr;
    }
    const ClImageView image = view();
    ClArray<int>* block = image.at<ClArray<int>>(offset);
    // For a block at 100 the elements begin at 108, and 3 of them end at 120, since each takes 4
    // bytes whatever its type.
    const uint32_t elements = offset + sizeof(ClArray<int>);
    const uint32_t count = block ? block->getCount() : 0;
    const char* problem = nullptr;
    if (!block || !image.containsArray(elements, count, 4))
    {
        problem = "does not fit in the image";
    }
    const QzAddress inlineAddress = problem ? 0 : QzToAddress(image.base() + elements);
    if (!problem && inlineAddress == 0)
    {
        problem = "lies outside console memory";
    }
    uint8_t* words = problem ? nullptr : image.base() + elements;
    // A data word equal to the block's own element address shows that an earlier read already
    // relocated it. If the image had been moved since, the address would differ and the array
    // would be refused.
    const bool relocated = !problem && block->mpData.get() == inlineAddress;
    if (!problem && !relocated && block->mpData.get() != scInlineData)
    {
        problem = "is neither inline nor relocated";
    }
    // Every text is checked before the first one is rewritten.
    for (uint32_t i = 0; strings && !problem && i < count; ++i)
    {
        const uint32_t word = QzReadBE32(words + 4 * i);
        uint32_t at = word;
        // In a relocated array the words are addresses, so they are turned back into image offsets
        // before the text check. A zero word is a null text and needs no check.
        if (relocated && word != 0 && !image.offsetOf(QzFromAddress(word), at))
        {
            problem = "holds a text outside the image";
        }
        else if (word != 0 && !image.string(at))
        {
            problem = "holds a text that does not end inside the image";
        }
    }
    if (problem)
    {
        ClDevConsole::printf("ClDB: {rERROR}: %s: the array at %u %s\n", maName, offset, problem);
        markBad();
        return nullptr;
    }
    if (!relocated)
    {
        for (uint32_t i = 0; strings && i < count; ++i)
        {
            const uint32_t word = QzReadBE32(words + 4 * i);
            // Zero stays zero, so a null text does not become the address of the image's first
            // byte.
            QzWriteBE32(words + 4 * i, word ? QzToAddress(image.base() + word) : 0);
        }
        // Written last, as this word is what marks the block as relocated.
        block->mpData.set(inlineAddress);
    }
    return block;
}

void* ClDB::allocateBlock(uint32_t size, unsigned int alignment)
{
    // A request for 0 bytes asks for 1, so that null can only mean failure.
    void* block = mpAllocator ? mpAllocator->allocate(size ? size : 1u, alignment) : nullptr;
    if (!block)
    {
        ClDevConsole::printf("ClDB: {rERROR}: %s: no memory for a block of %u bytes\n", maName, size);
        markBad();
    }
    return block;
}

void* ClDB::allocateRecordBlock(unsigned int size, unsigned int alignment)
{
    // The product is formed in 64 bits: 100000 rows of 50000 bytes are 5000000000, which is
    // refused here but would wrap to 705032704 in 32 bits.
    const uint64_t total = uint64_t(getRecordCount()) * size;
    void* block = mpAllocator && total <= UINT32_MAX
                      ? mpAllocator->allocate(total ? static_cast<unsigned int>(total) : 1u, alignment)
                      : nullptr;
    if (!block)
    {
        ClDevConsole::printf("ClDB: {rERROR}: %s: no memory for %u rows of %u bytes\n", maName, getRecordCount(), size);
        markBad();
    }
    return block;
}

// Without an image both the offset and the count are 0, so the first next() returns false.
ClDB::ClRecordCursor::ClRecordCursor(const ClDB& db)
    : mDB(db), mOffset(db.mpHeader ? db.mpHeader->mRecordOffset.get() : 0), mRemaining(db.getRecordCount())
{
}

bool ClDB::ClRecordCursor::next(const ClEntry*& entries, unsigned int& count)
{
    if (mRemaining == 0)
    {
        return false;
    }
    --mRemaining;
    // Checked again at every step: relocating an array rewrites words in place,
    // and an array that shares bytes with a record changes its entry count.
    const ClImageView image = mDB.view();
    // takeRecord moves mOffset on to the next record, so this record's start is kept for finding
    // its entries.
    const uint32_t at = mOffset;
    uint32_t entryCount = 0;
    if (!takeRecord(image, mOffset, entryCount))
    {
        ClDevConsole::printf("ClDB: {rERROR}: %s: the record at %u no longer fits in the %u-byte image\n", mDB.maName,
                             mOffset, mDB.mImageSize);
        mDB.markBad();
        // The start of the next record is unknown after a failure, so the walk ends here and later
        // calls return false too.
        mRemaining = 0;
        return false;
    }
    count = entryCount;
    // Skips the 4-byte count. The entries are read in place, so they are valid only while the
    // image is.
    entries = reinterpret_cast<const ClEntry*>(image.base() + at + 4);
    return true;
}
