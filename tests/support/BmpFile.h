#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A 24-bit uncompressed BMP read back and checked field by field; pixels are
// kept top row first as RGB.
struct BmpFile
{
    bool mValid = false;
    std::string mError;
    std::vector<uint8_t> mBytes;
    int mWidth = 0;
    int mHeight = 0;

    static BmpFile read(const std::string& path);
    // Red, green, blue of the pixel, counted from the top left.
    uint32_t rgb(int x, int y) const;
};
