/*
 * Checks the scurry of ClNettlewispObj together with its swing input, its load values and its
 * scurry camera. The fixture joins the wisp to a ClAIObj and a ClAiInputs, and the tests play the
 * state machine's part: they set inputs, run one update and read back flags, inputs and queued
 * voice lines. The voice requests, the swing target count and the camera manager are static, so
 * they are reset around their use to keep one test from showing in another.
 */
#include "Tarvo/GameObjs/Character/ClNettlewispObj.h"

#include <functional>
#include <string>
#include <vector>

#include "../GameCharacter/SpriteStoreFixture.h"
#include "QzEngine/Game/Script/ScriptObjects.h"
#include "Tarvo/AI/AiConstantsOnDisc.h"
#include "Tarvo/AI/ClAIObj.h"
#include "Tarvo/AI/ClVoiceLogic.h"
#include "QzEngine/Graphics/Effects/ClFog.h"
#include "support/RudiRecorder.h"
#include "Tarvo/GameCamera/ClCamComponentStack.h"
#include "Tarvo/GameCamera/ClCameraMgr.h"
#include "Tarvo/GameCamera/ClGameCamera.h"
#include "Tarvo/GameObjs/ClJackSwingObj.h"
#include "Tarvo/StateMachine/ClAiInputs.h"

namespace
{
using C = ClAiConstants;

// The sprite character with AI inputs of the full constants table.
class ClNettlewispObjTest : public SpriteStoreFixture
{
protected:
    void SetUp() override
    {
        SpriteStoreFixture::SetUp();
        mTables.load(mConstants, mDisc);
        mpInputs = std::make_unique<ClAiInputs>();
        mpWisp = QzMakeScriptObject<ClNettlewispObj>();
        mpAi = std::make_unique<ClAIObj>(mpWisp);
        // The wisp finds its inputs through mpAI and then mpInputs. Both links are raw pointers to
        // objects the fixture owns, and both must be set before a test runs an update.
        mpAi->mpInputs = mpInputs.get();
        mpWisp->mpAI = mpAi.get();
        ClVoiceLogic::clearRequests();
    }
    void TearDown() override
    {
        // The wisp is not freed here, so it is unlinked before its AI object goes; otherwise it
        // would carry a dangling pointer into the base teardown.
        mpWisp->mpAI = nullptr;
        mpAi.reset();
        mpInputs.reset();
        ClVoiceLogic::clearRequests();
        mTables.unload();
        SpriteStoreFixture::TearDown();
    }
    int id(C::eType type, const char* name) const { return mConstants.id(type, name); }
    void attempt(bool on) { mpInputs->setInput(unsigned(id(C::eInputs, "INP_SCURRY_ATTEMPT")), on); }
    bool scurryInput() const { return mpInputs->testInput(unsigned(id(C::eInputs, "INP_SCURRY"))); }
    // The voice lines said since the last call, by name.
    std::vector<std::string> said()
    {
        std::vector<std::string> lines;
        for (int i = 0; i < ClVoiceLogic::getNumRequests(); ++i)
        {
            const char* name = C::idToString(C::eVoiceLogicLines, ClVoiceLogic::getRequests()[i].mLine);
            // A line without a name is kept as "?", because a std::string cannot be built from
            // null and a dropped entry would hide an extra request.
            lines.push_back(name ? name : "?");
        }
        ClVoiceLogic::clearRequests();
        return lines;
    }
    void frame(float dt)
    {
        // updateScurry raises INP_SCURRY again while the scurry lasts. Clearing it first means
        // that a true reading afterwards was set in this frame and is not left over from the last.
        mpInputs->setInput(unsigned(id(C::eInputs, "INP_SCURRY")), false);
        mpWisp->updateScurry(dt);
    }

    AiConstantsWriter mConstants = AiConstantsWriter::full();
    AiConstantsOnDisc mTables;
    std::unique_ptr<ClAiInputs> mpInputs;
    std::unique_ptr<ClAIObj> mpAi;
    ClNettlewispObj* mpWisp = nullptr;
};

TEST_F(ClNettlewispObjTest, WithoutItsParametersAScurryStartsAndEndsOnTheNextFrame)
{
    EXPECT_TRUE(mpWisp->mHasRangedWeapon);
    mpWisp->mbRunning = true;
    attempt(true);
    frame(0.1f);
    EXPECT_TRUE(mpWisp->mbScurrying) << "an empty meter meets a threshold of 0";
    EXPECT_TRUE(scurryInput());
    EXPECT_EQ(said(), std::vector<std::string>{"VL_SCURRY_START"});
    // The attempt and the run both still hold here, so neither of them can be what ends the
    // scurry.
    frame(0.1f);
    EXPECT_FALSE(mpWisp->mbScurrying);
    EXPECT_FALSE(scurryInput());
    EXPECT_EQ(said(), std::vector<std::string>{"VL_SCURRY_END"});
}

TEST_F(ClNettlewispObjTest, AScurryNeedsARunAndEnoughMeterAndEndsWithTheAttemptOrTheRunOutsideANettleWall)
{
    mpWisp->mScurryMax = 10.0f;
    mpWisp->mScurryActivationThreshold = 5.0f;
    mpWisp->mScurryPower = 4.0f;
    attempt(true);
    frame(0.1f);
    EXPECT_FALSE(mpWisp->mbScurrying) << "walking";
    mpWisp->mbRunning = true;
    frame(0.1f);
    EXPECT_FALSE(mpWisp->mbScurrying);
    // The list covers both frames above: the walking one queued nothing, and the running one was
    // refused because power 4 is below the threshold of 5.
    EXPECT_EQ(said(), std::vector<std::string>{"VL_SCURRY_EMPTY"});

    // Power 25 passes the threshold of 5 and is cut to mScurryMax, 10, in the same update that
    // starts the scurry.
    mpWisp->mScurryPower = 25.0f;
    frame(0.1f);
    ASSERT_TRUE(mpWisp->mbScurrying);
    EXPECT_EQ(mpWisp->mScurryPower, 10.0f) << "kept within the meter";
    frame(0.1f);
    frame(0.1f);
    // The starting frame counts too: three frames of 0.1 give 0.3.
    EXPECT_FLOAT_EQ(mpWisp->mScurryRunTime, 0.3f);
    EXPECT_EQ(mpWisp->mScurryPower, 10.0f) << "the rates never drain it";

    // Up a nettle wall it keeps scurrying without running; elsewhere it stops.
    mpWisp->mbRunning = false;
    mpWisp->mCurBehaviorType = id(C::eBehaviorTypes, "BEHAVIOR_NETTLE_WALL");
    frame(0.1f);
    EXPECT_TRUE(mpWisp->mbScurrying);
    // The run time goes back to 0 rather than pausing at 0.3.
    EXPECT_EQ(mpWisp->mScurryRunTime, 0.0f) << "counted only while running";
    mpWisp->mCurBehaviorType = 0;
    frame(0.1f);
    EXPECT_FALSE(mpWisp->mbScurrying);

    // The attempt is still on and the meter still holds 10, so running again is all it takes to
    // restart.
    mpWisp->mbRunning = true;
    frame(0.1f);
    ASSERT_TRUE(mpWisp->mbScurrying);
    attempt(false);
    frame(0.1f);
    EXPECT_FALSE(mpWisp->mbScurrying) << "the attempt let go";
}

// While any swing point is targeted its frame tells the machines so.
TEST_F(ClNettlewispObjTest, ATargetedSwingPointRaisesItsInputInTheFrame)
{
    const unsigned int swing = unsigned(id(C::eInputs, "INP_TARGETING_JACK_SWING"));
    // smTargetedCount is static and shared by all swing points. It is reset first for a known
    // starting state, and again at the end so that the 1 set below does not reach another test.
    ClJackSwingObj::staticReset();
    mpWisp->tickAction(0.0f);
    EXPECT_FALSE(mpInputs->testInput(swing));
    ClJackSwingObj::smTargetedCount = 1;
    mpWisp->tickAction(0.0f);
    EXPECT_TRUE(mpInputs->testInput(swing));
    ClJackSwingObj::staticReset();
}

TEST_F(ClNettlewispObjTest, ALoadGivesItSeventyFiveOfSeventyFiveAndNothingIsSaved)
{
    mpWisp->mCharacterStats.mHP = 3;
    mpWisp->mCharacterStats.mMaxHP = 300;
    mpWisp->mbUsedCombatCheat = true;
    // The save runs with 3 of 300 and the cheat flag set. Had any of that been stored, the load
    // would bring it back instead of 75 of 75 and a clear flag.
    mpWisp->saveState();
    mpWisp->loadState();
    EXPECT_EQ(mpWisp->mCharacterStats.mHP, 75);
    EXPECT_EQ(mpWisp->mCharacterStats.mMaxHP, 75);
    EXPECT_FALSE(mpWisp->mbUsedCombatCheat);
}

// The game camera looks through a fixed stack; the camera table holds the
// scurry's row.
TEST_F(ClNettlewispObjTest, TheScurryCameraIsOnFromAScurryUpUntilItEndsAndLeavesWhenStruckOrPossessed)
{
    RudiRecorder rudi;
    ClRudiInterface::smpInterface = &rudi;
    ClRudi::initialize(false);
    DbWriter cameras;
    ASSERT_TRUE(loadTable("CameraDB", addScurryCameraRow(cameras, 1.5f, 2.5f).write()));
    ClFog::initialize();
    ClCameraMgr::reset();
    ClGameCamera* const game = ClCameraMgr::getGameCamera();
    ClCamComponentStack fixed;
    fixed.mComponenetExplicit.setPosition(ClVector3d(10.0f, 0.0f, 0.0f));
    fixed.mComponenetExplicit.setForward(ClVector3d(1.0f, 0.0f, 0.0f));
    fixed.addComponentToStackBottom(&fixed.mComponenetExplicit);
    game->pushComponentStack(&fixed);
    ClCamComponentStack& scurry = ClNettlewispObj::getScurryCamera();
    // The CameraDB row must be loaded by now: the 2.5 given to addScurryCameraRow comes back as
    // the outer radius.
    mpWisp->activate();
    EXPECT_FLOAT_EQ(scurry.mComponentStandard3rdPerson.mOuterRadius, 2.5f) << "built from \"Scurry Cam\"";

    const auto input = [this](const char* name, bool on) { mpInputs->setInput(unsigned(id(C::eInputs, name)), on); };
    // Starts one climb. INP_CAMERA_BEHIND_PLAYER is cleared beforehand so that a push shows by
    // raising it, and INP_SCURRY_UP is dropped afterwards so that later updates do not count as
    // climbing.
    const auto up = [&]
    {
        input("INP_SCURRY", true);
        input("INP_SCURRY_UP", true);
        input("INP_CAMERA_BEHIND_PLAYER", false);
        mpWisp->updateScurryCamera();
        input("INP_SCURRY_UP", false);
    };
    up();
    EXPECT_EQ(game->getComponentStack(), &scurry);
    EXPECT_EQ(scurry.mpPrevStack, &fixed);
    EXPECT_TRUE(mpInputs->testInput(unsigned(id(C::eInputs, "INP_CAMERA_BEHIND_PLAYER"))));
    // Held up: not pushed again; scurrying on after the climb: kept.
    input("INP_SCURRY_UP", true);
    // With the input cleared, a second push would show by raising it again.
    input("INP_CAMERA_BEHIND_PLAYER", false);
    mpWisp->updateScurryCamera();
    EXPECT_FALSE(mpInputs->testInput(unsigned(id(C::eInputs, "INP_CAMERA_BEHIND_PLAYER"))));
    EXPECT_EQ(scurry.mpPrevStack, &fixed) << "never linked to itself";
    input("INP_SCURRY_UP", false);
    mpWisp->updateScurryCamera();
    EXPECT_EQ(game->getComponentStack(), &scurry);

    const struct
    {
        const char* mWhat;
        std::function<void()> mLeave;
    } leaves[] = {
        {"the climb's end",
         [&] { input("INP_SCURRY_UP_END", true), mpWisp->updateScurryCamera(), input("INP_SCURRY_UP_END", false); }},
        {"the scurry's end", [&] { input("INP_SCURRY", false), mpWisp->updateScurryCamera(); }},
        {"struck",
         [&] { mpWisp->struck(nullptr, nullptr, 0, nullptr, 0, 0, false, ClVector3d(0, 0, 0), ClVector3d(0, 0, 0)); }},
        {"possessed", [&] { mpWisp->possess(true), mpWisp->dispossess(); }},
        // Any cinematic, not only one that locks the player out.
        {"a cinematic",
         [&]
         {
             // INP_SCURRY is still on and no climb has ended, so the running cinematic is the one
             // reason for the camera to leave.
             ASSERT_TRUE(QzPlayWaitUnderWay(1000.0f));
             mpWisp->updateScurryCamera();
             ClRudi::stop();
         }},
    };
    // The scurry stack is still on from the checks above, so the first up() finds it in place;
    // later passes push it anew over the fixed stack. INP_SCURRY, which one of the cases turns
    // off, is set again by up().
    for (const auto& l : leaves)
    {
        up();
        ASSERT_EQ(game->getComponentStack(), &scurry) << l.mWhat;
        l.mLeave();
        EXPECT_EQ(game->getComponentStack(), &fixed) << l.mWhat;
        EXPECT_EQ(scurry.mpPrevStack, nullptr) << l.mWhat;
    }
    mpWisp->deactivate();
    // The game camera was given the address of the local stack, so the manager is reset while that
    // stack is still alive.
    ClCameraMgr::reset();
    ClRudi::reset();
    // The recorder is a local too; the static pointer to it is cleared before it goes out of
    // scope, and after ClRudi::reset.
    ClRudiInterface::smpInterface = nullptr;
}
} // namespace
