/*
 * Checks, relocates and scans an instruction stream in place, without copying it. The check walks
 * the records by their own sizes and holds those with known opcodes against a table of layouts;
 * the key track lookup reads the same table, so both agree on where keys lie. Relocation resolves
 * the embedded animations and then turns the first record's offset into an address, and that one
 * field tells the two states apart. The scans follow record sizes without bounds tests, so a full
 * check must come before them.
 */
#include "QzEngine/Rudi/ClBrx.h"

#include <cstring>

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/World/ClWorld.h"
#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageView.h"
#include "QzMachine/Memory/QzAddress.h"

namespace
{
// What the checker knows of each record kind: the least size that holds its
// fixed payload, its key track, and its name (a char[16] field, or a name that
// runs to the record's end).
struct ClLayout
{
    // The row {512, 28, 24, 28, sc3d, 4, 16} reads: opcode 512 needs at least 28 bytes, has its
    // name in bytes 4 to 19, its key count at byte 24 and 32-byte keys from byte 28.
    uint16_t mOpcode;
    // In rows with keys this equals mKeysOffset, so a record that passes the size test has a
    // readable count and no negative room for keys. In rows whose name runs to the end it is
    // mNameOffset + 1.
    uint16_t mMinSize;
    uint8_t mCountOffset; // 0: no keys
    uint8_t mKeysOffset;
    // Zero means no keys; the code tests this field, not mCountOffset.
    uint8_t mKeySize;
    uint8_t mNameOffset; // 0: no name
    uint8_t mNameField;  // 16: a char[16] field; 0: to the record's end
};

constexpr uint8_t sc1d = sizeof(ClBrx::ClKey1d);
constexpr uint8_t sc3d = sizeof(ClBrx::ClKey3d);
constexpr uint8_t sc4d = sizeof(ClBrx::ClKey4d);

// A name that runs to the record's end needs at least its terminator.
constexpr ClLayout scaLayouts[] = {
    {256, 4, 0, 0, 0, 0, 0},        {257, 8, 0, 0, 0, 0, 0},         {263, 5, 0, 0, 0, 4, 0},
    {264, 4, 0, 0, 0, 0, 0},        {265, 12, 0, 0, 0, 0, 0},        {384, 8, 0, 0, 0, 0, 0},
    {512, 28, 24, 28, sc3d, 4, 16}, {513, 12, 8, 12, sc4d, 0, 0},    {514, 8, 4, 8, sc1d, 0, 0},
    {516, 16, 8, 16, sc3d, 0, 0},   {517, 24, 0, 0, 0, 0, 0},        {518, 8, 4, 8, sc1d, 0, 0},
    {656, 33, 0, 0, 0, 32, 0},      {768, 45, 0, 0, 0, 44, 0},       {769, 12, 0, 0, 0, 0, 0},
    {770, 32, 28, 32, sc3d, 8, 16}, {771, 16, 12, 16, sc4d, 0, 0},   {772, 28, 24, 28, sc3d, 0, 0},
    {773, 12, 8, 12, sc4d, 0, 0},   {774, 36, 0, 0, 0, 0, 0},        {777, 48, 0, 0, 0, 0, 0},
    {784, 44, 0, 0, 0, 0, 0},       {786, 16, 0, 0, 0, 0, 0},        {788, 8, 0, 0, 0, 0, 0},
    {791, 32, 0, 0, 0, 0, 0},       {792, 8, 0, 0, 0, 0, 0},         {793, 12, 0, 0, 0, 0, 0},
    {800, 24, 20, 24, sc3d, 0, 0},  {801, 12, 0, 0, 0, 0, 0},        {802, 12, 0, 0, 0, 0, 0},
    {803, 12, 0, 0, 0, 0, 0},       {804, 16, 12, 16, sc3d, 0, 0},   {805, 16, 12, 16, sc1d, 0, 0},
    {806, 12, 0, 0, 0, 0, 0},       {807, 12, 0, 0, 0, 0, 0},        {808, 8, 0, 0, 0, 0, 0},
    {809, 16, 0, 0, 0, 0, 0},       {816, 44, 0, 0, 0, 0, 0},        {817, 12, 0, 0, 0, 0, 0},
    {818, 16, 0, 0, 0, 0, 0},       {819, 12, 0, 0, 0, 0, 0},        {820, 12, 0, 0, 0, 0, 0},
    {821, 12, 0, 0, 0, 0, 0},       {912, 49, 0, 0, 0, 48, 0},       {1024, 40, 0, 0, 0, 0, 0},
    {1025, 12, 0, 0, 0, 0, 0},      {1026, 32, 28, 32, sc3d, 8, 16}, {1027, 16, 12, 16, sc4d, 0, 0},
    {1280, 53, 0, 0, 0, 52, 0},     {1300, 53, 0, 0, 0, 52, 0},      {1281, 32, 28, 32, sc3d, 8, 16},
    {1282, 16, 12, 16, sc4d, 0, 0}, {1283, 8, 0, 0, 0, 0, 0},        {1296, 20, 16, 20, sc3d, 0, 0},
    {1297, 20, 16, 20, sc4d, 0, 0}, {1298, 12, 0, 0, 0, 0, 0},       {1299, 32, 0, 0, 0, 0, 0},
    {1301, 12, 0, 0, 0, 0, 0},      {1424, 37, 0, 0, 0, 36, 0},      {1425, 12, 0, 0, 0, 0, 0},
    {1536, 8, 0, 0, 0, 0, 0},       {1537, 12, 0, 0, 0, 0, 0},       {1538, 32, 28, 32, sc3d, 8, 16},
    {1539, 16, 12, 16, sc3d, 0, 0}, {1540, 16, 12, 16, sc1d, 0, 0},  {1541, 8, 0, 0, 0, 0, 0},
    {1792, 12, 8, 12, sc1d, 0, 0},  {1793, 12, 8, 12, sc1d, 0, 0},   {1794, 12, 8, 12, sc1d, 0, 0},
    {1795, 8, 0, 0, 0, 0, 0},       {1796, 4, 0, 0, 0, 0, 0},        {1797, 16, 0, 0, 0, 0, 0},
    {1798, 12, 0, 0, 0, 0, 0},      {1799, 12, 8, 12, sc3d, 0, 0},   {1800, 8, 0, 0, 0, 0, 0},
    {2048, 16, 0, 0, 0, 0, 0},      {2049, 8, 0, 0, 0, 0, 0},        {2050, 8, 0, 0, 0, 0, 0},
};

// Every record of a stream looks its layout up: by a table over the opcodes'
// range, not a search.
constexpr uint16_t scFirstOpcode = 256;
// Raise this when a row with a higher opcode is added; the index holds one byte for each opcode of
// the range, 1795 in all.
constexpr uint16_t scLastOpcode = 2050;
struct ClLayoutIndex
{
    uint8_t maEntry[scLastOpcode - scFirstOpcode + 1]; // 0: no layout; else its index + 1
};
constexpr ClLayoutIndex makeLayoutIndex()
{
    ClLayoutIndex index{};
    for (size_t i = 0; i < sizeof(scaLayouts) / sizeof(scaLayouts[0]); ++i)
    {
        // Rows may stand in any order, as 1300 before 1281 does. This runs at compile time, so an
        // opcode outside the range stops the build, but one listed twice quietly keeps the later
        // row.
        index.maEntry[scaLayouts[i].mOpcode - scFirstOpcode] = uint8_t(i + 1);
    }
    return index;
}
constexpr ClLayoutIndex scLayoutIndex = makeLayoutIndex();
// An entry is a row's index plus one in a uint8_t; a table too long for that would wrap and point
// at wrong rows.
static_assert(sizeof(scaLayouts) / sizeof(scaLayouts[0]) < 255);

const ClLayout* findLayout(uint16_t opcode)
{
    if (opcode < scFirstOpcode || opcode > scLastOpcode)
    {
        return nullptr;
    }
    const uint8_t entry = scLayoutIndex.maEntry[opcode - scFirstOpcode];
    return entry ? &scaLayouts[entry - 1] : nullptr;
}

// The check and getKeyTrack both come through here, so they cannot differ on the start of the
// keys. With 2 keys, a camera record of 92 bytes (28 + 64) has them at 28, one of 96 bytes (32 +
// 64) at 32.
uint32_t keysOffset(const ClBrx::ClInstruction& record, const ClLayout& layout, uint32_t count)
{
    // The camera path's keys sit 4 bytes further in records of exactly 32 + 32n bytes.
    if (layout.mOpcode == ClBrx::eOpCameraTranslate && record.mSizeInBytes == 32u + 32u * count)
    {
        return 32;
    }
    return layout.mKeysOffset;
}

// One record, known to lie inside the file with at least 4 bytes.
bool checkRecord(const ClImageView& view, uint32_t at, const ClBrx::ClInstruction& record)
{
    const uint32_t size = record.mSizeInBytes;
    const ClLayout* layout = findLayout(record.mOpcode);
    if (!layout)
    {
        return true; // skipped by its size
    }
    if (size < layout->mMinSize)
    {
        return view.fail("record %u of %u bytes at 0x%x is shorter than its %u", unsigned(layout->mOpcode), size, at,
                         unsigned(layout->mMinSize));
    }
    if (layout->mNameOffset != 0)
    {
        // A name that runs to the end of a 12-byte record 263 has 12 - 4 = 8 bytes in which to
        // find its terminator. The size test above guarantees at least one byte here.
        const uint32_t field = layout->mNameField ? layout->mNameField : size - layout->mNameOffset;
        if (!std::memchr(record.bytes() + layout->mNameOffset, 0, field))
        {
            return view.fail("record %u at 0x%x has an unterminated name", unsigned(layout->mOpcode), at);
        }
    }
    if (layout->mKeySize != 0)
    {
        const int32_t count = record.at<QzBE<int32_t>>(layout->mCountOffset);
        const uint32_t keys = keysOffset(record, *layout, uint32_t(count));
        // Dividing the room, not multiplying the count, keeps a huge count from overflowing. A
        // 96-byte record 512 with 2 keys has them at 32 and (96 - 32) / 32 = 2, which fits; with a
        // count of 3 the keys start at 28, 68 / 32 is still 2, and it is refused.
        if (count < 1 || uint32_t(count) > (size - keys) / layout->mKeySize)
        {
            return view.fail("record %u at 0x%x has %d keys, room for %u", unsigned(layout->mOpcode), at, count,
                             (size - keys) / layout->mKeySize);
        }
    }
    if (layout->mOpcode == ClBrx::eOpActorRegisterAnimation)
    {
        const uint32_t animation = record.at<QzBE<uint32_t>>(8);
        // The offset counts from the stream's header. The lowest that passes is 48, the first
        // multiple of 16 past the 40-byte header; as the buffer is 16-aligned, the animation then
        // is too.
        if (animation < sizeof(ClBrx) || animation >= view.size() || (animation & 15) != 0)
        {
            return view.fail("animation at 0x%x of record at 0x%x lies outside the file", animation, at);
        }
        // `at` is the record's own offset, so stepping back by it reaches the header.
        const auto* bin = reinterpret_cast<const ClAnimBin*>(record.bytes() - at + animation);
        if (!bin->verifyData(view.size() - animation, true))
        {
            return view.fail("animation at 0x%x of record at 0x%x is not a whole binary", animation, at);
        }
    }
    return true;
}
} // namespace

// Tests neither the count nor the record's size, so the record must come from a stream that passed
// verify. On false `track` is left untouched.
bool ClBrx::getKeyTrack(const ClInstruction& record, ClKeyTrack& track)
{
    const ClLayout* layout = findLayout(record.mOpcode);
    if (!layout || layout->mKeySize == 0)
    {
        return false;
    }
    const int32_t count = record.at<QzBE<int32_t>>(layout->mCountOffset);
    track.mCountOffset = layout->mCountOffset;
    track.mKeysOffset = uint8_t(keysOffset(record, *layout, uint32_t(count)));
    track.mKeySize = layout->mKeySize;
    return true;
}

// Has no buffer size to go by: the caller must know that 40 bytes are readable.
bool ClBrx::verifyHeader() const
{
    return (reinterpret_cast<uintptr_t>(this) & 15) == 0 && maMagic[0] == 'b' && maMagic[1] == 'r' &&
           maMagic[2] == 'x' && maMagic[3] == 'b' && mVersion == scVersion;
}

bool ClBrx::isRelocated() const
{
    // File offsets lie below the file's size; console addresses lie far above any file.
    const uint32_t first = mpInstruction;
    // Take a stream of 0x1000 bytes loaded at 0x80400000. The offset 0x28 is below the size, so it
    // is not relocated; 0x80400028 is above it and lies 0x28 from the header, so it is.
    return first >= mSizeInBytes && first - QzToAddress(this) < mSizeInBytes;
}

// Gives an offset in both states, so checks and scans work before and after relocation. A value
// that fits neither state comes back unchanged; it is not below the stream's size, so the callers'
// range tests reject it.
uint32_t ClBrx::getFirstOffset() const
{
    return isRelocated() ? mpInstruction - QzToAddress(this) : uint32_t(mpInstruction);
}

bool ClBrx::verify(uint32_t bufferSize, const char* file) const
{
    if (bufferSize < sizeof(ClBrx))
    {
        return ClImageView(const_cast<ClBrx*>(this), bufferSize, "ClBrx", file)
            .fail("%u bytes hold no header", bufferSize);
    }
    const uint32_t size = mSizeInBytes;
    // The view ends at the stream's own size, so spare bytes behind it in the buffer cannot pass
    // for records. A size larger than the buffer is cut down here, only until it is refused below.
    ClImageView view(const_cast<ClBrx*>(this), size <= bufferSize ? size : bufferSize, "ClBrx", file);
    if (!verifyHeader())
    {
        return view.fail("not a version %u stream at a 16-byte boundary", scVersion);
    }
    if (size < sizeof(ClBrx) || size > bufferSize)
    {
        return view.fail("stream size %u does not fit its %u bytes", size, bufferSize);
    }
    uint32_t at = getFirstOffset();
    if (at < sizeof(ClBrx) || at >= size)
    {
        return view.fail("first record at 0x%x lies outside the stream", uint32_t(mpInstruction));
    }
    for (;;)
    {
        const ClInstruction* record = view.at<ClInstruction>(at);
        if (!record)
        {
            return view.fail("the stream has no end record");
        }
        const uint32_t recordSize = record->mSizeInBytes;
        // The lower bound also keeps the walk moving: a record of 0 bytes would be visited
        // forever.
        if (recordSize < sizeof(ClInstruction) || !view.contains(at, recordSize))
        {
            return view.fail("record of %u bytes at 0x%x does not fit the stream", recordSize, at);
        }
        if (!checkRecord(view, at, *record))
        {
            return false;
        }
        // Bytes behind the end record are not read as records.
        if (record->mOpcode == eOpEnd)
        {
            return true;
        }
        at += recordSize;
    }
}

// Needs a stream that passed verify: the animation offsets and record sizes are used here without
// another range test.
bool ClBrx::correctOffsets()
{
    if (isRelocated())
    {
        return true; // a second load fixes up nothing
    }
    // The embedded animations are resolved here, once; the records that
    // register them only hand them to the figures.
    const uint32_t size = mSizeInBytes;
    for (const ClInstruction* record = getFirstInstruction(); record && record->mOpcode != eOpEnd;
         record = record->next())
    {
        if (record->mOpcode == eOpActorRegisterAnimation)
        {
            const uint32_t offset = record->at<QzBE<uint32_t>>(8);
            auto* bin = reinterpret_cast<ClAnimBin*>(reinterpret_cast<uint8_t*>(this) + offset);
            // The pointers are corrected first, and the checks then run on the corrected binary;
            // the first step that fails ends the load.
            if (!bin->correctPointers(size - offset, true) || !bin->verifyData(size - offset, true) ||
                !bin->verifyPointers(true))
            {
                ClDevConsole::printf("ClBrx: {rERROR}: animation at 0x%x cannot be resolved\n", offset);
                return false;
            }
        }
    }
    // Done last, since this field is the mark of a finished relocation: after a failure above,
    // isRelocated still answers false.
    mpInstruction = QzToAddress(this) + mpInstruction;
    return true;
}

const ClBrx::ClInstruction* ClBrx::getFirstInstruction() const
{
    const uint32_t at = getFirstOffset();
    if (at < sizeof(ClBrx) || at >= mSizeInBytes)
    {
        return nullptr;
    }
    return reinterpret_cast<const ClInstruction*>(reinterpret_cast<const uint8_t*>(this) + at);
}

// Does not test the magic or version. A bad first offset simply gives no segment, while the
// lockout flags are filled in regardless.
void ClBrx::getBrxInfo(ClBrxInfo& info) const
{
    info.mHasSegment = false;
    info.mCameraLockout = mCameraLockout != 0;
    info.mPlayerLockout = mPlayerLockout != 0;
    for (const ClInstruction* record = getFirstInstruction(); record && record->mOpcode != eOpEnd;
         record = record->next())
    {
        if (record->mOpcode == eOpSegment)
        {
            info.mHasSegment = true;
        }
    }
}

// Answers only for streams that lock the camera, from the name in their first camera record. True
// means such a record was found; `sector` is then whatever getSectorIndex makes of the name. On
// false it is left unchanged.
bool ClBrx::getInitialSector(int& sector) const
{
    const ClInstruction* record = verifyHeader() && mCameraLockout ? getFirstInstruction() : nullptr;
    for (; record && record->mOpcode != eOpEnd; record = record->next())
    {
        if (record->mOpcode == eOpCameraTranslate)
        {
            sector = ClWorld::getSectorIndex(record->text(4));
            return true;
        }
    }
    return false;
}

bool ClBrx::getInitialActorPos(int n, ClVector3d& pos) const
{
    const ClInstruction* record = verifyHeader() ? getFirstInstruction() : nullptr;
    for (; record && record->mOpcode != eOpEnd; record = record->next())
    {
        // `n` counts actor-create records from 0 and drops only on those, as the opcode is tested
        // first. With n = 1 the first one lowers it to 0 and the second one matches; with too few,
        // `pos` stays unchanged.
        if (record->mOpcode == eOpActorCreate && n-- == 0)
        {
            pos = ClVector3d(record->at<QzBE<float>>(16), record->at<QzBE<float>>(20), record->at<QzBE<float>>(24));
            return true;
        }
    }
    return false;
}
