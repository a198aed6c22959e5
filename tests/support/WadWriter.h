#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "support/ImageBytes.h"

// Writers of the asset wad formats, producing the console's big-endian images:
// inline wads ("AWAD"), file lists ("ALST") and asset maps ("AMAP"). The
// compressed form (".zwd") comes from writeCompressedFile (support/CompressedFile.h).

// An inline wad or a file list under construction; records are sorted by the
// SYMBOL of their names when written.
class WadWriter
{
public:
    // An inline asset: its data follow its record, aligned to `alignment` in the wad.
    WadWriter& add(const std::string& name, const std::string& type, const std::vector<uint8_t>& data,
                   uint32_t alignment = 16);
    WadWriter& add(const std::string& name, const std::string& type, const std::string& text);
    // An inline asset of a type known only by its SYMBOL.
    WadWriter& add(const std::string& name, uint32_t typeSymbol, const std::vector<uint8_t>& data,
                   uint32_t alignment = 16);
    // A file-list asset naming a file (read through the locales at `alignment`).
    WadWriter& addFile(const std::string& name, const std::string& type, const std::string& fileName,
                       uint32_t alignment = 32);
    // A file-list asset whose own text is its data.
    WadWriter& addText(const std::string& name, const std::string& type, const std::string& text);

    std::vector<uint8_t> writeInline() const;
    std::vector<uint8_t> writeList() const;

private:
    struct Entry
    {
        std::string mName;
        uint32_t mType;             // the SYMBOL of the type name
        std::vector<uint8_t> mData; // inline data, or the file name / text
        uint32_t mAlignment;
    };
    // The header and the sorted record table, each record written by `writeRecord`.
    std::vector<uint8_t> write(const char* tag, uint32_t recordAlignment,
                               const std::function<void(std::vector<uint8_t>&, const Entry&)>& writeRecord) const;
    std::vector<Entry> mEntries;
};

// An asset map: collections of {item name, asset name}. Every name used (of
// collections, types, items and assets) goes into the name table, with any
// names added.
class AssetMapWriter
{
public:
    using Items = std::vector<std::pair<std::string, std::string>>;

    AssetMapWriter& addName(const std::string& name);
    AssetMapWriter& addCollection(const std::string& name, const std::string& type, const Items& items);
    std::vector<uint8_t> write() const;

private:
    struct Collection
    {
        std::string mName;
        std::string mType;
        Items mItems;
    };
    std::vector<std::string> mNames;
    std::vector<Collection> mCollections;
};

// The offset of the record of `name` in a written wad, for tests that corrupt
// it; 0 when the wad has no such key. The setter points the key elsewhere.
uint32_t wadRecordOffset(const std::vector<uint8_t>& wad, const std::string& name);
void setWadRecordOffset(std::vector<uint8_t>& wad, const std::string& name, uint32_t offset);

// The tag of a compressed inline wad.
constexpr uint32_t scCompressedWadTag = 0x41574144u; // "AWAD"
