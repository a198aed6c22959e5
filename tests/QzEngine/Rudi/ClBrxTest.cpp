/*
 * Builds cinematic streams with BrxWriter, copies them to aligned console memory and checks how
 * ClBrx verifies, relocates and scans them. Verification gets the size of the buffer and compares
 * it with what the stream says about itself; faults are made by overwriting single fields of a
 * written stream. Relocation turns the first record's offset into an address and resolves embedded
 * animations, and must be repeatable. The scans then walk the records for the summary, the first
 * sector and the actors' positions.
 */
#include "QzEngine/Rudi/ClBrx.h"

#include <cstring>

#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzMachine/Memory/QzAddress.h"
#include "support/AnimWriter.h"
#include "support/BrxWriter.h"
#include "support/ImageBytes.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"

namespace
{
using Key3d = BrxWriter::Key3d;
using Key1d = BrxWriter::Key1d;

// Three different values, so a check of z against 3 also shows that the components were not mixed
// up.
const float scaOrigin[3] = {1.0f, 2.0f, 3.0f};

class ClBrxTest : public HeapTest
{
protected:
    // The bytes in console memory at a 16-byte boundary, `shift` bytes further.
    ClBrx* place(const std::vector<uint8_t>& bytes, uint32_t shift = 0)
    {
        // The 32 spare bytes keep a copy moved by up to 32 bytes inside the allocation.
        auto* at = static_cast<uint8_t*>(ClMemory::allocate(uint32_t(bytes.size()) + 32, 16)) + shift;
        std::memcpy(at, bytes.data(), bytes.size());
        return reinterpret_cast<ClBrx*>(at);
    }
    bool verifies(const std::vector<uint8_t>& bytes) { return place(bytes)->verify(uint32_t(bytes.size())); }

    // Mixes names, key tracks, created objects and a raw record, so one stream takes verification
    // through many record layouts. The game event stays last because the truncation case cuts into
    // its payload.
    static std::vector<uint8_t> mixed()
    {
        return BrxWriter()
            .lockout(true, true)
            .screenLetterbox(true)
            .segment("Music_Opening")
            .cameraTranslate("Hall", 6, {{0, {0, 0, 0}}, {1000, {1, 0, 0}}, {1000, {2, 1, 0}}})
            .cameraFov({{0, 45}, {2000, 30}})
            .actorCreate(7, "hero", "Hero", scaOrigin, "Hall")
            .propCreate(3, "crate", "Crate", scaOrigin, "Hall")
            .propSubobjTranslate(3, 2, 0, {{0, {0, 0, 0}}, {500, {0, 1, 0}}})
            .lightCreate(1)
            .lightColor(1, 2, {{0, {1, 1, 1}}})
            .record(999, {1, 2, 3, 4})
            .wait(500)
            .gameEvent(42)
            .write();
    }
};

TEST_F(ClBrxTest, VerifyTakesAWellFormedStreamAndRefusesEachFault)
{
    const std::vector<uint8_t> good = mixed();
    ASSERT_TRUE(verifies(good));

    struct Case
    {
        const char* mName;
        std::vector<uint8_t> mBytes;
        const char* mLog;
    };
    // Works on a copy of the good stream and overwrites one 32-bit word, so each case has a single
    // fault and leaves the others alone.
    auto patched = [&](uint32_t offset, uint32_t value)
    {
        std::vector<uint8_t> bytes = good;
        QzImagePut32(bytes.data() + offset, value);
        return bytes;
    };
    std::vector<uint8_t> upperB = good;
    upperB[3] = 'B';
    // The end record and half the last event's payload gone, the size told.
    std::vector<uint8_t> cut = good;
    // The 6 bytes are the 4 of the end record and 2 of the event's 4-byte payload. The size field
    // is rewritten to match, or the stream would be refused for its size before its records were
    // looked at.
    cut.resize(good.size() - 6);
    QzImagePut32(cut.data() + BrxWriter::scSizeOffset, uint32_t(cut.size()));
    // This opcode needs 8 bytes, 4 of record header and 4 of payload; an empty payload leaves just
    // the header.
    const std::vector<uint8_t> shortRecord = BrxWriter().record(2049, {}).write();
    const std::vector<uint8_t> tinyRecord = BrxWriter().record(2049, {0, 0, 0, 0}).write();
    std::vector<uint8_t> zeroSize = tinyRecord;
    // A record opens with its 16-bit size, which counts its own 4-byte header, so 2 can never be
    // valid.
    QzImagePut16(zeroSize.data() + BrxWriter::scHeaderSize, 2);
    std::vector<uint8_t> noKeys = BrxWriter().cameraFov({{0, 1}}).write();
    // The key count of a field of view record is its first payload word, right after the 4-byte
    // record header.
    QzImagePut32(noKeys.data() + BrxWriter::scHeaderSize + 4, 0);
    std::vector<uint8_t> tooManyKeys = noKeys;
    QzImagePut32(tooManyKeys.data() + BrxWriter::scHeaderSize + 4, 2);
    std::vector<uint8_t> hugeKeys = noKeys;
    // Multiplied by the size of a key, this count no longer fits in 32 bits, so a check on the
    // wrapped product could take it for a small track.
    QzImagePut32(hugeKeys.data() + BrxWriter::scHeaderSize + 4, 0x7fffffff);
    std::vector<uint8_t> sector16 = BrxWriter().cameraTranslate("Hall", 2, {{}}).write();
    // The sector name has a field of 16 bytes; filling them all leaves no room for the terminating
    // zero.
    std::memset(sector16.data() + BrxWriter::scHeaderSize + 4, 'a', 16);
    std::vector<uint8_t> unterminated = BrxWriter().segment("abc").write();
    // The name "abc" takes 4 bytes with its terminator, so this overwrites the zero and the name
    // has no end within its record.
    std::memset(unterminated.data() + BrxWriter::scHeaderSize + 4, 'a', 4);
    std::vector<uint8_t> anim = BrxWriter().actorRegisterAnimation(1, {1, 2, 3, 4}).write();
    // The animation's offset is the second payload word, counted from the start of the file. The
    // file's own size is the first offset outside it.
    QzImagePut32(anim.data() + BrxWriter::scHeaderSize + 8, uint32_t(anim.size()));
    const std::vector<uint8_t> notAnim = BrxWriter().actorRegisterAnimation(1, std::vector<uint8_t>(64, 7)).write();

    const Case cases[] = {
        {"upper-case B", upperB, "not a version 12 stream"},
        {"version 11", patched(4, 11), "not a version 12 stream"},
        {"size past the buffer", patched(BrxWriter::scSizeOffset, uint32_t(good.size() + 1)), "does not fit its"},
        {"size below the header", patched(BrxWriter::scSizeOffset, 39), "does not fit its"},
        {"first offset in the header", patched(BrxWriter::scFirstOffset, 8), "first record"},
        {"first offset past the end", patched(BrxWriter::scFirstOffset, uint32_t(good.size())), "first record"},
        {"no end record", BrxWriter().wait(1).noEnd().write(), "no end record"},
        {"end record cut off", cut, "does not fit the stream"},
        {"record shorter than its payload", shortRecord, "shorter than its 8"},
        {"record shorter than 4 bytes", zeroSize, "does not fit the stream"},
        {"no keys", noKeys, "has 0 keys"},
        {"more keys than the record holds", tooManyKeys, "has 2 keys, room for 1"},
        {"a count that overflows", hugeKeys, "has 2147483647 keys"},
        {"sector name filling its field", sector16, "unterminated name"},
        {"name running past the record", unterminated, "unterminated name"},
        {"note track of 12 bytes", BrxWriter().record(818, {0, 0, 0, 1, 0, 0, 0, 2}).write(), "shorter than its 16"},
        {"animation outside the file", anim, "lies outside the file"},
        {"animation that is no binary", notAnim, "is not a whole binary"},
    };
    for (const Case& c : cases)
    {
        // Clearing the log for each case lets the counts below show that a refusal writes one
        // ClBrx line, the expected one, and that verification stops at the first fault.
        ClDevConsole::reset();
        EXPECT_FALSE(place(c.mBytes)->verify(uint32_t(c.mBytes.size()))) << c.mName;
        EXPECT_EQ(logCount(c.mLog), 1) << c.mName;
        EXPECT_EQ(logCount("ClBrx: "), 1) << c.mName;
    }
    // A header off its 16-byte boundary.
    EXPECT_FALSE(place(good, 4)->verify(uint32_t(good.size())));
    // Here the stream is whole but the buffer is said to hold less than a header, so the size
    // passed in is checked as well as the one stored.
    EXPECT_FALSE(place(good)->verify(39));
}

// Relocation and the embedded animations' fix-up happen once: a second load
// changes no byte, and the stream still verifies.
TEST_F(ClBrxTest, CorrectOffsetsRelocatesOnceAndTheStreamStillVerifies)
{
    for (const bool animated : {false, true})
    {
        BrxWriter writer;
        writer.wait(5);
        if (animated)
        {
            writer.actorRegisterAnimation(1, AnimWriter::figure().write());
        }
        const std::vector<uint8_t> bytes = writer.write();
        ClBrx* brx = place(bytes);
        ASSERT_TRUE(brx->verify(uint32_t(bytes.size()))) << animated;
        EXPECT_FALSE(brx->isRelocated());
        EXPECT_TRUE(brx->correctOffsets());
        // The first record directly follows the header, so its relocated pointer has to equal the
        // stream's address plus the header size.
        const uint32_t address = QzToAddress(brx) + BrxWriter::scHeaderSize;
        EXPECT_EQ(uint32_t(brx->mpInstruction), address);
        // A snapshot after the first pass. If the second added the base address again or fixed up
        // the animation twice, the comparison would find changed bytes.
        const std::vector<uint8_t> once(reinterpret_cast<const uint8_t*>(brx),
                                        reinterpret_cast<const uint8_t*>(brx) + bytes.size());
        EXPECT_TRUE(brx->correctOffsets());
        EXPECT_EQ(std::memcmp(once.data(), brx, bytes.size()), 0) << animated;
        EXPECT_TRUE(brx->isRelocated());
        // Verification has to accept both forms, the first record as an offset and as an address.
        EXPECT_TRUE(brx->verify(uint32_t(bytes.size()))) << animated;
        ASSERT_NE(brx->getFirstInstruction(), nullptr);
        EXPECT_EQ(brx->getFirstInstruction()->mOpcode, uint16_t(ClBrx::eOpWait));
        if (animated)
        {
            // The registration comes right after the wait. Its word at 8 is still an offset from
            // the start of the stream after relocation, so the base is added here.
            const ClBrx::ClInstruction* record = brx->getFirstInstruction()->next();
            const auto* bin = reinterpret_cast<const ClAnimBin*>(reinterpret_cast<const uint8_t*>(brx) +
                                                                 record->at<QzBE<uint32_t>>(8));
            EXPECT_TRUE(bin->verifyPointers(true)) << "resolved";
        }
    }
}

TEST_F(ClBrxTest, ScansReadTheSummarySectorAndActorPositions)
{
    ClBrx* brx = place(mixed());
    brx->correctOffsets();
    ClBrx::ClBrxInfo info;
    brx->getBrxInfo(info);
    EXPECT_TRUE(info.mHasSegment && info.mCameraLockout && info.mPlayerLockout);
    ClVector3d pos;
    // Actors are counted from 0 in stream order, not looked up by id: the hero has id 7 and is
    // found at 0. The crate also has a position, but props do not count, so 1 finds nothing.
    ASSERT_TRUE(brx->getInitialActorPos(0, pos));
    EXPECT_EQ(pos.z, 3.0f);
    EXPECT_FALSE(brx->getInitialActorPos(1, pos));
    // Starts at -1 so that the 0 expected below must have been written by the call.
    int first = -1;
    EXPECT_TRUE(brx->getInitialSector(first));
    EXPECT_EQ(first, 0); // no world loaded: the lookup gives sector 0

    // Just the end record.
    ClBrx* empty = place(BrxWriter().lockout(true, false).write());
    empty->correctOffsets();
    // The same info still holds true flags from the first stream, so this also checks that the
    // scan clears what it does not find.
    empty->getBrxInfo(info);
    EXPECT_FALSE(info.mHasSegment || info.mPlayerLockout);
    // Neither failing call below may write its result, so -5 has to survive both. The first stream
    // has the camera lockout but no camera record, the second a camera record but no lockout; a
    // sector needs both.
    int sector = -5;
    EXPECT_FALSE(empty->getInitialSector(sector));
    EXPECT_FALSE(empty->getInitialActorPos(0, pos));
    // Camera records without the camera lockout give no sector.
    ClBrx* loose = place(BrxWriter().cameraTranslate("Hall", 2, {{}}).write());
    loose->correctOffsets();
    EXPECT_FALSE(loose->getInitialSector(sector));
    EXPECT_EQ(sector, -5);
}

TEST_F(ClBrxTest, CameraPathKeysSitFourBytesLaterInThe32Plus32nForm)
{
    for (const bool padded : {false, true})
    {
        const std::vector<uint8_t> bytes =
            BrxWriter().cameraTranslate("Hall", 2, {{0, {1, 2, 3}}, {100, {4, 5, 6}}}, padded).write();
        const ClBrx* brx = place(bytes);
        ASSERT_TRUE(brx->verify(uint32_t(bytes.size()))) << padded;
        // The first record is reachable before relocation too, as correctOffsets is not called in
        // this test.
        const ClBrx::ClInstruction* record = brx->getFirstInstruction();
        ClBrx::ClKeyTrack track;
        ASSERT_TRUE(ClBrx::getKeyTrack(*record, track));
        EXPECT_EQ(track.mKeysOffset, padded ? 32 : 28);
        // Offsets count from the start of the record and a key takes 32 bytes, so the second key
        // is at 28 + 32 = 60, or at 64 in the padded form. Reading the padded form at 60 would
        // miss the y of 5.
        const auto& key = record->at<ClBrx::ClKey3d>(track.mKeysOffset + 32);
        EXPECT_EQ(key.value().y, 5.0f) << padded;
    }
}
} // namespace
