/*
 * Collects images in a list, which write lays out in one pass. The buffer grows block by block,
 * and once a block's place is known its offset is written back into the table or image header
 * reserved earlier. Offsets count from the start of the file. Pattern texels are sized by
 * TPLGetImageSize for level 0.
 */
#include "support/TplWriter.h"

#include "HostSdk/TPL/TPL.h"
#include "support/ImageBytes.h"

namespace
{
// Rounds up to a multiple of 32: 33 gives 64, while 32 stays.
uint32_t align32(size_t value)
{
    return static_cast<uint32_t>((value + 31) & ~size_t(31));
}

std::vector<uint8_t> pattern(uint32_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (uint32_t i = 0; i < size; ++i)
    {
        // The value wraps after 255, so the pattern repeats every 256 bytes.
        bytes[i] = static_cast<uint8_t>(seed + i);
    }
    return bytes;
}
} // namespace

TplWriter& TplWriter::addImage(uint32_t format, uint16_t width, uint16_t height, const std::vector<uint8_t>& texels,
                               uint8_t maxLod)
{
    mImages.push_back({format, width, height, maxLod, texels, false, 0, {}});
    return *this;
}

TplWriter& TplWriter::addPatternImage(uint32_t format, uint16_t width, uint16_t height, uint8_t seed)
{
    return addImage(format, width, height, pattern(TPLGetImageSize(format, width, height, 0), seed));
}

TplWriter& TplWriter::addIndexedImage(uint32_t format, uint16_t width, uint16_t height, uint32_t clutFormat,
                                      const std::vector<uint8_t>& clut, uint8_t seed)
{
    mImages.push_back(
        {format, width, height, 0, pattern(TPLGetImageSize(format, width, height, 0), seed), true, clutFormat, clut});
    return *this;
}

std::vector<uint8_t> TplWriter::write() const
{
    std::vector<uint8_t> file;
    QzImageAppend32(file, TPL_MAGIC);
    QzImageAppend32(file, static_cast<uint32_t>(mImages.size()));
    QzImageAppend32(file, TPL_HEADER_SIZE);
    const uint32_t table = TPL_HEADER_SIZE;
    // Reserves the table before the images so that its entries can be filled in later.
    file.resize(align32(table + TPL_TABLE_ENTRY_SIZE * mImages.size()));
    for (size_t i = 0; i < mImages.size(); ++i)
    {
        const Image& image = mImages[i];
        const uint32_t header = align32(file.size());
        file.resize(header + TPL_IMAGE_HEADER_SIZE);
        // Stays 0 in the table for an image without a colour table.
        uint32_t clutHeader = 0;
        if (image.mbClut)
        {
            clutHeader = align32(file.size());
            const uint32_t clutData = align32(clutHeader + TPL_CLUT_HEADER_SIZE);
            file.resize(clutData);
            // The field counts entries, not bytes: a 32-byte table gives 16.
            QzImageWrite16(file, clutHeader, static_cast<uint16_t>(image.mClut.size() / 2));
            QzImageWrite32(file, clutHeader + 4, image.mClutFormat);
            QzImageWrite32(file, clutHeader + 8, clutData);
            file.insert(file.end(), image.mClut.begin(), image.mClut.end());
        }
        const uint32_t data = align32(file.size());
        file.resize(data);
        file.insert(file.end(), image.mTexels.begin(), image.mTexels.end());

        // A table entry is 8 bytes, the image header's offset and then the colour table header's,
        // so image 1 starts at table + 8.
        QzImageWrite32(file, table + 8 * uint32_t(i), header);
        QzImageWrite32(file, table + 8 * uint32_t(i) + 4, clutHeader);
        QzImageWrite16(file, header, image.mHeight);
        QzImageWrite16(file, header + 2, image.mWidth);
        QzImageWrite32(file, header + 4, image.mFormat);
        QzImageWrite32(file, header + 8, data);
        // Header fields not written here stay zero from the resize.
        file[header + 34] = image.mMaxLod;
    }
    return file;
}

uint32_t TplWriter::imageHeaderOffset(const std::vector<uint8_t>& file, uint32_t index)
{
    // Takes the table's place from the field at 8; index must be below the image count.
    return QzImageRead32(file, QzImageRead32(file, 8) + 8 * index);
}
