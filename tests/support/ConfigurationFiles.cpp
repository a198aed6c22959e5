/*
 * Lays out the two configuration files field by field in zeroed 512-byte buffers, so bytes that no
 * field covers stay zero.
 */
#include "support/ConfigurationFiles.h"

#include "support/ImageBytes.h"

std::vector<uint8_t> HardwareConfigWriter::write() const
{
    std::vector<uint8_t> file(512, 0);
    QzImageWrite16(file, 0, mMagic);
    QzImageWrite16(file, 2, mVersion);
    const int32_t fields[] = {mScanMode, mDisplayType, mAspectRatio, mSpeakerMode, mDateFormat, mTimeFormat};
    uint32_t at = 4;
    for (int32_t field : fields)
    {
        QzImageWrite32(file, at, uint32_t(field));
        at += 4;
    }
    // The offset runs on from the loop above: six fields fill bytes 4 to 27, and the five volumes
    // 28 to 47.
    for (float volume : maVolumes)
    {
        QzImageWrite32(file, at, QzImageFloatBits(volume));
        at += 4;
    }
    return file;
}

std::vector<uint8_t> VideoConfigWriter::write() const
{
    std::vector<uint8_t> file(512, 0);
    QzImageWrite16(file, 0, mMagic);
    QzImageWrite16(file, 2, mVersion);
    QzImageWrite32(file, 4, QzImageFloatBits(mContrast));
    QzImageWrite32(file, 8, QzImageFloatBits(mBrightness));
    QzImageWrite32(file, 12, QzImageFloatBits(mGamma));
    // Fills the last four bytes of the 512.
    QzImageWrite32(file, 508, mTail);
    return file;
}
