/*
 * Drives a spawner both through script handlers and by direct calls, then checks what it makes,
 * where the made character stands and how the spawner rides another object. SetUp builds a script
 * image whose handlers call the spawner's native methods, loads it, and binds native objects to
 * the image's references. A test fires a handler by its event name and reads the result from a
 * script global or from the native fields. The character manager and the tick manager are shared
 * state, so both are reset before and after each test.
 */
#include "Tarvo/GameObjs/ClSpawnerObj.h"

#include <gtest/gtest.h>

#include <new>

#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"
#include "QzMath/QzBE.h"
#include "Tarvo/GameCharacter/SpawnedCharacter.h"
#include "support/ExpectVector.h"
#include "support/LogLines.h"

namespace
{
using R = ScriptCode::Reg;

// A spawner ("Spawner") at (1, 2, 3) in sector 2, turned about all three
// axes; a cart ("Cart", a plain script object) to ride on; one character
// block in the manager.
class ClSpawnerObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClCharacterManager::reset();
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(2);
        ScriptImageBuilder b;
        mSpawned.addTo(b);
        const int cls = b.addClass("Spawner", "ClSpawnerObj");
        for (const char* m : {"sauSpawnObj", "sauAttachToObject"})
        {
            b.addMethod(cls, m);
        }
        const int cart = b.addObject(b.addClass("Cart", "ClScriptObj"), "cart");
        mRef = b.addObject(cls, "spawner");
        mResult = b.addGlobals(1);
        // The spawner itself is pushed first and counts as an argument, hence 2 for one real
        // parameter. The answer goes to a script global, where spawn() reads it back.
        b.addHandler(cls, 0, "Spawn",
                     ScriptCode()
                         .pushInt(mRef)
                         .pushInt(mSpawned.ref())
                         .method("Spawner", "sauSpawnObj", 2)
                         .store(R::BASE, int16_t(mResult))
                         .ret(1, 0));
        // One script body serves two events that differ in the target alone; 0 is the null
        // reference. The six floats are an offset of (0, 1, 0) and a rotation of a quarter turn
        // about z.
        for (const auto& [event, target] : {std::pair{"Ride", cart}, {"RideNothing", 0}})
        {
            b.addHandler(cls, 0, event,
                         ScriptCode()
                             .pushInt(mRef)
                             .pushInt(target)
                             .pushFloat(0.0f)
                             .pushFloat(1.0f)
                             .pushFloat(0.0f)
                             .pushFloat(0.0f)
                             .pushFloat(0.0f)
                             .pushFloat(1.5707964f)
                             .method("Spawner", "sauAttachToObject", 8)
                             .ret(1, 0));
        }
        ASSERT_TRUE(load(b));
        ClSpawnerObj::registerScriptMethods();
        mpSpawner = new (ClMemory::allocate(sizeof(ClSpawnerObj), 16)) ClSpawnerObj();
        // References are resolved through the loaded image, so binding a native object has to wait
        // until load() has succeeded.
        ClScript::initializeObject(ClScript::refToHeader(mRef), mpSpawner);
        // Bound objects live in console memory.
        mpCart = new (ClMemory::allocate(sizeof(ClScriptObj), 16)) ClScriptObj();
        ClScript::initializeObject(ClScript::refToHeader(cart), mpCart);
        // The x and y turns are there to be dropped: a spawned character should keep just the 1.2
        // about z.
        mpSpawner->setRotation(ClVector3d(0.3f, 0.4f, 1.2f));
        mpSpawner->setPosition(ClVector3d(1.0f, 2.0f, 3.0f));
        mpSpawner->setSectorIndex(2);
        SpawnedCharacter::startManager(1);
    }
    void TearDown() override
    {
        // Gives back the tick attribute while the tick manager still stands, also when a failed
        // assertion left the spawner active.
        mpSpawner->deactivate();
        ClCharacterManager::reset();
        ClTickManager::smManager.reset();
        ScriptTest::TearDown();
    }
    bool spawn()
    {
        // A nonzero filler makes a false answer meaningful: the global reads 0 only if the handler
        // really stored 0.
        QzWriteBE32(ClScript::refToPtr(mResult), 0xDEADBEEFu);
        EXPECT_TRUE(ClScript::handleEvent(ClScript::refToHeader(mRef), "Spawn"));
        return QzReadBE32(ClScript::refToPtr(mResult)) != 0;
    }

    SpawnedCharacter mSpawned;
    int mRef = 0;
    int mResult = 0;
    ClSpawnerObj* mpSpawner = nullptr;
    ClScriptObj* mpCart = nullptr;
};

TEST_F(ClSpawnerObjTest, ASpawnStandsAtTheSpawnerWithItsHeadingOnlyAndNoneMadeAnswersFalse)
{
    ASSERT_TRUE(spawn());
    ClScriptObj* const native = ClScript::getNativeObject(ClScript::refToHeader(mSpawned.ref()));
    ASSERT_NE(native, nullptr);
    ASSERT_TRUE(native->isKindOf(&ClCharacterObj::msRTTI));
    const auto* const made = static_cast<const ClCharacterObj*>(native);
    EXPECT_EQ(made->mpSpawner, mpSpawner);
    expectVector(made->mLocation.mPosition, ClVector3d(1, 2, 3), "at the spawner", 1e-6f);
    expectVector(made->mLocation.getRotation(), ClVector3d(0, 0, 1.2f), "heading only", 1e-6f);
    EXPECT_EQ(made->mSectorIndex, 2);

    // The one block is taken: nothing is made, nothing touched, the script hears false.
    const int before = logCount("made no character");
    EXPECT_FALSE(spawn());
    EXPECT_EQ(logCount("made no character"), before + 1);
}

TEST_F(ClSpawnerObjTest, AnEffectStartsOnEachSpawnedCharacterAndABoneItLacksHoldsNothing)
{
    ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({7})));
    // The effect is given to the spawner before anything is made, and the one particle counted
    // below shows that making the character started it. The location is passed in here, so the
    // spawner's own place plays no part.
    mpSpawner->particleAttachToBone(7, 3);
    const ClVector3d at(4.0f, 5.0f, 0.0f);
    ClCharacterObj* const made =
        mpSpawner->spawnObjAtLocation(ClScript::refToHeader(mSpawned.ref()), at, ClVector3d(0, 0, 0.5f));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(ClParticleManager::getNumParticles(), 1) << "started at the character";
    ParticleMachine::stop();
}

TEST_F(ClSpawnerObjTest, ItRidesItsObjectOnlyWhenAskedAndTicksWhileActive)
{
    // A copy of the matrix, so that later moves of the spawner cannot change what it is compared
    // with.
    const ClMatrix before = mpSpawner->mLocation.mMatrix;
    mpSpawner->sauUpdatePosition();
    EXPECT_EQ(mpSpawner->mLocation.mMatrix, before) << "riding nothing";
    ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(mRef), "RideNothing"));
    EXPECT_EQ(mpSpawner->mpAttachedTo, nullptr);

    mpCart->setPosition(ClVector3d(10.0f, 0.0f, 0.0f));
    mpCart->setSectorIndex(5);
    ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(mRef), "Ride"));
    EXPECT_EQ(mpSpawner->mpAttachedTo, mpCart);
    EXPECT_EQ(mpSpawner->mLocation.mMatrix, before) << "attaching moves nothing";
    // Attaching stores the target and the offset; this call applies them. The cart is not turned,
    // so its (10, 0, 0) plus the offset (0, 1, 0) gives (10, 1, 0).
    mpSpawner->sauUpdatePosition();
    // One along y, turned a quarter about z, on the cart.
    expectVector(mpSpawner->mLocation.mPosition, ClVector3d(10, 1, 0), "", 1e-5f);
    EXPECT_NEAR(mpSpawner->mLocation.getRotation().z, 1.5707964f, 1e-5f);
    // The sector comes from the cart as well, so the spawner goes from 2 to 5.
    EXPECT_EQ(mpSpawner->mSectorIndex, 5);

    mpSpawner->activate();
    ASSERT_NE(mpSpawner->mpTickAttrib, nullptr);
    ClTickAttrib* const tick = mpSpawner->mpTickAttrib;
    // A second activation has to keep the attribute it holds; taking another would lose track of
    // the first.
    mpSpawner->activate();
    EXPECT_EQ(mpSpawner->mpTickAttrib, tick);
    mpSpawner->deactivate();
    EXPECT_EQ(mpSpawner->mpTickAttrib, nullptr);
}
} // namespace
