/*
 * Runs a death fall from script and checks its effect on the camera stack, the screen fade and the
 * book widget. One event activates the fall, which pushes its freeze and tilt components on the
 * game camera's stack, and another pops them. The tests tick the camera manager between such a
 * change and reading the active list. The camera manager and the HUD registry are shared state
 * that must not keep pointers to a finished test's objects.
 */
#include "Tarvo/GameObjs/ClDeathFallObj.h"

#include <gtest/gtest.h>

#include <vector>

#include "QzEngine/EngineGUI/QzHudManagement.h"
#include "QzEngine/EngineGUI/Widgets/ClFadeWidget.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameUI2/Widgets/ClBookWidget.h"
#include "support/LogLines.h"

namespace
{
// A death fall "fall" whose script activates it with a fade of 1.5 s and
// deactivates it, over the game camera with one stack; "other", a plain
// script object, is named by the same methods.
class ClDeathFallObjTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        ClFog::initialize();
        ClCameraMgr::reset();
        mpGame = ClCameraMgr::getGameCamera();
        mStack.mComponenetExplicit.setPosition(ClVector3d(0.0f, 0.0f, 0.0f));
        mStack.mComponenetExplicit.setForward(ClVector3d(0.0f, 1.0f, 0.0f));
        mStack.addComponentToStackBottom(&mStack.mComponenetExplicit);
        mpGame->pushComponentStack(&mStack);
        // The stack has its bottom component before the camera receives it, and this tick makes
        // that component active, so later lists begin with it.
        ClCameraMgr::tick(1.0f / 30.0f);

        ScriptImageBuilder b;
        const int cls = b.addClass("Fall", "ClDeathFallObj");
        b.addMethod(cls, "sauActivate");
        b.addMethod(cls, "sauDeactivate");
        mFall = b.addObject(cls, "fall", "ClDeathFallObj");
        mOther = b.addObject(b.addClass("Other", "ClScriptObj"), "other");
        // Both handlers call the same method and differ only in the object pushed; "Mistake"
        // passes one of the wrong class. The count of 2 is that object and the fade time.
        for (const auto& [event, target] : {std::pair{"Fall", mFall}, std::pair{"Mistake", mOther}})
        {
            b.addHandler(cls, 0, event,
                         ScriptCode().pushInt(target).pushFloat(1.5f).method("Fall", "sauActivate", 2).ret(1, 0));
        }
        b.addHandler(cls, 0, "Rise", ScriptCode().pushInt(mFall).method("Fall", "sauDeactivate", 1).ret(1, 0));
        ASSERT_TRUE(load(b));
        ClDeathFallObj::registerScriptMethods();
        mpFall = QzMakeScriptObject<ClDeathFallObj>();
        ClScript::initializeObject(header(mFall), mpFall);
        ClScript::initializeObject(header(mOther), QzMakeScriptObject());
    }
    void TearDown() override
    {
        // The camera was given the address of mStack, a member of this fixture, so it has to drop
        // it before the fixture is destroyed.
        ClCameraMgr::reset();
        ScriptTest::TearDown();
    }
    // Lists the components from the bottom of the stack upwards, so a test can compare contents
    // and order together.
    std::vector<ClCamComponent*> active() const
    {
        std::vector<ClCamComponent*> list;
        for (unsigned int i = 0; i < mStack.mActiveComponentStack.getCount(); ++i)
        {
            list.push_back(mStack.mActiveComponentStack[i]);
        }
        return list;
    }

    ClGameCamera* mpGame = nullptr;
    ClCamComponentStack mStack;
    int mFall = 0, mOther = 0;
    ClDeathFallObj* mpFall = nullptr;
};

TEST_F(ClDeathFallObjTest, TheFallPushesFreezeThenTiltOnALockedStackAndDeactivationPopsThemUnlocked)
{
    EXPECT_EQ(mpFall->mpRTTI, &ClScriptObj::msRTTI) << "the plain script object's record";
    EXPECT_EQ(mpFall->mCameraFreeze.getSymbolicName(), QzMakeSymbol("Death Freeze"));
    EXPECT_EQ(mpFall->mTiltCamera.getSymbolicName(), QzMakeSymbol("Death Tilt"));
    EXPECT_FLOAT_EQ(mpFall->mTiltCamera.mfCurrentFoV, 60.0f);
    EXPECT_EQ(mpFall->mTiltCamera.mNumSubjects, 0u);

    // No fade widget or book in this HUD: the camera part still runs.
    mpGame->mLockStack = 1;
    // The stack is locked at this point, yet both components must arrive. The fall therefore has
    // to open the lock for its own pushes and close it afterwards.
    ASSERT_TRUE(run(mFall, "Fall"));
    EXPECT_EQ(mpGame->mLockStack, 1u) << "locked again after the pushes";
    EXPECT_FLOAT_EQ(mpFall->mTiltCamera.mfMaxZoom, 30.0f);
    EXPECT_FLOAT_EQ(mpFall->mTiltCamera.mfMinZoom, 55.0f);
    EXPECT_FLOAT_EQ(mpFall->mTiltCamera.mfSpeed, 5.0f);
    EXPECT_FALSE(mpFall->mTiltCamera.mbUseStackPosition);
    // Compares addresses: the tilt camera must work on the game camera's own frustum, not on a
    // copy.
    EXPECT_EQ(mpFall->mTiltCamera.mBindFrustrum, &mpGame->mCamera.mFrustum);
    ClCameraMgr::tick(1.0f / 30.0f);
    const std::vector<ClCamComponent*> pushed = active();
    ASSERT_EQ(pushed.size(), 3u);
    EXPECT_EQ(pushed[0], &mStack.mComponenetExplicit);
    EXPECT_EQ(pushed[1], &mpFall->mCameraFreeze);
    EXPECT_EQ(pushed[2], &mpFall->mTiltCamera);
    // Locked, an ordinary push is refused.
    ClCamComponent_FreezeEffect late(QzMakeSymbol("Late"), nullptr);
    mpGame->addComponentToActiveStack(&late, false);
    // Gives the push its chance to show, so its absence comes from the lock and not from a missing
    // tick.
    ClCameraMgr::tick(1.0f / 30.0f);
    EXPECT_FALSE(mStack.mActiveComponentStack.contains(&late));

    ASSERT_TRUE(run(mFall, "Rise"));
    // Deactivation clears the lock instead of restoring the earlier value, so code that had locked
    // the stack itself must lock it again after the rise.
    EXPECT_EQ(mpGame->mLockStack, 0u) << "unlocked, though it was locked before the fall";
    ClCameraMgr::tick(1.0f / 30.0f);
    EXPECT_EQ(active(), (std::vector<ClCamComponent*>{&mStack.mComponenetExplicit}));
}

TEST_F(ClDeathFallObjTest, ItsMethodsOnAnotherObjectDoNothing)
{
    // The check concerns the object passed to the method, not the one whose handler runs: the
    // handler belongs to "fall" but pushes "other".
    const int before = logCount("Method of class \"ClDeathFallObj\" called on \"other\"");
    ASSERT_TRUE(run(mFall, "Mistake"));
    EXPECT_EQ(logCount("Method of class \"ClDeathFallObj\" called on \"other\""), before + 1);
    ClCameraMgr::tick(1.0f / 30.0f);
    EXPECT_EQ(active(), (std::vector<ClCamComponent*>{&mStack.mComponenetExplicit}));
}
TEST_F(ClDeathFallObjTest, TheScreenFadesToBlackAndThePauseBookStaysLocked)
{
    // The widgets below are locals registered by address, so the registry is emptied before they
    // join and again at the end of the test.
    QzHudManagement::hostResetElements();
    ClFadeWidget fade;
    ClBookWidget book;
    ASSERT_TRUE(QzHudManagement::registerNamedElement(ClFadeWidget::getName(), &fade, QzHudManagement::eManager1));
    ASSERT_TRUE(QzHudManagement::registerNamedElement("book", &book, QzHudManagement::eManager1));
    ASSERT_TRUE(run(mFall, "Fall"));
    const ClFadeRequest& request = fade.getRequest(0);
    EXPECT_FLOAT_EQ(request.getFadeDuration(), 1.5f);
    const ClColor colour = request.getFadeColor();
    EXPECT_EQ(colour.maRgba[0] + colour.maRgba[1] + colour.maRgba[2], 0);
    EXPECT_EQ(colour.maRgba[3], 255);
    EXPECT_TRUE(book.mbPauseLock);
    ASSERT_TRUE(run(mFall, "Rise"));
    // Unlike the stack lock, the book's lock outlasts the fall.
    EXPECT_TRUE(book.mbPauseLock) << "the rise leaves the book locked";
    QzHudManagement::hostResetElements();
}
} // namespace
