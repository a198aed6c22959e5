/*
 * Flies the game camera along spline paths stored in the data blocks of script objects and
 * compares its position after each tick. A test loads an image, writes the spline blocks, binds
 * native objects and initialises them; this order matters because initialising reads the control
 * points from the block. A fixed camera stack lies under the spline as the view to fall back on.
 * The cases cover timed and looped runs, refused blocks, a path driven by a subject's position,
 * and the calls a script makes.
 */
#include "Tarvo/GameCamera/ClCameraSplineObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <vector>

#include "QzEngine/Game/Script/ClScript.h"
#include "QzEngine/Game/Script/ClScriptHeader.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "Tarvo/DB/DbFixture.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameCamera/ClPlayerSplineObj.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "support/ExpectVector.h"
#include "support/LogLines.h"
#include "support/ScriptImageBuilder.h"
#include "support/SplineBlocks.h"

namespace
{
using Points = std::vector<std::array<float, 3>>;

// A straight path along X: the curve runs from the first point to the last.
const Points scPath = {{0, 0, 5}, {10, 0, 5}, {20, 0, 5}, {30, 0, 5}, {40, 0, 5}};

// Spline objects of a loaded script image with their data blocks written in
// place, on a game camera that shows a fixed view at (0, -50, 0).
class ClCameraSplineObjTest : public DbFixture
{
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        ClFog::initialize();
        ClCameraMgr::reset();
        // Fetched after the reset, so the pointer belongs to the manager's fresh state.
        mpGame = ClCameraMgr::getGameCamera();
        ClScript::clearSavedState();
        ClScript::setObjectFactoryCB(nullptr);
        ClScript::setObjectRepositoryCB(nullptr);
        ClScript::initialize();
        mFixed.mComponenetExplicit.setPosition(ClVector3d(0.0f, -50.0f, 0.0f));
        mFixed.mComponenetExplicit.setForward(ClVector3d(0.0f, 1.0f, 0.0f));
        // Only queues the component; a test puts the fixed view on show by pushing mFixed itself.
        mFixed.addComponentToStackBottom(&mFixed.mComponenetExplicit);
    }
    void TearDown() override
    {
        // The game camera must let go of its stacks first: they lie inside script objects and in
        // mFixed, which go away after this. The base teardown comes last, in reverse of SetUp.
        ClCameraMgr::reset();
        ClScript::reset();
        DbFixture::TearDown();
    }

    // Objects with the given data words; the image loaded.
    std::vector<int> load(const std::vector<std::pair<const char*, uint32_t>>& objects)
    {
        ScriptImageBuilder b;
        const int camera = b.addClass("Flyby", "ClCameraSplineObj");
        const int player = b.addClass("Walk", "ClPlayerSplineObj");
        std::vector<int> refs;
        // The second value of each pair is the size of the data block in 32-bit words: 100 words
        // make 400 bytes. The returned references are in the order of the list.
        for (const auto& [native, words] : objects)
        {
            // Any name other than ClCameraSplineObj gives a player spline.
            const bool isCamera = std::strcmp(native, "ClCameraSplineObj") == 0;
            refs.push_back(b.addObject(isCamera ? camera : player, "spline" + std::to_string(refs.size()), "", words,
                                       false));
        }
        mImage = b.build();
        ClScriptHeader* image = QzPlaceScriptImage(mImage);
        // An EXPECT, because GoogleTest's ASSERT macros cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(image && ClScript::loadData(image, unsigned(mImage.size())));
        return refs;
    }
    static void write(int ref, const std::vector<uint8_t>& block)
    {
        // The data block starts directly behind the object header. The copy does not check the
        // object's size, so the block must fit in the words asked for in load.
        void* at = ClScript::refToPtr(ref + int(sizeof(ClObjHeader)));
        // A failure here leaves only this helper; the calling test goes on.
        ASSERT_NE(at, nullptr);
        std::memcpy(at, block.data(), block.size());
    }
    // Builds a native T and ties it to the script object at ref. T has to be the native class that
    // the object's script class was declared with, since nothing here checks it.
    template <typename T> T* bind(int ref)
    {
        T* object = new (ClMemory::allocate(sizeof(T), 16)) T();
        ClScript::initializeObject(ClScript::refToHeader(ref), object);
        return object;
    }
    ClVector3d shown() const { return mpGame->mCamera.getCamPosition(); }

    ClGameCamera* mpGame = nullptr;
    ClCamComponentStack mFixed;
    std::vector<uint8_t> mImage;
};

TEST_F(ClCameraSplineObjTest, ATimedPathFliesTheCameraAndDeactivatingGivesTheViewBack)
{
    const std::vector<int> refs = load({{"ClCameraSplineObj", 100}});
    write(refs[0], SplineBlocks::cameraSpline(scPath, int32_t(scPath.size())));
    ClCameraSplineObj* spline = bind<ClCameraSplineObj>(refs[0]);
    spline->sauPostInitialize();
    ASSERT_EQ(spline->mCameraSpline.mCameraSpline.getPointCount(), 5);
    // The path is 40 long and takes 2 s, so x is 20 after 1 s and 40 after 2 s.
    spline->mCameraSpline.setDuration(2.0f);
    mpGame->pushComponentStack(&mFixed);
    for (int run = 0; run < 2; ++run)
    {
        spline->sauActivate();
        EXPECT_TRUE(mpGame->mUsingSpline);
        ClCameraMgr::tick(1.0f);
        // Each run starts from the beginning of its path: half way after 1 s of 2.
        expectVector(shown(), ClVector3d(20.0f, 0.0f, 5.0f), "half way", 1e-3f);
        ClCameraMgr::tick(1.0f);
        expectVector(shown(), ClVector3d(40.0f, 0.0f, 5.0f), "the end", 1e-3f);
        // The clock is now at 3 s of 2; without a loop the position is limited to the last point.
        ClCameraMgr::tick(1.0f);
        expectVector(shown(), ClVector3d(40.0f, 0.0f, 5.0f), "not looped: held at the end", 1e-3f);
        spline->sauDeactivate();
        EXPECT_FALSE(mpGame->mUsingSpline);
        ClCameraMgr::tick(0.1f);
        expectVector(shown(), ClVector3d(0.0f, -50.0f, 0.0f), "the fixed view again", 1e-3f);
    }
    // The looped flag is read by the ticks, so it is set before the run starts.
    spline->mCameraSpline.setLooped(true);
    spline->sauActivate();
    // 1.5 s and 1.0 s add up to 2.5 s, past the end at 2 s. The frame that crosses the end still
    // shows the last point.
    ClCameraMgr::tick(1.5f);
    ClCameraMgr::tick(1.0f);
    expectVector(shown(), ClVector3d(40.0f, 0.0f, 5.0f), "the end, the clock past it", 1e-3f);
    // The 0.5 s of overshoot is carried into the next run: 0.5 + 0.5 = 1.0 s, half of 2 s, so x is
    // 20. A clock restarted at 0 would give 10.
    ClCameraMgr::tick(0.5f);
    expectVector(shown(), ClVector3d(20.0f, 0.0f, 5.0f), "looped: half way into the next run", 1e-3f);
    spline->sauDeactivate();
}

TEST_F(ClCameraSplineObjTest, BadBlocksAreRefusedAndTheCameraHolds)
{
    // The first two cases have room for a full block but a bad count; the third has a good count
    // but only 60 words, 240 bytes, where the layout needs 400.
    const struct
    {
        const char* mWhat;
        uint32_t mWords;
        int32_t mCount;
        const char* mLine;
    } cases[] = {
        {"negative count", 100, -1, "-1 control points refused"},
        {"count above 32", 100, 33, "33 control points refused"},
        {"block shorter than its layout", 60, 5, "shorter than its 400-byte block"},
    };
    for (const auto& c : cases)
    {
        // A second object follows, so a short block would reach its header.
        const std::vector<int> refs = load({{"ClCameraSplineObj", c.mWords}, {"ClPlayerSplineObj", 97}});
        // The full block is copied only where it fits. In the 60-word object it would run over the
        // header of the object that follows.
        if (c.mWords * 4 >= SplineBlocks::scCameraBlockSize)
        {
            write(refs[0], SplineBlocks::cameraSpline(scPath, c.mCount));
        }
        ClCameraSplineObj* spline = bind<ClCameraSplineObj>(refs[0]);
        // Empties the log, so the count of 1 below covers this initialisation alone.
        ClDevConsole::reset();
        spline->sauPostInitialize();
        EXPECT_EQ(logCount(c.mLine), 1) << c.mWhat;
        // A bad block is refused as a whole: 33 points are not cut down to 32.
        EXPECT_EQ(spline->mCameraSpline.mCameraSpline.getPointCount(), 0) << c.mWhat;
        spline->mCameraSpline.setDuration(2.0f);
        mpGame->pushComponentStack(&mFixed);
        // Puts the fixed view on show first, so that holding the camera has a known position to be
        // compared with.
        ClCameraMgr::tick(0.1f);
        spline->sauActivate();
        ClCameraMgr::tick(1.0f);
        expectVector(shown(), ClVector3d(0.0f, -50.0f, 0.0f), c.mWhat, 1e-3f);
        spline->sauDeactivate();
        // Each case loads an image of its own, so the script system is started afresh. The camera
        // goes first, since it may still refer to stacks in the old objects.
        ClCameraMgr::reset();
        ClScript::reset();
        ClScript::initialize();
    }
}

TEST_F(ClCameraSplineObjTest, APlayerPathKeepsTheCameraLevelWithTheSubject)
{
    const std::vector<int> refs = load({{"ClCameraSplineObj", 100}, {"ClPlayerSplineObj", 97}});
    write(refs[0], SplineBlocks::cameraSpline(scPath, int32_t(scPath.size())));
    // The walk runs from x = 0 to 400 beside a camera path from 0 to 40, so one unit of camera
    // travel answers to ten of the subject.
    const Points walk = {{0, 100, 0}, {100, 100, 0}, {200, 100, 0}, {300, 100, 0}, {400, 100, 0}};
    write(refs[1], SplineBlocks::playerSpline(walk, int32_t(walk.size())));
    ClCameraSplineObj* spline = bind<ClCameraSplineObj>(refs[0]);
    ClPlayerSplineObj* path = bind<ClPlayerSplineObj>(refs[1]);
    // Unpacks the control points that setPlayerSpline is given below, so it has to run before that
    // call.
    path->sauInitialize();
    spline->sauPostInitialize();
    ClScriptObj* subject = QzMakeScriptObject();
    spline->mCameraSpline.setPlayerSpline(path->maUnpackedControlPoints, path->getNumControlPoints());
    spline->mCameraSpline.setCameraSubject(subject);
    // The subject stands 10 units off the walk at x = 300 of 400. Three quarters of the camera
    // path is x = 30; the position comes from the subject and not from the 0.1 s of the tick.
    subject->mLocation.mPosition = ClVector3d(300.0f, 90.0f, 0.0f);
    mpGame->pushComponentStack(&mFixed);
    spline->sauActivate();
    ClCameraMgr::tick(0.1f);
    expectVector(shown(), ClVector3d(30.0f, 0.0f, 5.0f), "three quarters along", 0.2f);
    // Null with a count of 0 switches back from following the subject.
    spline->mCameraSpline.setPlayerSpline(nullptr, 0);
    EXPECT_FALSE(spline->mCameraSpline.mbUsePlayerSpline);
    spline->sauDeactivate();
}
TEST_F(ClCameraSplineObjTest, TheScriptTiesOnlyAPlayerSplineAndSetsTheRun)
{
    ScriptImageBuilder b;
    const int flyCls = b.addClass("Flyby", "ClCameraSplineObj");
    const int walkCls = b.addClass("Walk", "ClPlayerSplineObj");
    for (const char* m : {"sauInitializePlayerSpline", "sauSetDuration", "sauSetLooped"})
    {
        b.addMethod(flyCls, m);
    }
    const int fly = b.addObject(flyCls, "fly", "", 100, false);
    const int walk = b.addObject(walkCls, "walk", "", 97, false);
    // The first fly is the receiver and the second the argument: the camera spline is offered
    // itself as a player path, which the native has to refuse by type. The calls after it must
    // still take effect.
    b.addHandler(flyCls, 0, "Start",
                 ScriptCode()
                     .pushInt(fly)
                     .pushInt(fly)
                     .method("Flyby", "sauInitializePlayerSpline", 2)
                     .pushInt(fly)
                     .pushFloat(4.0f)
                     .method("Flyby", "sauSetDuration", 2)
                     .pushInt(fly)
                     .pushInt(1)
                     .method("Flyby", "sauSetLooped", 2)
                     .ret(1, 0));
    b.addHandler(flyCls, 0, "Tie",
                 ScriptCode().pushInt(fly).pushInt(walk).method("Flyby", "sauInitializePlayerSpline", 2).ret(1, 0));
    mImage = b.build();
    ClScriptHeader* image = QzPlaceScriptImage(mImage);
    ASSERT_TRUE(image && ClScript::loadData(image, unsigned(mImage.size())));
    ClCameraSplineObj::registerScriptMethods();
    ClCameraSplineObj* spline = bind<ClCameraSplineObj>(fly);
    ClPlayerSplineObj* path = bind<ClPlayerSplineObj>(walk);
    ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(fly), "Start"));
    EXPECT_EQ(spline->mpPlayerSplineObj, nullptr) << "a camera spline is no player path";
    EXPECT_FALSE(spline->mCameraSpline.mbUsePlayerSpline);
    EXPECT_EQ(spline->mCameraSpline.mfDuration, 4.0f);
    EXPECT_TRUE(spline->mCameraSpline.mbLooped);
    ASSERT_TRUE(ClScript::handleEvent(ClScript::refToHeader(fly), "Tie"));
    EXPECT_EQ(spline->mpPlayerSplineObj, path);
    // The flag follows the tie and not the number of points, so it is on although the path is
    // empty.
    EXPECT_TRUE(spline->mCameraSpline.mbUsePlayerSpline);
    EXPECT_EQ(spline->mCameraSpline.mPlayerSpline.getPointCount(), 0) << "its block not bound yet";
}
} // namespace
