/*
 * Drives a particle placement object through compiled script handlers and checks the particle
 * system it owns. Each send() runs a handler that calls one native method on the torch, and
 * system() then looks up the result through the handle the torch keeps. The script image must be
 * loaded and the native object bound to its header before any event is sent.
 */
#include "QzEngine/Game/Objects/ClParticlePlacementObj.h"

#include "QzEngine/Game/Script/ClScriptParam.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"

namespace
{
// A level object of the placement class with handlers that call each method.
class ClParticlePlacementObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // Only systems 7 and 8 exist, which makes 99 an unknown id in the tests below.
        ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({7, 8})));
        const int cls = mB.addClass("Torch", "ClParticlePlacementObj");
        for (const char* m : {"sauSetPosition", "sauSetRotation", "sauSetSector", "sauCreateSystem",
                              "sauCreateFixedSystem", "sauSoftKill", "sauHardKill"})
        {
            mB.addMethod(cls, m);
        }
        mTorch = mB.addObject(cls, "torch", "ClParticlePlacementObj");
        // Builds a handler that pushes the object, then its own argument from four bytes below the
        // frame, and calls the method with these two. send("Sector", 4) thus ends in sauSetSector
        // with 4.
        auto withId = [&](const char* method)
        { return ScriptCode().pushInt(mTorch).load(ScriptCode::Reg::FRAME, -4).method("Torch", method, 2).ret(2, 0); };
        mB.addHandler(cls, 0, "Create", withId("sauCreateSystem"));
        mB.addHandler(cls, 0, "CreateFixed", withId("sauCreateFixedSystem"));
        mB.addHandler(cls, 0, "Sector", withId("sauSetSector"));
        mB.addHandler(cls, 0, "Soft", ScriptCode().pushInt(mTorch).method("Torch", "sauSoftKill", 1).ret(1, 0));
        mB.addHandler(cls, 0, "Hard", ScriptCode().pushInt(mTorch).method("Torch", "sauHardKill", 1).ret(1, 0));
        ASSERT_TRUE(load(mB));
        ClParticlePlacementObj::registerScriptMethods();
        mpTorch = QzMakeScriptObject<ClParticlePlacementObj>();
        ClScript::initializeObject(header(mTorch), mpTorch);
        mpTorch->setPosition(ClVector3d(1, 2, 3));
    }
    void TearDown() override
    {
        ParticleMachine::stop();
        ScriptTest::TearDown();
    }

    // The argument is passed to every handler; the two kill handlers don't read it.
    void send(const char* event, int argument = 0)
    {
        ASSERT_TRUE(ClScript::handleEvent(header(mTorch), event, 1, ClScriptParam(argument)));
    }
    // Looks the system up anew at each call, so it gives null once the system has been killed.
    ClParticleObj* system() const { return ClParticleManager::getParticleObject(mpTorch->mParticleHandle); }

    ScriptImageBuilder mB;
    int mTorch = 0;
    ClParticlePlacementObj* mpTorch = nullptr;
};
} // namespace

TEST_F(ClParticlePlacementObjTest, TheSystemStartsHereAndFollows)
{
    // The sector is set before there is a system, so the new one has to take it over when it is
    // created.
    send("Sector", 4);
    send("CreateFixed", 7);
    ClParticleObj* s = system();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(ClParticleManager::isFixed(ClParticleManager::getParticleElement(s)));
    EXPECT_EQ(s->mLocation.mPosition.z, 3.0f);
    EXPECT_EQ(s->mSectorIndex, 4);

    mpTorch->setPosition(ClVector3d(5, 6, 7));
    EXPECT_EQ(s->mLocation.mPosition.x, 5.0f);
    // Set by hand to show that a teleport clears it. The teleport also moves the spawn position to
    // x = 5, the place set just before.
    s->mCulled = true;
    mpTorch->teleported();
    EXPECT_FALSE(s->mCulled);
    EXPECT_EQ(s->mPfxSystem.mSpawnPosition.x, 5.0f);
    send("Sector", 9);
    EXPECT_EQ(s->mSectorIndex, 9);
    EXPECT_EQ(mpTorch->mSectorIndex, 9);

    send("Hard");
    // From here on s must not be used; the lookup through the handle is what shows that the system
    // is gone.
    EXPECT_EQ(system(), nullptr);
    EXPECT_EQ(ClParticleManager::getNumParticles(), 0);
    mpTorch->setPosition(ClVector3d(0, 0, 0)); // reaches no system any more
    EXPECT_NE(mpTorch->mParticleHandle, 0u);   // the handle stays after a kill
}

TEST_F(ClParticlePlacementObjTest, ASecondCreateReplacesTheHandleAndKillsReachOnlyIt)
{
    send("Create", 7);
    const unsigned int first = mpTorch->mParticleHandle;
    // The first system isn't killed, only let go: both run, but the torch now reaches the second
    // alone. The soft kill marks that one and the hard kill brings the count from 2 to 1.
    send("Create", 8);
    EXPECT_NE(mpTorch->mParticleHandle, first);
    EXPECT_EQ(ClParticleManager::getNumParticles(), 2);
    send("Soft");
    EXPECT_TRUE(system()->mPfxSystem.mbInSoftKill);
    EXPECT_FALSE(ClParticleManager::getParticleObject(first)->mPfxSystem.mbInSoftKill);
    send("Hard");
    EXPECT_EQ(ClParticleManager::getNumParticles(), 1);

    send("Create", 99); // no such system: handle 0, the kills do nothing
    // A failed create also overwrites the old handle, so the hard kill that follows must leave the
    // remaining system alone.
    EXPECT_EQ(mpTorch->mParticleHandle, 0u);
    send("Hard");
    EXPECT_EQ(ClParticleManager::getNumParticles(), 1);
}
