/*
 * Decodes the header and the frame table entries of a movie file from big-endian bytes and checks
 * them against fixed limits and the file size. Both parsers return null on success or a fixed
 * message that the caller must not free. The header goes first, as the entry check relies on its
 * largest sizes and track count.
 */
#include "HostSdk/THP/THPFile.h"

#include "HostSdk/THP/THPPlayer.h"

#include <cstring>

namespace
{
uint32_t be32(const uint8_t* p)
{
    // The casts matter: a byte is promoted to int, and 0x80 or more shifted by 24 would reach the
    // sign bit. Bytes 00 00 01 40 give 320 on any host.
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}
} // namespace

const char* THPParseHeader(const uint8_t* bytes, uint32_t fileSize, THPFileHeader& header)
{
    if (fileSize < THP_HEADER_SIZE)
    {
        return "too short for its header";
    }
    if (be32(bytes + THP_AT_MAGIC) != THP_MAGIC)
    {
        return "not a movie file";
    }
    if (be32(bytes + THP_AT_VERSION) != THP_VERSION)
    {
        return "unknown version";
    }
    const uint32_t rateBits = be32(bytes + THP_AT_FRAME_RATE);
    // Copies the bit pattern, not the number: 0x41F00000 becomes 30.0.
    std::memcpy(&header.mFrameRate, &rateBits, sizeof(float));
    header.mFrameCount = be32(bytes + THP_AT_FRAME_COUNT);
    header.mWidth = be32(bytes + THP_AT_WIDTH);
    header.mHeight = be32(bytes + THP_AT_HEIGHT);
    header.mLargestPicture = be32(bytes + THP_AT_LARGEST_PICTURE);
    header.mAudioTracks = be32(bytes + THP_AT_AUDIO_TRACKS);
    header.mAudioRate = be32(bytes + THP_AT_AUDIO_RATE);
    header.mLargestAudio = be32(bytes + THP_AT_LARGEST_AUDIO);
    header.mFrameTableOffset = be32(bytes + THP_AT_FRAME_TABLE);
    // The negated test refuses NaN too.
    if (!(header.mFrameRate >= 1.0f && header.mFrameRate <= 120.0f))
    {
        return "frame rate out of range";
    }
    if (header.mFrameCount == 0 || header.mFrameCount > THP_MAX_FRAMES)
    {
        return "frame count out of range";
    }
    if (header.mWidth == 0 || header.mHeight == 0 || header.mWidth > THP_MAX_PICTURE_SIDE ||
        header.mHeight > THP_MAX_PICTURE_SIDE)
    {
        return "picture size out of range";
    }
    if (header.mLargestPicture == 0 || header.mLargestPicture > THP_MAX_PICTURE_BYTES)
    {
        return "largest picture out of range";
    }
    // The rate is checked only when there is a track, so a silent movie may hold any rate.
    if (header.mAudioTracks > THP_MAX_AUDIO_TRACKS || header.mLargestAudio > THP_MAX_FRAME_AUDIO ||
        (header.mAudioTracks > 0 && header.mAudioRate != THP_AUDIO_RATE))
    {
        return "audio out of range";
    }
    // Summed in 64 bits, as an offset near 4 GiB plus the table size could wrap in 32 bits and
    // pass the test.
    const uint64_t tableEnd = uint64_t(header.mFrameTableOffset) + uint64_t(header.mFrameCount) * THP_FRAME_ENTRY_SIZE;
    if (header.mFrameTableOffset < THP_HEADER_SIZE || tableEnd > fileSize)
    {
        return "frame table outside the file";
    }
    return nullptr;
}

const char* THPParseFrameEntry(const uint8_t* bytes, const THPFileHeader& header, uint32_t fileSize,
                               THPFrameEntry& entry)
{
    entry.mOffset = be32(bytes + THP_ENTRY_AT_OFFSET);
    entry.mPictureSize = be32(bytes + THP_ENTRY_AT_PICTURE_SIZE);
    entry.mAudioSamples = be32(bytes + THP_ENTRY_AT_AUDIO_SAMPLES);
    if (entry.mPictureSize == 0 || entry.mPictureSize > header.mLargestPicture)
    {
        return "a frame's picture size is out of range";
    }
    if (entry.mAudioSamples > header.mLargestAudio || (header.mAudioTracks == 0 && entry.mAudioSamples != 0))
    {
        return "a frame's audio is out of range";
    }
    // Audio takes 2 bytes per sample and track: a picture of 1000 bytes with 500 samples on 2
    // tracks ends 3000 bytes after the offset.
    const uint64_t end = uint64_t(entry.mOffset) + entry.mPictureSize +
                         uint64_t(entry.mAudioSamples) * 2 * header.mAudioTracks;
    if (entry.mOffset < THP_HEADER_SIZE || end > fileSize)
    {
        return "a frame lies outside the file";
    }
    return nullptr;
}
