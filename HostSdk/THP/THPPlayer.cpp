#include "HostSdk/THP/THPPlayer.h"

#include "HostSdk/AX/AX.h"
#include "HostSdk/DVD/DVD.h"
#include "HostSdk/GX/GXMtx.h"
#include "HostSdk/OS/OS.h"
#include "HostSdk/OS/OSCache.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/THP/THPFile.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <condition_variable>
#include <csetjmp>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <immintrin.h>
#include <mutex>
#include <thread>
#include <vector>

namespace
{
constexpr uint32_t scReadAlign = 32;
// Audio read ahead of the mixer: a quarter of a second.
constexpr uint32_t scAudioRingSamples = 8192;
// Pictures: the shown one, and room for the decoder to keep reading ahead
// while the display still reads the one shown before.
constexpr int32_t scPictures = 3;

uint32_t roundUp(uint32_t value, uint32_t align)
{
    return (value + align - 1) / align * align;
}

struct Frame
{
    uint32_t mOffset;
    uint32_t mJpegSize;
    uint32_t mAudioSamples;
    uint32_t mAudioStart; // samples of one track before this frame
};

struct Player
{
    std::mutex mMutex;
    std::condition_variable mWake;
    std::thread mThread;
    bool mbInitialized = false;
    bool mbQuit = false;

    bool mbOpen = false;
    DVDFileInfo mFile{};
    THPFileHeader mHeader{};

    uint8_t* mpBuffer = nullptr;
    Frame* mpFrames = nullptr;
    uint8_t* mpRead = nullptr; // one picture's bytes
    uint32_t mReadSize = 0;
    uint8_t* mpAudioRead = nullptr; // one frame's audio of one track
    uint8_t* mpTexels[scPictures] = {};
    uint32_t mTexelBytes = 0;
    // Each picture also as rows of RGBA from the bottom: copied to the screen as they are.
    std::vector<uint8_t> maPictures[scPictures];
    uint8_t* mpScanlines = nullptr; // 4 rows of RGB
    int16_t* mpAudioRing = nullptr;

    int32_t mState = THP_PLAYER_STOP;
    bool mbPrepared = false;
    bool mbLoop = false;
    int32_t mTrack = -1; // -1: no sound
    uint32_t mStartFrame = 0;
    OSTime mStartTime = 0;
    uint32_t mTotalSamples = 0;
    int32_t mVolume = 127;

    // Pictures: the frame each holds (-1: none, or being decoded into).
    int32_t mShown = -1; // index of the shown buffer
    int32_t maFrameOf[scPictures] = {-1, -1, -1};
    int32_t mWant = -1;       // frame the drawer waits for
    int32_t maTexelsFrame[scPictures] = {-1, -1, -1}; // what each picture's texels hold
    int32_t mBlitShown = -1; // what the picture copied to the screen last held
    int32_t mBlitFrame = -1;
    bool mbDecoding = false;
    int32_t mFailedFrame = -1; // the last picture that did not decode: not read ahead again
    bool mbReadingAudio = false;
    // Drawn since the last draw-done: the display may still read it, so the
    // decoder leaves it alone unless the drawer waits for a picture.
    bool mabDrawing[scPictures] = {};
    bool mbBadPicture = false;

    // Audio: samples of the track read so far and taken by the mixer.
    uint64_t mAudioFilled = 0;
    uint64_t mAudioTaken = 0;
    bool mbAudioOn = false;
    AXAuxCallback mpChainedAux = nullptr;
    void* mpChainedContext = nullptr;

    std::atomic<OSMutex*> mpDecodeMutex{nullptr};
    std::atomic<uint32_t> mDecodes{0};
};

Player& player()
{
    static Player p;
    return p;
}

void (*sLog)(const char* line) = nullptr;

void report(const char* format, ...) __attribute__((format(printf, 1, 2)));
void report(const char* format, ...)
{
    char line[320];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof(line), format, arguments);
    va_end(arguments);
    if (sLog)
    {
        sLog(line);
    }
    else
    {
        std::fputs(line, stderr);
    }
}

// ---- JPEG ----

struct JpegError
{
    jpeg_error_mgr mManager;
    jmp_buf mJump;
    bool mbWarned;
};

void jpegFail(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegError*>(info->err)->mJump, 1);
}

// Warnings (a picture cut short, bad data the decoder works around) refuse it.
void jpegMessage(j_common_ptr info, int level)
{
    if (level < 0)
    {
        reinterpret_cast<JpegError*>(info->err)->mbWarned = true;
    }
}

bool hasSsse3()
{
    static const bool sbSsse3 = __builtin_cpu_supports("ssse3");
    return sbSsse3;
}

// One tile row of four pixels at a time, one byte shuffle each: the (alpha,
// red) pairs to `ar`, the (green, blue) pairs 32 bytes on; alpha opaque.
__attribute__((target("ssse3"))) void tileRowSsse3(const uint8_t* src, uint32_t tiles, uint8_t* ar)
{
    const __m128i order = _mm_setr_epi8(3, 0, 7, 4, 11, 8, 15, 12, 1, 2, 5, 6, 9, 10, 13, 14);
    const __m128i opaque = _mm_setr_epi8(-1, 0, -1, 0, -1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (uint32_t t = 0; t < tiles; ++t, src += 16, ar += 64)
    {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src));
        const __m128i pairs = _mm_or_si128(_mm_shuffle_epi8(pixels, order), opaque);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(ar), pairs);
        _mm_storeh_pd(reinterpret_cast<double*>(ar + 32), _mm_castsi128_pd(pairs));
    }
}

// RGBA8 tiles of 4 x 4: 32 bytes of AR pairs, then 32 of GB pairs, from
// rows of RGBA pixels as the decoder writes them, `stride` bytes apart.
void tileRows(const uint8_t* rgba, ptrdiff_t stride, uint32_t rows, uint32_t width, uint32_t tileRow,
              uint32_t tilesWide, uint8_t* texels)
{
    uint8_t* const tiles = texels + size_t(tileRow) * tilesWide * 64;
    const bool ssse3 = hasSsse3();
    for (uint32_t r = 0; r < rows; ++r)
    {
        const uint8_t* __restrict src = rgba + ptrdiff_t(r) * stride;
        // Each tile's row r: four (alpha, red) pairs, then four (green, blue) 32 bytes on.
        uint8_t* __restrict ar = tiles + r * 8;
        uint32_t x = 0;
        if (ssse3)
        {
            tileRowSsse3(src, width / 4, ar);
            x = width / 4 * 4;
            ar += size_t(width / 4) * 64;
        }
        for (; x + 4 <= width; x += 4, ar += 64)
        {
            uint64_t arPairs = 0, gbPairs = 0;
            for (uint32_t i = 0; i < 4; ++i)
            {
                const uint8_t* px = src + (x + i) * 4;
                arPairs |= (0xffull | uint64_t(px[0]) << 8) << (16 * i);
                gbPairs |= (uint64_t(px[1]) | uint64_t(px[2]) << 8) << (16 * i);
            }
            static_assert(std::endian::native == std::endian::little, "pairs are packed low byte first");
            std::memcpy(ar, &arPairs, 8);
            std::memcpy(ar + 32, &gbPairs, 8);
        }
        for (uint32_t i = 0; x + i < width; ++i)
        {
            const uint8_t* px = src + (x + i) * 4;
            ar[i * 2] = 0xff;
            ar[i * 2 + 1] = px[0];
            ar[32 + i * 2] = px[1];
            ar[32 + i * 2 + 1] = px[2];
        }
    }
}

// A picture kept as rows of RGBA from the bottom into RGBA8 texels.
void tilePicture(const uint8_t* rgba, uint32_t width, uint32_t height, uint8_t* texels)
{
    const uint32_t tilesWide = (width + 3) / 4;
    if (width % 4 != 0 || height % 4 != 0)
    {
        // Only the padding of the edge tiles is left unwritten.
        std::memset(texels, 0, size_t(tilesWide) * ((height + 3) / 4) * 64);
    }
    const ptrdiff_t row = ptrdiff_t(width) * 4;
    for (uint32_t first = 0; first < height; first += 4)
    {
        tileRows(rgba + ptrdiff_t(height - 1 - first) * row, -row, std::min<uint32_t>(4, height - first), width,
                 first / 4, tilesWide, texels);
    }
}

// The picture into `rgba` as rows of RGBA pixels from the bottom, as the frame
// buffer keeps them; with no `rgba`, into RGBA8 texels, its rows passing
// through `scanlines` (four rows of RGBA).
bool decodePicture(const uint8_t* jpeg, uint32_t size, uint32_t width, uint32_t height, uint8_t* scanlines,
                   uint8_t* texels, uint8_t* rgba)
{
    jpeg_decompress_struct info;
    JpegError error;
    info.err = jpeg_std_error(&error.mManager);
    error.mManager.error_exit = jpegFail;
    error.mManager.emit_message = jpegMessage;
    error.mbWarned = false;
    if (setjmp(error.mJump))
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg, size);
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK || info.image_width != width || info.image_height != height)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // The decoder's own conversion writes the opaque pixels the texture wants.
    info.out_color_space = JCS_EXT_RGBA;
    info.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&info);
    if (info.output_components != 4)
    {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const uint32_t tilesWide = (width + 3) / 4;
    if (!rgba && (width % 4 != 0 || height % 4 != 0))
    {
        // Only the padding of the edge tiles is left unwritten.
        std::memset(texels, 0, size_t(tilesWide) * ((height + 3) / 4) * 64);
    }
    const ptrdiff_t row = ptrdiff_t(width) * 4;
    const ptrdiff_t stride = rgba ? -row : row;
    while (info.output_scanline < height)
    {
        const uint32_t first = info.output_scanline;
        const uint32_t rows = std::min<uint32_t>(4, height - first);
        uint8_t* const block = rgba ? rgba + ptrdiff_t(height - 1 - first) * row : scanlines;
        uint32_t got = 0;
        while (got < rows)
        {
            JSAMPROW rowPointers[4];
            for (uint32_t r = got; r < rows; ++r)
            {
                rowPointers[r - got] = block + ptrdiff_t(r) * stride;
            }
            const JDIMENSION read = jpeg_read_scanlines(&info, rowPointers, rows - got);
            if (read == 0)
            {
                jpeg_destroy_decompress(&info);
                return false;
            }
            got += read;
        }
        if (!rgba)
        {
            tileRows(block, stride, rows, width, first / 4, tilesWide, texels);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return !error.mbWarned;
}

// ---- Reading ----

bool readAt(Player& p, uint8_t* into, uint32_t offset, uint32_t length)
{
    if (length == 0)
    {
        return true;
    }
    const int32_t rounded = int32_t(roundUp(length, scReadAlign));
    return DVDReadPrio(&p.mFile, into, rounded, int32_t(offset), 2) == rounded;
}

uint32_t frameCount(const Player& p)
{
    return p.mHeader.mFrameCount;
}

// The frame the elapsed time shows, or the count once a movie that does not
// loop has run out.
uint32_t frameAt(const Player& p, OSTime now)
{
    const OSTime elapsed = now > p.mStartTime ? now - p.mStartTime : 0;
    const double frames = double(elapsed) * double(p.mHeader.mFrameRate) / double(OS_TIMER_CLOCK);
    const uint64_t at = uint64_t(p.mStartFrame) + uint64_t(frames);
    if (p.mbLoop)
    {
        return uint32_t(at % frameCount(p));
    }
    return at >= frameCount(p) ? frameCount(p) : uint32_t(at);
}

// The frame after `frame` in play order (after -1 comes 0); -1 past the end.
int32_t nextInPlay(const Player& p, int32_t frame)
{
    const int32_t next = frame + 1;
    if (uint32_t(next) < frameCount(p))
    {
        return next;
    }
    return p.mbLoop ? 0 : -1;
}

// The picture that holds `frame`, or -1.
int32_t holding(const Player& p, int32_t frame)
{
    for (int32_t i = 0; i < scPictures; ++i)
    {
        if (p.maFrameOf[i] == frame)
        {
            return i;
        }
    }
    return -1;
}

// Whether `frame` is one of those read ahead after `base`.
bool ahead(const Player& p, int32_t frame, int32_t base)
{
    for (int32_t k = 1, f = base; k < scPictures; ++k)
    {
        f = nextInPlay(p, f);
        if (f < 0)
        {
            return false;
        }
        if (f == frame)
        {
            return true;
        }
    }
    return false;
}

// The decoder's next piece of work, under the lock: the frame the drawer waits
// for, else the first of those after the shown one that no picture holds;
// `into` the picture to decode it into. -1 for none.
int32_t nextDecode(const Player& p, int32_t& into)
{
    if (!p.mbPrepared)
    {
        return -1;
    }
    const bool waited = p.mWant >= 0;
    int32_t target = p.mWant;
    const int32_t shownFrame = p.mShown < 0 ? int32_t(p.mStartFrame) - 1 : p.maFrameOf[p.mShown];
    for (int32_t k = 1, f = shownFrame; !waited && target < 0 && k < scPictures; ++k)
    {
        f = nextInPlay(p, f);
        if (f < 0)
        {
            break;
        }
        if (holding(p, f) < 0 && f != p.mFailedFrame)
        {
            target = f;
        }
    }
    if (target < 0 || holding(p, target) >= 0)
    {
        return -1;
    }
    // Free: neither shown nor still read by the display, nor holding a frame
    // read ahead. A waiting drawer takes any but the shown one.
    const int32_t base = waited ? target : shownFrame;
    int32_t best = 3;
    into = -1;
    for (int32_t i = 0; i < scPictures; ++i)
    {
        if (i == p.mShown)
        {
            continue;
        }
        const int32_t rank = p.mabDrawing[i] ? 2 : (ahead(p, p.maFrameOf[i], base) ? 1 : 0);
        if (rank < best && (rank == 0 || waited))
        {
            best = rank;
            into = i;
        }
    }
    return into >= 0 ? target : -1;
}

bool decodeFrame(Player& p, uint32_t frame, uint8_t* rgba)
{
    const Frame& f = p.mpFrames[frame];
    if (!readAt(p, p.mpRead, f.mOffset, f.mJpegSize))
    {
        return false;
    }
    OSMutex* const mutex = p.mpDecodeMutex.load();
    if (mutex)
    {
        OSLockMutex(mutex);
    }
    const bool ok =
        decodePicture(p.mpRead, f.mJpegSize, p.mHeader.mWidth, p.mHeader.mHeight, p.mpScanlines, nullptr, rgba);
    if (mutex)
    {
        OSUnlockMutex(mutex);
    }
    if (ok)
    {
        ++p.mDecodes;
    }
    return ok;
}

// Reads the audio of the frame that holds sample `at` of the track into the
// ring; false when there is nothing more to read.
bool readAudio(Player& p, std::unique_lock<std::mutex>& lock)
{
    const uint64_t at = p.mAudioFilled;
    uint64_t inMovie = at;
    if (p.mbLoop)
    {
        inMovie = at % p.mTotalSamples;
    }
    else if (at >= p.mTotalSamples)
    {
        return false;
    }
    // The frame whose samples hold it: the table is in order.
    const Frame* begin = p.mpFrames;
    const Frame* end = p.mpFrames + frameCount(p);
    const Frame* f = std::upper_bound(begin, end, uint32_t(inMovie),
                                      [](uint32_t s, const Frame& fr) { return s < fr.mAudioStart; }) -
                     1;
    const uint32_t skip = uint32_t(inMovie) - f->mAudioStart;
    uint32_t count = f->mAudioSamples - skip;
    count = std::min<uint32_t>(count, scAudioRingSamples - uint32_t(p.mAudioFilled - p.mAudioTaken));
    const uint32_t offset = f->mOffset + f->mJpegSize + (uint32_t(p.mTrack) * f->mAudioSamples + skip) * 2;
    p.mbReadingAudio = true;
    lock.unlock();
    const bool ok = readAt(p, p.mpAudioRead, offset, count * 2);
    lock.lock();
    p.mbReadingAudio = false;
    for (uint32_t i = 0; i < count; ++i)
    {
        const uint8_t* s = p.mpAudioRead + i * 2;
        p.mpAudioRing[(p.mAudioFilled + i) % scAudioRingSamples] = ok ? int16_t(uint16_t(s[0] << 8 | s[1])) : 0;
    }
    p.mAudioFilled += count;
    return true;
}

bool audioWanted(const Player& p)
{
    return p.mbAudioOn && p.mAudioFilled - p.mAudioTaken < scAudioRingSamples &&
           (p.mbLoop || p.mAudioFilled < p.mTotalSamples);
}

void run()
{
    Player& p = player();
    std::unique_lock<std::mutex> lock(p.mMutex);
    while (!p.mbQuit)
    {
        if (audioWanted(p))
        {
            readAudio(p, lock);
            p.mWake.notify_all();
            continue;
        }
        int32_t into = -1;
        const int32_t target = nextDecode(p, into);
        if (target >= 0)
        {
            p.mbDecoding = true;
            p.maFrameOf[into] = -1;
            uint8_t* rgba = p.maPictures[into].data();
            lock.unlock();
            const bool ok = decodeFrame(p, uint32_t(target), rgba);
            lock.lock();
            p.mbDecoding = false;
            if (!ok && !p.mbBadPicture)
            {
                p.mbBadPicture = true;
                report("THP: a picture of the movie cannot be decoded; the last one stays\n");
            }
            // A failed picture counts as done: the drawer keeps the last one.
            p.maFrameOf[into] = ok ? target : -1;
            if (!ok)
            {
                p.mFailedFrame = target;
            }
            if (!ok && p.mWant == target)
            {
                p.mWant = -1;
            }
            p.mWake.notify_all();
            continue;
        }
        p.mWake.wait(lock);
    }
}

// The mixer's aux bus: the movie's track is added to the mix here, each
// frame's samples waited for when the reader is behind.
void mixAudio(void* data, void* context)
{
    Player& p = player();
    if (p.mpChainedAux)
    {
        p.mpChainedAux(data, p.mpChainedContext);
    }
    (void)context;
    int32_t** buses = static_cast<int32_t**>(data);
    std::unique_lock<std::mutex> lock(p.mMutex);
    if (!p.mbAudioOn || p.mState != THP_PLAYER_PLAY)
    {
        return;
    }
    const uint64_t need = p.mAudioTaken + AX_FRAME_SAMPLES;
    const uint64_t last = p.mbLoop ? need : std::min<uint64_t>(need, p.mTotalSamples);
    p.mWake.wait(lock, [&] { return p.mAudioFilled >= last || !p.mbAudioOn || p.mbQuit; });
    const float gain = float(p.mVolume) / 127.0f;
    for (uint32_t i = 0; i < AX_FRAME_SAMPLES; ++i)
    {
        const uint64_t s = p.mAudioTaken + i;
        const int32_t v = s < p.mAudioFilled ? int32_t(float(p.mpAudioRing[s % scAudioRingSamples]) * gain) : 0;
        buses[0][i] += v;
        buses[1][i] += v;
    }
    // Past the end of a movie that does not loop the track is silent.
    p.mAudioTaken = need;
    p.mAudioFilled = std::max(p.mAudioFilled, need);
    p.mWake.notify_all();
}

void stopAudio(Player& p, std::unique_lock<std::mutex>& lock)
{
    if (!p.mbAudioOn)
    {
        return;
    }
    p.mbAudioOn = false;
    p.mWake.notify_all();
    lock.unlock();
    AXAuxCallback current = nullptr;
    void* context = nullptr;
    AXGetAuxACallback(&current, &context);
    if (current == mixAudio)
    {
        AXRegisterAuxACallback(p.mpChainedAux, p.mpChainedContext);
    }
    lock.lock();
    p.mpChainedAux = nullptr;
    p.mpChainedContext = nullptr;
}

void stopLocked(Player& p, std::unique_lock<std::mutex>& lock)
{
    stopAudio(p, lock);
    // The thread finishes what it holds before the pictures and the file go.
    p.mWant = -1;
    p.mbPrepared = false;
    p.mWake.wait(lock, [&] { return !p.mbDecoding && !p.mbReadingAudio; });
    p.mShown = -1;
    for (int32_t i = 0; i < scPictures; ++i)
    {
        p.maFrameOf[i] = p.maTexelsFrame[i] = -1;
        p.mabDrawing[i] = false;
    }
    p.mFailedFrame = -1;
    p.mBlitShown = p.mBlitFrame = -1;
    if (p.mState != THP_PLAYER_ERROR)
    {
        p.mState = THP_PLAYER_STOP;
    }
}
} // namespace

namespace
{
// A thread still running at exit would end the program.
void stopAtExit()
{
    Player& p = player();
    std::unique_lock<std::mutex> lock(p.mMutex);
    p.mbQuit = true;
    p.mWake.notify_all();
    lock.unlock();
    if (p.mThread.joinable())
    {
        p.mThread.join();
    }
}
} // namespace

bool THPPlayerInit()
{
    Player& p = player();
    static const bool sbExitHandler = std::atexit(stopAtExit) == 0;
    (void)sbExitHandler;
    std::lock_guard<std::mutex> guard(p.mMutex);
    if (!p.mbInitialized)
    {
        p.mbQuit = false;
        p.mbInitialized = true;
        p.mDecodes = 0;
        p.mThread = std::thread(run);
    }
    return true;
}

void THPPlayerQuit()
{
    Player& p = player();
    THPPlayerClose();
    std::unique_lock<std::mutex> lock(p.mMutex);
    if (!p.mbInitialized)
    {
        return;
    }
    p.mbQuit = true;
    p.mWake.notify_all();
    lock.unlock();
    p.mThread.join();
    lock.lock();
    p.mbInitialized = false;
}

bool THPPlayerOpen(const char* path, bool onMemory)
{
    (void)onMemory;
    Player& p = player();
    if (!p.mbInitialized || p.mbOpen || !path)
    {
        return false;
    }
    const int32_t entry = DVDConvertPathToEntrynum(path);
    if (entry < 0 || !DVDFastOpen(entry, &p.mFile))
    {
        report("THP: no movie file %s\n", path);
        return false;
    }
    alignas(32) uint8_t head[roundUp(sizeof(THPFileHeader), scReadAlign)];
    THPFileHeader header;
    const char* problem = nullptr;
    if (!readAt(p, head, 0, sizeof(head)) || p.mFile.mLength < sizeof(THPFileHeader))
    {
        problem = "too short for its header";
    }
    else
    {
        problem = THPParseHeader(head, p.mFile.mLength, header);
    }
    if (problem)
    {
        report("THP: movie file %s refused: %s\n", path, problem);
        DVDClose(&p.mFile);
        return false;
    }
    std::lock_guard<std::mutex> guard(p.mMutex);
    p.mHeader = header;
    p.mbOpen = true;
    p.mpBuffer = nullptr;
    p.mState = THP_PLAYER_STOP;
    return true;
}

bool THPPlayerClose()
{
    Player& p = player();
    std::unique_lock<std::mutex> lock(p.mMutex);
    if (!p.mbOpen)
    {
        return false;
    }
    stopLocked(p, lock);
    DVDClose(&p.mFile);
    p.mbOpen = false;
    p.mpBuffer = nullptr;
    for (std::vector<uint8_t>& picture : p.maPictures)
    {
        std::vector<uint8_t>().swap(picture);
    }
    p.mState = THP_PLAYER_STOP;
    return true;
}

namespace
{
// The buffer's pieces, in order, each 32-byte aligned.
struct Layout
{
    uint32_t mFrames, mRead, mAudioRead, mTexels, mScanlines, mRing, mTotal;
};

Layout layoutFor(const THPFileHeader& h)
{
    Layout l{};
    uint32_t at = 0;
    const auto take = [&](uint64_t bytes)
    {
        const uint32_t here = at;
        at = uint32_t(
            std::min<uint64_t>(roundUp(uint32_t(std::min<uint64_t>(bytes, 0xffff0000u)), 32) + at, 0xffffffe0u));
        return here;
    };
    l.mFrames = take(uint64_t(h.mFrameCount) * std::max<size_t>(sizeof(Frame), THP_FRAME_ENTRY_SIZE) + scReadAlign);
    l.mRead = take(uint64_t(h.mLargestPicture) + scReadAlign);
    l.mAudioRead = take(uint64_t(h.mLargestAudio) * 2 + scReadAlign);
    const uint32_t texelBytes = GXGetTexBufferSize(uint16_t(h.mWidth), uint16_t(h.mHeight), GX_TF_RGBA8, false, 0);
    l.mTexels = take(uint64_t(texelBytes) * scPictures);
    l.mScanlines = take(uint64_t(h.mWidth) * 4 * 4);
    l.mRing = take(uint64_t(scAudioRingSamples) * 2);
    l.mTotal = at;
    return l;
}
} // namespace

uint32_t THPPlayerCalcNeedMemory()
{
    Player& p = player();
    std::lock_guard<std::mutex> guard(p.mMutex);
    return p.mbOpen ? layoutFor(p.mHeader).mTotal : 0;
}

bool THPPlayerSetBuffer(uint8_t* buffer)
{
    Player& p = player();
    std::lock_guard<std::mutex> guard(p.mMutex);
    if (!p.mbOpen || !buffer || p.mbPrepared)
    {
        return false;
    }
    const Layout l = layoutFor(p.mHeader);
    p.mpBuffer = buffer;
    p.mpFrames = reinterpret_cast<Frame*>(buffer + l.mFrames);
    p.mpRead = buffer + l.mRead;
    p.mpAudioRead = buffer + l.mAudioRead;
    p.mTexelBytes = GXGetTexBufferSize(uint16_t(p.mHeader.mWidth), uint16_t(p.mHeader.mHeight), GX_TF_RGBA8, false, 0);
    for (int32_t i = 0; i < scPictures; ++i)
    {
        p.mpTexels[i] = buffer + l.mTexels + size_t(i) * p.mTexelBytes;
    }
    for (std::vector<uint8_t>& picture : p.maPictures)
    {
        picture.assign(size_t(p.mHeader.mWidth) * p.mHeader.mHeight * 4, 0);
    }
    p.mpScanlines = buffer + l.mScanlines;
    p.mpAudioRing = reinterpret_cast<int16_t*>(buffer + l.mRing);
    return true;
}

bool THPPlayerPrepare(int32_t frame, bool loop, int32_t track)
{
    Player& p = player();
    std::unique_lock<std::mutex> lock(p.mMutex);
    if (!p.mbOpen || !p.mpBuffer || frame < 0 || uint32_t(frame) >= frameCount(p))
    {
        return false;
    }
    stopLocked(p, lock);
    // The raw table is read at the end of the frames' room and parsed forwards
    // (entries grow from 12 to 16 bytes, so the parse never overtakes the read).
    const uint32_t count = frameCount(p);
    const uint32_t rawSize = count * THP_FRAME_ENTRY_SIZE;
    uint8_t* const room = reinterpret_cast<uint8_t*>(p.mpFrames);
    uint8_t* const raw = room + count * sizeof(Frame) - rawSize;
    const uint32_t tableOffset = p.mHeader.mFrameTableOffset;
    lock.unlock();
    // Reads run in 32-byte units: the table is read to an aligned scratch piece by piece.
    bool ok = true;
    for (uint32_t done = 0; ok && done < rawSize;)
    {
        const uint32_t piece = std::min<uint32_t>(rawSize - done, p.mHeader.mLargestPicture);
        ok = readAt(p, p.mpRead, tableOffset + done, piece);
        if (ok)
        {
            std::memcpy(raw + done, p.mpRead, piece);
        }
        done += piece;
    }
    lock.lock();
    const char* problem = ok ? nullptr : "its frame table cannot be read";
    uint64_t samples = 0;
    for (uint32_t i = 0; !problem && i < count; ++i)
    {
        THPFrameEntry e;
        problem = THPParseFrameEntry(raw + i * THP_FRAME_ENTRY_SIZE, p.mHeader, p.mFile.mLength, e);
        p.mpFrames[i] = Frame{e.mOffset, e.mPictureSize, e.mAudioSamples, uint32_t(samples)};
        samples += e.mAudioSamples;
        if (samples > 0xffffffffu)
        {
            problem = "its audio is too long";
        }
    }
    if (problem)
    {
        report("THP: movie refused: %s\n", problem);
        p.mState = THP_PLAYER_ERROR;
        return false;
    }
    p.mTotalSamples = uint32_t(samples);
    p.mbLoop = loop;
    p.mTrack = track >= 0 && uint32_t(track) < p.mHeader.mAudioTracks && samples > 0 ? track : -1;
    p.mStartFrame = uint32_t(frame);
    p.mWant = frame;
    p.mbBadPicture = false;
    p.mbPrepared = true;
    p.mState = THP_PLAYER_PREPARE;
    p.mWake.notify_all();
    return true;
}

bool THPPlayerPlay()
{
    Player& p = player();
    std::unique_lock<std::mutex> lock(p.mMutex);
    if (p.mState != THP_PLAYER_PREPARE)
    {
        return false;
    }
    p.mStartTime = OSGetTime();
    p.mState = THP_PLAYER_PLAY;
    if (p.mTrack >= 0)
    {
        p.mAudioFilled = p.mAudioTaken = uint64_t(p.mpFrames[p.mStartFrame].mAudioStart);
        p.mbAudioOn = true;
        p.mWake.notify_all();
        lock.unlock();
        AXAuxCallback current = nullptr;
        void* context = nullptr;
        AXGetAuxACallback(&current, &context);
        lock.lock();
        p.mpChainedAux = current == mixAudio ? nullptr : current;
        p.mpChainedContext = context;
        lock.unlock();
        AXRegisterAuxACallback(mixAudio, nullptr);
    }
    return true;
}

void THPPlayerStop()
{
    Player& p = player();
    std::unique_lock<std::mutex> lock(p.mMutex);
    if (p.mbOpen)
    {
        stopLocked(p, lock);
    }
}

bool THPPlayerGetAudioInfo(THPAudioInfo* info)
{
    Player& p = player();
    std::lock_guard<std::mutex> guard(p.mMutex);
    if (!p.mbOpen || !info)
    {
        return false;
    }
    info->mSndChannels = 1;
    info->mSndFrequency = p.mHeader.mAudioRate;
    info->mSndNumSamples = p.mTotalSamples;
    info->mSndNumTracks = p.mHeader.mAudioTracks;
    return true;
}

bool THPPlayerGetVideoInfo(THPVideoInfo* info)
{
    Player& p = player();
    std::lock_guard<std::mutex> guard(p.mMutex);
    if (!p.mbOpen || !info)
    {
        return false;
    }
    info->mXSize = p.mHeader.mWidth;
    info->mYSize = p.mHeader.mHeight;
    return true;
}

float THPPlayerGetFrameRate()
{
    Player& p = player();
    std::lock_guard<std::mutex> guard(p.mMutex);
    return p.mbOpen ? p.mHeader.mFrameRate : 0.0f;
}

uint32_t THPPlayerGetTotalFrame()
{
    Player& p = player();
    std::lock_guard<std::mutex> guard(p.mMutex);
    return p.mbOpen ? frameCount(p) : 0;
}

namespace
{
// Moves the state on by the time: played to the end once the frames ran out.
void advance(Player& p)
{
    if (p.mState == THP_PLAYER_PLAY && !p.mbLoop && frameAt(p, OSGetTime()) >= frameCount(p))
    {
        p.mState = THP_PLAYER_PLAYED;
    }
}
} // namespace

int32_t THPPlayerGetFrame()
{
    Player& p = player();
    std::lock_guard<std::mutex> guard(p.mMutex);
    if (p.mState != THP_PLAYER_PLAY && p.mState != THP_PLAYER_PLAYED)
    {
        return -1;
    }
    advance(p);
    return int32_t(std::min(frameAt(p, OSGetTime()), frameCount(p) - 1));
}

int32_t THPPlayerGetState()
{
    Player& p = player();
    std::lock_guard<std::mutex> guard(p.mMutex);
    advance(p);
    return p.mState;
}

bool THPPlayerSetVolume(int32_t volume, int32_t time)
{
    (void)time;
    Player& p = player();
    std::lock_guard<std::mutex> guard(p.mMutex);
    p.mVolume = std::clamp(volume, 0, 127);
    return p.mbOpen;
}

int32_t THPPlayerGetVolume()
{
    Player& p = player();
    std::lock_guard<std::mutex> guard(p.mMutex);
    return p.mVolume;
}

namespace
{
// Brings the picture for the time on screen, under the lock: decoded by the
// thread if it is not the shown one, waited for. False with none to show.
bool showFrame(Player& p, std::unique_lock<std::mutex>& lock)
{
    if (!p.mbPrepared || (p.mState != THP_PLAYER_PLAY && p.mState != THP_PLAYER_PLAYED))
    {
        return false;
    }
    advance(p);
    const int32_t wanted = int32_t(std::min(frameAt(p, OSGetTime()), frameCount(p) - 1));
    if (p.mShown < 0 || p.maFrameOf[p.mShown] != wanted)
    {
        if (holding(p, wanted) < 0)
        {
            p.mWant = wanted;
            p.mWake.notify_all();
            p.mWake.wait(lock, [&] { return holding(p, wanted) >= 0 || p.mWant != wanted; });
        }
        if (holding(p, wanted) >= 0)
        {
            p.mShown = holding(p, wanted);
        }
        p.mWant = -1;
        p.mWake.notify_all();
    }
    return p.mShown >= 0;
}
} // namespace

bool THPHostShowFrame()
{
    Player& p = player();
    std::unique_lock<std::mutex> lock(p.mMutex);
    return showFrame(p, lock);
}

void THPPlayerDrawCurrentFrame(const GXRenderModeObj* mode, uint32_t x, uint32_t y, uint32_t width, uint32_t height)
{
    Player& p = player();
    std::unique_lock<std::mutex> lock(p.mMutex);
    if (!mode || !showFrame(p, lock))
    {
        return;
    }
    uint8_t* const texels = p.mpTexels[p.mShown];
    const uint8_t* picture = p.maPictures[p.mShown].data();
    const int32_t frame = p.maFrameOf[p.mShown];
    p.mabDrawing[p.mShown] = true;
    const uint16_t texWidth = uint16_t(p.mHeader.mWidth);
    const uint16_t texHeight = uint16_t(p.mHeader.mHeight);
    // Over a viewport that covers the frame the textured quad below draws what
    // copying the picture into the rectangle shows: the copy spares the
    // shading of every pixel.
    const float* view = GXHostGetState().mViewport;
    const bool fullView =
        view[0] == 0.0f && view[1] == 0.0f && view[2] == float(mode->fbWidth) && view[3] == float(mode->efbHeight);
    const int32_t shown = p.mShown;
    const bool fresh = shown != p.mBlitShown || frame != p.mBlitFrame;
    if (fullView)
    {
        p.mBlitShown = shown;
        p.mBlitFrame = frame;
    }
    lock.unlock();

    Mtx44 projection;
    C_MTXOrtho(projection, 0.0f, float(mode->efbHeight), 0.0f, float(mode->fbWidth), 0.0f, 1.0f);
    GXSetProjection(projection, GX_ORTHOGRAPHIC);
    Mtx identity;
    PSMTXIdentity(identity);
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    GXSetCullMode(GX_CULL_NONE);
    GXSetZMode(false, GX_ALWAYS, false);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetNumChans(0);
    GXSetNumTexGens(1);
    GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR_NULL);
    GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
    // Over a viewport that covers the frame, the textured quad below draws
    // what copying the picture into the rectangle shows: the copy spares
    // shading every pixel, and GX decoding the texels.
    if (fullView && GXHostBlitPicture(picture, texWidth, texHeight, int32_t(x), int32_t(y), int32_t(width),
                                      int32_t(height), fresh))
    {
        return;
    }
    lock.lock();
    if (fullView)
    {
        p.mBlitShown = p.mBlitFrame = -1;
    }
    // The texels are written only for GX to read them: once for each picture drawn so.
    const bool tile = p.maTexelsFrame[shown] != frame;
    p.maTexelsFrame[shown] = frame;
    lock.unlock();
    if (tile)
    {
        tilePicture(picture, texWidth, texHeight, texels);
        DCFlushRange(texels, p.mTexelBytes);
        GXInvalidateTexAll();
    }
    GXTexObj texture;
    GXInitTexObj(&texture, texels, texWidth, texHeight, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, false);
    // Drawn at its own size over the whole view, every pixel centre falls on
    // a texel centre, where filtering gives the texel itself: the cheaper
    // nearest lookup draws the same picture.
    const bool unscaled = width == texWidth && height == texHeight && fullView;
    const GXTexFilter filter = unscaled ? GX_NEAR : GX_LINEAR;
    GXInitTexObjLOD(&texture, filter, filter, 0.0f, 0.0f, 0.0f, false, false, GX_ANISO_1);
    GXLoadTexObj(&texture, GX_TEXMAP0);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    const float left = float(x), top = float(y), right = float(x + width), bottom = float(y + height);
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    GXPosition3f32(left, top, -0.5f);
    GXTexCoord2f32(0.0f, 0.0f);
    GXPosition3f32(right, top, -0.5f);
    GXTexCoord2f32(1.0f, 0.0f);
    GXPosition3f32(right, bottom, -0.5f);
    GXTexCoord2f32(1.0f, 1.0f);
    GXPosition3f32(left, bottom, -0.5f);
    GXTexCoord2f32(0.0f, 1.0f);
    GXEnd();
}

void THPPlayerDrawDone()
{
    Player& p = player();
    std::lock_guard<std::mutex> guard(p.mMutex);
    bool released = false;
    for (bool& drawing : p.mabDrawing)
    {
        released = released || drawing;
        drawing = false;
    }
    if (released)
    {
        p.mWake.notify_all();
    }
}

void THPHostSetLog(void (*log)(const char* line))
{
    sLog = log;
}

void THPHostSetDecodeMutex(OSMutex* mutex)
{
    player().mpDecodeMutex = mutex;
}

uint32_t THPHostGetDecodeCount()
{
    return player().mDecodes.load();
}

void THPHostWaitIdle()
{
    Player& p = player();
    std::unique_lock<std::mutex> lock(p.mMutex);
    p.mWake.wait(lock, [&] {
        int32_t into = -1;
        return !p.mbInitialized || p.mbQuit ||
               (!p.mbDecoding && !p.mbReadingAudio && !audioWanted(p) && nextDecode(p, into) < 0);
    });
}

bool THPHostDecodePicture(const uint8_t* jpeg, uint32_t size, uint32_t width, uint32_t height, uint8_t* texels)
{
    if (!jpeg || !texels || width == 0 || height == 0 || width > THP_MAX_PICTURE_SIDE || height > THP_MAX_PICTURE_SIDE)
    {
        return false;
    }
    std::vector<uint8_t> scanlines(size_t(width) * 4 * 4);
    return decodePicture(jpeg, size, width, height, scanlines.data(), texels, nullptr);
}

void THPHostReset()
{
    THPPlayerQuit();
    Player& p = player();
    std::lock_guard<std::mutex> guard(p.mMutex);
    p.mpDecodeMutex = nullptr;
    p.mVolume = 127;
    p.mState = THP_PLAYER_STOP;
    p.mDecodes = 0;
}
