#pragma once
#include <cstdint>
#include <vector>

// Writes texture palette files: a header, the image table, then each image's
// header, colour table and texels, every block on a 32-byte boundary. Texels are
// given as the bytes of the tiled format (TPLGetImageSize gives their count) or
// made as a pattern (byte i = seed + i).
class TplWriter
{
public:
    TplWriter& addImage(uint32_t format, uint16_t width, uint16_t height, const std::vector<uint8_t>& texels,
                        uint8_t maxLod = 0);
    TplWriter& addPatternImage(uint32_t format, uint16_t width, uint16_t height, uint8_t seed);
    // An indexed image with its colour table (2 bytes an entry).
    TplWriter& addIndexedImage(uint32_t format, uint16_t width, uint16_t height, uint32_t clutFormat,
                               const std::vector<uint8_t>& clut, uint8_t seed);
    std::vector<uint8_t> write() const;

    // Field offsets, for tests that corrupt a written file on purpose.
    static uint32_t imageHeaderOffset(const std::vector<uint8_t>& file, uint32_t index);

private:
    struct Image
    {
        uint32_t mFormat;
        uint16_t mWidth;
        uint16_t mHeight;
        uint8_t mMaxLod;
        std::vector<uint8_t> mTexels;
        bool mbClut;
        uint32_t mClutFormat;
        std::vector<uint8_t> mClut;
    };
    std::vector<Image> mImages;
};
