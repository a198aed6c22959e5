/*
 * Drives the sound interface through its public calls while the test steps the mixer and the clock
 * by hand. Each test writes tone banks to the test disc, starts loads through ClAudioData, and
 * then needs run() to pass frames and ticks before a load ends or a played cue is retired. The
 * banks, cues, categories and clock are shared static state, so the fixture resets them around
 * each test, and the table-driven tests reset the interface again for each case.
 */
#include <gtest/gtest.h>

#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/PAD/WPADSpeaker.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzEngine/Audio/ClCategory.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Services/ClLoadBankService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzMachine/Clock/ClClock.h"
#include "QzMachine/File/ClFile.h"
#include "support/BankWriter.h"
#include "support/MachineFixtures.h"

namespace
{
class ResumeCounter final : public ClAttributeObj
{
public:
    bool handleMessage(const ClMsg* msg) override
    {
        // Adds 1 for a resume message and 0 for another type, so other messages can reach the
        // owner without spoiling the count.
        mResumes += msg->mType == ClMsg::MSG_RESUME;
        return true;
    }
    int mResumes = 0;
};

// The sound interface as the engine starts it, over the real machine with
// its mixer stepped by the test.
class ClAudioTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        // The host switches are set before initialize(), so the interface starts on a reset mixer
        // with manual time.
        ClFile::hostSetLoadsSettle(true);
        AXHostReset();
        WPADHostResetSpeakers();
        OSHostSetManualTime(true);
        AXHostSetOffline(true);
        ClClock::reset();
        ClAudio::initialize();
        ClAudio::reset();
    }
    void TearDown() override
    {
        // The interface ends first, while time is still manual and the mixer not yet reset; the
        // base fixture goes last.
        ClAudio::terminate();
        ClClock::reset();
        ClClock::tick();
        ClAudioVirtualMachine::setLanguage(nullptr);
        AXHostReset();
        OSHostSetManualTime(false);
        ClFile::hostSetLoadsSettle(false);
        DiscTest::TearDown();
    }

    // Mixer frames, each followed by the interface's tick.
    static void run(int frames)
    {
        // One frame per pass keeps frames and ticks paired: run(80) gives 80 ticks, where a single
        // step of 80 frames would give one.
        for (int i = 0; i < frames; ++i)
        {
            AXHostStepFrames(1);
            ClAudio::tick();
        }
    }

    // Only starts the load; the caller must run ticks until isBankLoading() turns false. The id is
    // also written into the bank, and the file goes under ww/ although it is loaded by its bare
    // name.
    void loadToneBank(int id, const char* name)
    {
        mDisc.addFile(std::string("ww/") + name, writeBank(bankWithTone(id, 1, 10, 440.0f, 1600)));
        ASSERT_TRUE(ClAudioData::allocateBank(id, 0));
        ASSERT_TRUE(ClAudioData::loadBank(id, name));
    }

    static ClAudioData::ClCueRequest request(int bank)
    {
        ClAudioData::ClCueRequest r;
        r.mBankId = bank;
        // Matches the cue id that loadToneBank writes into each bank.
        r.mCueId = 1;
        return r;
    }
};
} // namespace

TEST_F(ClAudioTest, TheTickLoadsBanksAndPlaysAndFreesTheirCues)
{
    loadToneBank(1, "a.bnk");
    // The limit of ten makes a load that hangs fail the status check below instead of looping for
    // ever.
    for (int i = 0; i < 10 && ClAudioData::isBankLoading(1); ++i)
    {
        run(1);
    }
    ASSERT_EQ(ClAudioData::getBankStatus(1), ClAudioData::eBankLoaded);

    // Reports reach the interface's cues: the machine cue binds, and a
    // fire-and-forget cue goes once it has played.
    int handle = ClAudioData::allocateCueHandle(request(1), true, true);
    ASSERT_NE(handle, 0);
    EXPECT_NE(ClAudioData::translateHandle(handle)->mMachineCue, 0);
    ClAudioData::keyOnCue(handle);
    EXPECT_TRUE(ClAudioData::isCuePlaying(handle));
    // Must outlast the tone; a longer tone in loadToneBank needs more frames here.
    run(80);
    EXPECT_EQ(ClAudioData::translateHandle(handle), nullptr);
    EXPECT_EQ(ClAudioData::getCueCount(), 0);
}

TEST_F(ClAudioTest, ResetEmptiesBanksAndCuesEvenWithAReadInFlightAndRebuildsTheGroups)
{
    loadToneBank(1, "a.bnk");
    for (int i = 0; i < 10 && ClAudioData::isBankLoading(1); ++i)
    {
        run(1);
    }
    int kept = ClAudioData::allocateCueHandle(request(1), false, false);
    ASSERT_NE(kept, 0);
    ClAudioData::keyOnCue(kept);
    ClAudioData::pauseCategoryGroup(1, true);
    loadToneBank(2, "b.bnk");
    run(1);
    // Guards the premise: if the read had already ended, the reset below would not meet one in
    // flight.
    ASSERT_TRUE(ClAudioData::isBankLoading(2));

    ClAudio::reset();
    // Checked before another tick, so the reset itself must empty the tables.
    EXPECT_EQ(ClAudioData::getBankCount(), 0);
    EXPECT_EQ(ClAudioData::getCueCount(), 0);
    EXPECT_EQ(ClAudioData::translateHandle(kept), nullptr);
    ClCategoryGroup* group = ClAudioData::categories().getGroup(5);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->mCategoryCount, 3);
    EXPECT_FALSE(ClAudioData::isCategoryPaused(50));
    // Gives the abandoned read time to finish; its result must not bring a bank back.
    run(5);
    EXPECT_EQ(ClAudioData::getBankCount(), 0);

    // The tables take new banks after it.
    loadToneBank(1, "a.bnk");
    for (int i = 0; i < 10 && ClAudioData::isBankLoading(1); ++i)
    {
        run(1);
    }
    EXPECT_EQ(ClAudioData::getBankStatus(1), ClAudioData::eBankLoaded);
}

TEST_F(ClAudioTest, GroupFivePausesWhileTheClockIsFrozen)
{
    struct Case
    {
        bool mbPauseWhileFrozen;
        // A pause asked for during the freeze outlives it; the freeze's own pause does not.
        bool mbPausedAfterThaw;
    };
    for (const Case& c : {Case{false, false}, Case{true, true}})
    {
        SCOPED_TRACE(c.mbPauseWhileFrozen);
        ClAudio::reset();
        const ClClock::RequestId freeze = ClClock::addFreezeRequest();
        // The pause state is read only after a clock tick has taken up the new request.
        ClClock::tick();
        EXPECT_TRUE(ClAudioData::isCategoryPaused(50));
        EXPECT_TRUE(ClAudioData::isCategoryPaused(10));
        EXPECT_FALSE(ClAudioData::isCategoryPaused(30)); // not in group 5
        if (c.mbPauseWhileFrozen)
        {
            // Category 50 already reads as paused, so this call shows its effect only after the
            // thaw.
            ClAudioData::pauseCategory(50, true);
        }
        ClClock::removeFreezeRequest(freeze);
        ClClock::tick();
        EXPECT_EQ(ClAudioData::isCategoryPaused(50), c.mbPausedAfterThaw);
        // Nobody paused category 10 separately, so it resumes in both cases.
        EXPECT_FALSE(ClAudioData::isCategoryPaused(10));
    }
}

TEST_F(ClAudioTest, ALoadBankServiceResumesItsOwnerOnceTheLoadEnds)
{
    struct Case
    {
        const char* mFile; // null: the file is not on the disc
        int mStatus;
    };
    for (const Case& c : {Case{"a.bnk", ClAudioData::eBankLoaded}, Case{nullptr, ClAudioData::eBankFailed}})
    {
        SCOPED_TRACE(c.mStatus);
        ClAudio::reset();
        ClServiceManager::initialize(2, 0);
        if (c.mFile)
        {
            loadToneBank(1, c.mFile);
        }
        else
        {
            ASSERT_TRUE(ClAudioData::allocateBank(1, 0));
            // loadBank accepts a name that is not on the disc; the failure appears later, as the
            // bank's status.
            ASSERT_TRUE(ClAudioData::loadBank(1, "missing.bnk"));
        }
        ResumeCounter owner;
        ClLoadBankService* service = QzCreateLoadBankService(&owner, 1);
        ASSERT_NE(service, nullptr);
        EXPECT_EQ(service->getType(), 3);
        int ticks = 0;
        while (ClAudioData::isBankLoading(1) && ticks++ < 10)
        {
            // Services tick before the interface, so this tick still finds the bank loading and
            // must not resume the owner.
            ClServiceManager::tick(0.016f);
            EXPECT_EQ(owner.mResumes, 0);
            run(1);
        }
        EXPECT_EQ(ClAudioData::getBankStatus(1), c.mStatus);
        // Two ticks, one resume: the second tick would expose a message sent twice.
        ClServiceManager::tick(0.016f);
        ClServiceManager::tick(0.016f);
        EXPECT_EQ(owner.mResumes, 1);
        // The service was given a pointer to owner, which lives for one pass of the loop, so it is
        // removed before owner goes.
        ClServiceManager::removeMyServices(&owner);
    }
}
