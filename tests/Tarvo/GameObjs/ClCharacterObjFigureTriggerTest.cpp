/*
 * Sends animation triggers and figure messages to a character in a small scene and reads the
 * result off its actor, its skeleton or the particle manager. trigger() builds the record in
 * memory as a header followed by its parameter bytes, with the size the handler checks. Kind names
 * must be bound to ids before a trigger is made, which SetUp does after the scene has started.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Graphics/Particle/ClParticleManager.h"
#include "QzEngine/Graphics/Particle/ClParticleObj.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"
#include "QzEngine/Graphics/Ruvo/IRuvoTriggerCallback.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "support/AnimWriter.h"
#include "support/CharacterScene.h"

namespace
{
// Triggers that act on the character's own figure: leg IK, the heading
// adjustment and the ground effect of a footstep.
class ClCharacterObjFigureTriggerTest : public CharacterSceneTest
{
protected:
    void SetUp() override
    {
        CharacterSceneTest::SetUp();
        // The base fixture may skip or fail, and returning from its SetUp doesn't end this one, so
        // the scene is not started on top of that.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        // Ground type 2 raises dust (effect 7); 0 and 1 raise nothing.
        startScene({}, redFloorRoom(), groundedCharacterFigureWad("Goblin", 0x20C040FFu, {-1, 0, 7}));
        bindTable(ClAiConstants::eNoteTrackTypes, "notes",
                  {"TRIG_TYPE_LEG_IK_ON", "TRIG_TYPE_LEG_IK_OFF", "TRIG_TYPE_CHANGE_HEADING"});
        loadEnemies({EnemyRow{}});
    }

    // A trigger of the kind whose record is the bytes given, their count its size.
    static ClAnimTriggerData* trigger(const char* kind, const std::vector<uint8_t>& record)
    {
        // Header and parameters share one block with 16 bytes for the record, so a record may not
        // be longer than that. Zeroing it leaves the unused fields and bytes at 0.
        auto* t = static_cast<ClAnimTriggerData*>(ClMemory::allocate(sizeof(ClAnimTriggerData) + 16, 16));
        std::memset(static_cast<void*>(t), 0, sizeof(ClAnimTriggerData) + 16);
        t->mTriggerType = static_cast<uint16_t>(ClAiConstants::stringToId(ClAiConstants::eNoteTrackTypes, kind));
        if (!record.empty())
        {
            std::memcpy(reinterpret_cast<uint8_t*>(t + 1), record.data(), record.size());
        }
        // The size is that of the record given, not of the space set aside. An empty or short
        // record can thus be told apart and refused.
        t->mTriggerDataSize = static_cast<uint16_t>(record.size());
        t->mpTriggerParams.set(reinterpret_cast<const ClTriggerParams*>(t + 1));
        return t;
    }
};

// The rows share one actor, so each starts from the state the last one left. A refused trigger
// shows as unchanged values: the empty OFF record keeps blending in at 0.2. The heading is given
// in degrees and kept in radians, 90 becoming 1.5708.
TEST_F(ClCharacterObjFigureTriggerTest, LegIKBlendsAndTheHeadingAdjustmentReachTheFigure)
{
    using W = TriggerParamWriter;
    ClCharacterObj c;
    place(c, "Goblin", ClVector3d(0, 0, 0));
    ClRuvoActor* actor = c.getRuvoActor();
    ASSERT_NE(actor, nullptr);
    ClRuvoSkeleton* skeleton = actor->getSkeleton();
    ASSERT_NE(skeleton, nullptr);
    struct Case
    {
        const char* mKind;
        std::vector<uint8_t> mRecord;
        bool mBlendingIn;
        float mBlendTime;
        float mAdjustment;
    };
    const Case cases[] = {
        {"TRIG_TYPE_LEG_IK_OFF", W::oneFloat(0.3f), false, 0.3f, 0.0f},
        {"TRIG_TYPE_LEG_IK_OFF", W::oneFloat(0.5f), false, 0.3f, 0.0f}, // already off: kept
        {"TRIG_TYPE_LEG_IK_ON", W::oneFloat(0.2f), true, 0.2f, 0.0f},
        {"TRIG_TYPE_LEG_IK_OFF", {}, true, 0.2f, 0.0f}, // no record: refused
        {"TRIG_TYPE_CHANGE_HEADING", W::changeHeading(90.0f, 1.0f), true, 0.2f, 1.5707963f},
        {"TRIG_TYPE_CHANGE_HEADING", W::oneFloat(45.0f), true, 0.2f, 1.5707963f}, // too short: refused
    };
    actor->mHeadingAdjustment = 0.0f;
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.mKind);
        // Refused or not, the trigger counts as handled; just the figure's state shows whether it
        // had an effect.
        EXPECT_TRUE(c.handleAnimTrigger(trigger(k.mKind, k.mRecord), 0, 0));
        EXPECT_EQ(skeleton->mbIKBlendingIn, k.mBlendingIn);
        EXPECT_FLOAT_EQ(skeleton->mIKTotalBlendTime, k.mBlendTime);
        EXPECT_NEAR(actor->mHeadingAdjustment, k.mAdjustment, 1e-6f);
    }
    remove(c);
}

TEST_F(ClCharacterObjFigureTriggerTest, TheActionsAnimationStartingOverBlendsLegIKBackOn)
{
    ClCharacterObj c;
    place(c, "Goblin", ClVector3d(0, 0, 0));
    ClRuvoSkeleton* skeleton = c.getRuvoActor() ? c.getRuvoActor()->getSkeleton() : nullptr;
    ASSERT_NE(skeleton, nullptr);
    // Leg IK has to be off first, or its coming back on could not be seen.
    ASSERT_TRUE(c.handleAnimTrigger(trigger("TRIG_TYPE_LEG_IK_OFF", TriggerParamWriter::oneFloat(0.3f)), 0, 0));
    ASSERT_FALSE(skeleton->mbIKBlendingIn);
    // Another animation's start leaves the feet as they are; the action's
    // (-1 with no action machine) blends them back on over 0.1 s.
    ClMsgRuvoClient start;
    start.mTrigType = IRuvoTriggerCallback::eStartOfAnimation;
    start.mAnimId = 5;
    EXPECT_TRUE(c.handleMessage(&start));
    EXPECT_FALSE(skeleton->mbIKBlendingIn);
    // With no action machine the character's action animation is -1, so this start matches it
    // where 5 did not.
    start.mAnimId = -1;
    EXPECT_TRUE(c.handleMessage(&start));
    EXPECT_TRUE(skeleton->mbIKBlendingIn);
    EXPECT_FLOAT_EQ(skeleton->mIKTotalBlendTime, 0.1f);
    remove(c);
}
// Sends one footstep on each ground in turn. The scene gives them effects -1, 0 and 7, so both -1
// and 0 have to stay silent and the third step makes the first particle.
TEST_F(ClCharacterObjFigureTriggerTest, AFootstepRaisesItsGroundsEffectWhereTheFootCameDown)
{
    ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({7})));
    ClCharacterObj c;
    place(c, "Goblin", ClVector3d(0, 0, 0));
    ClMsgRuvoClient step;
    step.mTrigType = IRuvoTriggerCallback::eFootstep;
    step.mFootPos = ClVector3d(0.5f, -0.25f, 0.0f);
    for (const int ground : {0, 1, 2})
    {
        SCOPED_TRACE(ground);
        // The third value is the ground type, an index into the effects given to the figure in
        // SetUp.
        step.soundParams = {-1, -1, ground, -1};
        EXPECT_TRUE(c.handleMessage(&step));
        EXPECT_EQ(ClParticleManager::getNumParticles(), ground == 2 ? 1 : 0);
    }
    // Handles count up: the dust's is the one before the next effect's.
    const unsigned int next =
        ClParticleManager::generateParticle(7, ClVector3d(0, 0, 0), ClVector3d(0, 0, 0), 0, -1.0f, false);
    // Handle next - 1 must not fall to 0, so a handle above 1 is required before looking up the
    // dust.
    ASSERT_GT(next, 1u);
    const ClParticleObj* dust = ClParticleManager::getParticleObject(next - 1);
    ASSERT_NE(dust, nullptr);
    EXPECT_NEAR(dust->mLocation.mPosition.x, 0.5f, 1e-5f);
    EXPECT_NEAR(dust->mLocation.mPosition.y, -0.25f, 1e-5f);
    remove(c);
    ParticleMachine::stop();
}
} // namespace
