/*
 * Loads a whole BMP into memory, checks its 54-byte header against the one layout it accepts, and
 * looks pixels up in the kept bytes. `read` reports a failure through `mError` and leaves `mValid`
 * false. `rgb` checks neither `mValid` nor its coordinates, so callers test `mValid` first.
 */
#include "support/BmpFile.h"

#include <fstream>
#include <iterator>

namespace
{
// Starts at the highest byte and shifts down, so bytes 42 4D read as 0x4D42. It checks no bounds.
uint32_t le(const std::vector<uint8_t>& b, size_t at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
    {
        v = v << 8 | b[at + size_t(i)];
    }
    return v;
}
} // namespace

BmpFile BmpFile::read(const std::string& path)
{
    BmpFile f;
    std::ifstream in(path, std::ios::binary);
    f.mBytes.assign(std::istreambuf_iterator<char>(in), {});
    const std::vector<uint8_t>& b = f.mBytes;
    // A file that could not be opened yields no bytes and ends here too; the header reads below
    // need all 54.
    if (b.size() < 54)
    {
        f.mError = "shorter than the header";
        return f;
    }
    f.mWidth = int(le(b, 18, 4));
    f.mHeight = int(le(b, 22, 4));
    // Rows are padded to four bytes: width 3 gives (9 + 3) / 4 * 4 = 12.
    const size_t rowSize = (size_t(f.mWidth) * 3 + 3) / 4 * 4;
    struct
    {
        size_t mAt;
        int mBytes;
        uint32_t mWant;
        const char* mName;
    } const fields[] = {
        {0, 2, 0x4D42, "magic"},
        {2, 4, uint32_t(54 + rowSize * size_t(f.mHeight)), "file size"},
        {6, 4, 0, "reserved"},
        {10, 4, 54, "pixel offset"},
        {14, 4, 40, "info size"},
        {26, 2, 1, "planes"},
        {28, 2, 24, "bits"},
        {30, 4, 0, "compression"},
        {34, 4, 0, "image size"},
        {38, 4, 0, "x resolution"},
        {42, 4, 0, "y resolution"},
        {46, 4, 0, "colours used"},
        {50, 4, 0, "important colours"},
    };
    for (const auto& field : fields)
    {
        if (le(b, field.mAt, field.mBytes) != field.mWant)
        {
            f.mError = field.mName;
            return f;
        }
    }
    if (b.size() != 54 + rowSize * size_t(f.mHeight))
    {
        f.mError = "length differs from the header's file size";
        return f;
    }
    f.mValid = true;
    return f;
}

uint32_t BmpFile::rgb(int x, int y) const
{
    const size_t rowSize = (size_t(mWidth) * 3 + 3) / 4 * 4;
    // The bottom row is stored first, so y = 0 picks the last one.
    const size_t at = 54 + size_t(mHeight - 1 - y) * rowSize + size_t(x) * 3;
    return uint32_t(mBytes[at + 2]) << 16 | uint32_t(mBytes[at + 1]) << 8 | mBytes[at];
}
