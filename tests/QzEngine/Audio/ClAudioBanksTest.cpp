/*
 * Follows sound banks from a file on the test disc into a slot's header memory and into wave
 * memory. A test allocates a slot for a bank id, requests a file for it, and then ticks the table,
 * which moves the load through its statuses one step at a time. Slots, wave memory and the file
 * layer's switches are shared static state, so the fixture resets them around each test. The
 * numeric statuses seen here are 2 requested, 3 start, 4 header, 5 waves, 6 failed and 7 loaded.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HostSdk/DVD/DVD.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioMachineMemory.h"
#include "QzEngine/Audio/ClBankType.h"
#include "QzMachine/File/ClFile.h"
#include "support/BankWriter.h"
#include "support/DspAdpcmWriter.h"
#include "support/ImageBytes.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"

namespace
{
using S = ClAudioData::eBankStatus;

class ClAudioBanksTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        ClFile::hostSetLoadsSettle(true);
        // Wave memory must exist before banks are allocated, because a slot with a reserve takes
        // its share at once. The mixer and the rest of the audio machine are not needed here.
        ASSERT_TRUE(ClAudioMachineMemory::initialize());
        ASSERT_TRUE(ClAudioData::initializeBanks());
        ClAudioData::resetBanks();
    }
    void TearDown() override
    {
        ClAudioData::resetBanks();
        ClFile::hostSetLoadsSettle(false);
        DiscTest::TearDown();
    }

    // Puts the bank under the folder that loadBank adds to a bare name, and returns the file's
    // bytes so a test can compare them with what reached memory.
    std::vector<uint8_t> addBank(const char* name, const BankOptions& options)
    {
        std::vector<uint8_t> file = writeBank(options);
        mDisc.addFile(std::string("ww/") + name, file);
        return file;
    }

    // The statuses of `id` tick by tick until it settles (at most 12 ticks).
    std::vector<int> statuses(int id)
    {
        // The status before the first tick is recorded too, so a list holds one entry more than
        // the ticks made. A load that hangs ends the loop at its limit and shows as a last entry
        // that is neither loaded nor failed.
        std::vector<int> seen{ClAudioData::getBankStatus(id)};
        for (int i = 0; i < 12 && ClAudioData::isBankLoading(id); ++i)
        {
            ClAudioData::tickBanks();
            seen.push_back(ClAudioData::getBankStatus(id));
        }
        return seen;
    }
};
} // namespace

TEST_F(ClAudioBanksTest, ABankLoadsItsHeaderThenItsWaves)
{
    const std::vector<uint8_t> file = addBank("a.bnk", bankWithTone(1, 7, 10, 440.0f, 3000));
    ASSERT_TRUE(ClAudioData::allocateBank(1, 0));
    ASSERT_TRUE(ClAudioData::loadBank(1, "a.bnk"));
    // Six ticks in all: the request is still waiting after the first two, then each tick moves the
    // load one status on.
    EXPECT_EQ(statuses(1), (std::vector<int>{S::eBankRequested, S::eBankRequested, S::eBankRequested, S::eBankStart,
                                             S::eBankHeader, S::eBankWaves, S::eBankLoaded}));
    const ClAudioData::ClBank* bank = ClAudioData::getLoadedBank(1);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->mFile, 0);
    EXPECT_STREQ(bank->maPath, "ww/a.bnk");
    // Every wave byte reached wave memory, and the cue finds its wave there.
    const uint32_t waves = uint32_t(file.size()) - ClBankType::scWaveFileOffset;
    EXPECT_EQ(bank->mWaveMemorySize, int(waves));
    EXPECT_EQ(std::memcmp(ClAudioMachineMemory::get(bank->mWaveMemoryOffset), file.data() + 65536, waves), 0);
    const ClCueType* cue = bank->mpBankType->getCueType(7);
    ASSERT_NE(cue, nullptr);
    // In a loaded bank the value of a wave cue is an address, which has to be translated before
    // use. The bank has a single wave, so its data begins exactly where the bank's wave memory
    // does.
    const ClWaveType* wave = static_cast<const ClWaveType*>(QzFromAddress(cue->mValue.get()));
    EXPECT_EQ(int(wave->mDataOffset.get()), bank->mWaveMemoryOffset);
}

// Each failure ends in status 6, never a loaded bank.
TEST_F(ClAudioBanksTest, FailuresEndTheLoad)
{
    // The file says bank 2 but is loaded into the slot of bank 1.
    std::vector<uint8_t> wrongId = writeBank(bankWithTone(2, 7, 10, 440.0f, 3000));
    mDisc.addFile("ww/wrong.bnk", wrongId);
    std::vector<uint8_t> shortWaves = writeBank(bankWithTone(1, 7, 10, 440.0f, 3000));
    // The cut falls in the waves, so the header still reads whole and the failure comes at the
    // later stage.
    shortWaves.resize(shortWaves.size() - 100);
    mDisc.addFile("ww/short.bnk", shortWaves);
    std::vector<uint8_t> badTable = writeBank(bankWithTone(1, 7, 10, 440.0f, 3000));
    // The count claims 5,000 cues where the bank holds one, so the table check has to stop the
    // load before the cues are followed.
    QzImagePut32(badTable.data() + BankFile::Header::scCueCount, 5000);
    mDisc.addFile("ww/table.bnk", badTable);
    mDisc.addFile("ww/tiny.bnk", std::vector<uint8_t>(40, 0));
    // 30,000 samples of DSP ADPCM, at 8 bytes for 14 samples, need about 17,000 bytes, far more
    // than the 1,024 reserved for this case below.
    addBank("big.bnk", bankWithTone(1, 7, 10, 440.0f, 30000));
    const struct
    {
        const char* mName;
        // Wave memory set aside at allocation; with 0 the load takes what the file needs.
        int mReserve;
    } cases[] = {{"missing.bnk", 0}, {"wrong.bnk", 0}, {"short.bnk", 0},
                 {"table.bnk", 0},   {"tiny.bnk", 0},  {"big.bnk", 1024}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ClAudioData::resetBanks();
        ClAudioMachineMemory::reset();
        ASSERT_TRUE(ClAudioData::allocateBank(1, c.mReserve));
        ASSERT_TRUE(ClAudioData::loadBank(1, c.mName));
        const std::vector<int> seen = statuses(1);
        EXPECT_EQ(seen.back(), S::eBankFailed);
        // A failed load must not keep its disc file open.
        EXPECT_EQ(ClAudioData::getBank(1)->mFile, 0);
        EXPECT_EQ(ClAudioData::getLoadedBank(1), nullptr);
    }
}

// A disc read that fails ends the load in status 6, at the header's read or
// the waves', and on a slot that held the same bank loaded before (whose
// fixed-up header is still in place).
TEST_F(ClAudioBanksTest, AFailedDiscReadEndsTheLoad)
{
    addBank("a.bnk", bankWithTone(1, 7, 10, 440.0f, 3000));
    const struct
    {
        const char* mName;
        int mFailAt; // the read queued by the tick in this status fails
        bool mbReloaded;
    } cases[] = {{"header", S::eBankStart, false},
                 {"waves", S::eBankHeader, false},
                 {"header of a reload", S::eBankStart, true},
                 {"waves of a reload", S::eBankHeader, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ClAudioData::resetBanks();
        ClAudioMachineMemory::reset();
        ASSERT_TRUE(ClAudioData::allocateBank(1, 0));
        if (c.mbReloaded)
        {
            ASSERT_TRUE(ClAudioData::loadBank(1, "a.bnk"));
            ASSERT_EQ(statuses(1).back(), S::eBankLoaded);
        }
        ASSERT_TRUE(ClAudioData::loadBank(1, "a.bnk"));
        // Stops one tick short of the read under test, so that the failure hits that read and not
        // an earlier one.
        for (int i = 0; i < 12 && ClAudioData::getBankStatus(1) != c.mFailAt; ++i)
        {
            ClAudioData::tickBanks();
        }
        ASSERT_EQ(ClAudioData::getBankStatus(1), c.mFailAt);
        // More failures than the file layer retries a read.
        DVDHostFailNextReads(8);
        const std::vector<int> seen = statuses(1);
        // Failures left over from the eight would otherwise hit the reads of the next case.
        DVDHostResetHooks();
        EXPECT_EQ(seen.back(), S::eBankFailed);
        EXPECT_EQ(ClAudioData::getLoadedBank(1), nullptr);
    }
}

TEST_F(ClAudioBanksTest, SlotsAreHandedOutAndRefused)
{
    EXPECT_FALSE(ClAudioData::allocateBank(0, 0));
    for (int id : {1, 2, 3, 4})
    {
        EXPECT_TRUE(ClAudioData::allocateBank(id, id == 2 ? 100 : 0));
    }
    // Four slots exist, so a fifth bank is refused although its id is new.
    EXPECT_FALSE(ClAudioData::allocateBank(5, 0));
    // The 100 bytes asked for are rounded up to 128. The other three slots reserve nothing, so
    // this is also the whole amount in use.
    EXPECT_EQ(ClAudioData::getBank(2)->mWaveMemorySize, 128);
    EXPECT_EQ(ClAudioMachineMemory::getUsed(), 128);
    EXPECT_EQ(ClAudioData::getBankStatus(9), S::eBankNone);
    // Neighbouring slots lie 65,536 bytes apart, the room a bank's header gets.
    EXPECT_EQ(reinterpret_cast<uint8_t*>(ClAudioData::getBank(2)->mpBankType) -
                  reinterpret_cast<uint8_t*>(ClAudioData::getBank(1)->mpBankType),
              65536);
    EXPECT_FALSE(ClAudioData::loadBank(9, "a.bnk"));
    EXPECT_FALSE(ClAudioData::loadBank(1, nullptr));
    ClAudioData::resetBanks();
    ClAudioMachineMemory::reset();
    EXPECT_FALSE(ClAudioData::allocateBank(1, ClAudioMachineMemory::scSize + 1));
    // The refusal above must leave no half-made slot behind: the same id can still be allocated,
    // and then only once.
    EXPECT_TRUE(ClAudioData::allocateBank(1, 0));
    EXPECT_FALSE(ClAudioData::allocateBank(1, 0));
    EXPECT_EQ(ClAudioData::getBankCount(), 1);
}

// One load at a time in table order; a load under way refuses another; a
// loaded bank loads again.
TEST_F(ClAudioBanksTest, BanksLoadOneAfterTheOther)
{
    addBank("a.bnk", bankWithTone(1, 7, 10, 440.0f, 3000));
    addBank("b.bnk", bankWithTone(2, 8, 10, 660.0f, 3000));
    ASSERT_TRUE(ClAudioData::allocateBank(1, 0));
    ASSERT_TRUE(ClAudioData::allocateBank(2, 0));
    ASSERT_TRUE(ClAudioData::loadBank(1, "a.bnk"));
    ASSERT_TRUE(ClAudioData::loadBank(2, "b.bnk"));
    std::vector<std::pair<int, int>> seen;
    for (int i = 0; i < 10; ++i)
    {
        ClAudioData::tickBanks();
        seen.emplace_back(ClAudioData::getBankStatus(1), ClAudioData::getBankStatus(2));
        if (ClAudioData::getBankStatus(1) == S::eBankHeader)
        {
            EXPECT_TRUE(ClAudioData::areBanksLoading());
            EXPECT_FALSE(ClAudioData::loadBank(1, "a.bnk"));
        }
        if (ClAudioData::getBankStatus(1) == S::eBankWaves)
        {
            // The wave stage no longer counts as loading for the whole table, yet this bank itself
            // still refuses a new request. Bank 2, waiting in status 3, does not count either.
            EXPECT_FALSE(ClAudioData::areBanksLoading());
            EXPECT_FALSE(ClAudioData::loadBank(1, "a.bnk"));
        }
    }
    // Both requests reach status 3 together, then bank 2 waits there until bank 1 is loaded. It
    // needs three more ticks, and the last pair shows that a finished table stays as it is.
    const std::vector<std::pair<int, int>> expected = {{2, 2}, {2, 2}, {3, 3}, {4, 3}, {5, 3},
                                                       {7, 3}, {7, 4}, {7, 5}, {7, 7}, {7, 7}};
    EXPECT_EQ(seen, expected);
    EXPECT_TRUE(ClAudioData::loadBank(1, "a.bnk"));
    EXPECT_EQ(statuses(1).back(), S::eBankLoaded);
}

TEST_F(ClAudioBanksTest, FreeingDynamicBanksGivesBackTheirWaveMemory)
{
    addBank("a.bnk", bankWithTone(1, 7, 10, 440.0f, 3000));
    addBank("dyn.bnk", bankWithTone(10, 8, 10, 660.0f, 3000));
    ASSERT_TRUE(ClAudioData::allocateBank(1, 0));
    ASSERT_TRUE(ClAudioData::allocateBank(2, 256));
    ASSERT_TRUE(ClAudioData::loadBank(1, "a.bnk"));
    // Called for its ticks: bank 1 has to be loaded before the memory in use is noted.
    statuses(1);
    const int fixedUsed = ClAudioMachineMemory::getUsed();
    ASSERT_TRUE(ClAudioData::allocateBank(10, 0));
    ASSERT_TRUE(ClAudioData::loadBank(10, "dyn.bnk"));
    EXPECT_EQ(statuses(10).back(), S::eBankLoaded);
    EXPECT_GT(ClAudioMachineMemory::getUsed(), fixedUsed);
    ClAudioData::freeDynamicBanks();
    // Banks 1 and 2 keep their slots, the loaded one and the one that was merely allocated, and so
    // does the memory reserved for bank 2.
    EXPECT_EQ(ClAudioData::getBankCount(), 2);
    EXPECT_EQ(ClAudioMachineMemory::getUsed(), fixedUsed);
    EXPECT_NE(ClAudioData::getLoadedBank(1), nullptr);
    EXPECT_EQ(ClAudioData::getBankStatus(10), S::eBankNone);
    // The freed slot is handed out again.
    EXPECT_TRUE(ClAudioData::allocateBank(50, 0));
    EXPECT_EQ(reinterpret_cast<uint8_t*>(ClAudioData::getBank(50)->mpBankType) -
                  reinterpret_cast<uint8_t*>(ClAudioData::getBank(1)->mpBankType),
              2 * 65536);
}
