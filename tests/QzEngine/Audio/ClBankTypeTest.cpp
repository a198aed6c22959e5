/*
 * Builds bank files in memory, spoils some of them, and checks how the bank type accepts and
 * converts them. A bank is copied into a slot, its header is checked against the expected id and
 * wave size, and correctOffsets then turns file offsets into console addresses in place. That
 * conversion works once per load, and a refusal must leave the slot untouched. The layout filled
 * in by writeBank tells the tests where each table lies, so they can read or damage single fields.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "QzEngine/Audio/ClBankType.h"
#include "QzMachine/Memory/ClMemory.h"
#include "support/BankWriter.h"
#include "support/DspAdpcmWriter.h"
#include "support/ImageBytes.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"

namespace
{
// Bank files are big-endian: the bytes 00 01 00 10 give 65552. The casts come before the shifts,
// so that a first byte of 0x80 or more does not shift into the sign of an int.
uint32_t get32(const std::vector<uint8_t>& file, uint32_t at)
{
    return uint32_t(file[at]) << 24 | uint32_t(file[at + 1]) << 16 | uint32_t(file[at + 2]) << 8 | file[at + 3];
}

// A bank with a record of every kind.
BankOptions everyKind()
{
    // Supplies bank id 3, wave 0 and cue 100; the cues added below make it 100 to 108 in order.
    // The spoiling test finds cue records by position, so a new cue belongs at the end.
    BankOptions o = bankWithTone(3, 100, 10, 440.0f, 1400);
    o.mWaves.push_back(BankWave{dspTone(880.0f, 9000.0f, 700), 22050, true});
    // The first number of an entry is its kind and the last its value: kind 1 names a wave by
    // index, kind 2 a cue by id.
    o.mLists.push_back(BankList{1, {{1, 50, 0}, {1, 49, 1}, {2, 0, 100}}});
    o.mLists.push_back(BankList{0, {{0, 0, 0}}});
    std::array<int, 56> feet;
    // -1 means no list and becomes a null pointer. The table has two halves of 28, so slot 28 + 3
    // is entry 31.
    feet.fill(-1);
    feet[3] = 0;
    feet[28 + 3] = 1;
    o.mFootsteps.push_back(feet);
    std::array<BankMaterialEntry, 28> materials{};
    // The value depends on the kind: 2 keeps a cue id, 3 takes the index of a list, and 4 uses the
    // name.
    materials[0] = {1, 1, ""};
    materials[1] = {2, 100, ""};
    materials[2] = {3, 0, ""};
    materials[3] = {4, 0, "footfall"};
    o.mMaterials.push_back(materials);
    o.mLayered.push_back({100, 101, 102});
    const auto cue = [&o](int id, int kind, int value, const char* segment = "")
    {
        BankCue c;
        c.mCueId = id;
        c.mKind = kind;
        c.mValue = value;
        c.mSegment = segment;
        o.mCues.push_back(c);
    };
    // A cue's value also depends on its kind: 250 ends up behind an address for kind 0, kind 3
    // takes a footstep table's index, and kind 6 keeps the id of the cue it stands for.
    cue(101, 0, 250);
    cue(102, 2, 0);
    cue(103, 3, 0);
    cue(104, 4, 0, "music");
    cue(105, 5, 0);
    cue(106, 6, 100);
    cue(107, 7, 0);
    cue(108, 8, 0);
    return o;
}

class ClBankTypeTest : public HeapTest
{
protected:
    // The header part in console memory, as the bank's slot holds it.
    ClBankType* load(const std::vector<uint8_t>& file)
    {
        // Allocated once and overwritten by each load, so a pointer from an earlier load sees the
        // newer bank.
        if (!mpSlot)
        {
            mpSlot = static_cast<uint8_t*>(ClMemory::allocate(ClBankType::scSlotSize, 32));
        }
        // Copies a whole slot, so the file must be at least that long.
        std::memcpy(mpSlot, file.data(), ClBankType::scSlotSize);
        return reinterpret_cast<ClBankType*>(mpSlot);
    }
    bool fixUp(ClBankType* bank, uint32_t reserved = 1u << 20)
    {
        // 4096 is where this bank's waves start in wave memory, and reserved is the most bytes
        // they may take there.
        return bank->correctOffsets(ClBankType::scSlotSize, ClBankType::scWaveFileOffset, 4096, reserved, "test.bnk");
    }
    uint8_t* mpSlot = nullptr;
};
} // namespace

TEST_F(ClBankTypeTest, AFixedUpBankIsUsedInPlace)
{
    BankLayout layout;
    const std::vector<uint8_t> file = writeBank(everyKind(), layout);
    ClBankType* bank = load(file);
    ASSERT_TRUE(bank->checkHeader(3, "test.bnk", 0));
    ASSERT_TRUE(fixUp(bank));
    // Cue 100 from the tone bank and the eight from 101 to 108.
    ASSERT_EQ(bank->cueTypeCount(), 9);
    const ClCueType* wave = bank->getCueType(100);
    ASSERT_NE(wave, nullptr);
    EXPECT_EQ(wave->kind(), uint32_t(ClCueType::eWave));
    // Offsets are console addresses now, wave offsets wave memory offsets.
    const ClWaveType* waves = bank->mpWaveTypes.get();
    ASSERT_EQ(QzFromAddress(wave->mValue.get()), static_cast<const void*>(&waves[0]));
    EXPECT_EQ(waves[0].mDataOffset.get(), 4096u);
    // Wave records are 28 bytes long, with the data offset 24 bytes in. The wave data starts at
    // 65536 in the file and at 4096 in wave memory, so a wave at file offset 66336 would move to
    // 4896.
    EXPECT_EQ(waves[1].mDataOffset.get(), 4096u + get32(file, layout.mWaves + 28 + 24) - 65536u);
    EXPECT_EQ(waves[1].mSampleRate.get(), 22050);
    EXPECT_STREQ(wave->mpName.get(), "cue100");
    // An alias keeps its cue id; a list's cue entry its id, its wave entry an address.
    EXPECT_EQ(bank->getCueType(106)->mValue.get(), 100u);
    const ClListType* list = bank->mpListTypes.get();
    EXPECT_EQ(QzFromAddress(list[0].mpEntries.get()[0].mValue.get()), static_cast<const void*>(&waves[0]));
    EXPECT_EQ(list[0].mpEntries.get()[2].mValue.get(), 100u);
    // Footsteps, material tables, layers and segment names resolve.
    const ClFootstepTable* feet =
        reinterpret_cast<const ClFootstepTable*>(QzFromAddress(bank->getCueType(103)->mValue));
    EXPECT_EQ(feet->mapLists[3].get(), &list[0]);
    EXPECT_EQ(feet->mapLists[31].get(), &list[1]);
    EXPECT_EQ(feet->mapLists[0].get(), nullptr);
    const ClMaterialTable* materials = bank->mpMaterialTables.get()[0].mpTable.get();
    EXPECT_EQ(QzFromAddress(materials->maEntries[2].mValue.get()), static_cast<const void*>(&list[0]));
    EXPECT_EQ(materials->maEntries[1].mValue.get(), 100u);
    EXPECT_STREQ(static_cast<const char*>(QzFromAddress(materials->maEntries[3].mValue.get())), "footfall");
    EXPECT_STREQ(static_cast<const char*>(QzFromAddress(bank->getCueType(104)->mValue.get())), "music");
    const ClLayeredCueType* layers = bank->mpLayeredCues.get();
    EXPECT_EQ(layers->mLayers.get(), 3);
    EXPECT_EQ(layers->mpCueIds.get()[2].get(), 102);
    EXPECT_EQ(*static_cast<const QzBE<int32_t>*>(QzFromAddress(bank->getCueType(101)->mValue.get())), 250);
    // Once only.
    EXPECT_FALSE(fixUp(bank));
    // A second pass would take the new addresses for file offsets, so it is refused with one log
    // line.
    EXPECT_EQ(logCount("fixed up already"), 1);
}

TEST_F(ClBankTypeTest, HeadersAreCheckedAgainstTheirSlot)
{
    std::vector<uint8_t> file = writeBank(bankWithTone(3, 1, 10, 440.0f, 1400));
    const uint32_t waves = get32(file, BankFile::Header::scWaveDataSize);
    // The last argument limits the wave data: the exact size passes and one byte less is refused,
    // while 0, as used in the test above, sets no limit.
    EXPECT_TRUE(load(file)->checkHeader(3, "a.bnk", int(waves)));
    EXPECT_FALSE(load(file)->checkHeader(4, "a.bnk", 0));
    EXPECT_FALSE(load(file)->checkHeader(3, "a.bnk", int(waves) - 1));
    QzImagePut32(file.data() + BankFile::Header::scVersion, 4);
    EXPECT_FALSE(load(file)->checkHeader(3, "a.bnk", 0));
    // The version is put back first, so that the next refusal is due to the changed fourth byte
    // alone.
    QzImagePut32(file.data() + BankFile::Header::scVersion, 5);
    file[3] = 'x';
    EXPECT_FALSE(load(file)->checkHeader(3, "a.bnk", 0));
    // One line for each of the four refusals; the accepted bank logs nothing under its name.
    EXPECT_EQ(logCount("a.bnk"), 4);
}

// Every spoilt count, offset and index refuses the bank and leaves it as it was.
TEST_F(ClBankTypeTest, ABadTableRefusesTheWholeBank)
{
    BankLayout layout;
    const std::vector<uint8_t> good = writeBank(everyKind(), layout);
    using Spoil = std::function<void(std::vector<uint8_t>&)>;
    // The offset and value are captured by copy, because the returned function runs long after
    // this call has ended.
    const auto put = [](uint32_t at, uint32_t value) -> Spoil
    { return [at, value](std::vector<uint8_t>& f) { QzImagePut32(f.data() + at, value); }; };
    const uint32_t cue0 = layout.mCues;
    const uint32_t wave1 = layout.mWaves + 28;
    struct Case
    {
        const char* mName;
        Spoil mSpoil;
        // Just one row lowers this: its file is unspoilt, but its waves do not fit in 64 bytes.
        uint32_t mReserved;
    };
    // Several values sit just past a limit. 65530 starts a table inside the slot that then runs
    // out of it, next index 3 is one past a list of three entries, and waves + 2 points inside a
    // record. 0x7FFFFFFF as a count would overflow once multiplied by an entry size. The float
    // rows use bit patterns: 0x7FC00000 and 0xFFC00000 are not numbers, 0x7F800000 and 0xFF800000
    // are the two infinities.
    const Case cases[] = {
        {"negative cue count", put(BankFile::Header::scCueCount, 0xFFFFFFFFu), 1u << 20},
        {"cue table past the slot", put(BankFile::Header::scCues, 65530), 1u << 20},
        {"cue table over the header", put(BankFile::Header::scCues, 4), 1u << 20},
        {"wave table meets the cue table", put(BankFile::Header::scWaves, cue0 + 8), 1u << 20},
        {"cue names no wave record", put(cue0 + BankFile::Cue::scValue, layout.mWaves + 2), 1u << 20},
        {"cue names a list as its wave", put(cue0 + BankFile::Cue::scValue, layout.mLists), 1u << 20},
        {"name past the slot", put(cue0 + BankFile::Cue::scName, 70000), 1u << 20},
        {"wave before the wave data", put(wave1 + BankFile::Wave::scDataOffset, 1000), 1u << 20},
        {"wave past the wave data", put(wave1 + BankFile::Wave::scDataSize, 1u << 24), 1u << 20},
        {"three channels", put(wave1 + BankFile::Wave::scChannels, 3), 1u << 20},
        {"no channels", put(wave1 + BankFile::Wave::scChannels, 0), 1u << 20},
        {"waves above the reservation", [](std::vector<uint8_t>&) {}, 64},
        {"list entries past the slot", put(layout.mLists + BankFile::List::scCount, 100000), 1u << 20},
        {"list next index past its entries", put(layout.mLists + BankFile::List::scNextIndex, 3), 1u << 20},
        {"footstep list not a list", put(layout.mFootsteps + 12, layout.mCues), 1u << 20},
        {"material table past the slot", put(layout.mMaterialRefs, 65500), 1u << 20},
        {"material list not a list", put(layout.mMaterials + 8 * 2 + 4, 12), 1u << 20},
        {"layer ids past the slot", put(layout.mLayered, 0x7FFFFFFF), 1u << 20},
        {"silence past the slot", put(cue0 + 1 * BankFile::Cue::scSize + BankFile::Cue::scValue, 65534), 1u << 20},
        {"segment cue without a name", put(cue0 + 4 * BankFile::Cue::scSize + BankFile::Cue::scValue, 0), 1u << 20},
        {"already an address", put(BankFile::Header::scLists, 0x80001000u), 1u << 20},
        {"volume range not a number", put(cue0 + BankFile::Cue::scVolume + 4, 0x7FC00000u), 1u << 20},
        {"pitch range infinite", put(cue0 + 2 * BankFile::Cue::scSize + BankFile::Cue::scPitch, 0x7F800000u), 1u << 20},
        {"pan range minus infinity", put(cue0 + BankFile::Cue::scPan, 0xFF800000u), 1u << 20},
        {"falloff not a number", put(cue0 + BankFile::Cue::scFalloff, 0xFFC00000u), 1u << 20},
        {"pre-delay at the top of 32 bits", put(cue0 + BankFile::Cue::scPreDelay + 4, 0x7FFFFFFFu), 1u << 20},
        {"pre-delay just past 2^24 ms", put(cue0 + BankFile::Cue::scPreDelay, (1u << 24) + 1), 1u << 20},
        {"pre-delay at the bottom of 32 bits", put(cue0 + BankFile::Cue::scPreDelay, 0x80000000u), 1u << 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        std::vector<uint8_t> file = good;
        c.mSpoil(file);
        // Clears the log, so the count below belongs to this case alone.
        ClDevConsole::reset();
        ClBankType* bank = load(file);
        EXPECT_FALSE(fixUp(bank, c.mReserved));
        // Compares with the spoilt file, not the good one. It holds only if all checks finish
        // before the first offset is rewritten; converting tables one by one while checking would
        // leave the early ones changed.
        EXPECT_EQ(std::memcmp(bank, file.data(), ClBankType::scSlotSize), 0);
        EXPECT_GE(logCount("test.bnk"), 1);
    }
}

// A shorter file than the slot is checked against what was read.
TEST_F(ClBankTypeTest, OnlyTheBytesReadCount)
{
    const std::vector<uint8_t> file = writeBank(bankWithTone(3, 1, 10, 440.0f, 1400));
    ClBankType* bank = load(file);
    // The slot holds the complete file, but only 200 bytes are declared as read, so tables beyond
    // them do not count.
    EXPECT_FALSE(bank->correctOffsets(200, ClBankType::scWaveFileOffset, 0, 1u << 20, "test.bnk"));
    EXPECT_FALSE(bank->correctOffsets(40, ClBankType::scWaveFileOffset, 0, 1u << 20, "test.bnk"));
    // The same bank passes at full length, which also shows that the two refusals did not mark it
    // as fixed up.
    EXPECT_TRUE(bank->correctOffsets(ClBankType::scSlotSize, ClBankType::scWaveFileOffset, 0, 1u << 20, "test.bnk"));
}
