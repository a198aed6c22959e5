/*
 * Runs the game's timed services one at a time against a hand-placed camera, hand-made characters
 * and a tiny script. A typical test creates a service, steps ClServiceManager::tick() by chosen
 * amounts, and reads the result from the object, particle, character or message list that the
 * service acts on. A service that finishes or is stopped shows it through isUsed() after a tick,
 * so the order of stop, tick and check matters. Script events arrive as numbers in sNotes and
 * messages in sReceived; both outlast a single step and are cleared where a fresh count is needed.
 */
#include <cmath>
#include <string>
#include <vector>

#include "QzEngine/Audio/ClAudio.h"
#include "QzEngine/Audio/ClAudioData.h"
#include "QzEngine/EnginePlayer/ClPlayer.h"
#include "QzEngine/EnginePlayer/QzPlayerManagement.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Game/Objects/ClParticlePlacementObj.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Game/Services/ClServiceManager.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"
#include "QzMachine/Dev/QzCallLog.h"
#include "Tarvo/AI/AiInputsOnDisc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCharacter/ClCharacterManager.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"
#include "Tarvo/GameObjs/Character/ClPlayerObj.h"
#include "support/LevelCharacters.h"
#include "Tarvo/GameServices/ClCameraPfxService.h"
#include "Tarvo/GameServices/ClCloudService.h"
#include "Tarvo/GameServices/ClDistanceFadeService.h"
#include "Tarvo/GameServices/ClHeatHazeService.h"
#include "Tarvo/GameServices/ClHighlightObjectService.h"
#include "Tarvo/GameServices/ClPlayerProximityService.h"
#include "Tarvo/GameServices/ClRemoveWhenNotVisibleService.h"
#include "Tarvo/GameServices/ClWiggleService.h"
#include "support/ExpectVector.h"
#include "support/SoundBanks.h"

namespace
{
// The one particle system the fixture loads; the tests pass 99 when they want an effect that does
// not exist.
constexpr int scEffect = 7;

struct ClReceived
{
    std::string mName;
    int mType;
    const ClAttributeObj* mpInstigator;
};
std::vector<ClReceived> sReceived;

// Keeps what messages reach it (objects live in console memory, the list here).
class ClListeningObj : public ClScriptObj
{
public:
    bool handleMessage(const ClMsg* msg) override
    {
        // The cast is made for MSG_OBJECT alone, since other messages need not be a ClMsgObject;
        // those are noted with a null instigator. A message without a name is kept as "", because
        // a std::string cannot be built from null.
        const ClAttributeObj* instigator =
            msg->mType == ClMsg::MSG_OBJECT ? static_cast<const ClMsgObject*>(msg)->mpInstigator : nullptr;
        sReceived.push_back({msg->getName() ? msg->getName() : "", msg->mType, instigator});
        return true;
    }
};

// A draw attribute with a small sphere around the object's position.
template <typename T> T* withDraw(T* object)
{
    // Built by placement new in ClMemory, so plain delete must not be used on it. The tests need
    // the attribute to read the alpha and to give the object a volume that can be seen.
    auto* draw = new (ClMemory::allocate(sizeof(ClDrawAttrib), alignof(ClDrawAttrib))) ClDrawAttrib();
    object->addAttribute(draw);
    draw->setVisibilitySphere(ClVector3d(0, 0, 0), 0.5f);
    return object;
}

// Moves the object and its visibility volume, as a character does each frame.
void moveTo(ClAttributeObj* object, const ClVector3d& position)
{
    // The position is set first because the next line hands the object's matrix to the draw
    // attribute. The object must already have that attribute, for instance from withDraw().
    object->setPosition(position);
    static_cast<ClDrawAttrib*>(object->findAttribute(eAttribDraw))->setVisibilityMatrix(object->mLocation.mMatrix);
}

ClDrawAttrib* drawOf(ClAttributeObj* object)
{
    return static_cast<ClDrawAttrib*>(object->findAttribute(eAttribDraw));
}

// A service pool, the game camera at the origin looking along +y, two players
// and a script object "owner" whose "Enter" and "Exit" note 1 and 2.
class ClGameServicesTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClServiceManager::initialize(8, 0);
        ClCharacterManager::reset();
        // The enemy data has to be there before character() makes its first "Goblin".
        ASSERT_TRUE(LevelCharacters::loadEnemies({EnemyRow{}}));
        ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({scEffect})));
        QzPlayerManagement::hostReset();
        QzPlayerManagement::initialize(2);
        placeCamera(ClVector3d(0, 0, 0));

        // Each handler pushes its number and calls "Note" with one argument, so sNotes lists the
        // events in the order they ran. Classes, handlers and objects are all added before
        // loadWithNote(), and the script headers are looked up after it.
        mB.addNative("Note");
        const int cls = mB.addClass("Owner");
        mB.addHandler(cls, 0, "Enter", ScriptCode().pushInt(1).native("Note", 1).ret(2, 0));
        mB.addHandler(cls, 0, "Exit", ScriptCode().pushInt(2).native("Note", 1).ret(2, 0));
        mOwnerRef = mB.addObject(cls, "owner");
        mHeroRef = mB.addObject(cls, "hero");
        loadWithNote(mB);
        mpOwner = QzMakeScriptObject();
        ClScript::initializeObject(header(mOwnerRef), mpOwner);
        // The list is a global that outlives the test, so notices from an earlier test are dropped
        // here.
        sReceived.clear();
    }

    void TearDown() override
    {
        // Characters go before the enemy data they were made from, and the script fixture, which
        // was set up first, is taken down last.
        ClCharacterManager::reset();
        LevelCharacters::unloadEnemies();
        QzPlayerManagement::hostReset();
        ParticleMachine::stop();
        ScriptTest::TearDown();
    }

    static void placeCamera(const ClVector3d& position)
    {
        // Writes to the game camera's own ClCamera and ticks that alone, so the position is
        // exactly the one given and no camera component has a say in it.
        ClCamera& camera = ClCameraMgr::getGameCamera()->mCamera;
        camera.projection(1.0f, 1.0f, 1.0f, 0.1f, 100.0f);
        camera.set(position, 0.0f, 0.0f);
        camera.tick();
    }

    // A live character, the human player's when `player` is given.
    ClCharacterObj* character(const ClVector3d& at, unsigned int player = 0)
    {
        // Zero stands for no player, so player numbers count from 1. A number must be one of the
        // two players made in SetUp(), as the result of findPlayer() is used directly.
        ClCharacterObj* c =
            player ? LevelCharacters::make<ClPlayerObj>("Goblin", at) : LevelCharacters::make("Goblin", at);
        if (player)
        {
            QzPlayerManagement::findPlayer(player)->setHuman(true);
            QzPlayerManagement::findPlayer(player)->setCharacter(c->getEngineCharacter());
        }
        return c;
    }

    ScriptImageBuilder mB;
    int mOwnerRef = 0;
    int mHeroRef = 0;
    ClScriptObj* mpOwner = nullptr;
};
} // namespace

// Alpha runs from the first value at the start distance to the second at the end distance and is
// held beyond both. The camera sits at the origin, so the prop's y is its distance.
TEST_F(ClGameServicesTest, DistanceFadeBlendsAlphaByCameraDistance)
{
    // For 10..20 at 15 the way gone is (15 - 10) / (20 - 10) = 0.5, so alpha is 0.5. For 20..10 at
    // 12.5 it is (12.5 - 20) / (10 - 20) = 0.75, which leaves 0.25.
    struct Case
    {
        float mStart, mEnd, mDistance, mAlpha;
    } const cases[] = {
        {10, 20, 15, 0.5f},
        {10, 20, 5, 1.0f},
        {10, 20, 25, 0.0f},
        {10, 20, 10, 1.0f},
        // No blend range: a step at the one distance, never 0 / 0.
        {10, 10, 9.9f, 1.0f},
        {10, 10, 10, 0.0f},
        {10, 10, 30, 0.0f},
        // Reversed distances blend the other way.
        {20, 10, 12.5f, 0.25f},
    };
    ClScriptObj* prop = withDraw(QzMakeScriptObject());
    for (const Case& c : cases)
    {
        prop->setPosition(ClVector3d(0, c.mDistance, 0));
        // The prop is passed twice: first as the object to fade, then as the one whose distance is
        // measured. The next test passes two different objects.
        ClDistanceFadeService* s = QzCreateDistanceFadeService(1.0f, 0.0f, c.mStart, c.mEnd, prop, prop);
        ASSERT_NE(s, nullptr);
        ClServiceManager::tick(0.1f);
        const float alpha = drawOf(prop)->mState.mAlpha;
        EXPECT_FALSE(std::isnan(alpha));
        EXPECT_FLOAT_EQ(alpha, c.mAlpha) << c.mStart << ".." << c.mEnd << " at " << c.mDistance;
        EXPECT_TRUE(s->isUsed()); // never finishes by itself
        // The service would go on for ever, so it is removed by hand. The tick of zero length lets
        // the manager run once with no time passing before the next case adds its own service for
        // the same prop.
        ClServiceManager::removeService(s);
        ClServiceManager::tick(0.0f);
    }
}

TEST_F(ClGameServicesTest, DistanceFadeOfAParticlePlacementFadesItsParticleSystem)
{
    ClParticlePlacementObj* placement = QzMakeScriptObject<ClParticlePlacementObj>();
    placement->mParticleHandle =
        ClParticleManager::generateParticle(scEffect, ClVector3d(0, 0, 0), ClVector3d(0, 0, 0), 0, 1.0f, false);
    // The particle is given a draw attribute here because that is where the fade is read back.
    ClParticleObj* particle = withDraw(ClParticleManager::getParticleObject(placement->mParticleHandle));
    ASSERT_NE(particle, nullptr);
    mpOwner->setPosition(ClVector3d(0, 15, 0));
    ASSERT_NE(QzCreateDistanceFadeService(1.0f, 0.0f, 10, 20, placement, mpOwner), nullptr);
    ClServiceManager::tick(0.1f);
    EXPECT_FLOAT_EQ(drawOf(particle)->mState.mAlpha, 0.5f);
}

TEST_F(ClGameServicesTest, HighlightStartsItsEffectAndSoundAndEndsAfterItsDuration)
{
    SoundBanks sound;
    // Bank 3 with cue 4 is the sound the cases below ask for and count.
    ASSERT_TRUE(sound.load(SoundBanks::silentBank(3, {}, {4})));
    SoundBanks::setListener(ClVector3d(0, 0, 0));
    ClScriptObj* chest = QzMakeScriptObject();
    chest->setPosition(ClVector3d(5, 6, 7));
    EXPECT_EQ(QzHighlightObject(chest, 99, 3, 4, 1.0f), nullptr); // no such effect
    // A refused effect must not leave a sound behind either.
    EXPECT_EQ(ClAudioData::getCueCount(), 0);

    // A zero bank or a zero cue means no sound, but the effect still starts and the service still
    // runs its time.
    struct Case
    {
        int mBank, mCue, mPlayed;
    } const cases[] = {{3, 4, 1}, {0, 4, 0}, {3, 0, 0}};
    for (const Case& c : cases)
    {
        SoundBanks::advance(100); // the last one's sound is over, and then freed
        SoundBanks::advance(0);
        ClHighlightObjectService* s = QzHighlightObject(chest, scEffect, c.mBank, c.mCue, 1.0f);
        ASSERT_NE(s, nullptr);
        const ClAudioData::ClCue* played = nullptr;
        EXPECT_EQ(SoundBanks::countLive(3, 4, &played), c.mPlayed) << c.mBank << "/" << c.mCue;
        if (played)
        {
            EXPECT_TRUE(played->mFlags & ClAudioData::scPositional);
            EXPECT_TRUE(played->mFlags & ClAudioData::scKeyedOn);
            EXPECT_FLOAT_EQ(played->mPosition.z, 7.0f);
            EXPECT_FLOAT_EQ(played->maVolume[0], 0.0f);
        }
        // Held apart from the service, because the particle is checked again after the service has
        // ended.
        ClParticleObj* particle = s->mpParticleObj;
        expectVector(particle->mLocation.mPosition, ClVector3d(5, 6, 7), "effect starts at the object", 1e-5f);
        // Two steps of 0.6 straddle the duration of 1.0: at 0.6 the effect still runs, at 1.2 it
        // is in soft kill and the service is no longer used.
        ClServiceManager::tick(0.6f);
        EXPECT_TRUE(!particle->mPfxSystem.mbInSoftKill);
        ClServiceManager::tick(0.6f); // past the duration
        EXPECT_FALSE(!particle->mPfxSystem.mbInSoftKill);
        EXPECT_FALSE(s->isUsed());
    }
}

// Creation needs a human player's character as well as a known effect. Players exist from SetUp(),
// but none is human until character() is called with a number, so the first call gives null.
TEST_F(ClGameServicesTest, CameraEffectRidesWithTheCameraUntilItsDurationOrAStop)
{
    EXPECT_EQ(QzCreateCameraPfx(ClVector3d(0, 2, 0), ClVector3d(0, 0, 0), scEffect, 0.0f), nullptr); // no player
    character(ClVector3d(0, 0, 0), 1);
    EXPECT_EQ(QzCreateCameraPfx(ClVector3d(0, 2, 0), ClVector3d(0, 0, 0), 99, 0.0f), nullptr); // no such effect

    // A duration of 0 sets no limit, so that case runs until stopEffect(). With 1.5 the service
    // survives the first one-second tick and ends in the second, at 2.0.
    struct Case
    {
        float mDuration;
        bool mDoneAfterTwoSeconds;
    } const cases[] = {{0.0f, false}, {1.5f, true}};
    for (const Case& c : cases)
    {
        placeCamera(ClVector3d(0, 0, 0));
        ClCameraPfxService* s = QzCreateCameraPfx(ClVector3d(1, 2, 3), ClVector3d(0, 0, 0), scEffect, c.mDuration);
        ASSERT_NE(s, nullptr);
        ClParticleObj* particle = s->mpParticleObj;
        // The camera moves after the effect was made, so the expected x of 10 + 1 = 11 proves that
        // the offset is applied anew on the tick. The camera's sector has to follow to the
        // particle in the same way.
        placeCamera(ClVector3d(10, 0, 0));
        ClGameCamera* camera = ClCameraMgr::getGameCamera();
        camera->mSectorIndex = 4;
        ClServiceManager::tick(1.0f);
        expectVector(particle->mLocation.mPosition, ClVector3d(11, 2, 3), "at the offset from the camera", 1e-5f);
        EXPECT_EQ(particle->mSectorIndex, 4);
        ClServiceManager::tick(1.0f);
        EXPECT_EQ(!s->isUsed(), c.mDoneAfterTwoSeconds) << c.mDuration;
        EXPECT_EQ(!particle->mPfxSystem.mbInSoftKill, !c.mDoneAfterTwoSeconds) << c.mDuration;
        if (s->isUsed())
        {
            // Stopping puts the particle in soft kill and drops the service's pointer at once, but
            // the service itself is given up on the next tick.
            s->stopEffect();
            EXPECT_FALSE(!particle->mPfxSystem.mbInSoftKill);
            EXPECT_EQ(s->mpParticleObj, nullptr);
            ClServiceManager::tick(0.1f);
            EXPECT_FALSE(s->isUsed());
        }
        camera->mSectorIndex = 0;
    }
}

// The service adds the change of its waves since the last tick instead of writing a position
// worked out from a stored start. Other code can therefore move the cloud as well.
TEST_F(ClGameServicesTest, CloudDriftsByTheChangeOfItsWaves)
{
    ClScriptObj* cloud = QzMakeScriptObject();
    cloud->setPosition(ClVector3d(100, 0, 50));
    ClCloudService* s = QzConstructService<ClCloudService>();
    s->mOffset1 = ClVector3d(2, 0, 0);
    s->mTiming1 = 1.0f;
    s->mOffset2 = ClVector3d(0, 0, 1);
    s->mTiming2 = 2.0f;
    s->mTimeOffset2 = 0.5f;
    ClServiceManager::addService(s, cloud);
    // Subtracting each wave's value at t = 0 makes the drift start at zero. At 0.5 s it is x = 2
    // sin(0.5) = 0.959 and z = sin(2) - sin(1) = 0.068.
    const auto drift = [](float t)
    { return ClVector3d(2.0f * std::sin(t), 0.0f, std::sin(2.0f * (0.5f + t)) - std::sin(2.0f * 0.5f)); };
    ClServiceManager::tick(0.5f);
    expectVector(cloud->mLocation.mPosition, ClVector3d(100, 0, 50) + drift(0.5f), "after 0.5 s", 1e-4f);
    // A service that restored its own base position would lose this 7 on the next tick. The drift
    // expected afterwards is for the total time of 0.75 s, not for the last 0.25 s.
    cloud->setPosition(cloud->mLocation.mPosition + ClVector3d(0, 7, 0)); // moved by something else
    ClServiceManager::tick(0.25f);
    expectVector(cloud->mLocation.mPosition, ClVector3d(100, 7, 50) + drift(0.75f), "keeps the other move", 1e-4f);
    EXPECT_TRUE(s->isUsed());
}

// Call logging is switched on first, since a count of zero would prove nothing without it. Having
// nothing to draw does not end the service; stopEffect() followed by a tick does.
TEST_F(ClGameServicesTest, HeatHazeAddsNothingWhileTheWorldIsNotVisible)
{
    QzCallLog::enable(true);
    ClHeatHazeService* s = QzConstructService<ClHeatHazeService>();
    ClServiceManager::addService(s, mpOwner);
    ClServiceManager::tick(0.1f);
    EXPECT_EQ(QzCallLog::countOf("ClHeatHaze::addEffect"), 0u);
    EXPECT_TRUE(s->isUsed());
    s->stopEffect();
    ClServiceManager::tick(0.1f);
    EXPECT_FALSE(s->isUsed());
    QzCallLog::enable(false);
}

// Each frame a shake above the threshold adds the increment, while the decay takes some away.
// Passing the amount starts an input on the hero and one on the linked partner; running out of
// life span ends the service without either.
TEST_F(ClGameServicesTest, WiggleCountsShakesAndStartsTheInputsWhenTheAmountIsReached)
{
    AiInputsOnDisc inputs;
    inputs.bind({"NONE"}, {"AINP_SHAKE_INTENSITY"});
    ClAIObj ai;
    ClCharacterObj* hero = character(ClVector3d(0, 0, 0));
    hero->mpAI = &ai;
    ClCharacterObj* partner = character(ClVector3d(1, 0, 0));
    ClCharacterObj* stranger = QzMakeScriptObject<ClCharacterObj>(); // a dynamic character already freed
    stranger->mIsDynamic = true;

    // "too weak" sits exactly on the threshold of 0.5, which does not count as above it. "too
    // slow" has gathered about 2.7 of the 3 needed when its 0.3 s are over in the third frame.
    // "partner gone" gets there like "reached", but its partner must not be given an input.
    struct Case
    {
        const char* mpName;
        std::vector<float> mShakes; // the shake input, one frame each
        float mLifeSpan;
        ClCharacterObj* mpPartner;
        int mDoneAfter;      // frames until done (0: never in these frames)
        bool mInputsStarted; // the amount was reached
    } const cases[] = {
        // Increment 1 a shake above 0.5, decay 1 per second at 0.1 s a frame: 0.9, 1.8, 2.7, then 3.6 > 3.
        {"reached", {1, 1, 1, 1, 1}, 10.0f, partner, 4, true},
        {"too weak", {0.5f, 0.5f, 0.5f, 0.5f, 0.5f}, 10.0f, partner, 0, false},
        {"too slow", {1, 1, 1, 0, 0}, 0.3f, partner, 3, false},
        {"partner gone", {1, 1, 1, 1}, 10.0f, stranger, 4, true},
    };
    for (const Case& c : cases)
    {
        // Inputs started in one case stay on the characters, so the counts are put back to zero to
        // make the checks below speak for this case alone.
        hero->mNumPersistentInputs = 0;
        partner->mNumPersistentInputs = 0;
        stranger->mNumPersistentInputs = 0;
        hero->mpLinkedMovePartner = c.mpPartner;
        ClWiggleService* s = QzConstructService<ClWiggleService>();
        s->mStickThresh = 0.5f;
        s->mIncrement = 1.0f;
        s->mDecay = 1.0f;
        s->mAmount = 3.0f;
        // Two different inputs, so that the hero's slot shows whether it received its own or the
        // partner's.
        s->mInput = 11;
        s->mPartnerInput = 12;
        s->mLifeSpan = c.mLifeSpan;
        // The settings are filled in before initialize() and before the service is handed to the
        // manager, so the first tick already works with this case's values.
        s->initialize();
        ClServiceManager::addService(s, hero);
        int doneAfter = 0;
        for (size_t f = 0; f < c.mShakes.size() && s->isUsed(); ++f)
        {
            // Index 0 is the shake intensity, the single name in the second list given to bind().
            ai.mpInputs->setAnalogInput(0, c.mShakes[f]);
            ClServiceManager::tick(0.1f);
            // Frames are counted from 1 so that 0 can mean still running. The loop ends with the
            // service, which leaves the number of the frame in which it finished.
            doneAfter = s->isUsed() ? 0 : static_cast<int>(f) + 1;
        }
        EXPECT_EQ(doneAfter, c.mDoneAfter) << c.mpName;
        EXPECT_EQ(hero->mNumPersistentInputs, c.mInputsStarted ? 1 : 0) << c.mpName;
        if (c.mInputsStarted)
        {
            EXPECT_EQ(hero->maPersistentInputs[0].getType(), ClWiggleService::scInputSource) << c.mpName;
            EXPECT_EQ(hero->maPersistentInputs[0].getInput(), 11) << c.mpName;
        }
        const bool partnerTold = c.mInputsStarted && c.mpPartner == partner;
        EXPECT_EQ(partner->mNumPersistentInputs, partnerTold ? 1 : 0) << c.mpName;
        EXPECT_EQ(stranger->mNumPersistentInputs, 0) << c.mpName;
        // Of these cases only "too weak" is still running here; the others have ended by
        // themselves.
        if (s->isUsed())
        {
            ClServiceManager::removeService(s);
            ClServiceManager::tick(0.0f);
        }
    }
    inputs.unbind();
}

// Unseen time must build up without a break. The first 0.6 s is wiped out when the goblin is seen,
// so 0.6 s more is not enough, and the next tick makes 1.2 s, past the limit of 1.0. Without the
// restart the notices would already come in the third tick.
TEST_F(ClGameServicesTest, UnseenCharacterIsRemovedWithNoticesAfterItsTime)
{
    ClListeningObj* spawner = QzMakeScriptObject<ClListeningObj>();
    ClListeningObj* watcher = QzMakeScriptObject<ClListeningObj>();
    // The draw attribute supplies the volume that is tested against the camera's view, so moving
    // the goblin has to go through moveTo() to carry that volume along.
    ClCharacterObj* goblin = withDraw(character(ClVector3d(0, -10, 0))); // behind the camera
    goblin->mpSpawner = spawner;
    EXPECT_EQ(QzCreateRemoveWhenNotVisibleService(nullptr, 1.0f, watcher), nullptr);
    ClRemoveWhenNotVisibleService* s = QzCreateRemoveWhenNotVisibleService(goblin, 1.0f, watcher);
    ASSERT_NE(s, nullptr);
    ClServiceManager::tick(0.6f);
    moveTo(goblin, ClVector3d(0, 10, 0)); // seen: the count starts again
    ClServiceManager::tick(0.6f);
    EXPECT_FLOAT_EQ(s->mTimeNotSeen, 0.0f);
    moveTo(goblin, ClVector3d(0, -10, 0));
    ClServiceManager::tick(0.6f);
    EXPECT_TRUE(sReceived.empty());
    ClServiceManager::tick(0.6f);
    // Spawner and watcher write to the same list, which does not say who received what, so the two
    // notices are told apart by order and type.
    ASSERT_EQ(sReceived.size(), 2u);
    EXPECT_EQ(sReceived[0].mName, "ObjectRemoved");
    EXPECT_EQ(sReceived[0].mType, ClMsg::MSG_OBJECT);
    // The goblin's pointer is just compared, not followed, as the character has been removed by
    // now.
    EXPECT_EQ(sReceived[0].mpInstigator, goblin);
    EXPECT_EQ(sReceived[1].mName, "ObjectRemoved");
    EXPECT_EQ(sReceived[1].mType, ClMsg::MSG_GENERIC);
    EXPECT_FALSE(s->isUsed());
}

// Enter fires when the hero comes within the near distance of 5, and exit when he goes beyond the
// far distance of 10. The band between them changes nothing, so a hero hovering around one edge
// does not set off a string of events.
TEST_F(ClGameServicesTest, ProximityEventsCrossTheNearAndFarDistancesOnly)
{
    ClCharacterObj* hero = character(ClVector3d(100, 0, 0), 1);
    ClScript::initializeObject(header(mHeroRef), hero);
    ClScriptObj* marker = QzMakeScriptObject();
    marker->setPosition(ClVector3d(50, 0, 0));

    struct Step
    {
        float mX;
        std::vector<int> mNotes; // 1 enter, 2 exit
    };
    // In "fixed" the hero starts outside, so 100 gives no exit; 3 enters, 7 and 4 are quiet, 11
    // exits, the second 7 is still too far to enter, and 4.5 enters again. In "following" the
    // distance is taken from the marker at 50, so 53, 59 and 61 count as 3, 9 and 11.
    struct Case
    {
        const char* mpName;
        bool mFollow; // around the marker, which moves to 50
        std::vector<Step> mSteps;
    } const cases[] = {
        {"fixed", false, {{100, {}}, {3, {1}}, {7, {}}, {4, {}}, {11, {2}}, {7, {}}, {4.5f, {1}}}},
        {"following", true, {{53, {1}}, {59, {}}, {61, {2}}}},
    };
    for (const Case& c : cases)
    {
        ClPlayerProximityService* s =
            c.mFollow
                ? QzCreatePlayerProximityServiceDynamic(ClVector3d(0, 0, 0), 5, 10, "Enter", "Exit", mpOwner, marker)
                : QzCreatePlayerProximityService(ClVector3d(0, 0, 0), 5, 10, "Enter", "Exit", mpOwner);
        ASSERT_NE(s, nullptr);
        for (const Step& step : c.mSteps)
        {
            // Cleared for each step, so the comparison covers the events of this one tick,
            // including the steps that expect none.
            sNotes.clear();
            hero->setPosition(ClVector3d(step.mX, 0, 0));
            ClServiceManager::tick(0.1f);
            EXPECT_EQ(sNotes, step.mNotes) << c.mpName << " at " << step.mX;
        }
        ClServiceManager::removeService(s);
        ClServiceManager::tick(0.0f);
    }
}
