#include <gtest/gtest.h>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/ScriptWrappers/QzEngineWrappers.h"
#include "support/NativeCallHarness.h"
#include "support/SoundBanks.h"

namespace
{
class QzSoundWrappersTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        mHarness.declare("sauPlayCue", 4, 0);
        mHarness.declare("sauPlaylistKeyOn", 1, 0);
        ASSERT_TRUE(mHarness.load());
    }

    NativeCallHarness mHarness{&QzRegSoundWrappers};
};
} // namespace

TEST_F(QzSoundWrappersTest, PlayCueSoundsOnceIn2DAtItsVolumesAndKeyOnStartsAPlayer)
{
    SoundBanks sound;
    ASSERT_TRUE(sound.load(SoundBanks::silentBank(1, {}, {7})));
    mHarness.invoke("sauPlayCue", {1u, 7u, floatBits(-6.0f), floatBits(-12.0f)});
    const ClAudioData::ClCue* played = nullptr;
    ASSERT_EQ(SoundBanks::countLive(1, 7, &played), 1);
    EXPECT_TRUE(played->mFlags & ClAudioData::scKeyedOn);
    EXPECT_FALSE(played->mFlags & ClAudioData::scPositional) << "a spatialised cue played in 2D";
    EXPECT_FLOAT_EQ(played->maVolume[0], -6.0f);
    EXPECT_FLOAT_EQ(played->maVolume[1], -12.0f);
    mHarness.invoke("sauPlayCue", {1u, 8u, 0u, 0u});
    EXPECT_EQ(ClAudioData::getCueCount(), 1) << "no such cue";

    ASSERT_TRUE(sound.playMusic(0, 1, 0, false));
    SoundBanks::runFrames(2);
    EXPECT_EQ(ClAudioData::getPlaylistState(0), ClAudioData::ePlaylistReady);
    mHarness.invoke("sauPlaylistKeyOn", {0u});
    EXPECT_TRUE(SoundBanks::runUntilPlaying(0, 0));
}
