/*
 * Builds two kinds of text image the same way: fixed-size entries or cells go first with a word
 * held for each text's offset, then the zero-terminated texts are appended and those words
 * patched. Offsets count from the start of the image, and the texts are not padded.
 */
#include "support/StringsWriter.h"

#include <cstring>

#include "QzMath/ClSymbol.h"
#include "support/ImageBytes.h"

StringCollectionWriter& StringCollectionWriter::add(const std::string& key, const std::string& text)
{
    const uint32_t id = QzMakeSymbol(key.c_str());
    // The mask takes the id's low bits, which needs a power-of-two bucket count to reach every
    // bucket: with 4 buckets, id 0x1237 goes to bucket 3.
    return addInBucket(id, id & (mBucketCount - 1), text);
}

StringCollectionWriter& StringCollectionWriter::addInBucket(uint32_t id, uint32_t bucket, const std::string& text)
{
    mEntries.push_back({id, bucket, text});
    return *this;
}

std::vector<uint8_t> StringCollectionWriter::write() const
{
    std::vector<uint8_t> image = {'S', 'T', 'R', 'I'};
    QzImageAppend32(image, 1);
    QzImageAppend32(image, 0);
    QzImageAppend32(image, 0); // end of the entries, below
    QzImageAppend32(image, 0);
    QzImageAppend32(image, mBucketCount);
    const uint32_t buckets = uint32_t(image.size());
    image.resize(buckets + 4 * mBucketCount);
    std::vector<std::pair<uint32_t, const Entry*>> textFixups;
    for (uint32_t bucket = 0; bucket < mBucketCount; ++bucket)
    {
        // An empty bucket gets the same offset as the one after it. With 4 buckets and a single
        // entry in bucket 0, that bucket starts at 40, and the other three and the end offset are
        // 48.
        QzImageWrite32(image, buckets + 4 * bucket, uint32_t(image.size()));
        for (const Entry& entry : mEntries)
        {
            // An entry whose bucket is not below the bucket count matches no pass and is left out
            // of the image.
            if (entry.mBucket == bucket)
            {
                QzImageAppend32(image, entry.mId);
                textFixups.push_back({uint32_t(image.size()), &entry});
                QzImageAppend32(image, 0);
            }
        }
    }
    QzImageWrite32(image, scEndOffset, uint32_t(image.size()));
    for (const auto& [field, entry] : textFixups)
    {
        QzImageWrite32(image, field, uint32_t(image.size()));
        image.insert(image.end(), entry->mText.begin(), entry->mText.end());
        image.push_back(0);
    }
    return image;
}

TableWriter::TableWriter(int32_t rows, int32_t columns)
    : mRows(rows), mColumns(columns), mCells(size_t(rows) * size_t(columns))
{
}

TableWriter& TableWriter::setString(int32_t row, int32_t column, const std::string& text)
{
    // Cells are stored row by row: in a table 3 columns wide, row 1 column 2 is cell 5. Row and
    // column must lie inside the table, as nothing checks them.
    Cell& cell = mCells[size_t(row * mColumns + column)];
    cell.mType = 0;
    cell.mText = text;
    return *this;
}

TableWriter& TableWriter::setInteger(int32_t row, int32_t column, int32_t value)
{
    Cell& cell = mCells[size_t(row * mColumns + column)];
    cell.mType = 1;
    cell.mValue = uint32_t(value);
    return *this;
}

TableWriter& TableWriter::setFloat(int32_t row, int32_t column, float value)
{
    Cell& cell = mCells[size_t(row * mColumns + column)];
    cell.mType = 2;
    // Keeps the float's bit pattern, so 1.0 is stored as 0x3F800000.
    std::memcpy(&cell.mValue, &value, 4);
    return *this;
}

std::vector<uint8_t> TableWriter::write() const
{
    std::vector<uint8_t> image = {'T', 'B', 'L', 'B'};
    QzImageAppend32(image, 1);
    QzImageAppend32(image, uint32_t(mRows));
    QzImageAppend32(image, uint32_t(mColumns));
    for (const Cell& cell : mCells)
    {
        QzImageAppend32(image, uint32_t(cell.mType));
        QzImageAppend32(image, cell.mValue);
    }
    for (size_t i = 0; i < mCells.size(); ++i)
    {
        if (mCells[i].mType == 0)
        {
            // Patches the value word, 4 bytes past the cell's type and behind a 16-byte header:
            // for cell 5 that is byte 60.
            QzImageWrite32(image, uint32_t(16 + 8 * i + 4), uint32_t(image.size()));
            image.insert(image.end(), mCells[i].mText.begin(), mCells[i].mText.end());
            image.push_back(0);
        }
    }
    return image;
}
