/*
 * Writes three kinds of binary file, in which names are stored as symbols and tables are ordered
 * by them. WadWriter gathers entries, and one private write lays out the header, table and
 * records, while writeInline and writeList supply the tag, the alignment and the record body.
 * AssetMapWriter gathers names and collections and writes a name table followed by a collection
 * table. In both, a table is reserved first and patched as its records are placed. The two free
 * functions at the end find or replace a record's offset in a finished wad or list.
 */
#include "support/WadWriter.h"

#include <algorithm>
#include <functional>
#include <map>

#include "support/Symbol.h"

#include "support/ImageBytes.h"

namespace
{

// Sorts by symbol value, not by text. The stable sort keeps entries of the same name in the order
// they were added. The pointers lead into the caller's vector, which must not change while they
// are used.
template <typename T> std::vector<const T*> sortedByName(const std::vector<T>& entries)
{
    std::vector<const T*> sorted;
    for (const T& entry : entries)
    {
        sorted.push_back(&entry);
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const T* a, const T* b) { return symbol(a->mName) < symbol(b->mName); });
    return sorted;
}
} // namespace

WadWriter& WadWriter::add(const std::string& name, const std::string& type, const std::vector<uint8_t>& data,
                          uint32_t alignment)
{
    return add(name, symbol(type), data, alignment);
}

WadWriter& WadWriter::add(const std::string& name, uint32_t typeSymbol, const std::vector<uint8_t>& data,
                          uint32_t alignment)
{
    mEntries.push_back({name, typeSymbol, data, alignment});
    return *this;
}

WadWriter& WadWriter::add(const std::string& name, const std::string& type, const std::string& text)
{
    std::vector<uint8_t> data(text.begin(), text.end());
    // The terminating zero is part of the stored data, so "ab" takes 3 bytes.
    data.push_back(0);
    return add(name, type, data);
}

WadWriter& WadWriter::addFile(const std::string& name, const std::string& type, const std::string& fileName,
                              uint32_t alignment)
{
    // The entry's data is the file name itself, not the file's contents; writeList writes it as
    // text.
    mEntries.push_back({name, symbol(type), std::vector<uint8_t>(fileName.begin(), fileName.end()), alignment});
    return *this;
}

WadWriter& WadWriter::addText(const std::string& name, const std::string& type, const std::string& text)
{
    // Here the data is the text, and 0xFFFFFFFF takes the place of an alignment. writeList copies
    // that value into the record, but writeInline would take it as a padding request, so such
    // entries belong in a list.
    mEntries.push_back({name, symbol(type), std::vector<uint8_t>(text.begin(), text.end()), 0xFFFFFFFFu});
    return *this;
}

// Lays out the part both formats share: a 12-byte header, then 8 bytes an entry for symbol and
// record offset, then the records. tag must have at least four characters.
std::vector<uint8_t> WadWriter::write(const char* tag, uint32_t recordAlignment,
                                      const std::function<void(std::vector<uint8_t>&, const Entry&)>& writeRecord) const
{
    const std::vector<const Entry*> sorted = sortedByName(mEntries);
    std::vector<uint8_t> out(tag, tag + 4);
    QzImageAppend32(out, 1);
    QzImageAppend32(out, static_cast<uint32_t>(sorted.size()));
    const size_t table = out.size();
    // The table needs its full size before the first record goes in. Two entries end it at 12 + 2
    // * 8 = 28, and an alignment of 8 moves the first record to 32.
    out.resize(out.size() + 8 * sorted.size());
    for (size_t i = 0; i < sorted.size(); ++i)
    {
        QzImagePad(out, recordAlignment);
        const uint32_t record = static_cast<uint32_t>(out.size());
        // The offset was taken after the padding and before this call, which appends to out.
        writeRecord(out, *sorted[i]);
        QzImageWrite32(out, static_cast<uint32_t>(table + 8 * i), symbol(sorted[i]->mName));
        QzImageWrite32(out, static_cast<uint32_t>(table + 8 * i + 4), record);
    }
    return out;
}

std::vector<uint8_t> WadWriter::writeInline() const
{
    return write("AWAD", 8,
                 [](std::vector<uint8_t>& out, const Entry& entry)
                 {
                     QzImageAppend32(out, entry.mType);
                     const size_t dataField = out.size();
                     // Holds the place of the data offset, which is known only after the padding.
                     // With one entry aligned to 32, the record starts at 24, this field is at 28
                     // and the data begins at 32.
                     QzImageAppend32(out, 0);
                     QzImagePad(out, entry.mAlignment);
                     QzImageWrite32(out, static_cast<uint32_t>(dataField), static_cast<uint32_t>(out.size()));
                     out.insert(out.end(), entry.mData.begin(), entry.mData.end());
                 });
}

std::vector<uint8_t> WadWriter::writeList() const
{
    return write("ALST", 4,
                 [](std::vector<uint8_t>& out, const Entry& entry)
                 {
                     QzImageAppend32(out, entry.mType);
                     QzImageAppend32(out, entry.mAlignment);
                     QzImageAppendText(out, std::string(entry.mData.begin(), entry.mData.end()));
                 });
}

AssetMapWriter& AssetMapWriter::addName(const std::string& name)
{
    mNames.push_back(name);
    return *this;
}

AssetMapWriter& AssetMapWriter::addCollection(const std::string& name, const std::string& type, const Items& items)
{
    mCollections.push_back({name, type, items});
    return *this;
}

std::vector<uint8_t> AssetMapWriter::write() const
{
    // Keyed by symbol, so a name used several times is stored once and the table comes out in
    // ascending order. emplace keeps the first text given for a symbol.
    std::map<uint32_t, std::string> names;
    for (const std::string& name : mNames)
    {
        names.emplace(symbol(name), name);
    }
    for (const Collection& collection : mCollections)
    {
        names.emplace(symbol(collection.mName), collection.mName);
        names.emplace(symbol(collection.mType), collection.mType);
        // Item and asset names both go into the table, since the collections below store just
        // their symbols.
        for (const auto& [item, asset] : collection.mItems)
        {
            names.emplace(symbol(item), item);
            names.emplace(symbol(asset), asset);
        }
    }

    std::vector<uint8_t> out = {'A', 'M', 'A', 'P', 1, 0, 0, 0};
    QzImageAppend32(out, 16);
    // The collection table's offset, at byte 12, is patched once the texts are written.
    QzImageAppend32(out, 0);
    // Name table, then the texts.
    QzImageAppend32(out, static_cast<uint32_t>(names.size()));
    const size_t nameRecords = out.size();
    out.resize(out.size() + 8 * names.size());
    size_t i = 0;
    for (const auto& [hash, text] : names)
    {
        QzImageWrite32(out, static_cast<uint32_t>(nameRecords + 8 * i), hash);
        // The current end of the file is where the text will start, so this must come before the
        // append.
        QzImageWrite32(out, static_cast<uint32_t>(nameRecords + 8 * i + 4), static_cast<uint32_t>(out.size()));
        QzImageAppendText(out, text);
        ++i;
    }
    // Collection table, then the collections with their items sorted.
    QzImagePad(out, 4);
    // Taken after the padding, because the texts can end off a 4-byte boundary.
    QzImageWrite32(out, 12, static_cast<uint32_t>(out.size()));
    const std::vector<const Collection*> sorted = sortedByName(mCollections);
    QzImageAppend32(out, static_cast<uint32_t>(sorted.size()));
    const size_t collectionRecords = out.size();
    out.resize(out.size() + 8 * sorted.size());
    for (size_t c = 0; c < sorted.size(); ++c)
    {
        const Collection& collection = *sorted[c];
        QzImageWrite32(out, static_cast<uint32_t>(collectionRecords + 8 * c), symbol(collection.mName));
        QzImageWrite32(out, static_cast<uint32_t>(collectionRecords + 8 * c + 4), static_cast<uint32_t>(out.size()));
        QzImageAppend32(out, symbol(collection.mType));
        // Sorts a copy: write is const and leaves the items in the order the caller gave.
        Items items = collection.mItems;
        std::stable_sort(items.begin(), items.end(),
                         [](const auto& a, const auto& b) { return symbol(a.first) < symbol(b.first); });
        QzImageAppend32(out, static_cast<uint32_t>(items.size()));
        for (const auto& [item, asset] : items)
        {
            QzImageAppend32(out, symbol(item));
            QzImageAppend32(out, symbol(asset));
        }
    }
    return out;
}

namespace
{
// The table position of the key's record offset, or 0.
uint32_t recordEntry(const std::vector<uint8_t>& wad, const std::string& name)
{
    const uint32_t count = QzImageRead32(wad, 8);
    // Entry i ends at 20 + 8 * i, so the search also stops at the end of the bytes when the count
    // claims more entries than fit.
    for (uint32_t i = 0; i < count && 20 + size_t(i) * 8 <= wad.size(); ++i)
    {
        if (QzImageRead32(wad, 12 + i * 8) == symbol(name))
        {
            // The offset follows the 4-byte symbol: entry 1 has its symbol at 20 and its offset at
            // 24. A found position is at least 16, which leaves 0 free to mean not found.
            return 16 + i * 8;
        }
    }
    return 0;
}
} // namespace

// Returns 0 when the name is not in the table.
uint32_t wadRecordOffset(const std::vector<uint8_t>& wad, const std::string& name)
{
    const uint32_t entry = recordEntry(wad, name);
    return entry ? QzImageRead32(wad, entry) : 0;
}

// Replaces the offset in the table without moving the record; a name not found leaves the bytes as
// they were.
void setWadRecordOffset(std::vector<uint8_t>& wad, const std::string& name, uint32_t offset)
{
    const uint32_t entry = recordEntry(wad, name);
    if (entry)
    {
        QzImageWrite32(wad, entry, offset);
    }
}
