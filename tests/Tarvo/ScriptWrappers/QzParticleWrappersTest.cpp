/*
 * Calls the particle and weapon script natives through a harness, as 32-bit argument words, and
 * checks what they did to the effects, the spawner and the weapon. SetUp starts the particle
 * machine with a single system, builds an image with three objects and one global, declares the
 * natives and loads it. The harness holds a static bind function, which registers the wrappers and
 * gives each script object its native counterpart, so the object references reach it through
 * static members that must be set before the load. The tests then go by handle for effects and by
 * reference for objects.
 */
#include <gtest/gtest.h>

#include <new>

#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameObjs/ClSpawnerObj.h"
#include "Tarvo/GameObjs/Weapon/ClWeaponObj.h"
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"
#include "support/NativeCallHarness.h"

namespace
{
// The one system id the particle machine is started with; the first test uses 99 as an id that
// does not exist.
constexpr int scEffect = 7;

uint32_t f(float value)
{
    return NativeCallHarness::word(value);
}

// Negative values keep their two's complement bits, so -1 goes in as 0xFFFFFFFF.
uint32_t u(int value)
{
    return static_cast<uint32_t>(value);
}

// Builds the object in ClMemory storage aligned to 16 bytes; T needs a default constructor, and
// this test never deletes the result.
template <typename T> T* make()
{
    return new (ClMemory::allocate(sizeof(T), 16)) T();
}

class QzParticleWrappersTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // A fatal failure here or at the load ends SetUp, and gtest then skips the test body but
        // still runs TearDown.
        ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({scEffect})));
        ScriptImageBuilder& b = mHarness.mBuilder;
        const int cls = b.addClass("Thing");
        sTargetRef = b.addObject(cls, "target");
        sSpawnerRef = b.addObject(cls, "spawner");
        sWeaponRef = b.addObject(cls, "weapon");
        mVariable = b.addGlobals(1);
        // Eight words in, one out: the system id, six floats and a final word that create() leaves
        // at 0.
        for (const char* name : {"sauParticleCreateSystem", "sauParticleCreateFixedSystem"})
        {
            mHarness.declare(name, 8, 1);
        }
        mHarness.declare("sauParticleSetPosition", 4, 0);
        mHarness.declare("sauParticleSetRotation", 4, 0);
        mHarness.declare("sauParticleSoftKill", 1, 0);
        mHarness.declare("sauParticleHardKill", 1, 0);
        mHarness.declare("sauParticleAttachToBone", 3, 1);
        mHarness.declare("sauParticleAttachToObject", 2, 0);
        mHarness.declare("sauSetWeaponTrailID", 2, 0);
        mHarness.declare("setBloodParticleIdOverride", 2, 0);
        ASSERT_TRUE(mHarness.load());
    }
    void TearDown() override
    {
        // Effects left over from a test are ended while the particle machine is still running.
        ClParticleManager::killAllParticles();
        ParticleMachine::stop();
        ScriptTest::TearDown();
    }

    static void bind()
    {
        QzRegParticleWrappers();
        QzRegWeaponWrappers();
        ClScriptObj* target = QzMakeScriptObject();
        // The attach test expects exactly this position back from the effect.
        target->setPosition(ClVector3d(4.0f, 5.0f, 6.0f));
        ClScript::initializeObject(header(sTargetRef), target);
        ClScript::initializeObject(header(sSpawnerRef), make<ClSpawnerObj>());
        ClScript::initializeObject(header(sWeaponRef), make<ClWeaponObj>());
    }
    static ClScriptObj* object(int ref) { return ClScript::getNativeObject(header(ref)); }

    // Returns the handle of the new effect, or 0 when none was made.
    uint32_t create(const char* name, int system)
    {
        return mHarness.invoke(name, {u(system), f(1.0f), f(2.0f), f(3.0f), f(0.0f), f(0.0f), f(0.5f), 0u}).at(0);
    }
    // The kill natives take a reference to the variable that holds the handle, not the handle
    // itself. The handle is therefore stored in the global first, and variable() tells afterwards
    // whether the native cleared it.
    void kill(const char* name, uint32_t held)
    {
        QzWriteBE32(ClScript::refToPtr(mVariable), held);
        mHarness.invoke(name, {u(mVariable)});
    }
    uint32_t variable() { return QzReadBE32(ClScript::refToPtr(mVariable)); }

    // Static because bind is a plain function pointer and has no fixture to read them from.
    static inline int sTargetRef = 0;
    static inline int sSpawnerRef = 0;
    static inline int sWeaponRef = 0;
    NativeCallHarness mHarness{&bind};
    int mVariable = 0;
};
} // namespace

TEST_F(QzParticleWrappersTest, EffectsStartMoveAndEndByHandleAndStaleHandlesAreIgnored)
{
    const uint32_t loose = create("sauParticleCreateSystem", scEffect);
    const uint32_t fixed = create("sauParticleCreateFixedSystem", scEffect);
    ASSERT_NE(loose, 0u);
    ASSERT_NE(fixed, 0u);
    EXPECT_FALSE(ClParticleManager::isFixed(ClParticleManager::getParticleElement(loose)));
    EXPECT_TRUE(ClParticleManager::isFixed(ClParticleManager::getParticleElement(fixed)));
    EXPECT_EQ(create("sauParticleCreateSystem", 99), 0u) << "no such system";
    // This pointer is good only until the hard kill of the same handle below, so it is not read
    // after that.
    ClParticleObj* effect = ClParticleManager::getParticleObject(loose);
    EXPECT_FLOAT_EQ(effect->mLocation.mPosition.z, 3.0f);

    mHarness.invoke("sauParticleSetPosition", {loose, f(7.0f), f(8.0f), f(9.0f)});
    mHarness.invoke("sauParticleSetRotation", {loose, f(0.0f), f(0.0f), f(1.0f)});
    EXPECT_FLOAT_EQ(effect->mLocation.mPosition.x, 7.0f);
    EXPECT_NEAR(effect->mLocation.getRotation().z, 1.0f, 1e-5f);

    // Attached, the effect sits at the target's origin whatever it was given before.
    mHarness.invoke("sauParticleAttachToObject", {loose, u(sTargetRef)});
    EXPECT_FLOAT_EQ(effect->mLocation.mPosition.x, 4.0f);
    EXPECT_FLOAT_EQ(effect->mLocation.mPosition.y, 5.0f);
    EXPECT_FLOAT_EQ(effect->mLocation.mPosition.z, 6.0f);
    mHarness.invoke("sauParticleAttachToObject", {loose, 0u});

    // A variable that holds 0 names no effect and simply stays 0.
    kill("sauParticleHardKill", 0u);
    EXPECT_EQ(variable(), 0u);
    kill("sauParticleHardKill", loose);
    EXPECT_EQ(variable(), 0u);
    EXPECT_EQ(ClParticleManager::getParticleObject(loose), nullptr);
    // Now stale: everything ignores it.
    kill("sauParticleSoftKill", loose);
    EXPECT_EQ(variable(), 0u);
    mHarness.invoke("sauParticleSetPosition", {loose, f(1.0f), f(1.0f), f(1.0f)});
    mHarness.invoke("sauParticleAttachToObject", {loose, u(sTargetRef)});
    EXPECT_NE(ClParticleManager::getParticleObject(fixed), nullptr);
    kill("sauParticleSoftKill", fixed);
    EXPECT_EQ(variable(), 0u);
}

TEST_F(QzParticleWrappersTest, ABoneAttachmentOnASpawnerIsStoredAndAnswersNoEffect)
{
    // The spawner only records the effect id and the bone, so the answer is 0 just as it is for
    // the refused objects; the stored fields tell the two cases apart.
    EXPECT_EQ(mHarness.invoke("sauParticleAttachToBone", {u(sSpawnerRef), u(scEffect), 3u}).at(0), 0u);
    const auto* spawner = static_cast<const ClSpawnerObj*>(object(sSpawnerRef));
    EXPECT_EQ(spawner->mPfxId, scEffect);
    EXPECT_EQ(spawner->mBoneId, 3);
    EXPECT_EQ(mHarness.invoke("sauParticleAttachToBone", {u(sTargetRef), u(scEffect), 3u}).at(0), 0u)
        << "not a character";
    EXPECT_EQ(mHarness.invoke("sauParticleAttachToBone", {0u, u(scEffect), 3u}).at(0), 0u);
    EXPECT_EQ(ClParticleManager::getNumParticles(), 0);
}

TEST_F(QzParticleWrappersTest, WeaponChoicesReachOnlyAWeaponAndOnlyItsThreeTrails)
{
    auto* weapon = static_cast<ClWeaponObj*>(object(sWeaponRef));
    // 2 is the highest trail accepted. Storing it first means that a rejected 3, -1 or 1 << 20
    // shows up as an unchanged 2.
    mHarness.invoke("sauSetWeaponTrailID", {u(sWeaponRef), 2u});
    mHarness.invoke("setBloodParticleIdOverride", {u(sWeaponRef), 41u});
    EXPECT_EQ(weapon->getWeaponTrailID(), 2);
    EXPECT_EQ(weapon->getBloodParticleIdOverride(), 41);
    for (const int bad : {3, -1, 1 << 20})
    {
        mHarness.invoke("sauSetWeaponTrailID", {u(sWeaponRef), u(bad)});
    }
    EXPECT_EQ(weapon->getWeaponTrailID(), 2);
    // Not weapons: nothing is written into them.
    for (const int ref : {sTargetRef, sSpawnerRef, 0})
    {
        mHarness.invoke("sauSetWeaponTrailID", {u(ref), 1u});
        mHarness.invoke("setBloodParticleIdOverride", {u(ref), 5u});
    }
    // The loop above passed 1, so a write that strayed into the weapon would read 1 here.
    EXPECT_EQ(weapon->getWeaponTrailID(), 2);
}
