/*
 * Collects encoded frames and settings through chainable setters, then lays them out as one image
 * record in memory. addFrame() encodes its picture at once with the mip level count set at that
 * moment, so setMipLevels() has to come before the first addFrame(). The other settings are only
 * read by write() and can come in any order. write() appends the variable-length parts first and
 * fills in the header's offsets and sizes once they are known.
 */
#include "support/ImageWriter.h"

#include "support/ImageBytes.h"
#include "support/TextureWriter.h"

ImageWriter::ImageWriter(uint16_t width, uint16_t height, GXTexFmt format)
    : mWidth(width), mHeight(height), mFormat(format)
{
}

ImageWriter& ImageWriter::addFrame(const std::vector<uint8_t>& rgba)
{
    EncodedTexture texture = TextureWriter::encode(rgba, mWidth, mHeight, mFormat, GX_TL_RGB5A3, mMipLevels);
    mFrames.push_back(texture.mTexels);
    // The record has one palette for all its frames, and the last frame added supplies it.
    mPalette = texture.mPalette;
    return *this;
}

ImageWriter& ImageWriter::setName(const std::string& name)
{
    mName = name;
    return *this;
}

ImageWriter& ImageWriter::setFrameSpeed(float seconds)
{
    mFrameSpeed = seconds;
    return *this;
}

ImageWriter& ImageWriter::setStoredLODBias(float bias)
{
    mStoredBias = bias;
    return *this;
}

ImageWriter& ImageWriter::setLODRange(float minimum, float maximum)
{
    mMinimumLOD = minimum;
    mMaximumLOD = maximum;
    return *this;
}

ImageWriter& ImageWriter::setMipLevels(uint8_t levels)
{
    mMipLevels = levels;
    return *this;
}

ImageWriter& ImageWriter::setFilters(GXTexFilter minification, GXTexFilter magnification)
{
    mMinFilter = minification;
    mMagFilter = magnification;
    return *this;
}

ImageWriter& ImageWriter::setWrap(GXTexWrapMode s, GXTexWrapMode t)
{
    mWrapS = s;
    mWrapT = t;
    return *this;
}

std::vector<uint8_t> ImageWriter::write() const
{
    std::vector<uint8_t> image(128, 0);
    image[0] = 'W';
    image[1] = 'I';
    image[2] = 'M';
    image[3] = 'G';
    QzImageWrite32(image, 4, 1);
    // The buffer holds just the header here, so the name begins at 128. With the name "image", the
    // characters and their terminator end at 134, padding moves on to 160, and one frame's object
    // room puts the texels at 192.
    const uint32_t name = uint32_t(image.size());
    // One byte at a time: GCC 12 at -O2 misreads a range insert here as out of bounds.
    for (const char c : mName)
    {
        image.push_back(static_cast<uint8_t>(c));
    }
    image.push_back(0);
    QzImagePad(image, 32);
    const uint32_t frames = uint32_t(mFrames.size());
    const uint32_t objects = uint32_t(image.size());
    image.resize(image.size() + 32 * frames);
    // The first frame's size, before padding, stands for every frame, so the mip level count must
    // not change between addFrame() calls. No frames gives 0.
    const uint32_t texelSize = frames ? uint32_t(mFrames[0].size()) : 0;
    const uint32_t texels = uint32_t(image.size());
    for (const std::vector<uint8_t>& frame : mFrames)
    {
        image.insert(image.end(), frame.begin(), frame.end());
        QzImagePad(image, 32);
    }
    // Read after the last frame's padding, so the palette starts on a 32-byte boundary; 0 marks a
    // record without one.
    const uint32_t palette = mPalette.empty() ? 0 : uint32_t(image.size());
    image.insert(image.end(), mPalette.begin(), mPalette.end());
    QzImagePad(image, 32);

    // Has to follow the last append, as the stored size includes the closing padding.
    QzImageWrite32(image, 8, uint32_t(image.size()));
    QzImageWrite32(image, scFilenameOffset, name);
    QzImageWrite32(image, 16, 32 * frames);
    QzImageWrite32(image, scTexObjOffset, objects);
    QzImageWrite32(image, scTexelSizeOffset, texelSize);
    QzImageWrite32(image, scTexelOffset, texels);
    QzImageWrite32(image, scTLUTSizeOffset, uint32_t(mPalette.size()));
    QzImageWrite32(image, scTLUTOffset, palette);
    QzImageWrite32(image, scFormatOffset, mFormat);
    QzImageWrite16(image, scWidthOffset, mWidth);
    QzImageWrite16(image, scWidthOffset + 2, mHeight);
    QzImageWrite32(image, scSamplingOffset, mWrapS);
    QzImageWrite32(image, scSamplingOffset + 4, mWrapT);
    QzImageWrite32(image, scSamplingOffset + 8, mMinFilter);
    QzImageWrite32(image, scSamplingOffset + 12, mMagFilter);
    QzImageWrite32(image, scSamplingOffset + 16, GX_ANISO_1);
    image[72] = 1;
    image[73] = 0;
    image[74] = mMipLevels > 1 ? 1 : 0;
    // The byte at 74 tells only whether there is more than one level: three levels store 1 here
    // and 3 in the next byte, a single level stores 0 and 1.
    image[75] = mMipLevels;
    QzImageWriteFloat(image, scLODBiasOffset, mStoredBias);
    QzImageWriteFloat(image, scLODMinimumOffset, mMinimumLOD);
    QzImageWriteFloat(image, 84, mMaximumLOD);
    QzImageWrite32(image, scFrameCountOffset, frames);
    QzImageWrite32(image, scCurrentFrameOffset, 0);
    QzImageWriteFloat(image, 96, mFrameSpeed);
    QzImageWriteFloat(image, 100, mFrameSpeed);
    return image;
}
