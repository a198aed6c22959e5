/*
 * Drives ClImageCheck over a 64-byte image and checks how it turns stored references into offsets,
 * which ranges it accepts and what it logs on a refusal. Resolving and bounds checks need just a
 * ClImageView; claims are also entered in a ClImageSpans built on the fixture's storage, where
 * apart() then looks for overlaps. Refusals are compared as text through the process-wide
 * ClDevConsole, so its lines have to be cleared before a case reads them.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "QzMachine/Dev/ClDevConsole.h"
#include "QzMachine/Memory/ClImageCheck.h"
#include "QzMachine/Memory/ClImageSpans.h"
#include "support/LogLines.h"

namespace
{
constexpr uint32_t scAddress = 0x80001000u;

class ClImageCheckTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The console outlives a test: lines left by an earlier one would answer lastLogLine(),
        // and TearDown has to turn the mirror on again for later tests.
        ClDevConsole::setMirrorToStderr(false);
        ClDevConsole::reset();
    }
    void TearDown() override { ClDevConsole::setMirrorToStderr(true); }

    uint8_t maImage[64] = {};
    alignas(8) uint8_t maStorage[256] = {};
};
} // namespace

TEST_F(ClImageCheckTest, ReferencesNameOffsetsFromTheOrigin)
{
    const ClImageView view(maImage, 64, "Test");
    // With an origin, the offset is the reference less the origin: 0x810 - 0x800 = 0x10. Reference
    // 0 stays 0 whatever the origin, and other references at or below the origin give scOutside.
    const struct
    {
        uint32_t mOrigin;
        uint32_t mReference;
        uint32_t mOffset;
    } cases[] = {
        {0, 0, 0},
        {0, 8, 8},
        {0, 100, 100}, // outside, left to the bounds checks
        {scAddress, 0, 0},
        {scAddress, scAddress + 8, 8},
        {scAddress, scAddress, ClImageCheck::scOutside}, // the header holds no record
        {scAddress, scAddress - 4, ClImageCheck::scOutside},
        {scAddress, 8, ClImageCheck::scOutside}, // an offset where addresses are stored
        {0x800, 0x810, 0x10},                    // a range that starts inside a larger file
    };
    for (const auto& c : cases)
    {
        const ClImageCheck check(view, nullptr, c.mOrigin);
        EXPECT_EQ(check.offset(c.mReference), c.mOffset) << std::hex << c.mOrigin << " " << c.mReference;
    }

    // References resolved one at a time: offsets count from their record.
    const ClImageCheck mixed(view, nullptr, scAddress);
    // 4 is no address, so it counts from the record at 16: 16 + 4 = 20. The next reference is an
    // address, so the origin is subtracted and the record's place plays no part.
    EXPECT_EQ(mixed.offset(4, 16), 20u);
    EXPECT_EQ(mixed.offset(scAddress + 20, 16), 20u);
    EXPECT_FALSE(ClImageCheck::isAddress(0x7FFFFFFFu));
    EXPECT_TRUE(ClImageCheck::isAddress(scAddress));
}

TEST_F(ClImageCheckTest, RecordsLieInsideAndOffsetZeroHoldsNone)
{
    const ClImageCheck check(ClImageView(maImage, 64, "Test"), nullptr, scAddress);
    // An empty range may start at the very end, 64, but not past it. 16 x 4 = 64 bytes fit from
    // offset 0; from offset 4 they would end at 68.
    EXPECT_TRUE(check.inside(64, 0, 4));
    EXPECT_FALSE(check.inside(65, 0, 4));
    EXPECT_TRUE(check.inside(0, 16, 4));
    EXPECT_FALSE(check.inside(4, 16, 4));
    EXPECT_FALSE(check.inside(0, 0x40000001u, 4)); // a byte size that wraps 32 bits
    EXPECT_FALSE(check.inside(ClImageCheck::scOutside, 0, 1));

    // Offset 0 and a count of 0 both give null even where the range fits; 60 + 2 x 4 = 68 fails on
    // the bounds.
    EXPECT_EQ(check.records<uint32_t>(8, 2), reinterpret_cast<uint32_t*>(maImage + 8));
    EXPECT_EQ(check.records<uint32_t>(0, 2), nullptr);
    EXPECT_EQ(check.records<uint32_t>(8, 0), nullptr);
    EXPECT_EQ(check.records<uint32_t>(60, 2), nullptr);
    EXPECT_EQ(check.referenced<uint32_t>(scAddress + 8, 1), reinterpret_cast<uint32_t*>(maImage + 8));
    EXPECT_EQ(check.referenced<uint32_t>(scAddress, 1), nullptr);
}

TEST_F(ClImageCheckTest, ClaimsAreRefusedWithTheirFileAndOffset)
{
    ClImageSpans spans(maStorage, sizeof(maStorage));
    const ClImageView file(maImage, 64, "Test", "ww/test.bin");
    // The part starts 16 bytes into the file and leaves 48. Claims count from the part, and the
    // log adds where the part begins, 0x10.
    ClImageCheck check(file.part(16, "Test"), &spans);
    // 40 + 3 x 4 = 52 passes the part's 48 bytes, while 44 + 4 = 48 ends exactly on them.
    const struct
    {
        bool mWritten;
        uint32_t mOffset;
        uint32_t mCount;
        const char* mLog; // null: accepted
    } cases[] = {
        {true, 4, 2, nullptr},
        {false, 0, 0, nullptr},
        {false, 0, 1, "Test: {rERROR}: table of 1 elements has no offset (in ww/test.bin at 0x10)"},
        {true, 40, 3, "Test: {rERROR}: table at 0x28 (3 x 4 bytes) lies outside the image (in ww/test.bin at 0x10)"},
        {false, 44, 1, nullptr},
    };
    for (const auto& c : cases)
    {
        ClDevConsole::reset();
        const bool accepted =
            c.mWritten ? check.written(c.mOffset, c.mCount, 4, "table") : check.read(c.mOffset, c.mCount, 4, "table");
        EXPECT_EQ(accepted, c.mLog == nullptr) << c.mOffset;
        if (c.mLog)
        {
            EXPECT_EQ(lastLogLine(), c.mLog);
        }
    }
    EXPECT_EQ(check.claims(), 3u);
    EXPECT_TRUE(check.apart("overlap at 0x%x"));

    // A read span inside a written one.
    ClDevConsole::reset();
    // The claim itself is accepted; that bytes 8 to 11 lie in the written 4 to 11 comes out in
    // apart().
    EXPECT_TRUE(check.read(8, 1, 4, "text"));
    EXPECT_FALSE(check.apart("overlap at 0x%x"));
    EXPECT_EQ(lastLogLine(), "Test: {rERROR}: overlap at 0x8 (in ww/test.bin at 0x10)");
}

TEST_F(ClImageCheckTest, FullSpansAreRefusedOnce)
{
    // With room for two spans the third and fourth claims fail but share one log line. apart()
    // then fails as well, although bytes 0 to 3 and 8 to 11 do not touch: the list no longer holds
    // every claim.
    ClImageSpans spans(maStorage, ClImageSpans::bytesFor(2));
    ClImageCheck check(ClImageView(maImage, 64, "Test"), &spans);
    EXPECT_TRUE(check.claimWritten(0, 4));
    EXPECT_TRUE(check.claimShared(8, 4));
    EXPECT_FALSE(check.claimRead(16, 4));
    EXPECT_FALSE(check.claimWritten(20, 4));
    EXPECT_FALSE(check.apart("overlap at 0x%x"));
    EXPECT_EQ(logCount("Test: {rERROR}: too many records to check"), 1);

    // Without spans nothing is kept apart, only counted.
    ClImageCheck counting(ClImageView(maImage, 64, "Test"), nullptr);
    EXPECT_TRUE(counting.claimWritten(0, 8));
    EXPECT_TRUE(counting.claimWritten(4, 8));
    EXPECT_TRUE(counting.apart("overlap at 0x%x"));
    EXPECT_EQ(counting.claims(), 2u);
}
