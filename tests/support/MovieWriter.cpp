/*
 * Builds a whole movie file in memory, from drawn pictures and computed tones to the finished
 * bytes. `build` goes through the frames twice: first to draw and encode the pictures, since the
 * header needs the largest sizes, then to write each table entry with its frame data. The methods
 * share no state; the growing byte vector and the running offset pass from call to call. The
 * 32-bit fields go through `put32`, which stores them big-endian and extends the vector when
 * needed.
 */
#include "support/MovieWriter.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace MovieFile;

// The bar moves one bar width a frame and wraps round: 64 wide gives 16 places, so frame 17 lands
// on place 1, x = 4. A width under 4 gives no places, and the check avoids a remainder by zero.
uint32_t MovieWriter::barLeft(uint32_t frame, uint32_t width)
{
    const uint32_t places = width / scBarWidth;
    return places ? (frame % places) * scBarWidth : 0;
}

std::vector<uint8_t> MovieWriter::picture(const MovieContent& movie, uint32_t frame)
{
    std::vector<uint8_t> rgb(size_t(movie.mWidth) * movie.mHeight * 3);
    const uint32_t bar = barLeft(frame, movie.mWidth);
    for (uint32_t y = 0; y < movie.mHeight; ++y)
    {
        for (uint32_t x = 0; x < movie.mWidth; ++x)
        {
            uint8_t* p = &rgb[(size_t(y) * movie.mWidth + x) * 3];
            const bool inBar = x >= bar && x < bar + scBarWidth;
            for (int c = 0; c < 3; ++c)
            {
                p[c] = inBar ? 0 : movie.maColour[c];
            }
        }
    }
    return rgb;
}

uint32_t MovieWriter::frameSamples(const MovieContent& movie, uint32_t frame)
{
    // Each frame gets the difference of two rounded-down running totals, so rounding errors don't
    // add up. At 30 frames a second the totals 0, 1066, 2133, 3200 give 1066, 1067 and 1067
    // samples.
    const auto upTo = [&](uint32_t f) { return uint64_t(std::floor(double(f) * scAudioRate / movie.mFrameRate)); };
    return uint32_t(upTo(frame + 1) - upTo(frame));
}

std::vector<uint8_t> MovieWriter::encodeJpeg(const uint8_t* rgb, uint32_t width, uint32_t height, int quality)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the output itself and settles `out` and `size` in jpeg_finish_compress, so
    // the bytes are copied after that call. Destroying the compressor leaves the buffer alone,
    // hence the separate free.
    jpeg_mem_dest(&info, &out, &size);
    info.image_width = width;
    info.image_height = height;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < height)
    {
        JSAMPROW row = const_cast<uint8_t*>(rgb + size_t(info.next_scanline) * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<uint8_t> bytes(out, out + size);
    jpeg_destroy_compress(&info);
    std::free(out);
    return bytes;
}

void MovieWriter::put32(std::vector<uint8_t>& file, uint32_t at, uint32_t value)
{
    if (file.size() < size_t(at) + 4)
    {
        file.resize(size_t(at) + 4);
    }
    for (int i = 0; i < 4; ++i)
    {
        file[at + i] = uint8_t(value >> (24 - 8 * i));
    }
}

void MovieWriter::writeHeader(std::vector<uint8_t>& file, const MovieContent& movie, uint32_t largestPicture,
                              uint32_t largestAudio, uint32_t frameTable)
{
    // The rate is stored as the float's bit pattern, not as a converted integer: 30.0f becomes
    // 0x41F00000.
    uint32_t rate = 0;
    std::memcpy(&rate, &movie.mFrameRate, sizeof(rate));
    put32(file, Header::scMagicAt, scMagic);
    put32(file, Header::scVersionAt, scVersion);
    put32(file, Header::scFrameRate, rate);
    put32(file, Header::scFrameCount, movie.mFrames);
    put32(file, Header::scWidth, movie.mWidth);
    put32(file, Header::scHeight, movie.mHeight);
    put32(file, Header::scLargestPicture, largestPicture);
    put32(file, Header::scAudioTracks, movie.mTracks);
    put32(file, Header::scAudioRateAt, movie.mTracks ? scAudioRate : 0);
    put32(file, Header::scLargestAudio, largestAudio);
    put32(file, Header::scFrameTable, frameTable);
    put32(file, Header::scReserved, 0);
}

void MovieWriter::writeFrameEntry(std::vector<uint8_t>& file, uint32_t at, uint32_t offset, uint32_t pictureSize,
                                  uint32_t audioSamples)
{
    put32(file, at + FrameEntry::scOffset, offset);
    put32(file, at + FrameEntry::scPictureSize, pictureSize);
    put32(file, at + FrameEntry::scAudioSamples, audioSamples);
}

void MovieWriter::writeFrame(std::vector<uint8_t>& file, uint32_t at, const std::vector<uint8_t>& jpeg,
                             const std::vector<std::vector<int16_t>>& tracks)
{
    size_t size = jpeg.size();
    for (const auto& t : tracks)
    {
        size += t.size() * 2;
    }
    // Grows the file but never shortens it; a gap before `at` is filled with zeros.
    file.resize(std::max(file.size(), size_t(at) + size));
    std::copy(jpeg.begin(), jpeg.end(), file.begin() + at);
    size_t o = at + jpeg.size();
    for (const auto& t : tracks)
    {
        for (int16_t s : t)
        {
            // High byte first: -2 is 0xFFFE and is stored as FF FE. The tracks follow one another
            // as whole runs, not interleaved.
            file[o++] = uint8_t(uint16_t(s) >> 8);
            file[o++] = uint8_t(s);
        }
    }
}

std::vector<uint8_t> MovieWriter::build(const MovieContent& movie)
{
    std::vector<std::vector<uint8_t>> jpegs;
    uint32_t largestPicture = 0;
    uint32_t largestAudio = 0;
    for (uint32_t f = 0; f < movie.mFrames; ++f)
    {
        const std::vector<uint8_t> rgb = picture(movie, f);
        jpegs.push_back(encodeJpeg(rgb.data(), movie.mWidth, movie.mHeight, movie.mQuality));
        largestPicture = std::max<uint32_t>(largestPicture, uint32_t(jpegs.back().size()));
        largestAudio = std::max(largestAudio, movie.mTracks ? frameSamples(movie, f) : 0u);
    }
    std::vector<uint8_t> file;
    const uint32_t table = Header::scSize;
    writeHeader(file, movie, largestPicture, largestAudio, table);
    // Picture data starts behind the whole table: with 8 frames at 48 + 8 * 12 = 144, counted from
    // the start of the file.
    uint32_t at = table + movie.mFrames * FrameEntry::scSize;
    // Counts samples over all frames, so a tone's phase runs on across a frame boundary instead of
    // restarting.
    uint64_t sample = 0;
    for (uint32_t f = 0; f < movie.mFrames; ++f)
    {
        const uint32_t samples = movie.mTracks ? frameSamples(movie, f) : 0;
        std::vector<std::vector<int16_t>> tracks(movie.mTracks, std::vector<int16_t>(samples));
        for (uint32_t t = 0; t < movie.mTracks; ++t)
        {
            const double hz = movie.mToneHz * (t + 1);
            for (uint32_t i = 0; i < samples; ++i)
            {
                const double phase = 2.0 * M_PI * hz * double(sample + i) / scAudioRate;
                tracks[t][i] = int16_t(std::lround(scToneAmplitude * std::sin(phase)));
            }
        }
        writeFrameEntry(file, table + f * FrameEntry::scSize, at, uint32_t(jpegs[f].size()), samples);
        writeFrame(file, at, jpegs[f], tracks);
        at = uint32_t(file.size());
        sample += samples;
    }
    return file;
}
