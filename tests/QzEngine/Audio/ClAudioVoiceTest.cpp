/*
 * Checks how cue voices compete for the smaller supply of mixer voices. A voice waits in the
 * pending list from its allocation, and moves to the active list when it is keyed on and a mixer
 * voice can be had. Both lists are sorted with the highest priority number, the least important
 * voice, at the head, where a newcomer looks for one to steal. Stepping the fixture drives the
 * retries, the endings and the return of mixer voices.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "QzEngine/Audio/ClAudioMachineVoice.h"
#include "QzEngine/Audio/ClAudioMachineVoice_Wii_AX.h"
#include "QzEngine/Audio/ClAudioVoice.h"
#include "QzEngine/Audio/ClAudioWaveCue.h"
#include "tests/QzEngine/Audio/AudioMachineFixture.h"

namespace
{
// The handle must be live and belong to a wave cue: fromHandle gives null for a stale one, and the
// cast is unchecked.
ClAudioVoice* voiceOf(int cue)
{
    return static_cast<ClAudioWaveCue*>(ClAudioCue::fromHandle(cue)->getImplementation())->getVoice();
}

std::vector<int> priorities(ClAudioVoice* head)
{
    std::vector<int> out;
    for (ClAudioVoice* v = head; v; v = v->getNext())
    {
        out.push_back(v->getPriority());
    }
    return out;
}
} // namespace

class ClAudioVoiceTest : public AudioMachineTest
{
protected:
    // `count` looping cues keyed on, with the priorities given (the last repeated).
    std::vector<int> fill(int count, std::vector<int> priority)
    {
        // A looping wave does not run out, so these voices hold their mixer voices for as long as
        // a test needs.
        const Wave wave = toneWave(1400, true);
        std::vector<int> cues;
        for (int i = 0; i < count; ++i)
        {
            // With {3000, 1} the first cue gets 3000 and all later ones 1. The list must not be
            // empty, or size() - 1 wraps round.
            const int p = priority[size_t(i) < priority.size() ? size_t(i) : priority.size() - 1];
            // Owners start at 100, clear of the owner 1 that the tests use for their own cue.
            cues.push_back(allocateCue(100 + i, wave, p, false, true));
            ClAudioVirtualMachine::keyOnCue(cues.back(), 100 + i);
        }
        step();
        return cues;
    }
};

TEST_F(ClAudioVoiceTest, ANewVoiceStealsOnlyFromALessImportantOne)
{
    struct Case
    {
        const char* mName;
        int mVictimPriority; // of the first of 48 active voices; the rest are class 0
        int mNewPriority;
        bool mbStarts;
    };
    // Stealing needs a victim whose number is strictly higher than the newcomer's: 3000 against
    // 1000 gives way, while 1 against 3000 and 1000 against 1000 do not.
    const Case cases[] = {
        {"class 3 among class 0 steals nothing", 1, 3000, false},
        {"class 1 takes a class 3 voice", 3000, 1000, true},
        {"an equal priority takes nothing", 1000, 1000, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Frees the voices of the previous case, so that fill() can take all of them again.
        ClAudioVirtualMachine::reset();
        const std::vector<int> cues = fill(ClAudioMachineVoice::scVoices, {c.mVictimPriority, 1});
        ASSERT_EQ(ClAudioMachineVoice::pool().getCount(), ClAudioMachineVoice::scVoices);
        const int cue = allocateCue(1, toneWave(), c.mNewPriority);
        ClAudioVirtualMachine::keyOnCue(cue, 1);
        ClAudioVoice* voice = voiceOf(cue);
        // Keyed on, yet still pending: no mixer voice is free, and the steal is left to the steps
        // below.
        EXPECT_TRUE(voice->isPending());
        EXPECT_FALSE(voice->isIdle()) << "waiting for a mixer voice";
        for (int tick = 0; tick < 3; ++tick)
        {
            step();
        }
        EXPECT_EQ(!voice->isPending(), c.mbStarts);
        EXPECT_EQ(voice->isIdle(), !c.mbStarts) << "ends silently after three attempts";
        // The victim's cue ended as if it had played.
        EXPECT_EQ(voiceOf(cues[0])->isIdle(), c.mbStarts);
    }
}

TEST_F(ClAudioVoiceTest, ListsKeepTheLeastImportantFirstAndTheLaterOfEqualsBefore)
{
    const Wave wave = toneWave(1400, true);
    const int a = allocateCue(1, wave, 2000);
    const int b = allocateCue(2, wave, 1000);
    const int c = allocateCue(3, wave, 2000);
    // c stops at the first voice that is not above 2000, which is a, and goes in before it: c, a,
    // b.
    EXPECT_EQ(priorities(ClAudioVoice::getPendingHead()), (std::vector<int>{2000, 2000, 1000}));
    EXPECT_EQ(ClAudioVoice::getPendingHead(), voiceOf(c)) << "the later of two equals first";
    for (int cue : {a, b, c})
    {
        // A key-on reaches a cue only with its own owner number, so each handle is paired with 1,
        // 2 or 3.
        ClAudioVirtualMachine::keyOnCue(cue, cue == a ? 1 : cue == b ? 2 : 3);
    }
    EXPECT_EQ(ClAudioVoice::getActiveCount(), 3);
    EXPECT_EQ(ClAudioVoice::getPendingCount(), 0);
    // Re-sorted within the active list.
    ClAudioCue::fromHandle(b)->setPriority(3500);
    EXPECT_EQ(ClAudioVoice::getActiveHead(), voiceOf(b));
    EXPECT_EQ(priorities(ClAudioVoice::getActiveHead()), (std::vector<int>{3500, 2000, 2000}));
    // The same priority again puts a voice first of its equals, as any re-sort does.
    const auto order = [] {
        std::vector<ClAudioVoice*> out;
        for (ClAudioVoice* v = ClAudioVoice::getActiveHead(); v; v = v->getNext())
        {
            out.push_back(v);
        }
        return out;
    };
    ASSERT_EQ(order(), (std::vector<ClAudioVoice*>{voiceOf(b), voiceOf(c), voiceOf(a)}));
    ClAudioCue::fromHandle(a)->setPriority(2000);
    EXPECT_EQ(order(), (std::vector<ClAudioVoice*>{voiceOf(b), voiceOf(a), voiceOf(c)}));
    // a already leads the voices at 2000, so setting the same value again must change nothing.
    ClAudioCue::fromHandle(a)->setPriority(2000);
    EXPECT_EQ(order(), (std::vector<ClAudioVoice*>{voiceOf(b), voiceOf(a), voiceOf(c)}));
    ClAudioCue::fromHandle(b)->setPriority(3500);
    EXPECT_EQ(order(), (std::vector<ClAudioVoice*>{voiceOf(b), voiceOf(a), voiceOf(c)}));
    EXPECT_EQ(ClAudioVoice::getActiveCount(), 3);
}

// A re-sort starts from where the voice stands; the list it leaves is the one
// a walk from the head gives: before the first voice of no higher priority.
TEST_F(ClAudioVoiceTest, AResortFromAVoicesOwnPlaceMatchesOneFromTheHead)
{
    const Wave wave = toneWave(1400, true);
    std::vector<ClAudioVoice*> model;
    // The reference for the sort: insert before the first voice whose priority is not higher. The
    // voice must be out of the model first, or it would be compared with itself and end up in it
    // twice.
    const auto place = [&model](ClAudioVoice* voice, int priority)
    {
        auto at = model.begin();
        while (at != model.end() && (*at)->getPriority() > priority)
        {
            ++at;
        }
        model.insert(at, voice);
    };
    std::vector<int> cues;
    for (int p : {3000, 2000, 2000, 1500, 1000, 1})
    {
        cues.push_back(allocateCue(int(cues.size()) + 1, wave, p));
        place(voiceOf(cues.back()), p);
    }
    struct Move
    {
        const char* mName;
        size_t mCue;
        int mPriority;
    };
    // Moves build on each other, so their order matters; mCue indexes cues, not the place in the
    // list. Cue 3 goes from 1500 to 1400 to 1000 without changing place, because an equal goes in
    // front of cue 4; cue 4 at 1001 then passes it.
    const Move moves[] = {
        {"in place, a step down", 3, 1400}, {"in place, down to the next one's own", 3, 1000},
        {"a step up", 4, 1001},          {"up into a run of equals", 4, 2000}, {"the same again", 2, 2000},
        {"past the head", 5, 5000},      {"past the tail", 0, 0},              {"down a step", 3, 1499},
        {"to the tail's own priority", 1, 0}, {"the head to its own", 5, 5000},  {"from the tail up", 1, 2500},
        // The start of a run of equals is remembered: it must still start it.
        {"into the run of equals", 0, 2000}, {"into it too", 3, 2000}, {"the same again", 3, 2000},
        {"joining in front of the one remembered", 5, 2000}, {"the same again behind the newcomer", 0, 2000},
        {"the one remembered leaves the run", 0, 900}, {"the same again once more", 3, 2000},
    };
    for (const Move& m : moves)
    {
        SCOPED_TRACE(m.mName);
        ClAudioVoice* voice = voiceOf(cues[m.mCue]);
        // Taken out before setPriority, so that place() sees only the other voices.
        model.erase(std::find(model.begin(), model.end(), voice));
        ClAudioCue::fromHandle(cues[m.mCue])->setPriority(m.mPriority);
        place(voice, m.mPriority);
        std::vector<ClAudioVoice*> list;
        // The cues are not keyed on, so all of them stay in the pending list.
        for (ClAudioVoice* v = ClAudioVoice::getPendingHead(); v; v = v->getNext())
        {
            list.push_back(v);
        }
        EXPECT_EQ(list, model);
        EXPECT_EQ(ClAudioVoice::getPendingCount(), int(model.size()));
    }
}

TEST_F(ClAudioVoiceTest, AForcedDropEndsItsCue)
{
    const int cue = allocateCue(1, toneWave(1400, true), 1, false, true);
    ClAudioVirtualMachine::keyOnCue(cue, 1);
    step(2);
    ClAudioMachineVoice_Wii_AX* mixer = voiceOf(cue)->getMixerVoice();
    ASSERT_NE(mixer, nullptr);
    EXPECT_EQ(mixer->getPlayState(), ClAudioMachineVoice_Wii_AX::PLAY_PLAYING);
    // The wave loops and would not end by itself, so the idle report below can come only from the
    // drop. The mixer pointer is not used after this.
    AXHostDropVoice(mixer->getDspVoice(0));
    step(2);
    ClAudioVirtualMachine::getCueIsIdle(cue, 1);
    EXPECT_TRUE(mHandler.mbIdle);
    EXPECT_EQ(ClAudioMachineVoice::pool().getCount(), 0) << "the mixer voice went back";
}

TEST_F(ClAudioVoiceTest, AStoppedCueGivesItsMixerVoiceBackEvenWhenPaused)
{
    // A paused voice makes no progress of its own, so the stop must not depend on playback running
    // on.
    for (bool paused : {false, true})
    {
        SCOPED_TRACE(paused);
        const int cue = allocateCue(1, toneWave(1400, true), 1, false, true);
        ClAudioVirtualMachine::keyOnCue(cue, 1);
        step(2);
        ClAudioVirtualMachine::pauseCue(cue, 1, paused);
        step(2);
        ClAudioVirtualMachine::stopCue(cue, 1);
        step(3);
        EXPECT_EQ(ClAudioMachineVoice::pool().getCount(), 0);
        // Freed only after the count is checked, so the stop alone has to return the mixer voice.
        ClAudioVirtualMachine::freeCue(cue, 1);
    }
}
