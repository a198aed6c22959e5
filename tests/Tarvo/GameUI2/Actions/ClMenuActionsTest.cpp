/*
 * Tests four menu actions: the level transition, the sound player, the music pause and the segment
 * player. Each is triggered directly with input bits, and the checks look at the bits it returns
 * and at the state it leaves in the transition or audio code. The sound tests first put banks on
 * the disc, and the segment test also loads hooks that map sound names to cues. Transition and
 * audio state is static, so the fixture and the tests restore it.
 */
#include <gtest/gtest.h>

#include <string>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/EngineGUI/Decorators/ClTriggerDecorator.h"
#include "Tarvo/DB/ClDB.h"
#include "Tarvo/GameUI2/Actions/ClPauseMusicAction.h"
#include "Tarvo/GameUI2/Actions/ClPlaySegmentAction.h"
#include "Tarvo/GameUI2/Actions/ClPlaySoundAction.h"
#include "Tarvo/GameUI2/Actions/ClTransitionAction.h"
#include "Tarvo/Mode/ClGameModeTransition.h"
#include "support/DbWriter.h"
#include "support/MachineFixtures.h"
#include "support/SoundBanks.h"

namespace
{
class ClMenuActionsTest : public DiscTest
{
protected:
    void SetUp() override
    {
        DiscTest::SetUp();
        ClGameModeTransition::hostReset();
    }
    void TearDown() override
    {
        // Runs after every test, including those that never loaded the hooks.
        ClDB::unload(QzMakeSymbol("AudioHookDB"));
        ClGameModeTransition::hostReset();
        DiscTest::TearDown();
    }
    // Hooks named after their cues in bank 3.
    static bool loadHooks()
    {
        DbWriter db;
        db.row().setString("NAME", "default");
        // All three hooks point into bank 3: "Speech" to cue 1, "Loop" to cue 2 and "Other" to cue
        // 4. The segment test counts live cues by these numbers.
        for (const auto& [name, cue] : {std::pair<const char*, int>{"Speech", 1}, {"Loop", 2}, {"Other", 4}})
        {
            db.row().setString("NAME", name).setInt("BANK", 3).setInt("CUE", cue).setInt("PRIORITY", 1);
        }
        return loadDbImage("AudioHookDB", db.write());
    }
};

TEST_F(ClMenuActionsTest, ATransitionGoesOnSelectWithItsNamesCut)
{
    ClTransitionAction transition;
    transition.setLevelName("a_level_named_too_long");
    transition.setMovieName(nullptr);
    transition.setRespawnId(300);
    // The 22 characters are cut to the first 15. A null movie name reads back as an empty string,
    // not as null.
    EXPECT_STREQ(transition.getLevelName(), "a_level_named_t");
    EXPECT_STREQ(transition.getMovieName(), "");
    EXPECT_EQ(transition.trigger(MASK_BACK), MASK_BACK);
    EXPECT_FALSE(ClGameModeTransition::transitionSignaled());
    // The select bit is consumed and the back bit handed on.
    EXPECT_EQ(transition.trigger(MASK_SELECT | MASK_BACK), MASK_BACK);
    EXPECT_TRUE(ClGameModeTransition::transitionSignaled());
    EXPECT_STREQ(ClGameModeTransition::getLevelName(), "a_level_named_t");
    EXPECT_STREQ(ClGameModeTransition::getMovieName(), "");
}

TEST_F(ClMenuActionsTest, SoundsNeverConsumeInputAndTheEmptyNameAddsNothing)
{
    ClPlaySoundAction sound;
    sound.addSoundMask(MASK_NEXT, ClHashedString(""));
    EXPECT_EQ(sound.getSoundMasks(), nullptr);
    sound.addSoundMask(MASK_NEXT, ClHashedString("Other"));
    sound.addSoundMask(MASK_NEXT | MASK_PREV, ClHashedString("Speech"));
    ASSERT_NE(sound.getSoundMasks(), nullptr);
    // Entries keep the order in which they were added: "Other" is the head and "Speech" follows
    // it. Both contain the next bit, and neither replaces the other.
    EXPECT_EQ(sound.getSoundMasks()->mSoundName.getSymbol(), QzMakeSymbol("Other"));
    EXPECT_EQ(sound.getSoundMasks()->mpNext->mMask, MASK_NEXT | MASK_PREV);
    // Covers no bits, one matching bit, and a matching bit mixed with a foreign one; the mask
    // comes back whole each time.
    for (int mask : {0, int(MASK_NEXT), int(MASK_SELECT | MASK_PREV)})
    {
        EXPECT_EQ(sound.trigger(mask), mask);
    }
    ClPauseMusicAction music;
    music.addMask(MASK_GOTFOCUS, false);
    EXPECT_EQ(music.trigger(MASK_GOTFOCUS | MASK_SELECT), MASK_GOTFOCUS | MASK_SELECT);
}

TEST_F(ClMenuActionsTest, PausedMusicPlaysWhileTheMenuHasTheFocus)
{
    SoundBanks sound(&mDisc);
    ClPauseMusicAction music;
    // The flag says what the event does to the music: false resumes it, true pauses it.
    music.addMask(MASK_GOTFOCUS, false);
    music.addMask(MASK_LOSTFOCUS, true);
    // Music that was not paused is left alone.
    music.trigger(MASK_GOTFOCUS);
    EXPECT_FALSE(ClAudio::isCategoryPaused(ClPauseMusicAction::scMusicCategory));
    // The state turns active only when the action itself has resumed paused music, so here it
    // stays inactive.
    EXPECT_EQ(music.getState(), ClPauseMusicAction::STATE_INACTIVE);

    ClAudio::pauseCategory(ClPauseMusicAction::scMusicCategory);
    music.trigger(MASK_GOTFOCUS);
    EXPECT_FALSE(ClAudio::isCategoryPaused(ClPauseMusicAction::scMusicCategory));
    EXPECT_EQ(music.getState(), ClPauseMusicAction::STATE_ACTIVE);
    music.trigger(MASK_LOSTFOCUS);
    EXPECT_TRUE(ClAudio::isCategoryPaused(ClPauseMusicAction::scMusicCategory));
    EXPECT_EQ(music.getState(), ClPauseMusicAction::STATE_INACTIVE);
    // The pause belongs to the shared audio system, so it is lifted again before other tests run.
    ClAudio::resumeCategory(ClPauseMusicAction::scMusicCategory);
}

TEST_F(ClMenuActionsTest, ASegmentPlaysOnceAtATimeAndALostCueDoesNotBlockIt)
{
    SoundBanks sound(&mDisc);
    // Cues 1 and 4 come from the silent bank; cue 2 is added by hand as the looping one. Both the
    // bank and the hooks must be loaded before the trigger, which goes from a name through its
    // hook to a cue.
    BankOptions bank = SoundBanks::silentBank(3, {1, 4});
    bank.mCues.push_back(SoundBanks::silence(2, 100, false, true));
    ASSERT_TRUE(sound.load(bank));
    ASSERT_TRUE(loadHooks());

    ClPlaySegmentAction segment;
    // The order matters: the looping sound stands first to show that it is skipped, and "Other"
    // last to show that the search ends at "Speech".
    segment.addSoundMask(MASK_NEXT_VALUE, ClHashedString("Loop"));
    segment.addSoundMask(MASK_NEXT_VALUE, ClHashedString("Speech"));
    segment.addSoundMask(MASK_NEXT_VALUE, ClHashedString("Other"));
    // The looping cue is passed over; the first other one plays.
    EXPECT_EQ(segment.trigger(MASK_NEXT_VALUE), MASK_NEXT_VALUE);
    const int first = segment.getCueHandle();
    ASSERT_NE(first, 0);
    // One live cue 1 and none of cues 2 and 4 shows that a single trigger starts a single sound,
    // though all three entries match.
    EXPECT_EQ(SoundBanks::countLive(3, 1), 1);
    EXPECT_EQ(SoundBanks::countLive(3, 2), 0);
    EXPECT_EQ(SoundBanks::countLive(3, 4), 0);

    // Again while it sounds: nothing new.
    segment.trigger(MASK_NEXT_VALUE);
    EXPECT_EQ(segment.getCueHandle(), first);
    EXPECT_EQ(SoundBanks::countLive(3, 1), 1);

    // An audio reset frees the cue behind the action's back: the next press
    // plays again instead of waiting for good.
    int lost = first;
    // A copy is passed, so `first` still holds the old handle for the check that it no longer
    // plays.
    ClAudio::freeCue(lost);
    ClAudio::tick();
    EXPECT_FALSE(ClAudio::isCuePlaying(first));
    segment.trigger(MASK_NEXT_VALUE);
    // Only a nonzero handle is required, as the new one need not differ from the freed one. The
    // live count shows that a cue really sounds.
    EXPECT_NE(segment.getCueHandle(), 0);
    EXPECT_EQ(SoundBanks::countLive(3, 1), 1);

    // Once it has finished, the next press plays it anew.
    SoundBanks::advance(200);
    segment.trigger(MASK_NEXT_VALUE);
    EXPECT_EQ(SoundBanks::countLive(3, 1), 1);
    // A bit outside the masks is handed back unchanged.
    EXPECT_EQ(segment.trigger(MASK_SELECT), MASK_SELECT);
}
} // namespace
