/*
 * Inflates zlib streams stored behind a small header, reading the file chunk by chunk into the
 * caller's work buffer and writing straight to the destination. Both file loaders set a frame,
 * load and check the first chunk, inflate while reloading the same buffer, and leave through
 * finish, which releases stream, file handle and frame in that order. zlib's allocations go back
 * only with the frame, so the frame must be set before inflateInit. The in-memory variant works
 * the same way without a file.
 */
#include "QzMachine/File/ClZLib.h"

#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/File/ClFile.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/ClMemory.h"
#include "QzMath/QzBE.h"

#include <cstdint>
#include <cstring>
#include <zlib.h>

namespace
{
struct ClZLibHeader
{
    QzBE<uint32_t> mTag;
    // Counts the header too, so 12 is the smallest valid value; a file may be longer, and bytes
    // past this length are not fed to inflate.
    QzBE<uint32_t> mStoredLength;
    QzBE<uint32_t> mUncompressedSize;
};
static_assert(sizeof(ClZLibHeader) == ClZLib::scHeaderSize);

// Work buffers are used in whole multiples of this: 10000 bytes give a chunk of 8192, and fewer
// than 4096 give 0, which the callers reject. Reload offsets therefore stay multiples of 4096.
constexpr uint32_t scWorkUnit = 4096;
constexpr unsigned int scZLibFrame = 4;

voidpf QzZLibAllocator(voidpf, uInt items, uInt size)
{
    // The product is formed in 64 bits because 65536 items of 65536 bytes would wrap to 0 in 32; a
    // null return makes zlib report failure instead of writing past a short block.
    const uint64_t bytes = uint64_t(items) * size;
    return bytes > 0xFFFFFFFFu ? nullptr : ClMemory::allocate(static_cast<unsigned int>(bytes), 16);
}

// Empty because rolling back the frame releases the blocks together.
void QzZLibFree(voidpf, voidpf)
{
}

bool loaded(int handle)
{
    return ClFile::waitForLoad(handle) == ClFile::eStatusDone;
}

void initStream(z_stream& stream)
{
    std::memset(&stream, 0, sizeof(stream));
    stream.zalloc = QzZLibAllocator;
    stream.zfree = QzZLibFree;
}

// Inflates, noting the bytes written for the readers that track writes (the
// texture cache).
int inflateNoted(z_stream& stream, int flush)
{
    Bytef* const from = stream.next_out;
    const int result = inflate(&stream, flush);
    if (from && stream.next_out > from)
    {
        OSHostNoteWrite(from, size_t(stream.next_out - from));
    }
    return result;
}

// Loads the first `chunk` bytes of the named file into `work` and takes its
// header, checked against the file's length; false when either fails.
bool openCompressed(const char* name, void* work, uint32_t chunk, int& handle, ClZLibHeader& header)
{
    ClFile::load(name, int(chunk), work, true, handle);
    // On failure a handle that was opened stays set, and the caller must pass it to finish to have
    // it closed.
    if (!handle || !loaded(handle))
    {
        return false;
    }
    const uint32_t fileSize = uint32_t(ClFile::getSize(handle));
    if (fileSize < sizeof(ClZLibHeader))
    {
        return false;
    }
    header = *static_cast<const ClZLibHeader*>(work);
    // The lower bound keeps the callers' subtraction of the header size from wrapping below zero;
    // the upper one keeps their reloads inside the file.
    return header.mStoredLength >= sizeof(ClZLibHeader) && header.mStoredLength <= fileSize;
}

// Everything a failed or finished load must give back.
int finish(int& handle, z_stream* stream, int result)
{
    // Callers pass a stream only once inflateInit has succeeded. Its state lives in the frame, so
    // inflateEnd must run before the rollback.
    if (stream)
    {
        inflateEnd(stream);
    }
    if (handle)
    {
        ClFile::close(handle);
    }
    ClMemory::rollbackFrame(scZLibFrame);
    return result;
}
} // namespace

bool ClZLib::isCompressed(const void* bytes, unsigned int size)
{
    return size >= 4 && QzHasTag(bytes, "ZLIB");
}

int ClZLib::getFileUncompressedSize(const char* name, void* work, unsigned int workSize)
{
    const unsigned int chunk = workSize / scWorkUnit * scWorkUnit;
    if (chunk == 0 || !work)
    {
        return -1;
    }
    int handle = 0;
    ClFile::load(name, int(chunk), work, true, handle);
    if (!handle)
    {
        return -1;
    }
    const bool whole = loaded(handle) && ClFile::getSize(handle) >= int(sizeof(ClZLibHeader));
    ClFile::close(handle);
    if (!whole)
    {
        return -1;
    }
    const uint32_t size = static_cast<const ClZLibHeader*>(work)->mUncompressedSize;
    // A size above 0x7FFFFFFF would turn negative as an int and could be taken for the failure
    // value.
    return size > 0x7FFFFFFFu ? -1 : int(size);
}

int ClZLib::loadCompressedFile(const char* name, void* destination, unsigned int capacity, void* work,
                               unsigned int workSize)
{
    ClMemory::setFrame(scZLibFrame);
    int handle = 0;
    const uint32_t chunk = workSize / scWorkUnit * scWorkUnit;
    if (chunk == 0 || !work || !destination)
    {
        return finish(handle, nullptr, -1);
    }
    // The header is checked against the file and the destination before any
    // of it drives a read or a write.
    ClZLibHeader header;
    if (!openCompressed(name, work, chunk, handle, header) || header.mUncompressedSize > capacity ||
        header.mUncompressedSize > 0x7FFFFFFFu)
    {
        return finish(handle, nullptr, -1);
    }
    const uint32_t storedLength = header.mStoredLength;
    const uint32_t uncompressedSize = header.mUncompressedSize;

    z_stream stream;
    initStream(stream);
    if (inflateInit(&stream) != Z_OK)
    {
        return finish(handle, nullptr, -1);
    }
    uint8_t* const bytes = static_cast<uint8_t*>(work);
    stream.next_in = bytes + sizeof(ClZLibHeader);
    // With a stored length of 10000 and a chunk of 4096, inflate is fed 4084 bytes here, then
    // 4096, then 1808.
    stream.avail_in = (storedLength < chunk ? storedLength : chunk) - uint32_t(sizeof(ClZLibHeader));
    stream.next_out = static_cast<Bytef*>(destination);
    stream.avail_out = capacity;

    int result = Z_OK;
    // Counts file bytes, header included, so that it compares directly with storedLength and
    // serves as the reload offset.
    uint32_t consumed = 0;
    while (consumed < storedLength)
    {
        result = inflateNoted(stream, Z_NO_FLUSH);
        if (result == Z_STREAM_END)
        {
            break;
        }
        // Input left over means the output is full: the stream holds more than
        // the header says.
        if (result != Z_OK || stream.avail_in != 0)
        {
            return finish(handle, &stream, -1);
        }
        consumed += chunk;
        if (consumed < storedLength)
        {
            if (ClFile::reload(handle, int(chunk), work, int(consumed), true) != ClFile::eStatusQueued ||
                !loaded(handle))
            {
                return finish(handle, &stream, -1);
            }
            const uint32_t rest = storedLength - consumed;
            stream.next_in = bytes;
            stream.avail_in = rest < chunk ? rest : chunk;
        }
    }
    // The loop also ends when the stored bytes run out before the stream does; that leaves Z_OK
    // and fails here, as does an output size that differs from the header's.
    if (result != Z_STREAM_END || stream.total_out != uncompressedSize)
    {
        return finish(handle, &stream, -1);
    }
    return finish(handle, &stream, int(uncompressedSize));
}

int ClZLib::loadCompressedRange(const char* name, unsigned int offset, void* destination, unsigned int size,
                                unsigned int scratch, void* work, unsigned int workSize)
{
    ClMemory::setFrame(scZLibFrame);
    int handle = 0;
    const uint32_t chunk = workSize / scWorkUnit * scWorkUnit;
    if (chunk == 0 || !work || !destination || size == 0 || scratch < size)
    {
        return finish(handle, nullptr, -1);
    }
    ClZLibHeader header;
    // Summed in 64 bits so that an offset near the top of the 32-bit range cannot wrap and pass
    // the check.
    const uint64_t end = uint64_t(offset) + size;
    if (!openCompressed(name, work, chunk, handle, header) || end > header.mUncompressedSize)
    {
        return finish(handle, nullptr, -1);
    }
    const uint32_t storedLength = header.mStoredLength;

    z_stream stream;
    initStream(stream);
    if (inflateInit(&stream) != Z_OK)
    {
        return finish(handle, nullptr, -1);
    }
    uint8_t* const bytes = static_cast<uint8_t*>(work);
    uint8_t* const out = static_cast<uint8_t*>(destination);
    uint32_t read = storedLength < chunk ? storedLength : chunk;
    stream.next_in = bytes + sizeof(ClZLibHeader);
    stream.avail_in = read - uint32_t(sizeof(ClZLibHeader));
    uint64_t produced = 0;
    // With offset 10000, size 500, scratch 4096 and enough input, the passes stop at 4096, 8192,
    // 10000 and 10500; a pass cut short by missing input is resumed from produced. Overwriting the
    // scratch bytes does no harm, as inflate keeps its own window for back-references.
    while (produced < end)
    {
        // Output before the range goes to the scratch bytes and is dropped.
        if (produced < offset)
        {
            const uint64_t skip = offset - produced;
            stream.next_out = out;
            stream.avail_out = uInt(skip < scratch ? skip : scratch);
        }
        else
        {
            stream.next_out = out + (produced - offset);
            stream.avail_out = uInt(end - produced);
        }
        // Reloading overwrites the work buffer, so it waits until inflate has used every byte
        // there.
        if (stream.avail_in == 0)
        {
            if (read >= storedLength ||
                ClFile::reload(handle, int(chunk), work, int(read), true) != ClFile::eStatusQueued || !loaded(handle))
            {
                return finish(handle, &stream, -1);
            }
            const uint32_t rest = storedLength - read;
            stream.next_in = bytes;
            stream.avail_in = rest < chunk ? rest : chunk;
            read += stream.avail_in;
        }
        const uInt room = stream.avail_out;
        const int result = inflateNoted(stream, Z_NO_FLUSH);
        produced += room - stream.avail_out;
        if (result == Z_STREAM_END && produced < end)
        {
            return finish(handle, &stream, -1);
        }
        if (result != Z_OK && result != Z_STREAM_END)
        {
            return finish(handle, &stream, -1);
        }
    }
    return finish(handle, &stream, int(size));
}

unsigned int ClZLib::decompressPartial(void* destination, unsigned int capacity, const void* source,
                                       unsigned int sourceSize)
{
    ClMemory::setFrame(scZLibFrame);
    z_stream stream;
    initStream(stream);
    stream.next_in = static_cast<Bytef*>(const_cast<void*>(source));
    stream.avail_in = sourceSize;
    stream.next_out = static_cast<Bytef*>(destination);
    stream.avail_out = capacity;
    if (!source || !destination || inflateInit(&stream) != Z_OK)
    {
        ClMemory::rollbackFrame(scZLibFrame);
        return 0;
    }
    // The result is ignored because running out of input is expected here: the call goes on until
    // input or output is used up, and total_out tells how far it came.
    inflateNoted(stream, Z_SYNC_FLUSH);
    const unsigned int produced = static_cast<unsigned int>(stream.total_out);
    inflateEnd(&stream);
    ClMemory::rollbackFrame(scZLibFrame);
    return produced;
}
