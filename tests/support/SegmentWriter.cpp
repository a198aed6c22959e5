/*
 * Builds a segment file in memory as one zero-filled buffer, sized up front for the header block
 * and the data blocks. Each helper then writes its own part in place at fixed or computed offsets,
 * so nothing is appended and whatever no helper touches stays zero. The track table and the marker
 * table share the header block with the fixed fields; the sound starts in the block after it.
 */
#include "support/SegmentWriter.h"

#include <cmath>
#include <cstring>

#include "support/DspAdpcmWriter.h"
#include "support/ImageBytes.h"

namespace
{
using namespace SegmentFile;

void writeHeader(std::vector<uint8_t>& file, const SegmentOptions& o)
{
    uint8_t* h = file.data();
    QzImagePut32(h + Header::scMagic, 0x73656700u);    // "seg\0"
    QzImagePut32(h + Header::scPlatform, 0x77696900u); // "wii\0"
    QzImagePut32(h + Header::scVersion, 2);
    QzImagePut32(h + Header::scSampleRate, o.mSampleRate);
    QzImagePut32(h + Header::scLoopLength, uint32_t(o.mLoopLength));
    QzImagePut32(h + Header::scLoopFlag, o.mbLoop ? 1u : 0u);
    QzImagePut32(h + Header::scChannels, uint32_t(o.mChannels));
}

// The tables follow the fixed fields inside the header block.
void writeTracks(std::vector<uint8_t>& file, const SegmentOptions& o, uint32_t offset)
{
    QzImagePut32(file.data() + Header::scTrackCount, uint32_t(o.mTrackCategories.size()));
    // An empty table gets offset 0 rather than a position where no entry stands. The marker table
    // follows the same rule.
    QzImagePut32(file.data() + Header::scTracks, o.mTrackCategories.empty() ? 0u : offset);
    for (size_t i = 0; i < o.mTrackCategories.size(); ++i)
    {
        QzImagePut32(file.data() + offset + i * Track::scSize + Track::scCategoryId, uint32_t(o.mTrackCategories[i]));
    }
}

// The caller passes the offset just behind the track table. Both tables have to end inside the
// 16,384-byte header block, because writeBlocks copies sound over whatever lies beyond it.
void writeMarkers(std::vector<uint8_t>& file, const SegmentOptions& o, uint32_t offset)
{
    QzImagePut32(file.data() + Header::scMarkerCount, uint32_t(o.mMarkers.size()));
    QzImagePut32(file.data() + Header::scMarkers, o.mMarkers.empty() ? 0u : offset);
    for (size_t i = 0; i < o.mMarkers.size(); ++i)
    {
        const SegmentMarker& m = o.mMarkers[i];
        uint8_t* at = file.data() + offset + i * Marker::scSize;
        // The cast comes before the shift, so types 8 to 15 reach the top bit as unsigned values.
        // Type 2 with subtype 1 gives 0x21000000.
        QzImagePut32(at + Marker::scWord, uint32_t(m.mType & 0xF) << 28 | uint32_t(m.mSubtype & 0xF) << 24);
        QzImagePut32(at + Marker::scValue, QzImageFloatBits(m.mValue));
        QzImagePut32(at + Marker::scSamplePosition, uint32_t(m.mSamplePosition));
        for (int p = 0; p < 3; ++p)
        {
            QzImagePut32(at + Marker::scParameters + 4 * p, uint32_t(m.maParameters[p]));
        }
    }
}

// Each channel's data: one wave cut into its share of every block.
void writeBlocks(std::vector<uint8_t>& file, const SegmentOptions& o)
{
    // 16,384 bytes for mono, 8,192 for stereo. The channel count has to be 1 or 2: it divides here
    // and indexes the two tones of maHz.
    const int perChannel = scBlockSize / o.mChannels;
    for (int c = 0; c < o.mChannels; ++c)
    {
        const uint32_t bytes = uint32_t(perChannel * o.mBlocks);
        // An ADPCM frame packs 14 samples into 8 bytes. Three mono blocks are 49,152 bytes; less
        // the 96-byte header that makes 6,132 frames, or 85,848 samples. At least one block is
        // needed, or the unsigned subtraction wraps.
        const uint32_t frames = (bytes - DspAdpcmHeader::scSize) / 8;
        const uint32_t samples = frames * 14;
        float hz = o.maHz[c];
        // With those 85,848 samples at 32,000 Hz, a 400 Hz tone would run 1,073.1 cycles; rounding
        // to 1,073 shifts it to about 399.96 Hz.
        if (o.mbLoop)
        {
            // Whole cycles, so that the end meets the start; the header's loop
            // context is the start's.
            hz = std::round(hz * float(samples) / float(o.mSampleRate)) * float(o.mSampleRate) / float(samples);
        }
        std::vector<uint8_t> wave =
            writeDspAdpcm(dspTone(hz, 8000.0f, samples, o.mSampleRate), DspAdpcmOptions{o.mSampleRate, o.mbLoop, 0});
        // Makes the wave exactly as long as the channel's shares together, so that the block
        // copies below never read past its end.
        wave.resize(bytes);
        // The streaming voice plays its ring round and round: the header only has to describe the first block.
        QzImagePut32(wave.data() + DspAdpcmHeader::scEndAddress, uint32_t(perChannel - DspAdpcmHeader::scSize) * 2 - 1);
        for (int b = 0; b < o.mBlocks; ++b)
        {
            // In stereo, block 1 of channel 1 goes to 16,384 + 16,384 + 8,192 = 40,960 and comes
            // from byte 8,192 of that channel's wave.
            std::memcpy(file.data() + Header::scSize + size_t(b) * scBlockSize + size_t(c) * perChannel,
                        wave.data() + size_t(b) * perChannel, size_t(perChannel));
        }
    }
}
} // namespace

std::vector<uint8_t> writeSegment(const SegmentOptions& options)
{
    std::vector<uint8_t> file(size_t(Header::scSize) + size_t(options.mBlocks) * scBlockSize);
    writeHeader(file, options);
    // The last fixed field ends at byte 56, so a table at 64 overlaps none of them. With two
    // tracks the markers start at 64 + 2 * 12 = 88.
    const uint32_t tracks = 64;
    writeTracks(file, options, tracks);
    writeMarkers(file, options, tracks + uint32_t(options.mTrackCategories.size()) * Track::scSize);
    writeBlocks(file, options);
    return file;
}
