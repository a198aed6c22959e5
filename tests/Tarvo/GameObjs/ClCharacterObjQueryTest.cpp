/*
 * Checks what a character answers about itself and its surroundings: whether an observer sees it,
 * who pushed it, where the stick points, its block pose, its target and its mood. The fixture
 * gives each test a fresh character with its own AI and a small table of bound input and mood
 * names; the tests then set fields directly and ask. Records, targetings and actors made on a
 * test's stack are lent by raw pointer and taken back before the body ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/AiInputsOnDisc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/Targetting/ClTargeting.h"
#include "Tarvo/DB/ClEnemyDB.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/Character/ClCharacterObj.h"

namespace
{
constexpr float scPi = 3.14159265f;
// An input's place in this list is its id, so NONE takes 0 and INP_PUSHED is 1.
const std::vector<std::string> scNames = {"NONE", "INP_PUSHED", "INP_PUSHED_FORWARD", "INP_PUSHED_BACKWARD"};

class ClCharacterObjQueryTest : public ScriptTest
{
protected:
    void SetUp() override
    {
        ScriptTest::SetUp();
        // Moods are numbered by position too: MOOD_RESTORE_LAST gets id 2, which the mood test
        // passes as a plain number.
        mInputs.bind(scNames, {"AINP_CONTROL_HEADING"}, {}, {}, {"MOOD_NONE", "MOOD_COMMANDER", "MOOD_RESTORE_LAST"});
        mAI = std::make_unique<ClAIObj>();
        mpCharacter = QzMakeScriptObject<ClCharacterObj>();
        // The character only borrows the AI; mAI owns it and has to outlive every use of the
        // character in the test.
        mpCharacter->mpAI = mAI.get();
    }
    void TearDown() override
    {
        mInputs.unbind();
        ScriptTest::TearDown();
    }

    // Returns the set inputs in id order, so an expected list has to follow the order of scNames.
    // The walk starts at 1 because id 0 is NONE.
    std::vector<std::string> inputs() const
    {
        std::vector<std::string> out;
        for (size_t id = 1; id < scNames.size(); ++id)
        {
            if (mpCharacter->isInputSet(int(id)))
            {
                out.push_back(scNames[id]);
            }
        }
        return out;
    }

    AiInputsOnDisc mInputs;
    std::unique_ptr<ClAIObj> mAI;
    ClCharacterObj* mpCharacter = nullptr;
};

// Heading 0 looks along -Y, so an observer at the origin has the character 5 units straight ahead.
// Range and height are exclusive limits: a distance of 5 with range 5, or a height difference of 2
// with height 2, is already out of view. Headings wrap, so a full turn counts as 0.
TEST_F(ClCharacterObjQueryTest, AnObserverSeesWithinRangeHeightAndFieldOfView)
{
    mpCharacter->setPosition(ClVector3d(0.0f, -5.0f, 0.0f)); // straight ahead of an observer facing 0
    struct Case
    {
        const char* mpName;
        ClVector3d mPoint;
        // mFov is the whole angle, half of it to each side. From (-5, -5, 0) the character stands
        // exactly a quarter turn off, so a view just over pi sees it and one just under does not.
        float mRotZ, mRange, mHeight, mFov;
        bool mSeen;
    } const cases[] = {
        {"ahead", {0, 0, 0}, 0.0f, 10.0f, 2.0f, 0.5f, true},
        {"at the range", {0, 0, 0}, 0.0f, 5.0f, 2.0f, 0.5f, false},
        {"at the height", {0, 0, 2}, 0.0f, 10.0f, 2.0f, 0.5f, false},
        {"turned away", {0, 0, 0}, scPi, 10.0f, 2.0f, 1.0f, false},
        {"turned away, seeing all", {0, 0, 0}, scPi, 10.0f, 2.0f, 2.0f * scPi, true},
        {"beside, wide enough", {-5, -5, 0}, 0.0f, 10.0f, 2.0f, scPi + 0.01f, true},
        {"beside, too narrow", {-5, -5, 0}, 0.0f, 10.0f, 2.0f, scPi - 0.01f, false},
        {"turned past a full turn", {0, 0, 0}, 2.0f * scPi, 10.0f, 2.0f, 0.5f, true},
    };
    for (const Case& k : cases)
    {
        EXPECT_EQ(mpCharacter->isInView(k.mPoint, k.mRotZ, k.mRange, k.mHeight, k.mFov), k.mSeen) << k.mpName;
    }
}

// The limit is a speed, distance over time: 0.5 in 1 s is too slow, while the same 0.5 in 0.25 s
// is 2 units a second and counts. A time of 0 gives no push at all. The side comes from the
// direction of the movement against the character's heading, with -Y as forward.
TEST_F(ClCharacterObjQueryTest, APushOfAUnitASecondOrMoreSetsItsSideAndKeepsThePusher)
{
    ClCharacterObj* pusher = QzMakeScriptObject<ClCharacterObj>();
    struct Case
    {
        const char* mpName;
        ClVector3d mDelta;
        float mDt;
        std::vector<std::string> mInputs;
    } const cases[] = {
        {"too slow", {0, -0.5f, 0}, 1.0f, {}},
        {"no time", {0, -1, 0}, 0.0f, {}},
        {"forward", {0, -1, 0}, 1.0f, {"INP_PUSHED", "INP_PUSHED_FORWARD"}},
        {"backward", {0, 0.5f, 0}, 0.25f, {"INP_PUSHED", "INP_PUSHED_BACKWARD"}},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mpName);
        // Inputs and pusher both last until cleared, so a case that expects nothing would
        // otherwise see what the case before it left.
        mpCharacter->clearInputs();
        mpCharacter->mpPusher = nullptr;
        mpCharacter->wasPushed(pusher, k.mDelta, k.mDt);
        EXPECT_EQ(inputs(), k.mInputs);
        EXPECT_EQ(mpCharacter->getPusher(), k.mInputs.empty() ? nullptr : pusher);
    }

    // A dynamic character the manager no longer holds is forgotten, as pusher and as target.
    pusher->mIsDynamic = true;
    mpCharacter->wasPushed(pusher, ClVector3d(0, -1, 0), 1.0f);
    mpCharacter->setOverridenTargetObj(pusher);
    EXPECT_EQ(mpCharacter->getPusher(), nullptr);
    EXPECT_EQ(mpCharacter->getOverridenTargetObj(), nullptr);
    // A character that is not dynamic needs no entry in the manager, so the same pointer now comes
    // back.
    pusher->mIsDynamic = false;
    mpCharacter->setOverridenTargetObj(pusher);
    EXPECT_EQ(mpCharacter->getOverridenTargetObj(), pusher);
}

// The calls depend on each other: getGoalDirection remembers the stick and the camera heading it
// used, so the first call must come before the cut. In the last call the stick is a quarter turn
// left and the new camera another quarter; their sum, pi, is wrapped to -pi. With the old camera
// it would be only pi / 2.
TEST_F(ClCharacterObjQueryTest, TheStickKeepsItsWorldDirectionAcrossACameraCut)
{
    ClGameCamera* camera = ClCameraMgr::getGameCamera();
    ASSERT_NE(camera, nullptr);
    // The camera belongs to the manager and outlives this test, so its matrix is put back at the
    // end.
    const ClMatrix saved = camera->mCamera.mWorldToViewMatrix;
    camera->mbStackChanged = false;
    ClMatrix& view = camera->mCamera.mWorldToViewMatrix;
    view.loadIdentity();
    view._21 = 0.0f;
    view._22 = -1.0f; // camera heading 0
    EXPECT_NEAR(mpCharacter->getGoalDirection(0.0f, 1.0f, 1.0f), 0.0f, 1e-5f);

    // The camera cuts to a quarter turn: the same stick keeps the old heading.
    view._21 = -1.0f;
    view._22 = 0.0f;
    camera->mbStackChanged = true;
    EXPECT_NEAR(mpCharacter->getGoalDirection(0.0f, 1.0f, 1.0f), 0.0f, 1e-5f);
    camera->mbStackChanged = false;
    // The stick moves by about 0.1 radian, under the half radian limit, so the old heading 0 still
    // applies although the change flag is down again.
    EXPECT_NEAR(mpCharacter->getGoalDirection(-0.1f, 1.0f, 1.0f), std::atan2(0.1f, 1.0f), 1e-5f); // a small move
    // Turned by more than half a radian: the new camera counts.
    EXPECT_NEAR(mpCharacter->getGoalDirection(-1.0f, 0.0f, 1.0f), scPi / 2.0f + scPi / 2.0f - 2.0f * scPi, 1e-4f);
    camera->mCamera.mWorldToViewMatrix = saved;
}
// Poses count from 1, and 0 means no block. Level 3 is past the first maximum, 2, but not the
// second, 4, so it gives pose 2 with the second time. The flag sets the time to 0, and once every
// level is passed it also moves the pose one further, from 2 to 3.
TEST_F(ClCharacterObjQueryTest, TheBlockPoseFollowsTheFirstLevelNotPassed)
{
    ClEnemyRecord record{};
    // A maximum of 0 marks a level that is not in use, so level 5 is past them all after the
    // second entry.
    const int maxima[5] = {2, 4, 0, 0, 0};
    const float times[5] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f};
    for (int i = 0; i < 5; ++i)
    {
        record.mBlockLevelMax[i] = maxima[i];
        record.mBlockTimeMin[i] = times[i];
    }
    mpCharacter->mpEnemyRecord = &record;
    struct Case
    {
        int mLevel;
        bool mFlag;
        int mPose;
        float mTime;
        bool mPast;
    } const cases[] = {
        {0, false, 0, 0.0f, false}, {1, false, 1, 0.1f, false}, {3, false, 2, 0.2f, false},
        {3, true, 2, 0.0f, false},  {5, false, 2, 0.2f, true},  {5, true, 3, 0.0f, true},
    };
    for (const Case& k : cases)
    {
        mpCharacter->mBlockLevel = k.mLevel;
        // No case expects -7, so an output that the call fails to write shows up as a mismatch.
        int pose = -7;
        float time = -7.0f;
        EXPECT_EQ(mpCharacter->getBlockPoseInfo(k.mFlag, &pose, &time), k.mPast) << k.mLevel << k.mFlag;
        EXPECT_EQ(pose, k.mPose) << k.mLevel << k.mFlag;
        EXPECT_FLOAT_EQ(time, k.mTime) << k.mLevel << k.mFlag;
    }
    // No maximum above 0: past them all at pose 0 (1 with the flag) and no time.
    record.mBlockLevelMax[0] = record.mBlockLevelMax[1] = 0;
    // The block level is still 5 from the last case; only the record changed, and the character
    // reads it through its pointer.
    int pose = -7;
    float time = -7.0f;
    EXPECT_TRUE(mpCharacter->getBlockPoseInfo(false, &pose, &time));
    EXPECT_EQ(pose, 0);
    EXPECT_FLOAT_EQ(time, 0.0f);
    EXPECT_TRUE(mpCharacter->getBlockPoseInfo(true, &pose, &time));
    EXPECT_EQ(pose, 1);
    mpCharacter->mpEnemyRecord = nullptr;
}

// While targeting runs, its own current target wins over an override. While it is suspended, only
// the override counts. Suspending and resuming both drop the override, so one that should hold
// during a suspension has to be set after suspendTargeting.
TEST_F(ClCharacterObjQueryTest, ASuspendedTargetingAnswersTheOverriddenTarget)
{
    ClCharacterObj* chosen = QzMakeScriptObject<ClCharacterObj>();
    ClCharacterObj* overridden = QzMakeScriptObject<ClCharacterObj>();
    EXPECT_EQ(mpCharacter->getTarget(), nullptr); // no targeting at all
    ClTargeting targeting;
    mpCharacter->mpTargeting = &targeting;
    targeting.mpCurTarget = chosen;
    mpCharacter->setOverridenTargetObj(overridden);
    EXPECT_EQ(mpCharacter->getTarget(), chosen);

    mpCharacter->suspendTargeting();
    EXPECT_TRUE(targeting.isSuspended());
    EXPECT_EQ(mpCharacter->getTarget(), nullptr); // suspending forgot the override
    mpCharacter->setOverridenTargetObj(overridden);
    EXPECT_EQ(mpCharacter->getTarget(), overridden);

    mpCharacter->resumeTargeting();
    EXPECT_FALSE(targeting.isSuspended());
    EXPECT_EQ(mpCharacter->getTarget(), chosen);
    EXPECT_EQ(mpCharacter->getOverridenTargetObj(), nullptr);
    // The targeting is a local, gone before TearDown runs, so the character must not keep pointing
    // at it.
    mpCharacter->mpTargeting = nullptr;
}

// The mood kept is the argument less one, so 4 is read back as 3. The restoring id is recognised
// in the argument before that step: passing 3 stores a 2 without restoring anything, while passing
// 2 drops the top of the stack. The stack here goes 0, then 3, then 2, and back down to 0.
TEST_F(ClCharacterObjQueryTest, MoodsArePushedOneBelowTheModifierAndRestoredByName)
{
    EXPECT_EQ(mpCharacter->getMoodModifier(), 0);
    mpCharacter->setMoodModifier(4); // no figure: nothing
    ClRuvoActor actor;
    mpCharacter->mpActor = &actor;
    mpCharacter->setMoodModifier(4);
    EXPECT_EQ(mpCharacter->getMoodModifier(), 3);
    mpCharacter->setMoodModifier(3);
    EXPECT_EQ(mpCharacter->getMoodModifier(), 2);
    mpCharacter->setMoodModifier(2); // MOOD_RESTORE_LAST
    EXPECT_EQ(mpCharacter->getMoodModifier(), 3);
    mpCharacter->setMoodModifier(2);
    mpCharacter->setMoodModifier(2); // the stack's floor holds
    EXPECT_EQ(mpCharacter->getMoodModifier(), 0);
    mpCharacter->mpActor = nullptr;
}
} // namespace
