#include "QzMachine/Graphics/ClScreenShot.h"

#include <cstdint>
#include <cstring>

#include "QzMachine/Dev/ClDevConfiguration.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Graphics/ClDisplay.h"
#include "QzMachine/Graphics/ClFrameTextures.h"

bool ClScreenShot::msbTakeScreenShot = false;
bool ClScreenShot::msTakingVideo = false;
bool ClScreenShot::msVidCapEnabled = false;
int ClScreenShot::msVidCapRenderRate = 30;
const char* ClScreenShot::mspVidCapName = nullptr;
int ClScreenShot::msVidCapIndex = 0;

namespace
{
// The conversion buffer holds four pixel rows of this many pixels.
constexpr int scMaxWidth = 640;
constexpr int scHeaderSize = 54;
constexpr int scLastIndex = 65535;

int integerKey(const char* name, int fallback)
{
    const void* value = ClDevConfiguration::get(name);
    return value ? *static_cast<const int32_t*>(value) : fallback;
}

void shotName(char* name, unsigned int size, const char* prefix, int index)
{
    std::snprintf(name, size, "%s%04d.bmp", prefix ? prefix : "shot", index);
}

// The first index from start whose file does not exist; -1 when all are taken.
int freeIndex(const char* prefix, int start)
{
    char name[256];
    for (int i = start; i <= scLastIndex; ++i)
    {
        shotName(name, sizeof(name), prefix, i);
        std::FILE* existing = std::fopen(name, "rb");
        if (!existing)
        {
            return i;
        }
        std::fclose(existing);
    }
    return -1;
}

void writeHeader(std::FILE* file, int width, int height, int fileSize)
{
    QzWrite(file, short(0x4D42));
    QzWrite(file, fileSize);
    QzWrite(file, short(0));
    QzWrite(file, short(0));
    QzWrite(file, scHeaderSize);
    QzWrite(file, 40);
    QzWrite(file, width);
    QzWrite(file, height);
    QzWrite(file, short(1));
    QzWrite(file, short(24));
    for (int i = 0; i < 6; ++i)
    {
        QzWrite(file, 0);
    }
}

// RGBA8 tiles of 4 x 4 pixels: 32 bytes of (alpha, red) pairs, then 32 of
// (green, blue) pairs; written bottom tile row first, each tile row's pixel
// rows bottom-up, so the file reads bottom-up as BMP wants.
void writePixels(std::FILE* file, const uint8_t* texels, int width, int height)
{
    uint8_t rows[4][scMaxWidth * 3];
    const int tilesAcross = width / 4;
    const size_t rowBytes = size_t(width) * 3;
    for (int tileRow = height / 4 - 1; tileRow >= 0; --tileRow)
    {
        std::memset(rows, 0, sizeof(rows));
        for (int tx = 0; tx < tilesAcross; ++tx)
        {
            const uint8_t* tile = texels + (size_t(tileRow) * tilesAcross + tx) * 64;
            for (int p = 0; p < 16; ++p)
            {
                uint8_t* out = &rows[p / 4][(tx * 4 + p % 4) * 3];
                out[0] = tile[32 + p * 2 + 1];
                out[1] = tile[32 + p * 2];
                out[2] = tile[p * 2 + 1];
            }
        }
        for (int r = 3; r >= 0; --r)
        {
            std::fwrite(rows[r], 1, rowBytes, file);
        }
    }
}
} // namespace

void ClScreenShot::initialize()
{
    msTakingVideo = false;
    if (integerKey("VID_CAPTURE", 0) != 0)
    {
        msVidCapEnabled = true;
    }
    if (const void* name = ClDevConfiguration::get("VID_NAME"))
    {
        mspVidCapName = static_cast<const char*>(name);
    }
    msVidCapRenderRate = integerKey("VID_RENDER", msVidCapRenderRate);
    msVidCapIndex = 0;
}

void ClScreenShot::takeScreenShotWii()
{
    if (msbTakeScreenShot)
    {
        msbTakeScreenShot = false;
        QzScreenShot("shot", -1);
    }
}

void QzWrite(std::FILE* file, short value)
{
    const uint16_t v = uint16_t(value);
    const uint8_t bytes[2] = {uint8_t(v), uint8_t(v >> 8)};
    std::fwrite(bytes, 1, sizeof(bytes), file);
}

void QzWrite(std::FILE* file, int value)
{
    const uint32_t v = uint32_t(value);
    const uint8_t bytes[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    std::fwrite(bytes, 1, sizeof(bytes), file);
}

bool QzScreenShot(const char* prefix, int startIndex)
{
    ClFrameTextures::captureColor();
    // Two frames pass, so the copy has run.
    ClDisplay::end();
    ClDisplay::begin();
    ClDisplay::end();
    ClDisplay::begin();

    const uint8_t* texels = static_cast<const uint8_t*>(ClFrameTextures::getColorBuffer());
    const int width = ClDisplay::smWidthInt;
    const int height = ClDisplay::smHeightInt;
    // The tiles need whole 4 x 4 blocks, and the row buffer holds 640 pixels.
    if (!texels || width <= 0 || height <= 0 || width % 4 != 0 || height % 4 != 0 || width > scMaxWidth)
    {
        ClDevConsole::printf("ClScreenShot: {rERROR}: cannot write a %d x %d frame\n", width, height);
        return false;
    }
    const int index = startIndex < 0 ? freeIndex(prefix, 0) : startIndex;
    if (index < 0 || index > scLastIndex)
    {
        return false;
    }
    char name[256];
    shotName(name, sizeof(name), prefix, index);
    std::FILE* file = std::fopen(name, "wb");
    if (!file)
    {
        return false;
    }
    const int rowSize = (width * 3 + 3) / 4 * 4;
    writeHeader(file, width, height, scHeaderSize + rowSize * height);
    writePixels(file, texels, width, height);
    std::fclose(file);
    return true;
}
