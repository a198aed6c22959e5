/*
 * Drives a ClRuvoSkeleton, built from a small generated figure, through updates and pose
 * computation, and checks clocks, blends, root motion, bone matrices, triggers, head tracking,
 * skinning order and simulated strands. SetUp gives each test a new skeleton and an identity world
 * matrix. Starting or blending an animation fills the mixer inputs of the segments, Update moves
 * their clocks, and the hierarchy step turns the sampled keys into matrices. Tests often write
 * input fields directly to put a clock on an exact tick, so within a test later steps depend on
 * the state left by earlier ones. A tick is a millisecond: a step of 8 gives a delta of 0.008 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "AnimFixture.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/Game/Physics/ClSimulationManager.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/IRuvoTriggerCallback.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixer.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputHeadTrack.h"
#include "QzEngine/Graphics/Ruvo/Mixer/ClMixerInputKeyframe.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "support/ExpectVector.h"
#include "support/LogLines.h"
#include "support/SimulationWriter.h"

namespace
{
// Keeps the calls in arrival order, so tests can check both the sequence and, through count, how
// often a type fired. A test that looks at one step clears mCalls just before it.
struct Recorder : IRuvoTriggerCallback
{
    struct Call
    {
        unsigned int mAnim;
        unsigned int mMask;
        TriggerType mType;
        // Only the pointer is kept, so it may be read only while the data handed to the callback
        // still exists.
        const ClAnimTriggerData* mpData;
        unsigned int mBone;
        ClVector3d mPosition;
        // What these carry depends on mType: a sound trigger brings 21, 22 and 23 from the
        // figure's data, a footstep uses mA and mB, and an animation trigger arrives with -1 in
        // mC.
        int mA, mB, mC;
    };
    void handleAnimTrigger(unsigned int anim, unsigned int mask, TriggerType type, const ClAnimTriggerData* data,
                           unsigned int bone, ClVector3d position, int a, int b, int c) override
    {
        mCalls.push_back({anim, mask, type, data, bone, position, a, b, c});
    }
    int count(TriggerType type) const
    {
        int n = 0;
        for (const Call& call : mCalls)
        {
            n += call.mType == type;
        }
        return n;
    }
    std::vector<Call> mCalls;
};

// Indices of the animations in the figure's bin, so they must match the order in which the writer
// adds them. The expected times rest on a walk of 1000 ticks and a wave of 600.
enum
{
    eWalk = 0,
    eWave = 1,
    eIdle = 2
};

class ClRuvoSkeletonTest : public AnimFixture
{
protected:
    void SetUp() override
    {
        AnimFixture::SetUp();
        mpBin = load(AnimWriter::figure().write());
        // A fatal assertion in SetUp keeps the test body from running, which is why the tests use
        // the bin, the skeleton and its mixer without checking them again.
        ASSERT_NE(mpBin, nullptr);
        mpSkeleton = new (ClMemory::allocate(sizeof(ClRuvoSkeleton), 16)) ClRuvoSkeleton(mpBin, 5, 0);
        ASSERT_NE(mpSkeleton->mpMixer, nullptr);
        mWorld.loadIdentity();
    }
    // The cast is unchecked and fits only the keyframe slots: 0 holds the primary animation and 1
    // the one being blended in. Head tracking sits in slot 3 and has its own accessor.
    ClMixerInputKeyframe* input(unsigned int segment, unsigned int slot) const
    {
        return static_cast<ClMixerInputKeyframe*>(mpSkeleton->mpMixer->maSegment[segment].mapMixerInput[slot]);
    }
    // Asks the mixer instead of testing the pointer, because an input object exists while idle:
    // after construction input(0, 0) is there but not active.
    bool active(unsigned int segment, unsigned int slot) const
    {
        return mpSkeleton->mpMixer->isActive(mpSkeleton->mpMixer->maSegment[segment].mapMixerInput[slot]);
    }
    ClMixerInputHeadTrack* head() const
    {
        return static_cast<ClMixerInputHeadTrack*>(mpSkeleton->mpMixer->maSegment[1].mapMixerInput[3]);
    }
    // Runs one whole frame. Update must come first, since the matrices are sampled at the times it
    // leaves behind, and the computation has to sit between its begin and end calls. Tests that
    // only look at clocks or blend factors call Update alone.
    void frame(unsigned int ticks)
    {
        mpSkeleton->Update(ticks);
        mpSkeleton->BeginSkeletonComputation();
        mpSkeleton->ComputeSkeletalHierarchy(&mWorld, ClRuvoSkeleton::eBoneToModelFromRest);
        mpSkeleton->EndSkeletonComputation();
    }
    // The bone's pose, read back through the bone-to-model matrix (its rest
    // second matrix is a translation).
    ClVector3d bonePosition(unsigned int bone) const
    {
        return mpSkeleton->mpSkeletalHierarchyLOD0[bone].getTranslation();
    }

    ClAnimBin* mpBin = nullptr;
    ClRuvoSkeleton* mpSkeleton = nullptr;
    ClMatrix mWorld;
};

TEST_F(ClRuvoSkeletonTest, ConstructionFindsTheRootSegmentAndInputs)
{
    EXPECT_EQ(mpSkeleton->mRootBoneSegmentMask, 1u);
    EXPECT_EQ(mpSkeleton->mpRootBonePrimaryMixerInput, input(0, 0));
    // Two keyframe inputs for each of the two segments, plus one head tracking input in segment 1,
    // make 5.
    EXPECT_EQ(mpSkeleton->mpMixer->mNumMixerInputs, 5u); // head tracking only where the head is
    EXPECT_EQ(mpSkeleton->mpMixer->maSegment[0].mapMixerInput[3], nullptr);
    EXPECT_NE(head(), nullptr);
    EXPECT_EQ(mpSkeleton->getNumOBBInfo(), 1u);
    EXPECT_FALSE(active(0, 0));
    EXPECT_EQ(mpSkeleton->mLastAnimRequest.mAnimIndex, -1);
}

TEST_F(ClRuvoSkeletonTest, TimeFactorsScaleTheStep)
{
    mpSkeleton->StartAnimation(eWalk, 0, 1.0f, true, 0, 0xFFFFFFFFu);
    mpSkeleton->mGlobalTimeFactor = 0.5f;
    mpSkeleton->Update(16);
    EXPECT_EQ(input(0, 0)->mTime, 8);
    EXPECT_EQ(input(1, 0)->mTime, 8);
    EXPECT_FLOAT_EQ(mpSkeleton->mDeltaSec, 0.008f);
    // A negative global factor does not run the clocks backward through Update: the time stays at
    // 8.
    mpSkeleton->mGlobalTimeFactor = -1.0f;
    mpSkeleton->Update(16);
    EXPECT_EQ(input(0, 0)->mTime, 8);
    mpSkeleton->mGlobalTimeFactor = 1.0f;
    // The factor of the animation multiplies the global one: 8 + 10 * 2.0 * 1.0 = 28. An animation
    // that is not playing reports -1 as its time.
    mpSkeleton->SetAnimTimeFactor(eWalk, 0, 2.0f);
    mpSkeleton->Update(10);
    EXPECT_EQ(mpSkeleton->getCurrentTime(eWalk), 28);
    EXPECT_EQ(mpSkeleton->getCurrentTime(eIdle), -1);
}

TEST_F(ClRuvoSkeletonTest, SpineTurnsAtTwoPiASecondAndRelaxes)
{
    mpSkeleton->setSpineRotation(ClVector3d(1, 0, 0));
    mpSkeleton->Update(16);
    // The full turn wanted is 1 rad, but one step of 0.016 s allows only about 0.1005 rad. Update
    // also clears the target, so a caller has to set it again before each update to hold the turn;
    // without that the next step brings the spine back to 0.
    EXPECT_NEAR(mpSkeleton->mCurSpineRotation.x, 2 * 3.14159265f * 0.016f, 1e-5f);
    EXPECT_FLOAT_EQ(mpSkeleton->mTargetSpineRotation.x, 0.0f);
    mpSkeleton->Update(16);
    EXPECT_NEAR(mpSkeleton->mCurSpineRotation.x, 0.0f, 1e-6f);
}

TEST_F(ClRuvoSkeletonTest, StartsBlendsAndSwaps)
{
    ClRuvoActor actor;
    actor.mbHeadTrackingSet = true;
    mpSkeleton->mpRuvoActor = &actor;
    // A blend with no primary starts the animation everywhere at once.
    mpSkeleton->BlendAnimation(eWalk, 0, 200, 0, 1.0f, true, 0, 1u);
    EXPECT_TRUE(active(0, 0) && active(1, 0));
    EXPECT_FALSE(active(0, 1) || active(1, 1));
    EXPECT_EQ(head()->mBlendTime, 10);
    struct Case
    {
        // The head fade follows the transition but not below 150 ticks: 100 becomes 150, while 400
        // stays 400. The immediate start above used 10.
        int mTransition;
        int mHeadBlend;
    } cases[] = {{100, 150}, {400, 400}};
    for (const Case& c : cases)
    {
        mpSkeleton->BlendAnimation(eIdle, 0, c.mTransition, 0, 1.0f, true, 0, 0xFFFFFFFFu);
        EXPECT_EQ(head()->mBlendTime, c.mHeadBlend);
        EXPECT_TRUE(active(1, 1));
    }
    // The second blend swapped first: walk went out, the idle of the first blend is the source.
    EXPECT_EQ(input(1, 0)->mUnresolvedIndex, eIdle);
    ClMixerInputKeyframe* target = input(1, 1);
    // The last transition takes 400 ticks, so 200 give a factor of 0.5 and the next 200 complete
    // it. On completion the input object itself moves from slot 1 to slot 0, so a pointer taken
    // earlier now names the primary.
    mpSkeleton->Update(200);
    EXPECT_FLOAT_EQ(target->mBlendFactor, 0.5f);
    mpSkeleton->Update(200);
    EXPECT_EQ(input(1, 0), target);
    EXPECT_FALSE(active(1, 1));
    EXPECT_FLOAT_EQ(target->mBlendFactor, 1.0f);
}

TEST_F(ClRuvoSkeletonTest, AbsentAnimationsStopEveryPrimary)
{
    mpSkeleton->StartAnimation(eWalk, 0, 1.0f, true, 0, 0xFFFFFFFFu);
    // Index 7 is not in the bin. The mask names segment 0 only, yet the primaries of both segments
    // must stop.
    mpSkeleton->StartAnimation(7, 0, 1.0f, true, 0, 1u);
    EXPECT_FALSE(active(0, 0) || active(1, 0));
    mpSkeleton->StartAnimation(-1, 0, 1.0f, true, 0, 1u);
    EXPECT_FALSE(active(0, 0));
    frame(16); // no input: every bone keeps its parent's matrix
    EXPECT_FLOAT_EQ(bonePosition(2).z, 0.0f);
}

TEST_F(ClRuvoSkeletonTest, CycleTypesAndZeroLengths)
{
    mpSkeleton->StartAnimation(eWave, 0, 1.0f, true, 300, 0xFFFFFFFFu); // 600 ticks
    ClMixerInputKeyframe* master = input(0, 0);
    ClMixerInputKeyframe* other = input(0, 1);
    struct Case
    {
        // The walk's start time is derived from the wave's phase. Cycle 1 copies the phase: 150 /
        // 600 = 0.25 gives 250 of 1000. Cycle 2 mirrors it: 1 - 0.25 gives 750, and at 300 both
        // agree on 500. Cycle 3 takes the master's time as it is, 150.
        int mMasterTime;
        int mCycle;
        int mExpect;
    } cases[] = {{300, 1, 500}, {300, 2, 500}, {150, 1, 250}, {150, 2, 750}, {150, 3, 150}};
    for (const Case& c : cases)
    {
        master->mTime = c.mMasterTime;
        other->SetAnimationTime(c.mCycle, 0, 1.0f, eWalk, 0, master);
        EXPECT_EQ(other->mTime, c.mExpect) << c.mCycle;
    }
    // A master without length: phase 0, not a division by zero.
    master->mResolvedIndex = 9;
    other->SetAnimationTime(1, 0, 1.0f, eWalk, 0, master);
    EXPECT_EQ(other->mTime, 0);
    // A blend of zero length has full weight at once, but its completion is reported only by the
    // next UpdateBlending, and the weight must remain 1.
    other->StartBlending(0);
    EXPECT_FLOAT_EQ(other->mBlendFactor, 1.0f);
    other->UpdateBlending(16);
    EXPECT_TRUE(other->mBlendCompletedThisFrame);
    EXPECT_FLOAT_EQ(other->mBlendFactor, 1.0f);
}

TEST_F(ClRuvoSkeletonTest, KeyframeClockEnds)
{
    mpSkeleton->StartAnimation(eWalk, 0, 1.0f, false, 990, 1u);
    ClMixerInputKeyframe* k = input(0, 0);
    const struct
    {
        // Without looping the clock stops on the last tick: 990 + 16 becomes 999 and freezes. With
        // looping it wraps by the length, 1006 to 6, and a step longer than the animation also
        // lands inside it: 2510 becomes 510. mLoopedSoon is expected where another step of the
        // same size would pass the end, as 996 + 16 does and 6 + 16 does not.
        bool mLooping;
        int mFrom;
        int mStep;
        int mTime;
        bool mLooped;
        bool mSoon;
        bool mFrozen;
    } cases[] = {
        {false, 990, 16, 999, true, true, true},
        {true, 990, 16, 6, true, false, false},
        {true, 980, 16, 996, false, true, false},
        {true, 10, 2500, 510, true, true, false},
    };
    for (const auto& c : cases)
    {
        k->mLooping = c.mLooping;
        k->mTimeFrozen = false;
        // Both times are set together so that each case starts with an empty interval between the
        // last update and now.
        k->mTime = k->mLastUpdateTime = c.mFrom;
        k->UpdateTime(c.mStep);
        EXPECT_EQ(k->mTime, c.mTime) << c.mFrom << "+" << c.mStep;
        EXPECT_EQ(k->mLoopedThisFrame, c.mLooped) << c.mFrom;
        EXPECT_EQ(k->mLoopedSoon, c.mSoon) << c.mFrom;
        EXPECT_EQ(k->mTimeFrozen, c.mFrozen) << c.mFrom;
    }
    k->mLooping = false;
    k->mTime = k->mLastUpdateTime = 990;
    k->mTimeFrozen = false;
    k->UpdateTime(16);
    // The second step on a frozen clock brings mLastUpdateTime up to 999 as well, so the interval
    // since the last update is empty and no longer spans 990 to 999.
    k->UpdateTime(16);
    EXPECT_EQ(k->mTime, 999);
    EXPECT_EQ(k->mLastUpdateTime, 999);
    // Weights below 0.05 drop out of the table unless a blend runs.
    k->mBlending = false;
    k->mBlendFactor = 0.04f;
    EXPECT_EQ(k->GetBoneJumpTableEntry(0, false).blendFactor, nullptr);
    k->mBlendFactor = 0.05f;
    EXPECT_NE(k->GetBoneJumpTableEntry(0, false).blendFactor, nullptr);
}

TEST_F(ClRuvoSkeletonTest, RootMotionAcrossTheWrap)
{
    // The walk's root moves 0.01 a tick in y from 0 to 999.
    mpSkeleton->StartAnimation(eWalk, 0, 1.0f, true, 990, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(mpSkeleton->mRelativePosition.y, 0.0f);
    // The step has to be split at the wrap. Subtracting the root position at 990 from the one at 6
    // would give about -9.84, a jump back over almost the whole walk, instead of 0.15.
    mpSkeleton->Update(16); // 990 -> 6: 990 to 999, then 0 to 6
    EXPECT_NEAR(mpSkeleton->mRelativePosition.y, 0.09f + 0.06f, 1e-3f);
    // Cleared so that the next check sees only its own step: 10 ticks * 0.01 * size factor 2 =
    // 0.2.
    mpSkeleton->mRelativePosition = ClVector3d(0, 0, 0);
    mpSkeleton->mSizeFactor = 2.0f;
    mpSkeleton->Update(10);
    EXPECT_NEAR(mpSkeleton->mRelativePosition.y, 0.2f, 1e-3f);
    unsigned char frame = 1;
    EXPECT_NEAR(ClRuvoSkeleton::SampleRootBoneTranslation(mpBin, eWalk, 0, 500, true, frame, false).y, 5.0f, 1e-2f);
    EXPECT_FLOAT_EQ(ClRuvoSkeleton::SampleRootBoneTranslation(mpBin, eIdle, 0, 5, true, frame, false).y, 0.0f);
}

TEST_F(ClRuvoSkeletonTest, PosesFollowTheKeysAndRestMatrices)
{
    mpSkeleton->StartAnimation(eWalk, 0, 1.0f, true, 0, 0xFFFFFFFFu);
    frame(250);
    ClQuaternion q1;
    // This is the turn keyed at tick 500; tick 250 lies halfway, hence the factor 0.5. The same
    // fastSlerp builds the expected value, so approximation error in it does not count as a
    // difference.
    q1.set(0.5f, ClVector3d(0, 0, 1));
    ClQuaternion half;
    ClQuaternion::fastSlerp(ClQuaternion::scmIdentity, q1, 0.5f, half);
    ClMatrix rotation;
    half.get(rotation);
    const ClMatrix& pelvis = mpSkeleton->mpSkeletalHierarchy[0]; // element 0 stays the identity
    EXPECT_FLOAT_EQ(pelvis._11, 1.0f);
    // Bone 1 (spine): its rotation, then one up from the pelvis at 5; the root bone takes no translation.
    const ClMatrix spine = mpSkeleton->mpSkeletalHierarchyLOD0[1];
    ClMatrix both = rotation; // the spine's own turn after the pelvis's
    both.multMatrix(rotation);
    for (int i = 0; i < 3; ++i)
    {
        for (int j = 0; j < 3; ++j)
        {
            EXPECT_NEAR(spine.m4x4[i][j], both.m4x4[i][j], 1e-4f) << i << j;
        }
    }
    EXPECT_NEAR(spine._43, 6.0f, 1e-5f);
    // The left foot: -4 below the pelvis plus its key (-3 at 500: -1.5 at 250).
    EXPECT_NEAR(mpSkeleton->mpSkeletalHierarchyLOD0[3]._43, 5.0f - 4.0f - 1.5f, 1e-4f);
    // The head has no keys in the walk: it collapses onto the spine.
    EXPECT_NEAR(mpSkeleton->mpSkeletalHierarchyLOD0[2]._43, 6.0f, 1e-5f);
    // The box follows its bone (the spine) into the world.
    mWorld.loadIdentity();
    EXPECT_NEAR(mpSkeleton->getOBBToWorldMatrix(0)->_43, 7.0f, 1e-5f);
    // The turn is about z, and the inverse of a rotation is its transpose, so the diagonal element
    // _11 must be the same in both directions.
    EXPECT_NEAR(mpSkeleton->getWorldToOBBMatrix(0)->_11, mpSkeleton->getOBBToWorldMatrix(0)->_11, 1e-5f);
    // A second request in the frame changes nothing.
    const ClMatrix before = mpSkeleton->mpSkeletalHierarchyLOD0[3];
    mpSkeleton->Update(0);
    // Marking the hierarchy valid by hand makes the following request the second one for this
    // frame, which must leave the stored pose alone.
    mpSkeleton->mbHierarchyValid = true;
    mpSkeleton->ComputeSkeletalHierarchy(&mWorld, ClRuvoSkeleton::eBoneToModelFromRest);
    EXPECT_EQ(mpSkeleton->mpSkeletalHierarchyLOD0[3]._43, before._43);
}

TEST_F(ClRuvoSkeletonTest, LevelOfDetailFadesBonesOut)
{
    mpSkeleton->StartAnimation(eWalk, 0, 1.0f, true, 0, 0xFFFFFFFFu);
    frame(16);
    mpSkeleton->mpMixer->SetLevelOfDetail(1); // without the feet
    // Asking for the same level again must change nothing: 3 of the 5 bones remain.
    mpSkeleton->mpMixer->SetLevelOfDetail(1);
    EXPECT_EQ(mpSkeleton->mpMixer->mLODBones, 3u);
    frame(234); // t = 0.468 of the fade; the key is -1.5 at 250
    // Unfaded, the foot would stand at 5 - 4 - 1.5 = -0.5, and without its key at 1. Partway
    // through the fade it must lie strictly between the two.
    const float z = mpSkeleton->mpSkeletalHierarchyLOD0[3]._43;
    EXPECT_LT(z, 1.0f);
    EXPECT_GT(z, 1.0f - 1.5f);
    // Together with the 234 ticks before, the fade has now run 534 of its 500 ticks.
    frame(300); // past 0.5 s: collapsed onto the pelvis
    EXPECT_NEAR(mpSkeleton->mpSkeletalHierarchyLOD0[3]._43, 5.0f, 1e-5f);
    mpSkeleton->mpMixer->SetLevelOfDetail(9);
    EXPECT_EQ(logCount("level of detail 9 of 2 ignored"), 1);
}

TEST_F(ClRuvoSkeletonTest, TriggersReachTheCallbackInOrderAndMerged)
{
    Recorder recorder;
    mpSkeleton->mpTriggerCallback = &recorder;
    mpSkeleton->StartAnimation(eWalk, 0, 1.0f, true, 0, 0xFFFFFFFFu);
    frame(16);
    ASSERT_GE(recorder.mCalls.size(), 2u);
    // One start for both segments, then the trigger frame at 0 with both bits.
    EXPECT_EQ(recorder.mCalls[0].mType, IRuvoTriggerCallback::eStartOfAnimation);
    // Bit n stands for segment n, so 3 means that segments 0 and 1 were reported in one call
    // instead of two.
    EXPECT_EQ(recorder.mCalls[0].mMask, 3u);
    EXPECT_EQ(recorder.mCalls[1].mType, IRuvoTriggerCallback::eAnimationTrigger);
    EXPECT_EQ(recorder.mCalls[1].mMask, 3u);
    EXPECT_EQ(recorder.mCalls[1].mBone, 3u);
    EXPECT_EQ(recorder.mCalls[1].mpData->mTriggerType.get(), 11);
    EXPECT_EQ(recorder.mCalls[1].mC, -1);
    EXPECT_EQ(recorder.count(IRuvoTriggerCallback::eAnimationTrigger), 1);
    // The foot sinks below the foot-down height once: one step.
    EXPECT_EQ(recorder.count(IRuvoTriggerCallback::eFootstep), 0);
    frame(16);
    EXPECT_EQ(recorder.count(IRuvoTriggerCallback::eFootstep), 1);
    for (const auto& call : recorder.mCalls)
    {
        if (call.mType == IRuvoTriggerCallback::eFootstep)
        {
            EXPECT_EQ(call.mBone, 3u);
            EXPECT_EQ(call.mA, 5);
            EXPECT_EQ(call.mB, 6);
        }
    }
    recorder.mCalls.clear();
    // The foot stays down during these frames. A step is reported on the way below the height, not
    // for each frame spent there.
    for (int i = 0; i < 10; ++i)
    {
        frame(16);
    }
    EXPECT_EQ(recorder.count(IRuvoTriggerCallback::eFootstep), 0);
    // From 490 to 506 the frame at 500 fires once.
    input(0, 0)->mTime = input(1, 0)->mTime = 490;
    recorder.mCalls.clear();
    frame(16);
    EXPECT_EQ(recorder.count(IRuvoTriggerCallback::eAnimationTrigger), 1);
    // An empty step must not fire the trigger a second time.
    frame(0);
    EXPECT_EQ(recorder.count(IRuvoTriggerCallback::eAnimationTrigger), 1);
    // 990 -> 6: the sound at 995, the end of the animation and the frame at 0.
    input(0, 0)->mTime = input(1, 0)->mTime = 990;
    recorder.mCalls.clear();
    frame(16);
    EXPECT_EQ(recorder.count(IRuvoTriggerCallback::eSoundTrigger), 1);
    EXPECT_EQ(recorder.count(IRuvoTriggerCallback::eEndOfAnimation), 1);
    EXPECT_EQ(recorder.count(IRuvoTriggerCallback::eAnimationTrigger), 1);
    for (const auto& call : recorder.mCalls)
    {
        if (call.mType == IRuvoTriggerCallback::eSoundTrigger)
        {
            EXPECT_EQ(call.mA, 21);
            EXPECT_EQ(call.mB, 22);
            EXPECT_EQ(call.mC, 23);
        }
    }
    recorder.mCalls.clear();
    frame(16);
    EXPECT_EQ(recorder.count(IRuvoTriggerCallback::eSoundTrigger), 0);
    // Backward, a step from 506 to 490 passes the frame at 500.
    recorder.mCalls.clear();
    mpSkeleton->mGlobalTimeFactor = -1.0f;
    // Update does not step backward, so the interval is written by hand and updateNoteTriggers is
    // called directly. It looks at the span from mLastUpdateTime to mTime, here 506 down to 490.
    input(0, 0)->mLastUpdateTime = input(1, 0)->mLastUpdateTime = 506;
    input(0, 0)->mTime = input(1, 0)->mTime = 490;
    mpSkeleton->updateNoteTriggers();
    EXPECT_EQ(recorder.count(IRuvoTriggerCallback::eAnimationTrigger), 1);
}

TEST_F(ClRuvoSkeletonTest, HeadTrackingEngagesAndFades)
{
    ClAttributeObj owner;
    ClRuvoActor actor;
    ClRuvoFigureWii figure;
    figure.mpRuvoActor = &actor;
    actor.mpThisFramesRuvoFigure = &figure;
    actor.mpOwner = &owner;
    actor.mbHeadTrackingSet = true;
    mpSkeleton->mpRuvoActor = &actor;
    mpSkeleton->StartAnimation(eWalk, 0, 1.0f, true, 0, 0xFFFFFFFFu);
    EXPECT_TRUE(head()->mbRequested); // the walk allows head tracking
    frame(16);                        // measures the head
    // Straight ahead along the facing axis: the identity turn.
    actor.mbHeadTrackingSet = true;
    // The target is relative to the measured head position, so the frame before this is needed.
    // Ten units along y is straight ahead, which leaves the w component of the quaternion at 1.
    actor.mHeadTargetPos = head()->mHeadPosition + ClVector3d(0, 10, 0);
    frame(16);
    EXPECT_TRUE(head()->mbTracking);
    EXPECT_NEAR(head()->mHeadQuat.maQuaternion[3], 1.0f, 1e-4f);
    for (int i = 0; i < 5; ++i)
    {
        frame(16);
    }
    EXPECT_FLOAT_EQ(head()->mBlendFactor, 1.0f);
    // Switched off at full weight: fades over 300 ticks, then resets.
    mpSkeleton->EnableHeadTracking(false, eWalk, 0);
    frame(16);
    EXPECT_FALSE(head()->mbTracking);
    frame(150);
    // Between 150 and 166 of the 300 ticks have passed, depending on whether the first frame after
    // switching off counts, which gives 0.5 to 0.447. The tolerance covers both.
    EXPECT_NEAR(head()->mBlendFactor, 0.5f, 0.06f);
    frame(200);
    EXPECT_FLOAT_EQ(head()->mBlendFactor, 0.0f);
    // Without an actor on the figure tracking never engages.
    figure.mpRuvoActor = nullptr;
    mpSkeleton->EnableHeadTracking(true, eWalk, 0);
    frame(16);
    EXPECT_FALSE(head()->mbTracking);
    EXPECT_EQ(head()->mTime, head()->mBlendTime);
}

TEST_F(ClRuvoSkeletonTest, HeadTrackingWindowEngagesBelow80AndHoldsTo100)
{
    ClMixerInputHeadTrack* h = head();
    ClMatrix identity;
    identity.loadIdentity();
    const float degrees = 3.14159265f / 180.0f;
    const struct
    {
        float mYaw;
        bool mEngaged;
        // The limit is carried from one call to the next, so the order of the steps matters. 85
        // degrees is refused while the limit is 80, 79 engages and widens it to 100, then 85 is
        // accepted. 105 lets go and narrows it to 80, and 85 is refused again. The gap keeps a
        // target near the edge from switching tracking on and off.
        float mLimitAfter;
    } steps[] = {{85, false, 80}, {79, true, 100}, {85, true, 100}, {105, false, 80}, {85, false, 80}};
    for (const auto& step : steps)
    {
        const float a = step.mYaw * degrees;
        // The yaw is measured from the facing axis y, and positive angles turn toward negative x.
        const ClVector3d target(-std::sin(a) * 10.0f, std::cos(a) * 10.0f, 0.0f);
        ClQuaternion out;
        EXPECT_EQ(h->calculateHeadBoneQuat(identity, identity, identity, target, out, false), step.mEngaged)
            << step.mYaw;
        EXPECT_FLOAT_EQ(h->mAngleLimit, step.mLimitAfter) << step.mYaw;
        if (step.mEngaged)
        {
            // Clamped to the record's 60 degrees, then made with the angle 1.
            EXPECT_NEAR(std::fabs(out.maQuaternion[2]), 0.4966f, 1e-3f) << step.mYaw;
        }
    }
    // A possessed actor looks within 90 degrees whatever the window.
    ClQuaternion out;
    const float a = 89.0f * degrees;
    // The last step left the limit at 80, so 89 degrees is accepted here only because the final
    // argument is true.
    EXPECT_TRUE(h->calculateHeadBoneQuat(identity, identity, identity,
                                         ClVector3d(-std::sin(a) * 10.0f, std::cos(a) * 10.0f, 0.0f), out, true));
}

TEST_F(ClRuvoSkeletonTest, SpeedLimitedHeadTurn)
{
    ClMixerInputHeadTrack* h = head();
    ClQuaternion from = ClQuaternion::scmIdentity;
    // Not of unit length, about 1.005. Both results are expected without normalizing: 0.1 comes
    // through unchanged, and the cut value is 4 ticks * 0.01 = 0.04.
    ClQuaternion to = {{0.1f, 0.0f, 0.0f, 1.0f}};
    ClQuaternion out;
    // Record velocity 0.01 a tick; 0.1 over 16 ticks is 0.00625 a tick: kept.
    h->calculateBoneLimit(from, to, 16.0f, out);
    EXPECT_FLOAT_EQ(out.maQuaternion[0], 0.1f);
    h->calculateBoneLimit(from, to, 4.0f, out); // 0.025 a tick: cut to 0.04
    EXPECT_NEAR(out.maQuaternion[0], 0.04f, 1e-5f);
}

TEST_F(ClRuvoSkeletonTest, SkinningFollowsTheModelRangesWhenTheyFit)
{
    ClRuvoActor actor;
    ClRuvoFigureWii figure;
    actor.mpThisFramesRuvoFigure = &figure;
    mpSkeleton->mpRuvoActor = &actor;
    uint8_t* model = static_cast<uint8_t*>(ClMemory::allocate(0x48, 16));
    std::memset(model, 0, 0x48);
    // The fields are big-endian: the number of ranges at 0x26, the address of the range table at
    // 0x3C, and the table itself at 0x40. Two ranges of two 16-bit values fill the block up to
    // 0x48.
    QzWriteBE16(model + 0x26, 2);
    QzWriteBE32(model + 0x3C, QzToAddress(model + 0x40));
    // Each pair is a first bone and a count. The matrices are laid out in range order, so bones 3
    // and 4 take places 0 and 1, and bone 0 lands in place 2.
    const uint16_t ranges[4] = {3, 2, 0, 1}; // feet, then the pelvis
    for (int i = 0; i < 4; ++i)
    {
        QzWriteBE16(model + 0x40 + 2 * i, ranges[i]);
    }
    figure.mpModelData = reinterpret_cast<const ClModelBin*>(model);
    mpSkeleton->StartAnimation(eWalk, 0, 1.0f, true, 0, 0xFFFFFFFFu);
    frame(16);
    EXPECT_NEAR(mpSkeleton->mpSkeletalHierarchyLOD0[2]._43, 5.0f, 1e-5f);  // pelvis third
    EXPECT_NEAR(mpSkeleton->mpSkeletalHierarchyLOD0[0]._41, -0.5f, 1e-3f); // left foot first
    // A range past the pose block is refused.
    QzWriteBE16(model + 0x40, 4);
    frame(16);
    EXPECT_EQ(logCount("skinning range 0 (4, 2) outside 5 bones"), 1);
}

TEST_F(ClRuvoSkeletonTest, SimulationsBoundsAndLegs)
{
    // The list holds 16 entries; the seventeenth is dropped.
    for (int i = 0; i < 17; ++i)
    {
        mpSkeleton->addSimulation(i);
    }
    EXPECT_EQ(mpSkeleton->mSimulationCount, 16);
    ClVector3d min;
    ClVector3d max;
    EXPECT_FALSE(mpSkeleton->getAnimBBox(min, max));
    ClMatrix m;
    m.loadIdentity();
    m.translate(10, 0, 0);
    // With no animation box available a default box is used, moved by the matrix: its lower x edge
    // at -1 becomes 9, and its upper z edge stays at 2.
    mpSkeleton->getVisibilityExtents(m, min, max, 0.0f);
    EXPECT_FLOAT_EQ(min.x, 9.0f);
    EXPECT_FLOAT_EQ(max.z, 2.0f);
    mpSkeleton->StartAnimation(eWave, 0, 1.0f, true, 0, 0xFFFFFFFFu); // wave has a box
    EXPECT_TRUE(mpSkeleton->getAnimBBox(min, max));
    EXPECT_FLOAT_EQ(min.x, -2.0f);
    // The result encloses the boxes of both playing animations, so the lower x edge goes from -2
    // to -3.
    mpSkeleton->BlendAnimation(eWave, 1, 100, 0, 1.0f, true, 0, 1u); // the mood variant too: grown by 1
    EXPECT_TRUE(mpSkeleton->getAnimBBox(min, max));
    EXPECT_FLOAT_EQ(min.x, -3.0f);
    mpSkeleton->setIKBlend(false, 0.5f);
    mpSkeleton->Update(100);
    EXPECT_FLOAT_EQ(mpSkeleton->mIKCurBlendTime, 0.1f);
    mpSkeleton->mpIKHeightOffset[1] = 2.0f;
    mpSkeleton->mIKHeightOffset = 1.0f;
    mpSkeleton->resetIK();
    EXPECT_FLOAT_EQ(mpSkeleton->mpIKHeightOffset[1], 0.0f);
    EXPECT_FLOAT_EQ(mpSkeleton->mIKHeightOffset, 0.0f);
}
} // namespace

TEST_F(ClRuvoSkeletonTest, StrandBonesFollowTheirSimulations)
{
    const int root = SimulationWriter::id(0, 0);
    const int tip = SimulationWriter::id(0, 1);
    // The spine (bone 1) and head (bone 2) in model space: (before, after).
    auto pose = [&](int id)
    {
        // Resetting the list and restarting the wave at 0 makes each call sample the same pose, so
        // a difference from the baseline can only come from the simulation passed in.
        mpSkeleton->mSimulationCount = 0;
        mpSkeleton->addSimulation(0); // the generic slot has no strips
        if (id >= 0)
        {
            mpSkeleton->addSimulation(id);
        }
        mpSkeleton->StartAnimation(eWave, 0, 1.0f, true, 0, 0xFFFFFFFFu);
        frame(250);
        return std::make_pair(mpSkeleton->mpSkeletalHierarchy[1].getTranslation(),
                              mpSkeleton->mpSkeletalHierarchy[2].getTranslation());
    };
    mWorld.loadIdentity();
    mWorld.translate(10, 0, 0);
    const auto [spine, head] = pose(-1);
    // Three times as far out as the head but in the same direction: only the direction of the
    // strand may turn the bone, not its length.
    const ClVector3d along = spine + (head - spine) * 3.0f;
    const ClVector3d aside = spine + ClVector3d(3, 0, 0);
    struct Case
    {
        const char* name;
        int rootBone;
        int tipBone;
        ClVector3d simulatedTip; // in model space
        bool turned;
    };
    const Case cases[] = {
        {"strand swung aside turns the spine", 1, 2, aside, true},
        {"tip without bone: the bone's own axis", 1, -1, spine + ClVector3d(0, 3, 0), true},
        {"strand along the bone", 1, 2, along, false},
        {"root without bone", -1, 2, aside, false},
        {"root bone past the skeleton", 5, 2, aside, false},
        {"tip bone past the skeleton", 1, 77, along, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClSimulationManager::initialize();
        SimulationWriter w;
        w.point({root, spine, 1.0f, 0.0f, 1.0f, c.rootBone}).point({tip, c.simulatedTip, 1.0f, 0.0f, 1.0f, c.tipBone});
        // The bytes stay in scope until the simulation is removed at the end of the pass, so the
        // pointer given to addSimulation remains valid throughout.
        const std::vector<uint8_t> record = w.write();
        const int id = ClSimulationManager::addSimulation(ClSimulationManager::eCharacter,
                                                          reinterpret_cast<const ClSimulationHeader*>(record.data()),
                                                          static_cast<uint32_t>(record.size()), nullptr);
        // The strand lives in the world, where the figure stands 10 along x.
        ClMatrix identity;
        identity.loadIdentity();
        // The points were written in model space. Placing them with mWorld puts them 10 along x,
        // and the skeleton must undo that offset when it reads them, or the turn would be wrong.
        ClSimulationManager::teleportSimulation(id, identity, mWorld, false);
        const auto [spineAfter, headAfter] = pose(id);
        expectVector(spineAfter, spine, "the strand root stays");
        if (c.turned)
        {
            // With a tip bone the head follows the strand; without, the spine's own x axis does.
            const ClVector3d got = c.tipBone >= 0 ? headAfter - spine : mpSkeleton->mpSkeletalHierarchy[1].getRow0();
            const ClVector3d want = c.simulatedTip - spine;
            // This is the cosine between the two directions, so the bone has to point along the
            // strand while their lengths may differ.
            EXPECT_GT(dotProduct3d(got, want) / (got.magnitude3d() * want.magnitude3d()), 0.9999f);
        }
        else
        {
            expectVector(headAfter, head, "unchanged");
        }
        ClSimulationManager::removeSimulation(id);
    }
    // Without a world matrix the strands are not read.
    mpSkeleton->StartAnimation(eWave, 0, 1.0f, true, 0, 0xFFFFFFFFu);
    mpSkeleton->Update(250);
    mpSkeleton->ComputeSkeletalHierarchy(nullptr, ClRuvoSkeleton::eBoneToModelFromRest);
}
