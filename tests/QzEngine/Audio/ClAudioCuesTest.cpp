/*
 * Plays cues from banks written to the test disc through the cue table, the virtual machine and
 * the host mixer. A test loads its bank, allocates a cue handle from a request, keys it on and
 * then advances mixer, tables and machine together with run(). Choices such as the wave of a list
 * are made at allocation, so many tests never key the cue on. Results are read from the cue
 * record, the machine's voice or the captured samples. Cues, categories and the listener are
 * static state, reset by the fixture between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "HostSdk/AX/AX.h"
#include "HostSdk/OS/OSTime.h"
#include "HostSdk/AX/MIX.h"
#include "HostSdk/PAD/WPADSpeaker.h"
#include "HostSdk/SC/SC.h"
#include "QzMachine/MachineConfiguration/InHardwareConfiguration.h"
#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioCue.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Audio/ClAudioMachineMemory.h"
#include "QzEngine/Audio/ClAudioVirtualMachine.h"
#include "QzEngine/Audio/ClAudioVoice.h"
#include "QzEngine/Audio/ClAudioWaveCue.h"
#include "QzEngine/Audio/ClBankType.h"
#include "QzEngine/Audio/ClCategory.h"
#include "QzMachine/File/ClFile.h"
#include "QzMath/ClMatrix.h"
#include "support/LogLines.h"
#include "support/BankWriter.h"
#include "support/DspAdpcmWriter.h"
#include "support/MachineFixtures.h"
#include "tests/QzEngine/Audio/AudioDataFixture.h"

namespace
{
using Request = ClAudioData::ClCueRequest;

// Banks from the test disc, cues on the real machine, its mixer stepped by the test.
class ClAudioCuesTest : public AudioDataTest
{
protected:
    void loadBank(const BankOptions& options)
    {
        // Requests made by request() name bank 1, so a bank meant for them must carry that id.
        mDisc.addFile("ww/test.bnk", writeBank(options));
        ASSERT_TRUE(ClAudioData::allocateBank(options.mId, 0));
        ASSERT_TRUE(ClAudioData::loadBank(options.mId, "test.bnk"));
        for (int i = 0; i < 10 && ClAudioData::isBankLoading(options.mId); ++i)
        {
            ClAudioData::tickBanks();
        }
        ASSERT_EQ(ClAudioData::getBankStatus(options.mId), ClAudioData::eBankLoaded);
    }

    static Request request(int cueId, int material = 0)
    {
        Request r;
        r.mBankId = 1;
        r.mCueId = cueId;
        r.mMaterial = material;
        return r;
    }

    // Mixer frames and the table's ticks, 5 ms a frame.
    void run(int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            // The mixer goes first, so the tables and the machine react to what this frame played.
            // Category changes and bank loads are not ticked here; tests that need them do so
            // themselves.
            AXHostStepFrames(1);
            ClAudioData::tickCues(5.0f);
            ClAudioData::tickSystemCues(5.0f);
            ClAudioVirtualMachine::tick();
        }
    }

    // A bank of a short tone (cue 1) and whatever the test adds.
    static BankOptions toneBank()
    {
        BankOptions o = bankWithTone(1, 1, 10, 440.0f, 1600);
        // All three waves start at 32,000 Hz. Tests that ask waveOf() which one was chosen give
        // waves 1 and 2 their own rates first.
        o.mWaves.push_back(BankWave{dspTone(880.0f, 9000.0f, 1600), 32000, false});
        o.mWaves.push_back(BankWave{dspTone(220.0f, 9000.0f, 1600), 32000, false});
        return o;
    }
    static BankCue cue(int id, int kind, int value, int category = 10)
    {
        BankCue c;
        c.mCueId = id;
        c.mKind = kind;
        c.mValue = value;
        c.mCategory = category;
        return c;
    }
    // The wave a cue plays, told by its rate (waves 0, 1, 2 at 32,000, 22,050
    // and 16,000 Hz); -1 for silence.
    static int waveOf(int handle)
    {
        const ClAudioData::ClCue* c = ClAudioData::translateHandle(handle);
        // A stale handle, a silent cue and a cue without a machine cue all count as silence, so a
        // refused allocation reads as -1 too.
        if (!c || (c->mFlags & ClAudioData::scSilent) || c->mMachineCue == 0)
        {
            return -1;
        }
        return c->mBaseSampleRate == 32000.0f ? 0 : c->mBaseSampleRate == 22050.0f ? 1 : 2;
    }
};
} // namespace

TEST_F(ClAudioCuesTest, AFireAndForgetCuePlaysAndFreesItself)
{
    loadBank(toneBank());
    // The second argument turns the range test on and the third makes the cue fire-and-forget, so
    // that it frees itself once it has played.
    const int handle = ClAudioData::allocateCueHandle(request(1), true, true);
    ASSERT_NE(handle, 0);
    const ClAudioData::ClCue* c = ClAudioData::translateHandle(handle);
    ASSERT_NE(c->mMachineCue, 0);
    EXPECT_TRUE(ClAudioData::isCueIdle(handle));
    ClAudioData::keyOnCue(handle);
    EXPECT_TRUE(ClAudioData::isCuePlaying(handle));
    EXPECT_FALSE(ClAudioData::isCueIdle(handle));
    AXHostCaptureOutput(true);
    run(4);
    int16_t pairs[2 * 640];
    const uint32_t n = AXHostReadOutput(pairs, 640);
    int loud = 0;
    // The read counts stereo pairs, so there are twice as many samples to look at.
    for (uint32_t i = 0; i < 2 * n; ++i)
    {
        loud += pairs[i] > 1000 || pairs[i] < -1000;
    }
    EXPECT_GT(loud, 100);
    // 1,600 samples at 32 kHz: done within 60 frames, then freed.
    run(60);
    EXPECT_EQ(ClAudioData::translateHandle(handle), nullptr);
    EXPECT_EQ(ClAudioData::getCueCount(), 0);
    // The category must get its place back as well, or its limit would fill up with cues that are
    // long gone.
    EXPECT_EQ(ClAudioData::categories().findCategory(10)->mCueCount, 0);
}

TEST_F(ClAudioCuesTest, HandlesStayValidAcrossFreesAndStaleOnesReachNothing)
{
    loadBank(toneBank());
    // Not const, because freeing a cue sets the caller's handle to 0. The copy in `stale` stands
    // for an owner that missed this.
    int a = ClAudioData::allocateCueHandle(request(1), false, false);
    const int b = ClAudioData::allocateCueHandle(request(1), false, false);
    const int c = ClAudioData::allocateCueHandle(request(1), false, false);
    ASSERT_TRUE(a && b && c);
    const int stale = a;
    ClAudioData::freeCue(a);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(ClAudioData::translateHandle(stale), nullptr);
    // Freeing the first of three moves the last one into its place, from list index 2 to 0. A
    // handle therefore must not depend on the position in the list.
    EXPECT_EQ(ClAudioData::translateHandle(c)->mListIndex, 0);
    EXPECT_NE(ClAudioData::translateHandle(b), nullptr);
    ClAudioData::keyOnCue(stale);
    EXPECT_FALSE(ClAudioData::isCuePlaying(stale));
    // The record comes back under another handle.
    const int d = ClAudioData::allocateCueHandle(request(1), false, false);
    EXPECT_NE(d, stale);
    EXPECT_EQ(ClAudioData::translateHandle(stale), nullptr);
    EXPECT_EQ(ClAudioData::translateHandle(0), nullptr);
    // Unknown cue ids and banks are refused.
    EXPECT_EQ(ClAudioData::allocateCueHandle(request(99), false, false), 0);
    Request otherBank = request(1);
    otherBank.mBankId = 2;
    EXPECT_EQ(ClAudioData::allocateCueHandle(otherBank, false, false), 0);
    // Each refusal is told once until the next reset, however often asked for.
    EXPECT_EQ(ClAudioData::allocateCueHandle(request(99), false, false), 0);
    EXPECT_EQ(ClAudioData::allocateCueHandle(otherBank, false, false), 0);
    EXPECT_EQ(logCount("has no cue 99: not played"), 1);
    EXPECT_EQ(logCount("ClAudio: {yWARNING}: the bank 2 of cue 1 is not loaded: not played"), 1);
    ClAudioData::resetCues();
    EXPECT_EQ(ClAudioData::allocateCueHandle(otherBank, false, false), 0);
    // The reset also forgets which refusals were told, so the same refusal adds a second line to
    // the log.
    EXPECT_EQ(logCount("the bank 2 of cue 1 is not loaded"), 2);
}

TEST_F(ClAudioCuesTest, ListsChooseByTheirMode)
{
    BankOptions o = toneBank();
    // A list is a mode and its entries; an entry's second number is its weight and its third the
    // wave it plays. Mode 0 plays them in order, mode 1 draws by weight, and mode 7 stands for a
    // mode that plays nothing.
    o.mLists.push_back(BankList{0, {{1, 0, 0}, {1, 0, 1}, {1, 0, 2}}});
    o.mLists.push_back(BankList{1, {{1, 50, 0}, {1, 49, 1}}});
    o.mLists.push_back(BankList{1, {{1, 99, 2}}});
    o.mLists.push_back(BankList{1, {{1, 10, 0}}}); // most draws fall outside
    o.mLists.push_back(BankList{7, {{1, 99, 0}}});
    // Weights out of any sense: negative ones never play, huge ones do not wrap.
    o.mLists.push_back(BankList{1, {{1, -1275068412, 0}, {1, -1275068367, 1}, {1, 99, 2}}});
    // The sum of these two would wrap to -2. Taken without wrapping, the first covers the whole
    // range and the second is never reached.
    o.mLists.push_back(BankList{1, {{1, 0x7fffffff, 1}, {1, 0x7fffffff, 2}}});
    for (int l = 0; l < 7; ++l)
    {
        o.mCues.push_back(cue(10 + l, ClCueType::eList, l));
    }
    o.mWaves[1].mSampleRate = 22050;
    o.mWaves[2].mSampleRate = 16000;
    loadBank(o);
    // Allocates and frees without keying on, since the wave is settled at allocation. Freeing at
    // once keeps the cue table and the category from filling up over many draws.
    const auto play = [](int cueId)
    {
        int handle = ClAudioData::allocateCueHandle(request(cueId), false, false);
        const int wave = waveOf(handle);
        ClAudioData::freeCue(handle);
        return wave;
    };
    std::vector<int> sequential;
    for (int i = 0; i < 4; ++i)
    {
        sequential.push_back(play(10));
    }
    // The position in the list outlives the cues, which are freed between draws, and wraps after
    // the third entry.
    EXPECT_EQ(sequential, (std::vector<int>{0, 1, 2, 0}));
    int last = play(11);
    for (int i = 0; i < 20; ++i)
    {
        const int next = play(11);
        // Mode 1 does not repeat its last choice while another is open, so a list of two entries
        // alternates whatever the draws are.
        EXPECT_NE(next, last);
        last = next;
    }
    // One entry over the whole range: every draw lands in it, and ends.
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(play(12), 2);
    }
    std::set<int> sparse;
    for (int i = 0; i < 100; ++i)
    {
        sparse.insert(play(13));
    }
    // A draw outside the weights is a silent cue and does not fall back to the entry, so both
    // outcomes must turn up.
    EXPECT_EQ(sparse, (std::set<int>{-1, 0}));
    EXPECT_EQ(play(14), -1);
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(play(15), 2);
        EXPECT_EQ(play(16), 1);
    }
}

TEST_F(ClAudioCuesTest, ChainsLimitsAndMaterialsAreChecked)
{
    BankOptions o = toneBank();
    o.mCues.push_back(cue(20, ClCueType::eAlias, 20));     // names itself
    o.mCues.push_back(cue(21, ClCueType::eAlias, 22, 10)); // into a full category
    o.mCues.push_back(cue(22, ClCueType::eWave, 0, 77));
    o.mCues.push_back(cue(23, ClCueType::eMaterial, 0));
    std::array<BankMaterialEntry, 28> materials{};
    materials[27] = {1, 1, ""};
    o.mMaterials.push_back(materials);
    o.mCues.push_back(cue(24, ClCueType::eSilence, 20));
    loadBank(o);
    // The alias would lead back to itself forever; the chain has to be cut and the cue refused.
    EXPECT_EQ(ClAudioData::allocateCueHandle(request(20), false, false), 0);
    // The limit belongs to category 77, that of the target. The alias says category 10 but still
    // takes a place in 77, so one direct and one aliased cue fill it and a third is refused.
    ClAudioData::categories().getCategory(77)->mCueLimit = 2;
    int kept[2] = {ClAudioData::allocateCueHandle(request(22), false, false),
                   ClAudioData::allocateCueHandle(request(21), false, false)};
    EXPECT_TRUE(kept[0] && kept[1]);
    EXPECT_EQ(ClAudioData::allocateCueHandle(request(21), false, false), 0);
    // Freeing gives the place back at once, with no tick in between.
    ClAudioData::freeCue(kept[0]);
    EXPECT_NE(ClAudioData::allocateCueHandle(request(22), false, false), 0);
    // Materials index tables of 28.
    EXPECT_NE(ClAudioData::allocateCueHandle(request(23, 27), false, false), 0);
    EXPECT_EQ(ClAudioData::allocateCueHandle(request(23, 28), false, false), 0);
    EXPECT_EQ(ClAudioData::allocateCueHandle(request(23, -1), false, false), 0);
    // A silence lasts as long as its record says.
    int silence = ClAudioData::allocateCueHandle(request(24), false, false);
    ClAudioData::keyOnCue(silence);
    // The silence lasts 20 ms: it still runs after three frames, 15 ms, and is over after five, 25
    // ms.
    run(3);
    EXPECT_FALSE(ClAudioData::isCueIdle(silence));
    run(2);
    EXPECT_TRUE(ClAudioData::isCueIdle(silence));
    EXPECT_FALSE(ClAudioData::isCuePlaying(silence));
}

TEST_F(ClAudioCuesTest, ASeventeenthCategoryIsRefused)
{
    BankOptions o = toneBank();
    for (int i = 0; i < 8; ++i)
    {
        // Every cue names a category of its own, so each allocation that succeeds adds one to the
        // table.
        o.mCues.push_back(cue(30 + i, ClCueType::eWave, 0, 300 + i));
    }
    loadBank(o);
    // Ten fixed categories, then six more.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_NE(ClAudioData::allocateCueHandle(request(30 + i), false, false), 0);
    }
    EXPECT_EQ(ClAudioData::allocateCueHandle(request(36), false, false), 0);
    // The refused cue leaves the table at 16, the ten fixed ones and the six added.
    EXPECT_EQ(ClAudioData::categories().categoryCount(), 16);
}

TEST_F(ClAudioCuesTest, PreDelaysFootstepsAndTheListener)
{
    BankOptions o = toneBank();
    BankCue delayed = cue(40, ClCueType::eWave, 0);
    // Both ends of the range are the same, so the drawn delay is exactly 120 ms: 100 ms of ticks
    // are too few and 20 more start the cue.
    delayed.maPreDelay[0] = delayed.maPreDelay[1] = 120;
    o.mCues.push_back(delayed);
    o.mLists.push_back(BankList{3, {{1, 0, 1}}});
    o.mLists.push_back(BankList{3, {{1, 0, 2}}});
    // Two feet with 28 materials each; -1 means no list. Material 4 gets list 0 for one foot and
    // list 1 for the other, and these play waves 1 and 2.
    std::array<int, 56> feet;
    feet.fill(-1);
    feet[4] = 0;
    feet[28 + 4] = 1;
    o.mFootsteps.push_back(feet);
    o.mCues.push_back(cue(41, ClCueType::eFootstep, 0));
    BankCue positional = cue(42, ClCueType::eWave, 0);
    positional.mFlags = ClCueType::scSpatialised;
    o.mCues.push_back(positional);
    o.mWaves[1].mSampleRate = 22050;
    o.mWaves[2].mSampleRate = 16000;
    loadBank(o);
    const int handle = ClAudioData::allocateCueHandle(request(40), false, false);
    ClAudioData::keyOnCue(handle);
    EXPECT_FALSE(ClAudioData::isCuePlaying(handle));
    ClAudioData::tickCues(100.0f);
    EXPECT_FALSE(ClAudioData::isCuePlaying(handle));
    ClAudioData::tickCues(20.0f);
    EXPECT_TRUE(ClAudioData::isCuePlaying(handle));
    // Feet take turns, whoever plays them.
    std::vector<int> steps;
    for (int i = 0; i < 3; ++i)
    {
        int step = ClAudioData::allocateCueHandle(request(41, 4), false, false);
        steps.push_back(waveOf(step));
        // Each step is freed before the next is asked for, so the foot whose turn it is cannot be
        // kept in the cue.
        ClAudioData::freeCue(step);
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 1}));
    // A positional fire-and-forget cue before the listener is valid goes at once.
    Request at = request(42);
    at.mb3D = true;
    at.mPosition = ClVector3d(1.0f, 2.0f, 0.0f);
    const int before = ClAudioData::getCueCount();
    const int early = ClAudioData::allocateCueHandle(at, false, true);
    ASSERT_NE(early, 0);
    ClAudioData::keyOnCue(early);
    EXPECT_EQ(ClAudioData::translateHandle(early), nullptr);
    EXPECT_EQ(ClAudioData::getCueCount(), before);
}

TEST_F(ClAudioCuesTest, LayeredCuesFanOut)
{
    BankOptions o = toneBank();
    o.mLayered.push_back({1, 1, 1, 1, 1, 1, 1, 1, 1, 1});
    o.mLayered.push_back({1, 51});
    o.mCues.push_back(cue(50, ClCueType::eLayered, 0));
    o.mCues.push_back(cue(51, ClCueType::eSilence, 10));
    o.mCues.push_back(cue(52, ClCueType::eLayered, 1));
    loadBank(o);
    int ten = ClAudioData::allocateCueHandle(request(50), false, false);
    ASSERT_NE(ten, 0);
    // Of the ten layers eight get a cue. The layered handle is of another kind, so
    // translateHandle() does not find it among the ordinary cues.
    EXPECT_EQ(ClAudioData::getCueCount(), 8);
    EXPECT_EQ(ClAudioData::translateHandle(ten), nullptr);
    ClAudioData::freeCue(ten);
    // A freed layered record stays in the table until the next tick clears it away.
    ClAudioData::tickCues(5.0f);
    EXPECT_EQ(ClAudioData::getLayeredCueCount(), 0);
    // Idle once every layer was seen idle: the silence ends first, the tone later.
    const int both = ClAudioData::allocateCueHandle(request(52), false, false);
    ClAudioData::keyOnCue(both);
    EXPECT_TRUE(ClAudioData::isCuePlaying(both));
    // After 15 ms the 10 ms silence is over, while the tone of 1,600 samples lasts 50 ms. The
    // layered cue must not count as idle on its first idle layer.
    run(3);
    EXPECT_FALSE(ClAudioData::isCueIdle(both));
    EXPECT_TRUE(ClAudioData::isCuePlaying(both));
    run(60);
    EXPECT_TRUE(ClAudioData::isCueIdle(both));
    EXPECT_FALSE(ClAudioData::isCuePlaying(both));
    // Fire-and-forget: the layered record goes at the next tick, its layers play on.
    const int loose = ClAudioData::allocateCueHandle(request(52), false, true);
    ClAudioData::keyOnCue(loose);
    const int layers = ClAudioData::getCueCount();
    ClAudioData::tickCues(5.0f);
    EXPECT_EQ(ClAudioData::translateHandle(loose), nullptr);
    // Losing the layered record must not take its layers along, so the number of ordinary cues
    // stays the same.
    EXPECT_EQ(ClAudioData::getCueCount(), layers);
}

TEST_F(ClAudioCuesTest, AnExclusiveGroupKeepsOthersOut)
{
    BankOptions o = toneBank();
    BankCue first = cue(60, ClCueType::eWave, 0);
    first.mFlags = ClCueType::scSpatialised;
    // While a cue of the group plays, another of the same group is kept out within 10 units of it
    // for up to 1,000 ms.
    first.mExclusiveGroup = 5;
    first.mExclusiveTime = 1000.0f;
    first.mExclusiveRadius = 10.0f;
    BankCue second = first;
    second.mCueId = 61;
    BankCue elsewhere = first;
    elsewhere.mCueId = 62;
    elsewhere.mExclusiveGroup = 6;
    o.mCues.insert(o.mCues.end(), {first, second, elsewhere});
    loadBank(o);
    ClMatrix identity;
    identity.loadIdentity();
    ClAudioData::setListener(ClVector3d(0.0f, 0.0f, 0.0f), identity);
    // The listener counts as valid after this tick, and a positional cue needs that to be keyed
    // on.
    ClAudioData::tickListener();
    Request at = request(60);
    at.mb3D = true;
    at.mPosition = ClVector3d(3.0f, 0.0f, 0.0f);
    const int playing = ClAudioData::allocateCueHandle(at, false, false);
    ClAudioData::keyOnCue(playing);
    ASSERT_TRUE(ClAudioData::isCuePlaying(playing));
    // Same group and same place, so refused. At x = 30 it is 27 units from the playing cue, past
    // the radius of 10, and allowed. Cue 62 is 1 unit away but in another group.
    at.mCueId = 61;
    EXPECT_EQ(ClAudioData::allocateCueHandle(at, false, false), 0);
    at.mPosition = ClVector3d(30.0f, 0.0f, 0.0f);
    EXPECT_NE(ClAudioData::allocateCueHandle(at, false, false), 0);
    at.mPosition = ClVector3d(3.0f, 1.0f, 0.0f);
    at.mCueId = 62;
    EXPECT_NE(ClAudioData::allocateCueHandle(at, false, false), 0);
    // Out of reach with the range test on: beyond the falloff of 100.
    at.mCueId = 60;
    // Almost 200 units from the playing cue, so the exclusive group cannot be what refuses this
    // one.
    at.mPosition = ClVector3d(200.0f, 0.0f, 0.0f);
    EXPECT_EQ(ClAudioData::allocateCueHandle(at, true, true), 0);
}

// One listener move updates every positional cue with its own category's volume.
TEST_F(ClAudioCuesTest, MovingTheListenerGivesEachPositionalCueItsCategorysVolume)
{
    BankOptions o = toneBank();
    o.mCues[0].mFlags = ClCueType::scSpatialised;
    BankCue speech = o.mCues[0];
    speech.mCueId = 2;
    speech.mCategory = 50; // group 1
    o.mCues.push_back(speech);
    loadBank(o);
    // More cues than the distance stage takes at a time.
    constexpr int scCues = ClAudioVirtualMachine::scTickBatch + 3;
    int handles[scCues] = {};
    for (int i = 0; i < scCues; ++i)
    {
        // Every third cue is speech, so both categories occur within one batch and a volume taken
        // once for the whole batch would show.
        Request r = request(i % 3 == 1 ? 2 : 1);
        r.mb3D = true;
        handles[i] = ClAudioData::allocateCueHandle(r, false, false);
        ASSERT_NE(handles[i], 0);
    }
    run(1);
    const auto volumeOf = [](int handle)
    {
        const ClAudioData::ClCue* cue = ClAudioData::translateHandle(handle);
        const ClAudioCue* machine = cue ? ClAudioCue::fromHandle(cue->mMachineCue) : nullptr;
        // A cue without a machine cue reads as 1, 1. The volumes expected here are 0 or below, so
        // a lost cue fails the comparison.
        const ClVector2d v = machine
                                 ? static_cast<ClAudioWaveCue*>(machine->getImplementation())->getVoice()->getVolume()
                                 : ClVector2d(1.0f, 1.0f);
        return std::pair<float, float>(v.x, v.y);
    };
    using Pair = std::pair<float, float>;
    ClMatrix identity;
    identity.loadIdentity();
    for (float speechVolume : {-12.0f, -3.0f})
    {
        SCOPED_TRACE(speechVolume);
        ClAudioData::setCategoryGroupVolume(1, speechVolume, speechVolume / 2.0f);
        // Within the inner radius: the distance stage adds nothing.
        ClAudio::setListener(ClVector3d(1.0f, 0.0f, 0.0f), identity);
        for (int i = 0; i < scCues; ++i)
        {
            EXPECT_EQ(volumeOf(handles[i]), i % 3 == 1 ? Pair(speechVolume, speechVolume / 2.0f) : Pair(0.0f, 0.0f))
                << "cue " << i;
        }
    }
    // Beyond the inner radius only the move itself changes the volumes: every
    // cue's, the last few too.
    ClAudio::setListener(ClVector3d(40.0f, 0.0f, 0.0f), identity);
    // At 40 units the distance lowers the volume too. Cue 0 stands for the plain cues and cue 1
    // for the speech, and all others must match their own kind exactly.
    const Pair far = volumeOf(handles[0]);
    EXPECT_LT(far.first, -1.0f);
    for (int i = 0; i < scCues; ++i)
    {
        EXPECT_EQ(volumeOf(handles[i]), volumeOf(handles[i % 3 == 1 ? 1 : 0])) << "cue " << i;
        // The speech group is still at -3 dB from the last pass, so the loss by distance comes on
        // top of it.
        EXPECT_LT(volumeOf(handles[i]).first, i % 3 == 1 ? -3.0f - 1.0f : -1.0f) << "cue " << i;
    }
}

// The distance stage takes each cue's own type: its radius, whether its gain
// is inverted and its priority class.
TEST_F(ClAudioCuesTest, EachPositionalCueMovesByItsOwnType)
{
    BankOptions o = toneBank();
    o.mCues[0].mFlags = ClCueType::scSpatialised;
    BankCue inverted = o.mCues[0];
    inverted.mCueId = 2;
    inverted.mFlags = ClCueType::scSpatialised | ClCueType::scInvertedGain;
    inverted.mPriorityClass = 0;
    BankCue wide = o.mCues[0];
    wide.mCueId = 3;
    wide.mInnerRadius = 50.0f;
    wide.mPriorityClass = 2;
    o.mCues.push_back(inverted);
    o.mCues.push_back(wide);
    loadBank(o);
    struct Case
    {
        int mCueId;
        float mVolume;
        int mPriority;
    };
    // 20 units away: past the first type's inner radius of 10, inside the third's 50.
    const Case cases[] = {{1, 20.0f * std::log10(0.9f), 1000 + int(999.0f * 0.1f)}, {2, -20.0f, 1}, {3, 0.0f, 2000}};
    int handles[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        Request r = request(cases[i].mCueId);
        r.mb3D = true;
        handles[i] = ClAudioData::allocateCueHandle(r, false, false);
        ASSERT_NE(handles[i], 0);
    }
    run(1);
    ClMatrix identity;
    identity.loadIdentity();
    ClAudio::setListener(ClVector3d(20.0f, 0.0f, 0.0f), identity);
    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(cases[i].mCueId);
        const ClAudioData::ClCue* cue = ClAudioData::translateHandle(handles[i]);
        const ClAudioCue* machine = cue ? ClAudioCue::fromHandle(cue->mMachineCue) : nullptr;
        ASSERT_NE(machine, nullptr);
        const ClAudioVoice* voice = static_cast<ClAudioWaveCue*>(machine->getImplementation())->getVoice();
        EXPECT_NEAR(voice->getVolume().x, cases[i].mVolume, 0.01f);
        EXPECT_EQ(voice->getPriority(), cases[i].mPriority);
    }
}

// Ducks, group volumes and pauses reach a playing cue's voice.
TEST_F(ClAudioCuesTest, CategoryChangesReachThePlayingCue)
{
    BankOptions o = toneBank();
    // The wave must loop and the cue must say so, or the tone would end during the steps and
    // silence would prove nothing.
    o.mWaves[0].mbLoop = true;
    o.mCues[0].mFlags = ClCueType::scLooping;
    loadBank(o);
    const int handle = ClAudioData::allocateCueHandle(request(1), false, false);
    ClAudioData::keyOnCue(handle);
    AXHostCaptureOutput(true);
    const auto peak = [this]
    {
        int16_t pairs[2 * 1600];
        // This first read empties the capture, so the peak comes from the eight frames run next
        // and not from what an earlier step left behind.
        AXHostReadOutput(pairs, 1600);
        run(8);
        const uint32_t n = AXHostReadOutput(pairs, 1600);
        // A play state waits for the next frame: the first three are the change's.
        int top = 0;
        for (uint32_t i = 2 * 3 * AX_FRAME_SAMPLES; i < 2 * n; ++i)
        {
            top = std::max(top, std::abs(int(pairs[i])));
        }
        return top;
    };
    const int loud = peak();
    ASSERT_GT(loud, 2000);
    struct Step
    {
        const char* mName;
        std::function<void()> mChange;
        bool mbHeard;
    };
    // Each change is followed by its reverse, so every silent step starts from an audible cue and
    // has one cause. Category 10 answers to volume group 3 and to pause group 5; the two
    // numberings are separate.
    const Step steps[] = {
        {"ducked", [] { ClAudioData::duckCategory(10, 0.0f, -96.0f); }, false},
        {"unducked", [] { ClAudioData::unduckCategory(10, 0.0f); }, true},
        {"group 3 down", [] { ClAudioData::setCategoryGroupVolume(3, -96.0f, -96.0f); }, false},
        {"group 3 up", [] { ClAudioData::setCategoryGroupVolume(3, 0.0f, 0.0f); }, true},
        {"frozen clock", [] { ClAudioData::pauseCategoryGroup(5, true); }, false},
        {"thawed", [] { ClAudioData::pauseCategoryGroup(5, false); }, true},
        {"master pause", [] { ClAudioData::masterPause(true); }, false},
        {"master resumed", [] { ClAudioData::masterPause(false); }, true},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.mName);
        step.mChange();
        // Ducks and pauses are carried to the cues by this tick, which run() does not make.
        ClAudioData::tickCategories(5.0f);
        const int top = peak();
        // At -96 dB even a full-scale sample of 32,767 comes to about half a unit, so half the
        // first peak separates the two cases clearly.
        EXPECT_EQ(top > loud / 2, step.mbHeard) << top;
    }
    EXPECT_TRUE(ClAudioData::isCategoryPaused(10) == false);
    ClAudioData::pauseCategoryGroup(5, true);
    EXPECT_TRUE(ClAudioData::isCategoryPaused(10));
}

// Reloading a bank unbinds every cue of it: stopped, silent, freed as usual.
TEST_F(ClAudioCuesTest, APurgedBankUnbindsItsCues)
{
    loadBank(toneBank());
    const int playing = ClAudioData::allocateCueHandle(request(1), false, false);
    int waiting = ClAudioData::allocateCueHandle(request(1), false, false);
    ClAudioData::keyOnCue(playing);
    run(2);
    // Asking for the bank again overwrites the header memory that the cues point into, so they
    // have to let go of it first.
    ASSERT_TRUE(ClAudioData::loadBank(1, "test.bnk"));
    for (int i = 0; i < 10 && ClAudioData::isBankLoading(1); ++i)
    {
        ClAudioData::tickBanks();
    }
    for (int handle : {playing, waiting})
    {
        const ClAudioData::ClCue* cue = ClAudioData::translateHandle(handle);
        ASSERT_NE(cue, nullptr);
        // The handles stay valid for their owners; just the tie to the bank's data is cut.
        EXPECT_EQ(cue->mpBankType, nullptr);
    }
    ClAudioData::keyOnCue(waiting);
    EXPECT_FALSE(ClAudioData::isCuePlaying(waiting));
    run(4);
    EXPECT_TRUE(ClAudioData::isCueIdle(playing));
    ClAudioData::freeCue(waiting);
    // The cue that was playing is idle but still owned, so it keeps its record until its owner
    // frees it.
    EXPECT_EQ(ClAudioData::getCueCount(), 1);
}

// The speaker mode follows the console's sound setting through the hardware
// configuration, not always surround.
TEST_F(ClAudioCuesTest, TheSpeakerModeFollowsTheConsole)
{
    const struct
    {
        uint8_t mConsole;
        int mMode;
        uint32_t mMix;
    } cases[] = {{SC_SOUND_MODE_MONO, 0, MIX_SOUND_MODE_MONO},
                 {SC_SOUND_MODE_STEREO, 1, MIX_SOUND_MODE_STEREO},
                 {SC_SOUND_MODE_SURROUND, 2, MIX_SOUND_MODE_DPL2}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mMode);
        SCHostSetSoundMode(c.mConsole);
        // The configuration has to take in the console's setting again before it can report it.
        InHardwareConfiguration::instance().setToDefaults();
        EXPECT_EQ(ClAudioData::hardwareSpeakerMode(), c.mMode);
        // hardwareSpeakerMode() just reports a mode. The mixer changes when that mode is handed to
        // the machine.
        ClAudioVirtualMachine::setSpeakerMode(ClAudioData::hardwareSpeakerMode());
        EXPECT_EQ(MIXGetSoundMode(), c.mMix);
    }
    // The loop leaves the console on surround, and this setting outlives the test, so stereo is
    // put back for whatever runs next.
    SCHostSetSoundMode(SC_SOUND_MODE_STEREO);
    InHardwareConfiguration::instance().setToDefaults();
}

// A freed silence cue has no voice to stop: it goes on the next tick, not
// when its length has played.
TEST_F(ClAudioCuesTest, AFreedSilenceCueGoesOnTheNextTick)
{
    BankOptions o = toneBank();
    // Kind 0 is a silence, here 10,000 ms long, or 2,000 frames. The few frames run below cannot
    // reach its end, so it can go only because it was freed.
    o.mCues.push_back(cue(2, 0, 10000));
    o.mCues.back().mFlags = ClCueType::scLooping;
    loadBank(o);
    int handle = ClAudioData::allocateCueHandle(request(2), false, false);
    ASSERT_NE(handle, 0);
    ClAudioData::keyOnCue(handle);
    run(2);
    EXPECT_TRUE(ClAudioData::isCuePlaying(handle));
    ClAudioData::freeCue(handle);
    run(1);
    EXPECT_EQ(ClAudioData::getCueCount(), 0);
    EXPECT_EQ(ClAudioData::categories().findCategory(10)->mCueCount, 0);
}

// Ranges that are numbers but far out of reach: the rate is bounded before it
// becomes whole Hz, the pan angle lands in 0..360 at once, the volume clamps.
TEST_F(ClAudioCuesTest, FarRangesGiveABoundedRateAPanAngleAndAVolume)
{
    BankOptions o = toneBank();
    const struct
    {
        float maPitch[2];
        float maPan[2];
        float maVolume[2];
    } cases[] = {
        {{1.0e30f, 1.0e30f}, {-1.0e30f, -1.0e30f}, {-3.0e38f, 3.0e38f}},
        {{-3.0e38f, 3.0e38f}, {-3.0e38f, 3.0e38f}, {1.0e30f, 1.0e30f}},
        {{0.0f, 0.0f}, {-725.0f, -725.0f}, {0.0f, 0.0f}},
    };
    int id = 2;
    for (const auto& c : cases)
    {
        BankCue far = cue(id++, 1, 0);
        far.mFlags = ClCueType::scRandomPan;
        std::copy(c.maPitch, c.maPitch + 2, far.maPitch);
        std::copy(c.maPan, c.maPan + 2, far.maPan);
        std::copy(c.maVolume, c.maVolume + 2, far.maVolume);
        o.mCues.push_back(far);
    }
    loadBank(o);
    for (int cueId = 2; cueId < id; ++cueId)
    {
        SCOPED_TRACE(cueId);
        int handle = ClAudioData::allocateCueHandle(request(cueId), false, false);
        ASSERT_NE(handle, 0);
        const float angle = ClAudioData::translateHandle(handle)->mPanAngle;
        // An angle that is not a number fails both of these comparisons, so they check for that as
        // well.
        EXPECT_GE(angle, 0.0f);
        EXPECT_LE(angle, 360.0f);
        // Keyed on and run, so that the extreme rate and volume really go through the machine and
        // the mixer.
        ClAudioData::keyOnCue(handle);
        run(2);
        ClAudioData::freeCue(handle);
        run(1);
    }
    // The last cue added is the one with the ordinary pan range, whose result can be given
    // exactly.
    const int handle = ClAudioData::allocateCueHandle(request(id - 1), false, false);
    EXPECT_FLOAT_EQ(ClAudioData::translateHandle(handle)->mPanAngle, 355.0f);
}
