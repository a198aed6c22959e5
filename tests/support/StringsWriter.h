#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Writers of the engine's text data: string collections ("STRI": a bucket table
// of {id, text} entries, texts behind the entries) and tables ("TBLB": typed
// cells, string texts behind the cells), as big-endian images.

class StringCollectionWriter
{
public:
    explicit StringCollectionWriter(uint32_t bucketCount = 4) : mBucketCount(bucketCount) {}

    // A text under the SYMBOL of `key`, in the bucket of that id.
    StringCollectionWriter& add(const std::string& key, const std::string& text);
    // A text under a raw id, in `bucket` whatever the id says (for lookups that
    // must miss).
    StringCollectionWriter& addInBucket(uint32_t id, uint32_t bucket, const std::string& text);
    std::vector<uint8_t> write() const;

    // Offsets of the fields in a written image, for corrupting them on purpose.
    static constexpr uint32_t scEndOffset = 12;
    static constexpr uint32_t scBucketCountOffset = 20;
    static constexpr uint32_t scBucketsOffset = 24;

private:
    struct Entry
    {
        uint32_t mId;
        uint32_t mBucket;
        std::string mText;
    };
    uint32_t mBucketCount;
    std::vector<Entry> mEntries;
};

class TableWriter
{
public:
    TableWriter(int32_t rows, int32_t columns);

    TableWriter& setString(int32_t row, int32_t column, const std::string& text);
    TableWriter& setInteger(int32_t row, int32_t column, int32_t value);
    TableWriter& setFloat(int32_t row, int32_t column, float value);
    std::vector<uint8_t> write() const;

    // The offset of a cell's type word in a written image (its value follows).
    uint32_t cellOffset(int32_t row, int32_t column) const { return 16 + 8 * uint32_t(row * mColumns + column); }

private:
    struct Cell
    {
        int32_t mType = 1;
        uint32_t mValue = 0;
        std::string mText;
    };
    int32_t mRows;
    int32_t mColumns;
    std::vector<Cell> mCells;
};
