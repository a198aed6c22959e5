/*
 * Parses enumeration text into a map sorted by key and then finds constants by name or by value.
 * initialize walks the entry lines twice with nextEntry, first to size the table and then to fill
 * it, taking one constant from each line. The map is stored in mpMap only at the very end, so
 * after a failure the lookups act as on an empty table. Lookups by name use the map's keys, those
 * by value scan the records.
 */
#include "QzEngine/AssetRepository/ClConstantsTable.h"

#include <algorithm>
#include <cstring>

#include "QzMachine/Memory/InMemoryAllocator.h"

namespace
{
// The text is bounded by its asset, not by a terminator: every scan stops at `end`.
struct ClTextRange
{
    const char* mpBegin;
    const char* mpEnd;

    // A `from` at or past the end finds nothing, so callers may step past a line feed without
    // testing.
    const char* find(const char* from, char c) const
    {
        const void* at = from < mpEnd ? std::memchr(from, c, size_t(mpEnd - from)) : nullptr;
        return static_cast<const char*>(at);
    }
    const char* find(const char* from, const char* pattern) const
    {
        const size_t length = std::strlen(pattern);
        // The bound keeps memcmp inside the text; a text shorter than the pattern is never
        // compared.
        for (const char* at = from; at + length <= mpEnd; ++at)
        {
            if (std::memcmp(at, pattern, length) == 0)
            {
                return at;
            }
        }
        return nullptr;
    }
};

// With `carriageReturn` set, '\r' counts as blank too. nextEntry and the end-of-name scan need
// this for lines ending in "\r\n": otherwise an empty line would count as an entry and names would
// keep the '\r'.
bool isBlank(char c, bool carriageReturn)
{
    return c == ' ' || c == '\t' || (carriageReturn && c == '\r');
}

// The start of the next entry line at or after `line`, or null when the block
// has no more: blank lines and lines beginning with "/" hold none.
const char* nextEntry(const ClTextRange& text, const char* line, const char* close, const char** lineEnd)
{
    while (line < close)
    {
        // An entry is seen only if its line ends in a line feed; text after the last one is not
        // searched.
        const char* feed = text.find(line, '\n');
        if (!feed)
        {
            return nullptr;
        }
        const char* first = line;
        while (first < feed && isBlank(*first, true))
        {
            ++first;
        }
        if (first < feed && *first != '/')
        {
            *lineEnd = feed;
            return line;
        }
        line = feed + 1;
    }
    return nullptr;
}

// A signed decimal with leading blanks, saturated to 32 bits; false without digits.
bool readInteger(const ClTextRange& text, const char* at, int32_t& value)
{
    while (at < text.mpEnd && (isBlank(*at, false) || *at == '\n' || *at == '\r'))
    {
        ++at;
    }
    bool negative = false;
    if (at < text.mpEnd && (*at == '-' || *at == '+'))
    {
        negative = *at == '-';
        ++at;
    }
    int64_t number = 0;
    const char* digits = at;
    for (; at < text.mpEnd && *at >= '0' && *at <= '9'; ++at)
    {
        // Capping at 2^32 after each digit keeps the product far from 64-bit overflow, yet leaves
        // the number outside the 32-bit range so that the clamp below saturates it: 99999999999
        // gives 2147483647.
        number = std::min<int64_t>(number * 10 + (*at - '0'), int64_t(1) << 32);
    }
    // A sign without digits ends up here as well.
    if (at == digits)
    {
        return false;
    }
    number = negative ? -number : number;
    value = int32_t(std::clamp<int64_t>(number, INT32_MIN, INT32_MAX));
    return true;
}
} // namespace

bool ClConstantsTable::initialize(InMemoryAllocator* allocator, const char* text, uint32_t size)
{
    // Cleared before the first return, so a failed call leaves no table behind, not even one from
    // an earlier call.
    mpMap = nullptr;
    mMaxId = 0;
    const ClTextRange range = {text, text + size};
    const char* open = text ? range.find(text, '{') : nullptr;
    const char* close = text ? range.find(text, "};") : nullptr;
    if (!open || !close || !allocator)
    {
        return false;
    }
    uint32_t count = 0;
    const char* lineEnd = nullptr;
    for (const char* line = nextEntry(range, open + 1, close, &lineEnd); line;
         line = nextEntry(range, lineEnd + 1, close, &lineEnd))
    {
        ++count;
    }
    using Map = ClSortedHashMap<ClEntry>;
    // A block without entries still succeeds: it gets a map with room for one record and a count
    // of 0.
    const uint32_t capacity = std::max<uint32_t>(count, 1);
    auto* map = static_cast<Map*>(allocator->allocate(sizeof(Map) + capacity * sizeof(Map::Record), 4));
    if (!map)
    {
        return false;
    }
    std::memset(static_cast<void*>(map), 0, sizeof(Map) + capacity * sizeof(Map::Record));
    Map::Record* records = map->getRecords();

    // Starts one below zero so that a first constant without a value becomes 0.
    int32_t running = -1;
    uint32_t made = 0;
    const char* line = nextEntry(range, open + 1, close, &lineEnd);
    for (; line && made < count; line = nextEntry(range, lineEnd + 1, close, &lineEnd))
    {
        const char* name = line;
        while (name < range.mpEnd && isBlank(*name, false))
        {
            ++name;
        }
        const char* nameEnd = name;
        while (nameEnd < range.mpEnd && !isBlank(*nameEnd, true) && *nameEnd != ',' && *nameEnd != '\n')
        {
            ++nameEnd;
        }
        const uint32_t length = uint32_t(nameEnd - name);
        // The 5 extra bytes are 4 for mValue and 1 for the terminator: the name "SPEED" takes 10
        // bytes.
        auto* entry = static_cast<ClEntry*>(allocator->allocate(length + 5, 4));
        if (!entry)
        {
            return false;
        }
        std::memcpy(entry->maName, name, length);
        entry->maName[length] = '\0';

        // These searches run past the end of the line, so an '=' may belong to a later entry. It
        // counts only when it comes before the next comma and brace. In "A,\nB = 5,\nC," the comma
        // after A precedes the '=', so A becomes 0, B is 5 and C counts on to 6.
        const char* equals = range.find(nameEnd, '=');
        const char* comma = range.find(nameEnd, ',');
        const char* brace = range.find(nameEnd, '}');
        int32_t value = 0;
        if (equals && comma && equals < comma && (!brace || equals < brace) && readInteger(range, equals + 1, value))
        {
            running = value;
        }
        else
        {
            // Counting on past the largest value wraps, as the console's integers do.
            running = static_cast<int32_t>(static_cast<uint32_t>(running) + 1u);
        }
        entry->mValue = running;
        records[made].mKey = QzMakeSymbol(entry->maName, length);
        records[made].mpValue.set(entry);
        ++made;
    }
    map->mCount = made;
    // The records were made in text order, but the map is searched by key. Sorting also decides
    // which of several names with the same value findValue meets first.
    std::sort(records, records + made,
              [](const Map::Record& a, const Map::Record& b) { return a.mKey.get() < b.mKey.get(); });
    for (uint32_t i = 0; i < made; ++i)
    {
        mMaxId = std::max(mMaxId, records[i].mpValue.get()->mValue);
    }
    mpMap = map;
    return true;
}

int32_t ClConstantsTable::getId(SYMBOL name) const
{
    // A constant may itself have the value -1, so that result alone does not prove that the name
    // is absent.
    const ClEntry* entry = mpMap ? mpMap->find(name) : nullptr;
    return entry ? entry->mValue : -1;
}

const ClSortedHashMap<ClConstantsTable::ClEntry>::Record* ClConstantsTable::findValue(int32_t id) const
{
    const uint32_t count = mpMap ? mpMap->getCount() : 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        const auto& record = mpMap->getRecords()[i];
        if (record.mpValue.get()->mValue == id)
        {
            return &record;
        }
    }
    return nullptr;
}

// The text returned is the entry's own, so it lasts only as long as the allocator's memory.
const char* ClConstantsTable::getString(int32_t id) const
{
    const auto* record = findValue(id);
    return record ? record->mpValue.get()->maName : nullptr;
}

SYMBOL ClConstantsTable::getSymbol(int32_t id) const
{
    const auto* record = findValue(id);
    return record ? SYMBOL(record->mKey.get()) : SYMBOL_NULL;
}
