#include "Tarvo/GameCamera/ClGameCamera.h"

#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "Tarvo/DB/DbFixture.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "support/ExpectVector.h"

namespace
{
// A fixed camera: its stack runs the explicit member at a place.
struct FixedStack
{
    explicit FixedStack(const ClVector3d& at)
    {
        stack.mComponenetExplicit.setPosition(at);
        stack.mComponenetExplicit.setForward(ClVector3d(0.0f, 1.0f, 0.0f));
        stack.addComponentToStackBottom(&stack.mComponenetExplicit);
    }
    ClCamComponentStack stack;
};

class Counter final : public ClListener<void>
{
public:
    void notify() override { ++mCount; }
    int mCount = 0;
};

class ClGameCameraTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The fog keeps the camera of an earlier game.
        ClFog::initialize();
        ClCameraMgr::reset();
        mpGame = ClCameraMgr::getGameCamera();
    }
    void TearDown() override
    {
        ClCameraMgr::reset();
        DbFixture::TearDown();
    }

    ClVector3d shown() const { return mpGame->mCamera.getCamPosition(); }

    ClGameCamera* mpGame = nullptr;
};

TEST_F(ClGameCameraTest, APushedStackShowsInTheSameFrameAndAPopGivesTheViewBack)
{
    EXPECT_EQ(ClCamera::getActive(), &mpGame->mCamera) << "the game camera is the engine's camera";
    EXPECT_EQ(reinterpret_cast<uintptr_t>(mpGame) % 16, 0u);
    FixedStack a(ClVector3d(1.0f, 2.0f, 3.0f)), b(ClVector3d(4.0f, 5.0f, 6.0f));
    Counter changes;
    ClCameraMgr::addStackChangeListener(&changes);

    mpGame->pushComponentStack(&a.stack);
    expectVector(shown(), ClVector3d(1.0f, 2.0f, 3.0f), "a at once", 1e-4f);
    mpGame->pushComponentStack(&b.stack);
    expectVector(shown(), ClVector3d(4.0f, 5.0f, 6.0f), "b at once", 1e-4f);
    EXPECT_EQ(b.stack.mpPrevStack, &a.stack);
    // The stack change reaches the listeners after the next tick, once.
    ClCameraMgr::tick(0.1f);
    EXPECT_EQ(changes.mCount, 1);
    ClCameraMgr::tick(0.1f);
    EXPECT_EQ(changes.mCount, 1);

    // Pushing a stack already in the chain moves it to the top.
    mpGame->pushComponentStack(&a.stack);
    EXPECT_EQ(mpGame->getComponentStack(), &a.stack);
    EXPECT_EQ(a.stack.mpPrevStack, &b.stack);
    EXPECT_EQ(b.stack.mpPrevStack, nullptr);
    expectVector(shown(), ClVector3d(1.0f, 2.0f, 3.0f), "a on top", 1e-4f);

    mpGame->popComponentStack(false);
    ClCameraMgr::tick(0.1f);
    expectVector(shown(), ClVector3d(4.0f, 5.0f, 6.0f), "back to b", 1e-4f);
    EXPECT_EQ(changes.mCount, 2) << "the push and the pop since the last tick are told once";
    mpGame->popComponentStack(&b.stack, false);
    EXPECT_EQ(mpGame->getComponentStack(), nullptr);
    // The camera's placement is local × world.
    mpGame->pushComponentStack(&b.stack);
    const ClMatrix placement = mpGame->getCameraMatrix();
    expectVector(ClVector3d(placement._41, placement._42, placement._43), ClVector3d(4.0f, 5.0f, 6.0f), "matrix",
                 1e-4f);
    ClCameraMgr::removeStackChangeListener(&changes);
}

TEST_F(ClGameCameraTest, TheFogIsComputedForTheGameCameraOnceItRegisters)
{
    ClFog::initialize();
    ClFog::setFunction(ClFog::FOG_LINEAR);
    ClFog::setEnable(true);
    ClFog::updateParams(1.0f, 1.0f, 200, 150, 100, 10, 20, 30, 0.0f);
    ClFog::tick(0.0f, true);
    EXPECT_EQ(ClFog::getTable()[3], 255) << "no camera: the start-up table stands";
    mpGame->setFogState();
    ClFog::tick(0.0f, true);
    EXPECT_EQ(ClFog::getTable()[3], 0) << "the nearest fogged depth takes all the fog";
    EXPECT_EQ(ClFog::getTable()[2], 10) << "in the far colour";
    ClFog::initialize();
}

TEST_F(ClGameCameraTest, ACinematicTakesTheCameraOverTheBottomStackAndHandsItBack)
{
    FixedStack a(ClVector3d(1.0f, 2.0f, 3.0f)), b(ClVector3d(4.0f, 5.0f, 6.0f)), c(ClVector3d(7.0f, 8.0f, 9.0f));
    mpGame->pushComponentStack(&a.stack);
    mpGame->pushComponentStack(&b.stack);
    mpGame->activateForRudi();
    ClCamComponentStack& cinematic = ClGameCamera::getRudiComponentStack();
    EXPECT_EQ(mpGame->getComponentStack(), &cinematic);
    EXPECT_EQ(cinematic.mpPrevStack, &a.stack) << "only the bottom stack is left below";
    EXPECT_EQ(cinematic.mActiveComponentStack[0], &cinematic.mComponentRudi);
    // Pushes and pops are refused while it plays.
    mpGame->pushComponentStack(&c.stack);
    mpGame->popComponentStack(false);
    EXPECT_EQ(mpGame->getComponentStack(), &cinematic);

    mpGame->resumeFromRudi(true);
    EXPECT_EQ(mpGame->getComponentStack(), &a.stack);
    EXPECT_EQ(cinematic.mpPrevStack, nullptr);
    EXPECT_TRUE(a.stack.mComponentStandard3rdPerson.mRudiLerpEnabled) << "the cinematic's last camera is held";
    mpGame->pushComponentStack(&c.stack);
    EXPECT_EQ(mpGame->getComponentStack(), &c.stack);
    expectVector(shown(), ClVector3d(7.0f, 8.0f, 9.0f), "accepted again", 1e-4f);
}

// The follow and offset members listen for player 1's controls. A stack that
// goes takes its listeners with it, and level memory taken back at unload
// leaves none behind: a later walk of the list (the next removal) would read
// freed or poisoned memory under ASan.
TEST_F(ClGameCameraTest, NoControlListenerOutlivesItsStackOrItsLevel)
{
    auto kept = std::make_unique<ClCamComponentStack>();
    auto gone = std::make_unique<ClCamComponentStack>();
    gone.reset();
    kept.reset();

    ClMemory::setFrame(1);
    void* block = ClMemory::allocate(sizeof(ClCamComponentStack), 16);
    ASSERT_NE(block, nullptr);
    new (block) ClCamComponentStack(); // level memory: never destroyed
    ClCameraMgr::unload();
    ClMemory::rollbackFrame(1);
    auto next = std::make_unique<ClCamComponentStack>();
    next.reset();
    EXPECT_EQ(mpGame->getComponentStack(), nullptr) << "no stack of the level is kept";
}

TEST_F(ClGameCameraTest, ComponentsJoinAndLeaveTheActiveStackUnlessItIsLocked)
{
    FixedStack a(ClVector3d(1.0f, 2.0f, 3.0f));
    mpGame->pushComponentStack(&a.stack);
    ClCamComponent_WorldCollision guard(QzMakeSymbol("guard"), nullptr);
    mpGame->mLockStack = 1;
    mpGame->addComponentToActiveStack(&guard, false);
    EXPECT_FALSE(a.stack.existsOnStack(&guard));
    mpGame->addComponentToActiveStack(&guard, true);
    EXPECT_TRUE(a.stack.existsOnStack(&guard));
    EXPECT_TRUE(guard.isActive()) << "activated when queued";
    mpGame->mLockStack = 0;
    // Popped while only queued: it stays queued, never to expire.
    guard.setTickDuration(1.0f);
    mpGame->popComponentFromActiveStack(&guard, false);
    EXPECT_FALSE(guard.isTicking());
    ClCameraMgr::tick(0.1f);
    EXPECT_EQ(a.stack.mActiveComponentStack[1], &guard);
    for (int i = 0; i < 3; ++i)
    {
        ClCameraMgr::tick(1.0f);
    }
    EXPECT_TRUE(a.stack.existsOnStack(&guard));
    // Popped from the active list it leaves at once.
    mpGame->popComponentFromActiveStack(&guard, false);
    EXPECT_FALSE(a.stack.existsOnStack(&guard));
    EXPECT_EQ(guard.mpOwner, nullptr);
}
} // namespace
