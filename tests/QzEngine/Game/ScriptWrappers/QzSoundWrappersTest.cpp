/*
 * Calls the sound natives the way a script would and checks their effect on cues, playlists,
 * segments, emitters and script events. The fixture declares the natives in one image, and the
 * harness then invokes them with raw 32-bit words, floats passed as their bits. Natives that give
 * up a handle receive a reference to the script variable holding it, so the tests set that
 * variable before the call and read it afterwards.
 */
#include <gtest/gtest.h>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Game/ScriptWrappers/QzEngineWrappers.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Game/Services/ClSoundEmitterService.h"
#include "QzEngine/Game/Services/ClSoundPathEmitterService.h"
#include "support/LogLines.h"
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
        ClServiceManager::initialize(4, ClServiceManager::scLargestServiceSize);
        ScriptImageBuilder& b = mHarness.mBuilder;
        b.addNative("Note");
        const int cls = b.addClass("Speaker");
        // Notes the three words its handler receives, the floats as integers.
        b.addHandler(cls, 0, "SetSegmentVolume",
                     ScriptCode()
                         .load(ScriptCode::Reg::FRAME, -12)
                         .ftoi()
                         .native("Note", 1)
                         .load(ScriptCode::Reg::FRAME, -8)
                         .ftoi()
                         .native("Note", 1)
                         .load(ScriptCode::Reg::FRAME, -4)
                         .native("Note", 1)
                         .ret(3, 0));
        sSpeakerRef = b.addObject(cls, "speaker");
        mVariable = b.addGlobals(1);
        // The numbers are the words taken and the words answered. They have to match the native,
        // or the stack would be off after the call.
        mHarness.declare("sauPlayCue", 4, 0);
        mHarness.declare("sauPlayCue3D", 5, 0);
        mHarness.declare("sauPlaylistKeyOn", 1, 0);
        mHarness.declare("sauAllocateSegmentAndWait", 1, 1);
        mHarness.declare("sauReleaseSegment", 1, 0);
        mHarness.declare("sauStopSegment", 3, 0);
        mHarness.declare("sauAttachSoundEmitter", 3, 1);
        mHarness.declare("sauKeyOffSoundEmitter", 1, 0);
        // Four leading words and eight points of three floats make 28.
        mHarness.declare("sauCreateSoundPathEmitter", 28, 1);
        mHarness.declare("sauKeyOffSoundPathEmitter", 1, 0);
        mHarness.declare("sauSendSetSegmentVolume", 4, 0);
        mHarness.declare("sauSetReverb", 5, 0);
        mHarness.declare("sauLoadBankAsync", 2, 0, true);
        ASSERT_TRUE(mHarness.load());
    }

    // Static so that it can be handed to the harness, which is also why sSpeakerRef is static. It
    // resolves the speaker's header, so it can run only once the image is loaded.
    static void bind()
    {
        QzRegSoundWrappers();
        ClScript::regNativeFunc("Note", &note);
        ClScript::initializeObject(header(sSpeakerRef), QzMakeScriptObject());
    }

    void setVariable(uint32_t value) { QzWriteBE32(ClScript::refToPtr(mVariable), value); }
    uint32_t variable() { return QzReadBE32(ClScript::refToPtr(mVariable)); }
    // Gives 28 words whatever count says, so a test can state a count that differs from the eight
    // points present. Point i lies at (i, 0, 0), which makes it easy to tell which points were
    // kept.
    std::vector<uint32_t> path(int count)
    {
        std::vector<uint32_t> words = {static_cast<uint32_t>(sSpeakerRef), 1u, 7u, static_cast<uint32_t>(count)};
        for (int i = 0; i < 8; ++i)
        {
            for (const float v : {float(i), 0.0f, 0.0f})
            {
                words.push_back(floatBits(v));
            }
        }
        return words;
    }

    static inline int sSpeakerRef = 0;
    NativeCallHarness mHarness{&bind};
    int mVariable = 0;
};
} // namespace

TEST_F(QzSoundWrappersTest, PlayCueSoundsOnceIn2DAtItsVolumesAndKeyOnStartsAPlayer)
{
    SoundBanks sound;
    ASSERT_TRUE(sound.load(SoundBanks::silentBank(1, {}, {7})));
    mHarness.invoke("sauPlayCue", {1u, 7u, floatBits(-6.0f), floatBits(-12.0f)});
    const ClAudioData::ClCue* played = nullptr;
    // Also hands out the cue that was found, whose flags and volumes are checked next.
    ASSERT_EQ(SoundBanks::countLive(1, 7, &played), 1);
    EXPECT_TRUE(played->mFlags & ClAudioData::scKeyedOn);
    EXPECT_FALSE(played->mFlags & ClAudioData::scPositional) << "a spatialised cue played in 2D";
    EXPECT_FLOAT_EQ(played->maVolume[0], -6.0f);
    EXPECT_FLOAT_EQ(played->maVolume[1], -12.0f);
    mHarness.invoke("sauPlayCue", {1u, 8u, 0u, 0u});
    // Still the one cue from before, so the unknown cue 8 added nothing.
    EXPECT_EQ(ClAudioData::getCueCount(), 1) << "no such cue";

    ASSERT_TRUE(sound.playMusic(0, 1, 0, false));
    // Gives the playlist time to become ready; it was not told to play, so the key-on below is
    // what starts it.
    SoundBanks::runFrames(2);
    EXPECT_EQ(ClAudioData::getPlaylistState(0), ClAudioData::ePlaylistReady);
    mHarness.invoke("sauPlaylistKeyOn", {0u});
    EXPECT_TRUE(SoundBanks::runUntilPlaying(0, 0));
}

TEST_F(QzSoundWrappersTest, APositionalCueNeedsBankAndCueAndASegmentThatFailsLeavesNone)
{
    SoundBanks sound;
    ASSERT_TRUE(sound.load(SoundBanks::silentBank(1, {}, {7})));
    // Bank 0 and cue 0 are each refused although the other value is valid.
    for (const auto& [bank, cue] : {std::pair{0u, 7u}, {1u, 0u}})
    {
        mHarness.invoke("sauPlayCue3D", {bank, cue, floatBits(1.0f), floatBits(2.0f), floatBits(3.0f)});
    }
    EXPECT_EQ(ClAudioData::getCueCount(), 0);
    // Puts the listener one unit from the place where the cue will sound, before the cue is
    // started.
    SoundBanks::setListener(ClVector3d(1.0f, 2.0f, 4.0f));
    SoundBanks::runFrames(1);
    mHarness.invoke("sauPlayCue3D", {1u, 7u, floatBits(1.0f), floatBits(2.0f), floatBits(3.0f)});
    const ClAudioData::ClCue* played = nullptr;
    ASSERT_EQ(SoundBanks::countLive(1, 7, &played), 1);
    EXPECT_TRUE(played->mFlags & ClAudioData::scPositional);

    const int before = ClAudioData::getSegmentCount();
    EXPECT_EQ(mHarness.invoke("sauAllocateSegmentAndWait", {0u}).at(0), 0u) << "no name";
    // The failed allocation must not leave a segment behind.
    EXPECT_EQ(ClAudioData::getSegmentCount(), before);

    // Stopping or releasing nothing keeps nothing; the second call finds 0.
    for (const char* name : {"sauReleaseSegment", "sauStopSegment"})
    {
        setVariable(0u);
        // The first word is the reference of the variable and not its value, so the native can
        // write the variable too.
        mHarness.invoke(name, {static_cast<uint32_t>(mVariable), floatBits(-96.0f), floatBits(1.0f)});
        EXPECT_EQ(variable(), 0u);
    }
}

TEST_F(QzSoundWrappersTest, EmittersAnswerCheckedHandlesThatTheirKeyOffsLetGo)
{
    SoundBanks sound;
    ASSERT_TRUE(sound.load(SoundBanks::silentBank(1, {7})));
    const uint32_t speaker = static_cast<uint32_t>(sSpeakerRef);
    // Without a bank, or without an object in the next call, the answer is handle 0.
    EXPECT_EQ(mHarness.invoke("sauAttachSoundEmitter", {speaker, 0u, 7u}).at(0), 0u);
    EXPECT_EQ(mHarness.invoke("sauAttachSoundEmitter", {0u, 1u, 7u}).at(0), 0u);
    const uint32_t emitter = mHarness.invoke("sauAttachSoundEmitter", {speaker, 1u, 7u}).at(0);
    ASSERT_NE(ClServiceManager::getLiveService(int(emitter), ClSoundEmitterService::scType), nullptr);

    // The wrong kind and a foreign address key nothing off.
    for (const uint32_t held : {emitter, 0x12345670u})
    {
        // The variable is cleared even though the handle is refused, so a script does not hold on
        // to a handle of the wrong kind.
        setVariable(held);
        mHarness.invoke("sauKeyOffSoundPathEmitter", {static_cast<uint32_t>(mVariable)});
        EXPECT_EQ(variable(), 0u);
    }
    // The real emitter went through the path key-off unharmed and is still running.
    EXPECT_FALSE(ClServiceManager::getServiceByHandle(int(emitter))->isDone());
    // The loop left the variable at 0, so the handle has to be put back.
    setVariable(emitter);
    mHarness.invoke("sauKeyOffSoundEmitter", {static_cast<uint32_t>(mVariable)});
    EXPECT_EQ(variable(), 0u);
    // Keying off marks the service as done, but its handle can still be looked up here.
    EXPECT_TRUE(ClServiceManager::getServiceByHandle(int(emitter))->isDone());
    // The variable now holds 0, and a second key-off has to put up with that.
    mHarness.invoke("sauKeyOffSoundEmitter", {static_cast<uint32_t>(mVariable)});

    // A path needs two points and keeps at most eight.
    EXPECT_EQ(mHarness.invoke("sauCreateSoundPathEmitter", path(1)).at(0), 0u);
    // States twelve points while eight are passed, so reading on past the eighth would leave the
    // parameters.
    const uint32_t pathEmitter = mHarness.invoke("sauCreateSoundPathEmitter", path(12)).at(0);
    const auto* service = static_cast<const ClSoundPathEmitterService*>(
        ClServiceManager::getLiveService(int(pathEmitter), ClSoundPathEmitterService::scType));
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->mPointCount, 8);
    // Point 7 has x = 7, so the last point kept is the eighth one passed, in its own place.
    EXPECT_FLOAT_EQ(service->maPathPoints[7].x, 7.0f);
}

TEST_F(QzSoundWrappersTest, TheSegmentVolumeEventCarriesItsValuesInOrderAndARefusedLoadResumes)
{
    sNotes.clear();
    mHarness.invoke("sauSendSetSegmentVolume",
                    {static_cast<uint32_t>(sSpeakerRef), floatBits(5.0f), floatBits(2.0f), 1u});
    // The first word picks the receiver and the other three reach its handler in the order given;
    // a swap would show as 2, 5, 1.
    EXPECT_EQ(sNotes, std::vector<int>({5, 2, 1}));
    sNotes.clear();
    // With no receiver the event goes nowhere, not even to the speaker.
    mHarness.invoke("sauSendSetSegmentVolume", {0u, floatBits(5.0f), floatBits(2.0f), 1u});
    EXPECT_TRUE(sNotes.empty());

    // Counts the message beforehand, so that one more is expected whatever was logged earlier.
    const int before = logCount("sauSetReverb is deprecated, please use the new reverb functionality!");
    mHarness.invoke("sauSetReverb", {1u, 0u, 0u, 0u, 0u});
    EXPECT_EQ(logCount("sauSetReverb is deprecated, please use the new reverb functionality!"), before + 1);

    // Bank 3 was never allocated: nothing would resume the caller, so it runs on.
    ClScript::initializeObject(header(mHarness.caller()), QzMakeScriptObject());
    mHarness.invoke("sauLoadBankAsync", {3u, 0u});
    // A caller left waiting here would stay so, as no bank load is under way that could wake it.
    EXPECT_FALSE(header(mHarness.caller())->isWaiting());
}
