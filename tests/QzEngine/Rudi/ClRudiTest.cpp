#include "QzEngine/Rudi/ClRudi.h"

#include <cstring>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Graphics/Effects/ClMotionBlur.h"
#include "QzEngine/Graphics/Effects/ClTint.h"
#include "QzEngine/Graphics/Effects/ClWeaponTrail.h"
#include "QzEngine/Rudi/ClBrx.h"
#include "QzEngine/Rudi/ClRudiInterface.h"
#include "support/BrxWriter.h"
#include "support/LogLines.h"
#include "support/MachineFixtures.h"
#include "support/RudiRecorder.h"

namespace
{
using Key1d = BrxWriter::Key1d;
using Key3d = BrxWriter::Key3d;

// A character of the level as a cinematic meets it: a script object that notes
// its messages, with a draw state.
struct Character
{
    Character()
    {
        mDraw.mState.init(&mDraw);
        mObject.addAttribute(&mDraw);
    }
    MessageNoter mObject;
    ClDrawAttrib mDraw;
};

class ClRudiTest : public HeapTest
{
protected:
    void SetUp() override
    {
        HeapTest::SetUp();
        ClRudiInterface::smpInterface = &mGame;
    }
    void TearDown() override
    {
        ClRudi::reset();
        ClRudiInterface::smpInterface = nullptr;
    }

    void start(bool viewer = false)
    {
        ClRudi::initialize(viewer);
        mGame.maCalls.clear();
    }
    // The stream in console memory, checked and relocated as its loader does.
    void* place(const std::vector<uint8_t>& bytes)
    {
        void* at = ClMemory::allocate(uint32_t(bytes.size()), 16);
        std::memcpy(at, bytes.data(), bytes.size());
        auto* brx = static_cast<ClBrx*>(at);
        EXPECT_TRUE(brx->verify(uint32_t(bytes.size())));
        brx->correctOffsets();
        return at;
    }
    bool play(void* brx, ClScriptObj* script = nullptr, int relative = 0)
    {
        ClRudi::ClRudiParams params;
        params.pBrxData = brx;
        params.pScriptObj = script;
        params.mRelativeType = relative;
        params.mSkippable = true;
        params.mOverrideName = 7;
        return ClRudi::start(params);
    }

    RudiRecorder mGame;
};

TEST_F(ClRudiTest, SlotsKeepOneForAFullScreenCinematic)
{
    start();
    std::vector<void*> streams;
    for (int i = 0; i < 11; ++i)
    {
        streams.push_back(place(BrxWriter().wait(float(1000 + i)).write()));
    }
    for (int i = 0; i < 9; ++i)
    {
        ASSERT_TRUE(play(streams[i]));
    }
    EXPECT_EQ(ClRudi::getNumOpenSlots(), 1);
    EXPECT_FALSE(ClRudi::canPlayScriptedEvent());
    EXPECT_FALSE(play(streams[0])) << "the same stream twice";
    EXPECT_TRUE(play(streams[9]));
    EXPECT_FALSE(play(streams[10])) << "no slot free";

    ClRudi::tick(0.0f);
    ClRudi::stop();
    EXPECT_EQ(ClRudi::getNumOpenSlots(), 10);
    // Placed relative to objects, one stream plays in several slots.
    EXPECT_TRUE(play(streams[0], nullptr, 2));
    EXPECT_TRUE(play(streams[0], nullptr, 2));
    // A stream spoiled after its load never starts.
    auto* spoiled = static_cast<uint8_t*>(streams[1]);
    spoiled[3] = 'B';
    EXPECT_FALSE(play(spoiled));
    EXPECT_EQ(ClRudi::getNumOpenSlots(), 8);
}

TEST_F(ClRudiTest, WaitsCarryTheirExcessIntoTheRecordsAfterThem)
{
    start();
    // The fov track counts the milliseconds since the start, the tilt track
    // those since the first wait's mark.
    void* brx = place(BrxWriter()
                          .lockout(true, false)
                          .cameraFov({{0, 0}, {10000, 10000}})
                          .wait(100)
                          .record(518,
                                  []
                                  {
                                      std::vector<uint8_t> payload = {0, 0, 0, 2};
                                      BrxWriter::appendKeys(payload, std::vector<Key1d>{{0, 0}, {10000, 10000}});
                                      return payload;
                                  }())
                          .wait(100)
                          .write());
    ASSERT_TRUE(play(brx));
    EXPECT_EQ(ClRudi::getSlotState(0), ClRudi::eWaitingToStart);
    ClRudi::tick(33.0f); // the deferred start: records up to the first wait, no time
    EXPECT_EQ(ClRudi::getSlotState(0), ClRudi::ePlaying);
    EXPECT_EQ(mGame.maCalls, (std::vector<std::string>{"start", "activate camera"}));
    struct Frame
    {
        float mFov;
        float mTilt;
    } frames[] = {{33, 0}, {66, 0}, {99, 0}, {132, 32}, {165, 65}, {198, 98}};
    for (const Frame& frame : frames)
    {
        ClRudi::tick(33.0f);
        EXPECT_NEAR(ClRudi::getCameraFov(), frame.mFov, 1e-3f);
        EXPECT_NEAR(ClRudi::getCameraTilt(), frame.mTilt, 1e-3f);
    }
    // The second wait ends 2 ms into the next frame: the end record stops it.
    ClRudi::tick(33.0f);
    EXPECT_EQ(ClRudi::getSlotState(0), ClRudi::eFree);
    EXPECT_EQ(ClRudi::getCameraFov(), 45.0f);
    EXPECT_EQ(mGame.maCalls.back(), "stop");
}

TEST_F(ClRudiTest, StopSkipAndTheEndTellTheScriptAndUndoTheScreen)
{
    const std::vector<uint8_t> bytes =
        BrxWriter().lockout(true, true).screenLetterbox(true).wait(500).gameEvent(3).wait(1500).write();
    struct Case
    {
        const char* mName;
        int mHow; // 0 play to the end, 1 stop, 2 skip
        const char* mMessage;
    } cases[] = {
        {"to the end", 0, "CinematicEnded"},
        {"stopped", 1, "CinematicStopped"},
        {"skipped", 2, "CinematicEnded"},
    };
    for (const Case& c : cases)
    {
        start();
        MessageNoter script;
        void* brx = place(bytes);
        ASSERT_TRUE(play(brx, &script)) << c.mName;
        ClRudi::tick(16.0f);
        EXPECT_TRUE(ClRudi::isIGC() && ClRudi::arePlayersLockedOut() && !ClRudi::playerCanTrigger()) << c.mName;
        EXPECT_FLOAT_EQ(ClRudi::getTotalCinematicTimeWithOverrideName(7), 2.0f) << c.mName;
        if (c.mHow == 0)
        {
            for (int i = 0; i < 130 && ClRudi::isPlaying(); ++i)
            {
                ClRudi::tick(16.0f);
            }
        }
        else if (c.mHow == 1)
        {
            ClRudi::stop();
        }
        else
        {
            EXPECT_EQ(ClRudi::skip(), 1) << c.mName;
        }
        EXPECT_FALSE(ClRudi::isPlaying()) << c.mName;
        EXPECT_EQ(script.maNames, std::vector<std::string>{c.mMessage}) << c.mName;
        EXPECT_EQ(mGame.maCalls, (std::vector<std::string>{"start full", "activate camera", "letterbox on",
                                                           "letterbox off", "resume", "stop full"}))
            << c.mName;
        EXPECT_TRUE(ClRudi::playerCanTrigger()) << c.mName;
        ClRudi::reset();
    }
}

TEST_F(ClRudiTest, SkippingWaitsForTheMinimumTime)
{
    start();
    void* brx = place(BrxWriter().lockout(true, true).wait(5000).write());
    ClRudi::ClRudiParams params;
    params.pBrxData = brx;
    params.mSkippable = true;
    params.mMinSkipWaitTime = 2.0f;
    ASSERT_TRUE(ClRudi::start(params));
    ClRudi::tick(0.0f);
    ClRudi::tick(2000.0f);
    EXPECT_FALSE(ClRudi::canSkip());
    ClRudi::tick(1.0f);
    EXPECT_TRUE(ClRudi::canSkip());

    // A cinematic that is not skippable, or not full-screen, is not skipped.
    ClRudi::stop();
    params.mSkippable = false;
    ASSERT_TRUE(ClRudi::start(params));
    ClRudi::tick(3000.0f);
    EXPECT_FALSE(ClRudi::canSkip());
    EXPECT_EQ(ClRudi::skip(), 0);
}

TEST_F(ClRudiTest, CinematicMemoryServesRecordsAndTheStreamingBuffer)
{
    mGame.mMemory = 64 * 1024;
    start();
    void* buffer = ClRudi::allocateStreamingBuffer(5000, nullptr);
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer) % 16, 0u);
    EXPECT_EQ(ClRudi::getStreamingBufferSize(), 6144);
    EXPECT_EQ(ClRudi::allocateStreamingBuffer(16, nullptr), nullptr) << "one buffer at a time";
    ClRudi::releaseStreamingBuffer();
    EXPECT_EQ(ClRudi::getStreamingBufferSize(), 0);
    EXPECT_EQ(ClRudi::allocateStreamingBuffer(1 << 20, nullptr), nullptr) << "more than the memory";

    // Without cinematic memory a record that creates an object is skipped.
    mGame.mMemory = 0;
    start();
    void* brx = place(BrxWriter().lightCreate(1).lightOnOff(1, true).wait(10).write());
    ASSERT_TRUE(play(brx));
    ClDevConsole::reset();
    ClRudi::tick(0.0f);
    EXPECT_EQ(logCount("no memory for light 1"), 1);
    EXPECT_TRUE(ClRudi::isPlaying());
}

TEST_F(ClRudiTest, PropSubObjectIndicesAreChecked)
{
    start();
    MessageNoter prop;
    mGame.mpProp = &prop;
    mGame.mSubobjs = 2;
    const float at[3] = {0, 0, 0};
    void* brx = place(BrxWriter()
                          .propCreate(4, "crate", "Crate", at, "Hall")
                          .propSubobjTranslate(4, 2, 1, {{0, {0, 0, 0}}, {100, {0, 0, 2}}})
                          .propSubobjTranslate(4, 2, 2, {{0, {0, 0, 0}}})
                          .propSubobjTranslate(4, 2, -1, {{0, {0, 0, 0}}})
                          .wait(100)
                          .write());
    ASSERT_TRUE(play(brx));
    ClDevConsole::reset();
    ClRudi::tick(0.0f);
    EXPECT_EQ(logCount("prop 4 has no sub-object 2"), 1);
    EXPECT_EQ(logCount("prop 4 has no sub-object -1"), 1);
    ClRudi::tick(50.0f);
    EXPECT_EQ(mGame.mLastSubobj, 1);
    EXPECT_NEAR(mGame.mSubobjMatrix._43, 1.0f, 1e-4f);
    ClRudi::tick(60.0f);
    EXPECT_EQ(mGame.count("add existing prop"), 1);
    EXPECT_EQ(mGame.count("remove existing prop"), 1);
}

// The first actor takes the override name and finds the level's character;
// the second, by its own name, is made. Records switch the characters' draw
// state and figure, and the stop gives back what the cinematic changed.
TEST_F(ClRudiTest, ActorsFindOrMakeTheirCharactersAndTheStopRestoresThem)
{
    Character level;
    Character made;
    ClRuvoActor figure;
    figure.enableLegIK(true);
    mGame.mCharacterName = 7;
    mGame.mpCharacter = &level.mObject;
    mGame.mpMadeCharacter = &made.mObject;
    mGame.mpFigure = &figure;
    const float at[3] = {4.0f, 5.0f, 6.0f};
    const std::vector<uint8_t> note = {0, 0, 0, 9, 0, 0, 0, 8};
    start();
    void* brx = place(BrxWriter()
                          .actorCreate(1, "Hero", "HeroAC", at, "")
                          .actorCreate(2, "Extra", "ExtraAC", at, "")
                          .actorSwitch(807, 1, false)
                          .actorSwitch(820, 2, true)
                          .actorSwitch(817, 1, true)
                          .actorSwitch(817, 2, true)
                          .actorNoteTrack(1, 0, 5, note)
                          .actorDoAnimation(2, 42, 0, false)
                          .wait(100)
                          .write());
    ASSERT_TRUE(play(brx));
    ClRudi::tick(16.0f);
    EXPECT_EQ(mGame.maNames, (std::vector<unsigned int>{7u, unsigned(QzMakeSymbol("Extra"))}));
    EXPECT_STREQ(made.mObject.mpObjName, "actor2");
    EXPECT_FLOAT_EQ(made.mObject.mLocation.mPosition.x, 4.0f);
    EXPECT_FALSE(figure.isLegIKEnabled());
    EXPECT_FALSE(level.mDraw.mState.mEnableShadow) << "the LOD record switches the shadow";
    EXPECT_TRUE(made.mDraw.mState.mEnableShadow);
    EXPECT_TRUE(made.mDraw.mState.mSelfIllum);
    EXPECT_EQ(mGame.count("hide weapons"), 1) << "a made character's weapons are left alone";
    EXPECT_EQ(level.mObject.maNames, std::vector<std::string>{"RuvoTrigger"});
    EXPECT_EQ(figure.mAnimId, 42);

    ClRudi::stop();
    EXPECT_TRUE(figure.isLegIKEnabled());
    EXPECT_TRUE(level.mDraw.mState.mEnableShadow);
    EXPECT_FALSE(made.mDraw.mState.mSelfIllum);
    EXPECT_EQ(mGame.count("remove existing character"), 1);
    EXPECT_EQ(mGame.count("remove character"), 1);
}

// Eight held items an actor; taking a particle again on the same bone
// replaces it, and a ninth item is not held.
TEST_F(ClRudiTest, AnActorHoldsEightItems)
{
    Character level;
    mGame.mCharacterName = 7;
    mGame.mpCharacter = &level.mObject;
    const float at[3] = {};
    BrxWriter writer;
    writer.actorCreate(1, "Hero", "HeroAC", at, "");
    for (int i = 0; i < 3; ++i)
    {
        writer.actorHoldParticle(1, "Spark", 1, true);
    }
    for (int bone = 2; bone <= 9; ++bone)
    {
        writer.actorHoldParticle(1, "Spark", bone, true);
    }
    start();
    ASSERT_TRUE(play(place(writer.wait(100).write())));
    ClRudi::tick(16.0f);
    EXPECT_EQ(mGame.count("particle"), 3 + 7);
    EXPECT_EQ(mGame.count("destroy particle"), 2);
    ClRudi::stop();
}

// A target walk heads for each key in turn; a skip puts the actor at its
// final state with its final animation.
TEST_F(ClRudiTest, AnActorWalksToItsTargetsAndASkipPlacesItAtItsEnd)
{
    Character level;
    ClRuvoActor figure;
    mGame.mCharacterName = 7;
    mGame.mpCharacter = &level.mObject;
    mGame.mpFigure = &figure;
    const float at[3] = {};
    const float end[3] = {30.0f, 0.0f, 0.0f};
    Key3d first;
    first.maValue[0] = 10.0f;
    Key3d second;
    second.mDuration = 1000.0f;
    second.maValue[0] = 20.0f;
    start();
    ASSERT_TRUE(play(place(BrxWriter()
                               .lockout(true, true)
                               .actorCreate(1, "Hero", "HeroAC", at, "")
                               .actorSetTargetPosition(1, false, false, {first, second})
                               .actorFinalState(1, end, 55, "")
                               .wait(5000)
                               .write())));
    ClRudi::tick(16.0f);
    EXPECT_EQ(figure.mAnimId, 101) << "walking";
    ClRudi::tick(16.0f);
    // One frame of turning toward the target at 270 degrees a second.
    EXPECT_NEAR(level.mObject.mLocation.getRotation().magnitude3d(), 16.0f * 0.270f * 0.0174533f, 1e-3f);
    EXPECT_EQ(ClRudi::skip(), 1);
    EXPECT_FLOAT_EQ(level.mObject.mLocation.mPosition.x, 30.0f);
    EXPECT_EQ(figure.mAnimId, 55);
}

// A tint track tints the screen over the sector's tint; once finished the
// cinematic's tint is off the next frame.
TEST_F(ClRudiTest, ATintTrackEndsTheFrameAfterItFinishes)
{
    ClTint::initialize();
    Key3d red;
    red.mDuration = 20.0f;
    red.maValue[0] = 1.0f;
    std::vector<uint8_t> payload(4, 0);
    payload[3] = 2; // linear
    payload.insert(payload.end(), {0, 0, 0, 1});
    BrxWriter::appendKeys(payload, {red});
    start();
    ASSERT_TRUE(play(place(BrxWriter().record(1799, payload).wait(1000).write())));
    ClRudi::tick(10.0f);
    EXPECT_TRUE(ClTint::isEnabled());
    ClRudi::tick(30.0f); // the track finishes
    ClRudi::tick(10.0f);
    EXPECT_FALSE(ClTint::isEnabled());
    ClRudi::stop();
}

// A weapon trail record starts a trail in the record's colour (the outer
// edge at 0.3 of it); the stop fades it out.
TEST_F(ClRudiTest, AnActorsWeaponTrailRunsUntilTheStop)
{
    ClWeaponTrail::initialize();
    Character level;
    mGame.mCharacterName = 7;
    mGame.mpCharacter = &level.mObject;
    const float at[3] = {};
    std::vector<uint8_t> payload = {0, 0, 0, 1, 0, 0, 0, 1};
    for (const float value : {1.0f, 0.5f, 0.0f, 1.0f, 2.0f})
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        payload.insert(payload.end(), {uint8_t(bits >> 24), uint8_t(bits >> 16), uint8_t(bits >> 8), uint8_t(bits)});
    }
    start();
    ASSERT_TRUE(play(place(BrxWriter().actorCreate(1, "Hero", "HeroAC", at, "").record(791, payload).wait(500).write())));
    ClRudi::tick(16.0f);
    const ClTrail* trail = ClWeaponTrail::getTrail(ClWeaponTrail::scGroupSize); // the first normal one
    ASSERT_TRUE(trail->mbActive);
    EXPECT_EQ(trail->mFadeTime, -1.0f);
    EXPECT_FLOAT_EQ(trail->mHeadColorA.y, 127.5f);
    EXPECT_FLOAT_EQ(trail->mHeadColorB.y, 0.3f * 127.5f);
    ClRudi::stop();
    EXPECT_FLOAT_EQ(trail->mFadeTime, 0.4f);
}

// Only a cinematic with a motion blur track drives the blur (clamped below
// 0.95); its stop sets it back to none. Others leave the game's blur alone.
TEST_F(ClRudiTest, OnlyABlurringCinematicDrivesTheMotionBlur)
{
    start();
    ClMotionBlur::setBlur(0.5f);
    ASSERT_TRUE(play(place(BrxWriter().wait(1000).write())));
    ClRudi::tick(16.0f);
    ClRudi::drawUI();
    EXPECT_FLOAT_EQ(ClMotionBlur::getBlur(), 0.5f);
    ClRudi::stop();
    EXPECT_FLOAT_EQ(ClMotionBlur::getBlur(), 0.5f);

    ASSERT_TRUE(play(place(BrxWriter().screenTrack(1793, {{0, 2.0f}, {1000, 2.0f}}).wait(1000).write())));
    ClRudi::tick(16.0f);
    ClRudi::drawUI();
    EXPECT_FLOAT_EQ(ClMotionBlur::getBlur(), 0.95f);
    ClRudi::stop();
    EXPECT_FLOAT_EQ(ClMotionBlur::getBlur(), 0.0f);
}
} // namespace
