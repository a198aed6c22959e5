/*
 * Runs the services that change an owner over time: fade, shake, disintegration, sound emitters
 * and the soft focus change. Each test constructs or requests a service, lets ClServiceManager
 * tick it by chosen seconds, and reads the result from the prop's draw attribute, its position or
 * an audio cue. A finished service gives its slot back, which shows as isUsed turning false.
 * Messages to the prop collect in sMessages, while the script handler reports through sNotes.
 */
#include <memory>
#include <string>
#include <vector>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Game/Services/ClDisintegrationService.h"
#include "QzEngine/Game/Services/ClFadeService.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Game/Services/ClShakeService.h"
#include "QzEngine/Game/Services/ClSoftFocusChangeService.h"
#include "QzEngine/Game/Services/ClSoundEmitterService.h"
#include "QzEngine/Game/Services/ClSoundPathEmitterService.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "support/SoundBanks.h"

namespace
{
// The names of the messages the props got (props live in console memory
// and are never destroyed, so the list is kept here).
std::vector<std::string> sMessages;

// Records the name of each message it is handed, so a test can check both which ones arrived and
// how often.
class ClFadingProp : public ClScriptObj
{
public:
    bool handleMessage(const ClMsg* msg) override
    {
        // Building a std::string from a null pointer is undefined, so a message without a name is
        // stored as an empty string.
        sMessages.push_back(msg->getName() ? msg->getName() : "");
        return true;
    }
};

class ClEffectServiceTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClTransformGraphManager::instance().reset();
        // Four slots are made; the test that runs out of slots depends on this number.
        ClServiceManager::initialize(4, 0);
        mpSound = std::make_unique<SoundBanks>();
        mB.addNative("Note");
        const int cls = mB.addClass("Speaker");
        // When the script is told that a sound is done, this handler passes 9 to Note, and the 9
        // turns up in sNotes.
        mB.addHandler(cls, 0, "SoundDonePlaying", ScriptCode().pushInt(9).native("Note", 1).ret(1, 0));
        mSpeaker = mB.addObject(cls, "speaker");
        // The image is loaded only after its natives, class, handler and object have been added.
        loadWithNote(mB);
        mpProp = QzMakeScriptObject<ClFadingProp>();
        mpDraw = new (ClMemory::allocate(sizeof(ClDrawAttrib), alignof(ClDrawAttrib))) ClDrawAttrib();
        mpProp->addAttribute(mpDraw);
    }

    void TearDown() override
    {
        mpSound.reset();
        ScriptTest::TearDown();
    }

    // Where the cue is: a stale handle reaches no cue.
    static const ClVector3d* cueAt(int handle)
    {
        const ClAudioData::ClCue* cue = ClAudioData::translateHandle(handle);
        // A null result thus doubles as proof that the cue was freed. The pointer leads into the
        // cue itself, so it should be fetched again after each tick.
        return cue ? &cue->mPosition : nullptr;
    }

    std::unique_ptr<SoundBanks> mpSound;

    ScriptImageBuilder mB;
    int mSpeaker = 0;
    ClFadingProp* mpProp = nullptr;
    ClDrawAttrib* mpDraw = nullptr;
};
} // namespace

TEST_F(ClEffectServiceTest, FadeFollowsItsWindowAndReportsTheDeathFadeOnce)
{
    // mAge is the total age since the service was added, not the length of a tick.
    struct Step
    {
        float mAge;
        float mAlpha;
        bool mDone;
    };
    struct Case
    {
        const char* mpName;
        float mStart, mEnd;
        std::vector<Step> mSteps;
    };
    // In the first case the fade is halfway at age 2: (2 - 1) / (3 - 1) = 0.5. In the second, age
    // 2.0 only reaches the start and alpha stays 1; at 2.5 it is already 0, but the service lives
    // on until its life span of 3 s.
    const Case cases[] = {
        {"window 1 s to 3 s", 1.0f, 3.0f, {{1.0f, 1.0f, false}, {2.0f, 0.5f, false}, {3.0f, 0.0f, true}}},
        // An end not after the start jumps to the final alpha once the start passes.
        {"no window", 2.0f, 2.0f, {{1.0f, 1.0f, false}, {2.0f, 1.0f, false}, {2.5f, 0.0f, false}, {3.0f, 0.0f, true}}},
    };
    for (const Case& c : cases)
    {
        // The list is shared by all tests and cases, so it must be emptied before messages are
        // counted.
        sMessages.clear();
        ClFadeService* f = QzConstructService<ClFadeService>();
        f->mStartFadeTime = c.mStart;
        f->mEndFadeTime = c.mEnd;
        f->mAlphaStart = 1.0f;
        f->mAlphaFinal = 0.0f;
        f->mLifeSpan = 3.0f;
        f->mDeathFade = true;
        f->initialize();
        ClServiceManager::addService(f, mpProp);
        float age = 0.0f;
        for (const Step& s : c.mSteps)
        {
            // Ticks by the difference between ages, so that the steps add up to the ages in the
            // table.
            ClServiceManager::tick(s.mAge - age);
            age = s.mAge;
            // The first case leaves alpha at 0. Reading 1 at age 1 in the second therefore shows
            // that the start alpha is written even before the fade begins.
            EXPECT_FLOAT_EQ(mpDraw->mState.mAlpha, s.mAlpha) << c.mpName << " at " << s.mAge;
            EXPECT_EQ(!f->isUsed(), s.mDone) << c.mpName << " at " << s.mAge;
        }
        EXPECT_EQ(sMessages, std::vector<std::string>({"DeathFade"})) << c.mpName;
        // One more tick after the end must not send the message again.
        ClServiceManager::tick(1.0f);
        EXPECT_EQ(sMessages.size(), 1u) << c.mpName;
    }
}

TEST_F(ClEffectServiceTest, FadeReachesWhatIsAttachedBelowTheOwner)
{
    ClFadingProp* weapon = QzMakeScriptObject<ClFadingProp>();
    ClDrawAttrib* weaponDraw = new (ClMemory::allocate(sizeof(ClDrawAttrib), alignof(ClDrawAttrib))) ClDrawAttrib();
    weapon->addAttribute(weaponDraw);
    // The owner's transforms are created before the weapon is attached below it.
    ASSERT_TRUE(mpProp->createTransforms());
    weapon->attachToObject(mpProp);
    ClFadeService* f = QzConstructService<ClFadeService>();
    f->mAlphaFinal = 0.25f;
    f->mLifeSpan = 1.0f;
    ClServiceManager::addService(f, mpProp);
    // One tick spans the whole life, so the fade lands straight on its final alpha. The weapon has
    // no service of its own; its 0.25 can only have come through the attachment.
    ClServiceManager::tick(1.0f);
    EXPECT_FLOAT_EQ(mpDraw->mState.mAlpha, 0.25f);
    EXPECT_FLOAT_EQ(weaponDraw->mState.mAlpha, 0.25f);
}

TEST_F(ClEffectServiceTest, ShakeStaysNearItsRestAndPutsTheOwnerBack)
{
    const ClVector3d rest(4.0f, 5.0f, 6.0f);
    mpProp->setPosition(rest);
    ClShakeService* s = QzConstructService<ClShakeService>(mpProp, 1.0f, 2.0f);
    // The call passes 2.0 last, yet the stored intensity is 1.0.
    EXPECT_FLOAT_EQ(s->mIntensity, 1.0f);
    ClServiceManager::addService(s, mpProp);
    // Without this flag, a service that does nothing would pass the bounds check below.
    bool moved = false;
    for (int i = 0; i < 9; ++i)
    {
        ClServiceManager::tick(0.1f);
        // Measured from the rest position each time, so shakes that piled up from tick to tick
        // would soon break the bound.
        const ClVector3d d = mpProp->mLocation.mPosition - rest;
        for (int c = 0; c < 3; ++c)
        {
            EXPECT_LE(std::fabs(d.v[c]), 0.25f) << i;
        }
        moved = moved || !(mpProp->mLocation.mPosition == rest);
    }
    EXPECT_TRUE(moved);
    // Brings the total to 1.1 s, past the 1 s life, and the ending service must restore the
    // position it began with.
    ClServiceManager::tick(0.2f);
    EXPECT_FALSE(s->isUsed());
    EXPECT_NEAR(mpProp->mLocation.mPosition.x, rest.x, 1e-5f);
    EXPECT_NEAR(mpProp->mLocation.mPosition.y, rest.y, 1e-5f);
    EXPECT_NEAR(mpProp->mLocation.mPosition.z, rest.z, 1e-5f);
}

TEST_F(ClEffectServiceTest, DisintegrationRisesToOneAndStays)
{
    ClDisintegrationService* d = QzConstructService<ClDisintegrationService>(2.0f);
    ClServiceManager::addService(d, mpProp);
    // One of two seconds gives 0.5. The next tick makes 2.5 s, which would be 1.25 and is held at
    // 1.
    ClServiceManager::tick(1.0f);
    EXPECT_FLOAT_EQ(mpDraw->mState.mDisintegration, 0.5f);
    ClServiceManager::tick(1.5f);
    EXPECT_FLOAT_EQ(mpDraw->mState.mDisintegration, 1.0f);
    ClServiceManager::tick(1.0f);
    EXPECT_FLOAT_EQ(mpDraw->mState.mDisintegration, 1.0f);
    EXPECT_TRUE(d->isUsed()); // ends only with its owner's services

    // A duration of 0 must give 1 directly, even on a tick of 0 s. Clearing the value first makes
    // that write visible.
    d->mDuration = 0.0f;
    mpDraw->mState.mDisintegration = 0.0f;
    ClServiceManager::tick(0.0f);
    EXPECT_FLOAT_EQ(mpDraw->mState.mDisintegration, 1.0f);
}

TEST_F(ClEffectServiceTest, OneShotSoundTellsTheScriptAndAnUnplayedSoundIsKeyedOnAgain)
{
    ASSERT_TRUE(mpSound->load(SoundBanks::silentBank(1, {}, {10, 11})));
    EXPECT_EQ(QzCreateSoundEmitterService(header(mSpeaker), mpProp, 1, 99, true), nullptr); // no such cue

    // Positional cues do not key on before the listener is valid.
    ClSoundEmitterService* once = QzCreateSoundEmitterService(header(mSpeaker), mpProp, 1, 10, true);
    // The final argument separates the two: true plays once and reports to the script object,
    // false keeps playing and here has no script object to tell.
    ClSoundEmitterService* loop = QzCreateSoundEmitterService(nullptr, mpProp, 1, 11, false);
    ASSERT_NE(once, nullptr);
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(once->mbFollows);
    // The handles are copied while both services are alive, since the first gives its slot back
    // before its cue is checked for the last time.
    const int onceCue = once->mCue, loopCue = loop->mCue;
    EXPECT_FALSE(ClAudio::isCuePlaying(onceCue));
    SoundBanks::setListener(ClVector3d(0, 0, 0));

    mpProp->setPosition(ClVector3d(3, 0, 0));
    // Now that there is a listener, this tick keys on both cues that could not start earlier.
    ClServiceManager::tick(0.1f);
    EXPECT_TRUE(ClAudio::isCuePlaying(onceCue));
    EXPECT_TRUE(ClAudio::isCuePlaying(loopCue));
    ASSERT_NE(cueAt(onceCue), nullptr);
    EXPECT_FLOAT_EQ(cueAt(onceCue)->x, 3.0f); // a positional cue follows its owner
    // The cue was silent before this tick too, and that must not have counted as having finished.
    EXPECT_TRUE(sNotes.empty());

    SoundBanks::advance(100); // both reach their end
    ClServiceManager::tick(0.1f);
    EXPECT_EQ(sNotes, std::vector<int>({9}));
    EXPECT_EQ(cueAt(onceCue), nullptr); // freed by keyOff
    EXPECT_FALSE(once->isUsed());
    ASSERT_NE(cueAt(loopCue), nullptr);
    // The other plays again each time it ends.
    for (int lap = 0; lap < 2; ++lap)
    {
        EXPECT_FALSE(ClAudio::isCueIdle(loopCue)) << "restarted, lap " << lap;
        SoundBanks::advance(50);
        // The sound ends by 100, so still running at 50 shows that it began again from the start.
        EXPECT_FALSE(ClAudio::isCueIdle(loopCue)) << "from its start, lap " << lap;
        SoundBanks::advance(50);
        ClServiceManager::tick(0.1f);
    }
    // This sound does not end by itself, so it is keyed off by hand. The one-shot cue is already
    // gone, which leaves a count of 0.
    loop->keyOff();
    SoundBanks::advance(0);
    EXPECT_EQ(ClAudioData::getCueCount(), 0);
}

TEST_F(ClEffectServiceTest, ACueIsNotKeptWhenNoSlotIsLeft)
{
    ASSERT_TRUE(mpSound->load(SoundBanks::silentBank(1, {}, {10})));
    // Sounds that repeat hold on to their slots, so four of them fill the manager.
    for (int i = 0; i < 4; ++i)
    {
        ASSERT_NE(QzCreateSoundEmitterService(nullptr, mpProp, 1, 10, false), nullptr);
    }
    EXPECT_EQ(QzCreateSoundEmitterService(nullptr, mpProp, 1, 10, false), nullptr);
    // A count of 5 would mean a cue had been created with no service left to key it off.
    EXPECT_EQ(ClAudioData::getCueCount(), 4);
}

TEST_F(ClEffectServiceTest, PathSoundSitsAtThePathPointNearestTheListener)
{
    ASSERT_TRUE(mpSound->load(SoundBanks::silentBank(2, {}, {1})));
    SoundBanks::setListener(ClVector3d(0, 0, 0));
    struct Case
    {
        std::vector<ClVector3d> mPoints;
        ClVector3d mListener;
        ClVector3d mCue;
    };
    // In the third case the first segment comes no nearer to (12, 7, 0) than its corner (10, 0,
    // 0), about 7.3 away, while the second offers (10, 7, 0) at distance 2 and wins. A listener
    // beyond an end, as in the second case, gets that end point.
    const Case cases[] = {
        {{{0, 0, 0}, {10, 0, 0}}, {5, 3, 0}, {5, 0, 0}},
        {{{0, 0, 0}, {10, 0, 0}}, {-4, 0, 0}, {0, 0, 0}},
        {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {12, 7, 0}, {10, 7, 0}},
        {{{0, 0, 0}, {0, 0, 0}, {10, 0, 0}}, {20, 1, 0}, {10, 0, 0}}, // a zero-length segment gives its start
        {{{7, 1, 2}}, {0, 0, 0}, {7, 1, 2}},                          // one point: the point itself
    };
    for (const Case& c : cases)
    {
        ClSoundPathEmitterService* s =
            QzCreateSoundPathEmitterService(mpProp, 2, 1, static_cast<int>(c.mPoints.size()), c.mPoints.data());
        ASSERT_NE(s, nullptr);
        // The listener moves after the service was created, so the position must be worked out on
        // the tick and not just at creation.
        SoundBanks::setListener(c.mListener);
        ClServiceManager::tick(0.1f);
        const ClVector3d* at = cueAt(s->mCue);
        ASSERT_NE(at, nullptr);
        EXPECT_NEAR(at->x, c.mCue.x, 1e-5f);
        EXPECT_NEAR(at->y, c.mCue.y, 1e-5f);
        EXPECT_NEAR(at->z, c.mCue.z, 1e-5f);
        // Ends the service before the next case. This test makes six services in all, and there
        // are only four slots.
        s->keyOff();
        ClServiceManager::tick(0.0f);
    }
    // Only the first eight points are kept, and only they are walked.
    ClVector3d many[12];
    for (int i = 0; i < 12; ++i)
    {
        many[i] = ClVector3d(static_cast<float>(i), 0, 0);
    }
    ClSoundPathEmitterService* s = QzCreateSoundPathEmitterService(mpProp, 2, 1, 12, many);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->mPointCount, 8);
    // The kept points run from x = 0 to 7, so a listener at 11 gets 7. Walking all twelve would
    // give 11.
    SoundBanks::setListener(ClVector3d(11, 0, 0));
    ClServiceManager::tick(0.1f);
    EXPECT_FLOAT_EQ(s->mCuePosition.x, 7.0f);
}

TEST_F(ClEffectServiceTest, SoftFocusChangeRunsOverItsTimeOnly)
{
    // A false flag and a time of 0 each yield no service.
    EXPECT_EQ(QzCreateSoftFocusChangeService(1.0f, 2.0f, 10, 20, 30, false, 1.0f), nullptr);
    EXPECT_EQ(QzCreateSoftFocusChangeService(1.0f, 2.0f, 10, 20, 30, true, 0.0f), nullptr);
    ClSoftFocusChangeService* s = QzCreateSoftFocusChangeService(1.0f, 2.0f, 10, 20, 30, true, 1.0f);
    ASSERT_NE(s, nullptr);
    // The change belongs to no object, so there is no owner.
    EXPECT_EQ(s->mpOwner, nullptr);
    ClServiceManager::tick(0.5f);
    EXPECT_TRUE(s->isUsed());
    // Reaching exactly 1 s is enough to end it.
    ClServiceManager::tick(0.5f);
    EXPECT_FALSE(s->isUsed());
}
