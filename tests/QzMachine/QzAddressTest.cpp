/*
 * Checks the conversion between host pointers and 32-bit console addresses, and the field types
 * that keep their bytes big-endian in memory. The address tests run OSInit first, because
 * conversions work against the MEM1 and MEM2 regions it sets up. The MEM2 size outlives a test, so
 * the test that changes it puts the default back and initializes again.
 */
#include <gtest/gtest.h>

#include "HostSdk/OS/OSMemory.h"
#include "QzMachine/Memory/QzAddress.h"

#include <cstring>

TEST(QzAddress, RoundTripsInsideConsoleMemoryOnly)
{
    OSInit();
    uint8_t* mem1 = static_cast<uint8_t*>(OSGetMEM1ArenaLo());
    uint8_t* mem2 = static_cast<uint8_t*>(OSGetMEM2ArenaLo());
    EXPECT_EQ(QzToAddress(mem1), 0x80000000u);
    EXPECT_EQ(QzToAddress(mem2 + 16), 0x90000010u);
    EXPECT_EQ(QzFromAddress(0x90000010u), mem2 + 16);
    EXPECT_EQ(QzToAddress(nullptr), 0u);
    EXPECT_EQ(QzFromAddress(0), nullptr);

    // A local variable lies in neither region. It converts to 0, the same result as a null
    // pointer.
    int hostValue = 0;
    EXPECT_EQ(QzToAddress(&hostValue), 0u);
    // The last byte of MEM1 has an address; a 4-byte read from it does not fit.
    EXPECT_NE(QzFromAddress(0x80000000u + OS_MEM1_SIZE - 1), nullptr);
    // The second argument is the number of bytes that must fit. Four bytes from here would run
    // three past the end of MEM1.
    EXPECT_EQ(QzFromAddress(0x80000000u + OS_MEM1_SIZE - 1, 4), nullptr);
    EXPECT_EQ(QzFromAddress(0x80000000u + OS_MEM1_SIZE), nullptr);
    EXPECT_EQ(QzFromAddress(0xFFFFFFFFu), nullptr);
}

TEST(QzAddress, HostAndConsoleAlignmentAgreeUpToTheArenaSize)
{
    for (uint32_t mem2 : {OS_MEM2_DEFAULT_SIZE, 136u * 1024u * 1024u})
    {
        // The size is set before OSInit, which reserves MEM2 anew.
        OSHostSetMEM2Size(mem2);
        OSInit();
        // The conversion follows MEM2 when it is reserved again at another size.
        EXPECT_EQ(QzFromAddress(0x90000000u + mem2 - 1), OSHostGetMEM2Region().mpBase + mem2 - 1);
        EXPECT_EQ(QzFromAddress(0x90000000u + mem2), nullptr);
        for (const OSHostRegion& region : {OSHostGetMEM1Region(), OSHostGetMEM2Region()})
        {
            for (uint32_t offset : {0u, 4096u + 32u, region.mSize / 2 + 8u})
            {
                const uintptr_t host = reinterpret_cast<uintptr_t>(region.mpBase + offset);
                const QzAddress address = QzToAddress(region.mpBase + offset);
                // Equal remainders mean a pointer is as aligned on the host as on the console:
                // offset 4128 leaves 32 modulo 64 on both sides.
                for (uint64_t alignment = 1; alignment <= region.mSize; alignment *= 2)
                {
                    EXPECT_EQ(host % alignment, address % alignment) << std::hex << address << " " << alignment;
                }
            }
        }
    }
    OSHostSetMEM2Size(OS_MEM2_DEFAULT_SIZE);
    OSInit();
}

TEST(QzBE, FieldsAreBigEndianInMemory)
{
    struct Record
    {
        QzBE<uint32_t> mTag;
        QzBE<int16_t> mValue;
        QzBE<uint16_t> mPad;
        QzBE<float> mScale;
    };
    static_assert(sizeof(Record) == 12);
    // High byte first, FF FE is 0xFFFE, or -2 as a signed 16-bit value, and 3F 80 00 00 is 1.0f.
    const uint8_t bytes[12] = {0x53, 0x43, 0x54, 0x00, 0xFF, 0xFE, 0, 0, 0x3F, 0x80, 0, 0};
    Record record;
    std::memcpy(&record, bytes, sizeof(record));
    EXPECT_EQ(record.mTag.get(), 0x53435400u);
    EXPECT_EQ(record.mValue.get(), -2);
    EXPECT_EQ(record.mScale.get(), 1.0f);
    // 258 is 0x0102, so the bytes become 1 and then 2.
    record.mValue = 258;
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&record)[4], 1);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&record)[5], 2);
}

TEST(QzBEAddr, RelocationTurnsOffsetsIntoAddressesAndKeepsNull)
{
    QzBEAddr<int> field{};
    // A raw value of 0 means null and must not become the base address.
    EXPECT_EQ(field.relocate(0x80001000u), 0u);
    EXPECT_EQ(field.raw(), 0u);
    field.setRaw(0x40);
    // The return value is the raw offset from before the call; the field then holds base plus
    // offset.
    EXPECT_EQ(field.relocate(0x80001000u), 0x40u);
    EXPECT_EQ(field.raw(), 0x80001040u);
    EXPECT_EQ(reinterpret_cast<const uint8_t*>(&field)[0], 0x80); // stored big-endian
}
