#pragma once
#include <cstdint>
#include <vector>

// "hardware.cfg" and "video.cfg" as the console writes them: 512 bytes,
// big-endian, zero behind the fields.
struct HardwareConfigWriter
{
    uint16_t mMagic = 0x4843;
    uint16_t mVersion = 2;
    int32_t mScanMode = 1;
    int32_t mDisplayType = 0;
    int32_t mAspectRatio = 1;
    int32_t mSpeakerMode = 2;
    int32_t mDateFormat = 3;
    int32_t mTimeFormat = 1;
    float maVolumes[5] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}; // master, music, effects, speech, ambience

    std::vector<uint8_t> write() const;
};

struct VideoConfigWriter
{
    uint16_t mMagic = 0x5643;
    uint16_t mVersion = 3;
    float mContrast = 1.0f;
    float mBrightness = 1.0f;
    float mGamma = 1.0f;
    // The four bytes no reader takes.
    uint32_t mTail = 0;

    std::vector<uint8_t> write() const;
};
