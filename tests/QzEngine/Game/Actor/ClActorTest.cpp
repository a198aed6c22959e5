/*
 * Tests the skeletal figure actor from its assets to the render queue. Generated assets go into a
 * wad on a test disc, a named collection is resolved into init data, and the actor built from it
 * is animated, moved, drawn and released. The owner object records the trigger messages it gets
 * and is the one moved by root motion. An animation has to be set before time is advanced through
 * updatePosition or the skeleton. The shader fixture registers the render phases before it creates
 * an actor, because the actor's copied shader passes are bound to them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <algorithm>
#include <string>
#include <vector>

#include "QzEngine/Assets/ClAnimationListAsset.h"
#include "QzEngine/Assets/ClModelAsset.h"
#include "QzEngine/Assets/ClTextureAsset.h"
#include "QzEngine/Camera/ClCamera.h"
#include "QzEngine/Game/Actor/ClActorInitData.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClAttributeObj.h"
#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "QzEngine/Game/Physics/ClConstraintManager.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "QzEngine/Graphics/Ruvo/ClModelBin.h"
#include "QzEngine/Graphics/Shader/ClRenderFuncWii.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Shader/ClShaderSystem.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "support/LogLines.h"
#include "support/ModelWriter.h"
#include "support/ImageBytes.h"
#include "support/ImageWriter.h"
#include "support/TextureWriter.h"
#include "QzEngine/Assets/AssetFixture.h"
#include "support/AnimWriter.h"

namespace
{
// Indices into the figure's animation list; the first three key names in loadHero follow the same
// order.
enum
{
    eWalk = 0,
    eWave = 1,
    eIdle = 2
};

// An owner that keeps the messages it is sent.
struct Owner : ClAttributeObj
{
    // What a trigger message carried.
    struct Seen
    {
        int mAnimId;
        uint32_t mSegmentMask;
        int mTrigType;
        int mBoneIndex;
        ClVector3d mFootPos;
        ClMsgRuvoClient::ClSoundParams soundParams;
        // Kept for comparison with the pointer that was sent; the tests never read through it.
        const ClAnimTriggerData* mpTriggerData;
        std::string mName;
    };
    bool handleMessage(const ClMsg* message) override
    {
        // The cast is unchecked, so this owner may only be sent messages of this class.
        const auto* m = static_cast<const ClMsgRuvoClient*>(message);
        // The values are copied out, so the tests can look at them after the message is gone.
        mMessages.push_back({m->mAnimId, m->mSegmentMask, m->mTrigType, m->mBoneIndex, m->mFootPos, m->soundParams,
                             m->mpTriggerData, m->getName()});
        return true;
    }
    void teleported() override { ++mTeleports; }
    std::vector<Seen> mMessages;
    int mTeleports = 0;
};

// Returns the writer's square with the given number of bones and no bone ranges. loadHero uses
// five bones for the main model and three for the LOD model.
std::vector<uint8_t> model(uint16_t bones)
{
    ModelWriter writer = ModelWriter::square();
    writer.mBonesLOD0 = bones;
    writer.mBoneRanges = {};
    return writer.write();
}

// One wad "Hero": the standard figure with its key data kept apart, a model, a
// LOD model and a texture, and three collections: "Hero" (everything, with a
// gap after the second LOD and a gloss map naming a model), "Bare" (the
// animation list and the model) and "NoTexture".
class ClActorTest : public AssetFixture
{
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        // These hold static or singleton state, so they are put back to a known start before each
        // test; otherwise objects of an earlier test could still be found.
        ClObjRepository::reset();
        ClTransformGraphManager::instance().reset();
        ClConstraintSphere::initialize();
    }
    // Builds and loads the wad. Each animation's keys become an asset of their own, tied to the
    // list by a collection name, so the names must be set on the writer before the list is
    // written. The writer is taken by value, which leaves the caller's copy unchanged.
    void loadHero(AnimWriter writer = AnimWriter::figure())
    {
        const char* keys[] = {"HeroWalk", "HeroWave", "HeroIdle"};
        WadWriter wad;
        AssetMapWriter map;
        for (uint32_t a = 0; a < writer.animCount(); ++a)
        {
            // Animations past the first three get their index as a suffix, so index 3 becomes
            // HeroFight3. This lets a writer with a longer list, such as the fighter's, load by
            // the same path.
            const std::string name = a < 3 ? keys[a] : "HeroFight" + std::to_string(a);
            writer.anim(a).mCollection = name;
            wad.add("keys" + name, "Animation", AnimWriter::keyData(writer.anim(a), 5), 32);
            map.addCollection(name, "Animation", {{"anim", "keys" + name}});
        }
        // The wave's variant 1 gets a collection and keys of its own. The mood test relies on this
        // difference between mood 0 and mood 1.
        writer.variant(eWave, 1).mCollection = "HeroGrumpyWave";
        wad.add("keysGrumpy", "Animation", AnimWriter::keyData(writer.variant(eWave, 1), 5), 32);
        map.addCollection("HeroGrumpyWave", "Animation", {{"anim", "keysGrumpy"}});
        map.addCollection("Hero", "Character",
                          {{"anim", "list"},
                           {"mesh", "mesh"},
                           {"texture", "tex"},
                           {"headtexture", "tex"},
                           {"glossmap", "mesh"},
                           {"mesh_LOD1", "lod"},
                           {"mesh_LOD2", "lod"},
                           {"mesh_LOD4", "lod"}});
        map.addCollection("Bare", "Character", {{"anim", "list"}, {"mesh", "mesh"}});
        map.addCollection("NoTexture", "Character", {{"anim", "list"}, {"mesh", "mesh"}, {"headtexture", "tex"}});
        wad.add("list", "AnimationList", writer.write(false), 32)
            .add("mesh", "Mesh", model(5), 32)
            .add("lod", "Mesh", model(3), 32)
            .add("tex", "Image",
                 ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFFFFFFFF)).write(), 32)
            .add("map", "AssetMap", map.write());
        mDisc.addFile("ww/Wads/Hero.wad", wad.writeInline());
        ASSERT_TRUE(QzAssetRepository::loadWad("Hero"));
        mWad = "Hero";
    }
    ClRuvoActor* makeActor(const char* collection = "Hero")
    {
        // Creation gives the actor its type and owner, and initialize then looks up the
        // collection, so the wad must be loaded before this is called. The downcast below relies
        // on this type yielding a ClRuvoActor.
        ClActor* actor = ClActor::createActor(ACTOR_TYPE_RUVO, &mOwner);
        EXPECT_NE(actor, nullptr);
        actor->initialize(ClActorInitData(collection), false, nullptr);
        return static_cast<ClRuvoActor*>(actor);
    }
    // A camera at distance d along x from the owner (at the origin).
    void cameraAt(float d)
    {
        mCamera.lookAt(ClVector3d(d, 0, 0), ClVector3d(0, 0, 0));
        // Has to follow lookAt, so that the matrices agree with the new position.
        mCamera.recomputeMatrices();
    }

    Owner mOwner;
    ClCamera mCamera;
};

TEST_F(ClActorTest, CreateActorMakesOnlyFigureActors)
{
    // Comparing the free size shows that a refused type allocates nothing.
    const int before = ClMemory::getFreeSize();
    EXPECT_EQ(ClActor::createActor(static_cast<ClActorType>(1), &mOwner), nullptr);
    EXPECT_EQ(ClMemory::getFreeSize(), before);

    ClActor* actor = ClActor::createActor(ACTOR_TYPE_RUVO, &mOwner);
    ASSERT_NE(actor, nullptr);
    EXPECT_EQ(actor->getType(), ACTOR_TYPE_RUVO);
    EXPECT_EQ(actor->mpOwner, &mOwner);
    EXPECT_LT(ClMemory::getFreeSize(), before);

    // A rotation is put in first so that the loop can show it survives: setting the position may
    // change only the first three elements of the last row, and the corner must stay 1.
    actor->mLastLocationMatrix.rotateZ(0.5f);
    const ClMatrix rotated = actor->mLastLocationMatrix;
    actor->setLastPosition(ClVector3d(1, 2, 3));
    for (int row = 0; row < 3; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_EQ(actor->mLastLocationMatrix.get(row, column), rotated.get(row, column));
        }
    }
    EXPECT_EQ(actor->mLastLocationMatrix.getRow3(), ClVector3d(1, 2, 3));
    EXPECT_EQ(actor->mLastLocationMatrix.get(3, 3), 1.0f);
}

TEST_F(ClActorTest, InitDataTakesItemsByNameAndType)
{
    loadHero();
    const ClActorInitData bare("Bare");
    EXPECT_NE(bare.mpAnimAsset, nullptr);
    EXPECT_NE(bare.mpModelAsset, nullptr);
    EXPECT_EQ(bare.mpDiffuseTextureAsset, nullptr);
    EXPECT_EQ(bare.mpLOD1, nullptr);
    EXPECT_EQ(bare.mpFireTexture, nullptr);

    const ClActorInitData hero("Hero");
    // Both collections name the same list, so both must resolve to the same asset.
    EXPECT_EQ(hero.mpAnimAsset, bare.mpAnimAsset);
    EXPECT_NE(hero.mpDiffuseTextureAsset, nullptr);
    EXPECT_EQ(hero.mpGlossTextureAsset, nullptr) << "an item naming an asset of another type is not taken";
    EXPECT_NE(hero.mpLOD4, nullptr);
    EXPECT_EQ(hero.mpLOD3, nullptr);

    // Starts out filled, so the null checks below show that a reset clears what the earlier
    // collection supplied.
    ClActorInitData data("Hero");
    data.reset("Missing");
    EXPECT_EQ(data.mpAnimAsset, nullptr);
    data.reset(static_cast<const char*>(nullptr));
    EXPECT_EQ(data.mpModelAsset, nullptr);
    // A named collection that is not loaded is told; no name is no fault.
    EXPECT_EQ(logCount("ClActorInitData: {yWARNING}: no asset collection"), 1);
    EXPECT_EQ(logCount("the actor has no figure"), 1);
}

TEST_F(ClActorTest, AFigureNeedsAnimationModelAndTexture)
{
    loadHero();
    ClRuvoActor* hero = makeActor("Hero");
    ASSERT_TRUE(hero->hasFigure());
    EXPECT_EQ(hero->mNumModelLODAssets, 2) << "the gap after the second LOD ends the list";
    // The main model and two LOD models make levels 0 to 2. The fourth LOD asset is present in the
    // init data, but it stands behind the missing third and so never gets a slot.
    EXPECT_EQ(hero->mNumModelLODs, 3);
    EXPECT_NE(hero->mapLODRuvoFigures[2], nullptr);
    EXPECT_EQ(hero->mapLODRuvoFigures[3], nullptr);
    EXPECT_EQ(hero->mpThisFramesRuvoFigure, hero->mapLODRuvoFigures[0]);
    EXPECT_EQ(hero->mpSkeleton->mpRuvoActor, hero);
    // Counts texture sets, one for the body and one for the head.
    EXPECT_EQ(hero->mNumTextures, 2);
    EXPECT_TRUE(hero->hasHighResHead());
    EXPECT_FALSE(hero->mbHeadActive);

    for (const char* name : {"Bare", "NoTexture"})
    {
        ClRuvoActor* actor = makeActor(name);
        EXPECT_FALSE(actor->hasFigure()) << name;
        // Without a figure each of these calls must return without effect. The null camera
        // afterwards shows that draw leaves before it stores anything.
        actor->updatePosition(0.5f, ClActor::eMoveOwner);
        actor->buildActor();
        actor->draw(mCamera, 0, 0);
        actor->tick(0.5f);
        EXPECT_EQ(actor->mpCamera, nullptr);
    }
    ClRuvoActor* noTexture = makeActor("NoTexture");
    EXPECT_EQ(noTexture->mNumTextures, 1) << "the head set alone";
}

TEST_F(ClActorTest, ModelLevelOfDetailFollowsTheCameraWithHysteresis)
{
    loadHero();
    ClRuvoActor* actor = makeActor();
    // Hands over the camera that later ticks measure the distance to, so it has to come before the
    // first tick.
    actor->draw(mCamera, 0, 0);
    // The rows are one sequence, each starting at the level the last one left. Going out, level 1
    // begins at 60; coming back, it still holds at 51 and ends at 50. Level 2 likewise holds at 61
    // and drops at 60. Switching back nearer than switching out keeps an actor near a limit from
    // flickering between models.
    struct Step
    {
        float mDistance;
        int mLevel;
    } steps[] = {{59, 0}, {60, 1}, {69, 1}, {200, 2}, {300, 2}, {61, 2}, {60, 1}, {51, 1}, {50, 0}, {10, 0}};
    for (const Step& step : steps)
    {
        cameraAt(step.mDistance);
        actor->tick(0.0f);
        EXPECT_EQ(actor->mCurrentModelLOD, step.mLevel) << step.mDistance;
        EXPECT_EQ(actor->mpThisFramesRuvoFigure, actor->mapLODRuvoFigures[step.mLevel]);
        EXPECT_NEAR(static_cast<ClRuvoFigureWii*>(actor->mpThisFramesRuvoFigure)->mDistanceToCam, step.mDistance,
                    1e-3f);
    }
    // The skeleton's level: the figure's second level starts at 30.
    cameraAt(31);
    actor->tick(0.0f);
    EXPECT_EQ(actor->mCurrentSkeletalLOD, 1);
    cameraAt(29);
    actor->tick(0.0f);
    EXPECT_EQ(actor->mCurrentSkeletalLOD, 0);
}

TEST_F(ClActorTest, MoodStackIsClampedAndReissuesMoodyAnimations)
{
    loadHero();
    ClRuvoActor* actor = makeActor();
    // The index stops at 3, yet the fifth mood, 4, is the current one: a push at the limit
    // replaces the top entry. The pops below likewise stop at 0.
    for (int i = 0; i < 5; ++i)
    {
        actor->pushMood(static_cast<unsigned int>(i));
    }
    EXPECT_EQ(actor->mMoodStackIndex, 3);
    EXPECT_EQ(actor->getMoodIndex(), 4u);
    for (int i = 0; i < 5; ++i)
    {
        actor->popMood();
    }
    EXPECT_EQ(actor->mMoodStackIndex, 0);

    // The wave differs under mood 1: changing to it restarts the wave.
    ASSERT_TRUE(actor->setRuvoAnim(eWave, 0, 0, 2.0f, true, 0xFFFFFFFFu, 0));
    EXPECT_TRUE(actor->moodyAnimsDiffer(eWave, 0, 1));
    EXPECT_FALSE(actor->moodyAnimsDiffer(eWalk, 0, 1));
    // 100 units at speed 2 bring the clock to 200, a value that a restart visibly clears.
    actor->mpSkeleton->Update(100);
    EXPECT_EQ(actor->getCurrentTime(eWave), 200);
    actor->pushMood(1);
    EXPECT_EQ(actor->getCurrentTime(eWave), 0) << "re-issued under the new mood";
    actor->possess();
    // Moves the clock off zero again, so that a restart caused by the pop would show.
    actor->mpSkeleton->Update(100);
    actor->popMood();
    EXPECT_GT(actor->getCurrentTime(eWave), 0) << "a possessed actor keeps its animation";
}

TEST_F(ClActorTest, SpeedOneTakesTheSetsOwnRate)
{
    AnimWriter writer = AnimWriter::figure();
    writer.anim(eWalk).mAnimLength = 500; // key data end at 1000
    writer.anim(eIdle).mAnimLength = 0;
    writer.anim(eWave).mTransTime = 40;
    loadHero(writer);
    ClRuvoActor* actor = makeActor();
    // Speed 1 stands for the set's own rate. The walk's keys end at 1000 and its length is 500, a
    // rate of 2, so 10 units give 20. Speed 1.5 is used as it is and gives 15. The idle has length
    // 0, from which no rate can be formed, so its clock runs at plain speed.
    struct Case
    {
        int mAnim;
        float mSpeed;
        int mTimeAfter10;
    } cases[] = {{eWalk, 1.0f, 20}, {eWalk, 1.5f, 15}, {eIdle, 1.0f, 10}};
    for (const Case& c : cases)
    {
        ASSERT_TRUE(actor->setRuvoAnim(c.mAnim, 0, 0, c.mSpeed, true, 0xFFFFFFFFu, 0));
        actor->mpSkeleton->Update(10);
        EXPECT_EQ(actor->getCurrentTime(c.mAnim), c.mTimeAfter10) << c.mAnim << " " << c.mSpeed;
        EXPECT_EQ(actor->mAnimId, c.mAnim);
    }
    // The figure has no animation 7. The refusal must leave the current id at the last one
    // accepted.
    EXPECT_FALSE(actor->setRuvoAnim(7, 0, 0, 1.0f, true, 0xFFFFFFFFu, 0));
    EXPECT_EQ(actor->mAnimId, eIdle);
}

TEST_F(ClActorTest, InvisibleActorsStopTheirClock)
{
    loadHero();
    ClRuvoActor* actor = makeActor();
    ASSERT_TRUE(actor->setRuvoAnim(eWalk, 0, 0, 1.0f, true, 0xFFFFFFFFu, 0));
    // Time is passed in seconds while the clock counts thousandths, so 0.1 adds 100.
    actor->updatePosition(0.1f, ClActor::eMoveOwner);
    EXPECT_EQ(actor->getCurrentTime(eWalk), 100);
    actor->setInvisible(true);
    actor->updatePosition(0.1f, ClActor::eMoveOwner);
    EXPECT_EQ(actor->getCurrentTime(eWalk), 100);
    // The animation-only path has to respect invisibility as well.
    actor->updateAnimation(0.1f);
    EXPECT_EQ(actor->getCurrentTime(eWalk), 100);
    actor->setInvisible(false);
    actor->updatePosition(0.1f, ClActor::eMoveOwner);
    EXPECT_EQ(actor->getCurrentTime(eWalk), 200);
    // The animation alone: the clock runs, the root motion waits in the
    // skeleton and the owner stays.
    const ClVector3d at = mOwner.mLocation.mPosition;
    actor->updateAnimation(0.05f);
    EXPECT_EQ(actor->getCurrentTime(eWalk), 250);
    EXPECT_EQ(mOwner.mLocation.mPosition, at);
    EXPECT_GT(actor->mpSkeleton->mRelativePosition.magnitude3d(), 0.0f);
}

TEST_F(ClActorTest, RootMotionMovesTheOwner)
{
    loadHero();
    ClRuvoActor* actor = makeActor();
    mOwner.setHeading(3.14159265f / 2);
    ASSERT_TRUE(actor->setRuvoAnim(eWalk, 0, 0, 1.0f, true, 0xFFFFFFFFu, 0));
    // Keeping the owner in place still works out the step and reports it in mVelocity.
    actor->updatePosition(0.5f, ClActor::eKeepOwner);
    const ClVector3d step = actor->mVelocity;
    EXPECT_GT(step.magnitude3d(), 0.1f);
    EXPECT_EQ(mOwner.mLocation.mPosition, ClVector3d(0, 0, 0));
    actor->updatePosition(0.5f, ClActor::eMoveOwner);
    const ClVector3d moved = mOwner.mLocation.mPosition;
    // mVelocity is the displacement of this step, not a rate: over half a second the owner moves
    // by its full length. Comparing lengths keeps the check independent of the heading.
    EXPECT_NEAR(moved.magnitude3d(), actor->mVelocity.magnitude3d(), 1e-4f);
    // Moving the owner uses up the pending motion, so the same step cannot be applied twice.
    EXPECT_EQ(actor->mpSkeleton->mRelativePosition, ClVector3d(0, 0, 0));
}

TEST_F(ClActorTest, TheFightersAnimationsMoveTheRootAtTheirSpeeds)
{
    loadHero(AnimWriter::fighter());
    ClRuvoActor* actor = makeActor();
    const struct
    {
        uint32_t mAnim;
        float mSpeed;
    } cases[] = {{AnimWriter::scFighterRun, AnimWriter::scRunSpeed},
                 {AnimWriter::scFighterAttack, AnimWriter::scAttackSpeed},
                 {AnimWriter::scFighterBlock, AnimWriter::scBlockSpeed},
                 {AnimWriter::scFighterHit, AnimWriter::scHitSpeed},
                 {AnimWriter::scFighterKill, AnimWriter::scKillSpeed}};
    for (const auto& c : cases)
    {
        // Each row starts at the origin, so the distance measured belongs to its animation alone.
        mOwner.setPosition(ClVector3d(0, 0, 0));
        ASSERT_TRUE(actor->setRuvoAnim(int(c.mAnim), 0, 0, 1.0f, true, 0xFFFFFFFFu, 0)) << c.mAnim;
        actor->updatePosition(0.2f, ClActor::eMoveOwner);
        // Distance is speed times 0.2 s. The absolute value is needed because a length has no
        // sign, whichever way the root moves.
        EXPECT_NEAR(mOwner.mLocation.mPosition.magnitude3d(), std::fabs(c.mSpeed) * 0.2f, 0.01f) << c.mAnim;
    }
}

TEST_F(ClActorTest, HighResolutionHeadNeedsHeadTextures)
{
    loadHero();
    ClRuvoActor* bareHead = makeActor("Hero");
    bareHead->activateHighResHead(true);
    EXPECT_TRUE(bareHead->mbHeadActive);
    EXPECT_TRUE(static_cast<ClRuvoFigureWii*>(bareHead->mpThisFramesRuvoFigure)->mbHighResHead);
    // While this is set, a request to switch the head off has no effect.
    bareHead->mForceHighResHead = true;
    bareHead->activateHighResHead(false);
    EXPECT_TRUE(bareHead->mbHeadActive);

    ClRuvoActor* none = makeActor("Bare");
    // This actor has no head textures, so the request must be ignored.
    none->activateHighResHead(true);
    EXPECT_FALSE(none->mbHeadActive);
    EXPECT_FALSE(none->hasHighResHead());
}

TEST_F(ClActorTest, TriggersBecomeMessagesToTheOwner)
{
    // Made directly and without a wad: passing triggers on needs an owner but no figure.
    ClRuvoActor actor;
    actor.setOwner(&mOwner);
    actor.setSurfaceType(9);
    actor.mOverrideFootstepBankID = 70;
    actor.mOverrideFootstepCueID = 71;
    // Any address that is not null will do here, as it is only compared and never read through.
    const ClAnimTriggerData* data = reinterpret_cast<const ClAnimTriggerData*>(&actor);
    // A sound trigger carries the bank and cue of the call, 1 and 2, while a footstep takes the
    // actor's overrides, 70 and 71. A bank of 0 in a row means the sound values are not checked,
    // and the animation trigger is checked by its data pointer instead.
    struct Case
    {
        IRuvoTriggerCallback::TriggerType mType;
        bool mSent;
        int mBank, mCue;
    } cases[] = {
        {IRuvoTriggerCallback::eEndOfAnimation, true, 0, 0},
        {IRuvoTriggerCallback::eAnimationTrigger, true, -1, -1},
        {IRuvoTriggerCallback::eSoundTrigger, true, 1, 2},
        {IRuvoTriggerCallback::eFootstep, true, 70, 71},
        {static_cast<IRuvoTriggerCallback::TriggerType>(8), false, 0, 0},
    };
    for (const Case& c : cases)
    {
        mOwner.mMessages.clear();
        actor.handleAnimTrigger(4, 3, c.mType, data, 2, ClVector3d(1, 2, 3), 1, 2, 3);
        ASSERT_EQ(mOwner.mMessages.size(), c.mSent ? 1u : 0u) << c.mType;
        if (!c.mSent)
        {
            continue;
        }
        const Owner::Seen& m = mOwner.mMessages[0];
        EXPECT_EQ(m.mAnimId, 4);
        EXPECT_EQ(m.mSegmentMask, 3u);
        EXPECT_EQ(m.mTrigType, c.mType);
        EXPECT_EQ(m.mBoneIndex, 2);
        EXPECT_EQ(m.mFootPos, ClVector3d(1, 2, 3));
        EXPECT_EQ(m.mName, "RuvoTrigger");
        if (c.mType == IRuvoTriggerCallback::eAnimationTrigger)
        {
            EXPECT_EQ(m.mpTriggerData, data);
        }
        else if (c.mBank)
        {
            EXPECT_EQ(m.soundParams.mBankId, c.mBank);
            EXPECT_EQ(m.soundParams.mCueId, c.mCue);
            // The material is the actor's surface type, set to 9 above, and not a value from the
            // call.
            EXPECT_EQ(m.soundParams.mMaterial, 9);
        }
    }
    EXPECT_EQ(mOwner.mMessages.size(), 0u);
    mOwner.mMessages.clear();
    // An override bank of 0 means no override: the footstep then carries bank 5 from the call,
    // although the cue override is still set.
    actor.mOverrideFootstepBankID = 0;
    actor.handleAnimTrigger(4, 3, IRuvoTriggerCallback::eFootstep, nullptr, 2, ClVector3d(0, 0, 0), 5, 6, 7);
    ASSERT_EQ(mOwner.mMessages.size(), 1u);
    EXPECT_EQ(mOwner.mMessages[0].soundParams.mBankId, 5);
}

TEST_F(ClActorTest, CollisionSpheresAreMadeOncePerSimulation)
{
    loadHero();
    ClRuvoActor* actor = makeActor();
    mOwner.setNameWithAlloc("hero");
    actor->createCollisionSpheres();
    const int made = actor->mNumConstraintSpheres;
    EXPECT_EQ(made, 1);
    actor->createCollisionSpheres();
    EXPECT_EQ(actor->mNumConstraintSpheres, made);
    // Read from the sphere, so the test assumes nothing about how groups are numbered. With a
    // single sphere, the next number cannot match.
    const int group = actor->maConstraintSphereTable[0]->mSphereGroup;
    EXPECT_TRUE(actor->hasMatchingCollisionSpheres(group));
    EXPECT_FALSE(actor->hasMatchingCollisionSpheres(group + 1));
    ClCollisionConstraint constraint;
    // Linking goes by group number and adds the one sphere of that group to the constraint.
    actor->linkToSphere(&constraint, group, 0);
    EXPECT_EQ(constraint.mSphereCount, 1);
    actor->clearAllCollisionSpheres();
    EXPECT_EQ(actor->mNumConstraintSpheres, 0);
    EXPECT_FALSE(actor->hasMatchingCollisionSpheres(group));
}

TEST_F(ClActorTest, BoxCollisionOnTheSkeletonsBoxes)
{
    loadHero();
    ClRuvoActor* actor = makeActor();
    ASSERT_TRUE(actor->setRuvoAnim(eIdle, 0, 0, 1.0f, true, 0xFFFFFFFFu, 0));
    // The boxes are read in world space, so the animation must be set, the skeleton updated and
    // the actor built first. A step of zero is enough and leaves the animation at its start.
    actor->updatePosition(0.0f, ClActor::eKeepOwner);
    actor->buildActor();
    ASSERT_EQ(actor->getNumOBBs(), 1);
    // Boxes and bones are numbered separately: the only box, 0, belongs to bone 1. An index past
    // the last box gives -1.
    EXPECT_EQ(actor->getBoneIndexByOBBIndex(0), 1);
    EXPECT_EQ(actor->getBoneIndexByOBBIndex(1), -1);

    // A sphere flying through the spine's box from far away hits it.
    ClVector3d normal;
    // Goes in as the part of the movement to search and comes back as the fraction at contact. The
    // sphere starts 50 away and moves 100, so its centre would reach the box's centre at 0.5, and
    // the surfaces must touch before that.
    float t = 1.0f;
    float radius = 0.1f;
    const ClVector3d centre = actor->getOBBToWorldMatrix(0)->getTranslation();
    const ClVector3d start = centre + ClVector3d(50, 0, 0);
    EXPECT_EQ(actor->handleOBBCollision(start, ClVector3d(-100, 0, 0), normal, t, radius), 0);
    EXPECT_GT(t, 0.0f);
    EXPECT_LT(t, 0.5f);
    // With t = 0 only a sphere already overlapping at its start could report.
    t = 0.0f;
    EXPECT_EQ(actor->handleOBBCollision(start, ClVector3d(-100, 0, 0), normal, t, radius), -1);

    // The second argument picks among bones of the same kind. There is one head bone, bone 2, so
    // asking for a second gives -1, and a kind of -1 counts no bones.
    EXPECT_EQ(actor->getBoneIndex(BONE_HEAD, 0), 2);
    EXPECT_EQ(actor->getBoneIndex(BONE_HEAD, 1), -1);
    EXPECT_EQ(actor->getNumBonesInEnum(BONE_HEAD), 1);
    EXPECT_EQ(actor->getNumBonesInEnum(-1), 0);
}

TEST_F(ClActorTest, ReconstitutionRotatesThePaletteTopBytes)
{
    loadHero();
    ClRuvoActor* actor = makeActor();
    // The top byte holds the entry's own index, so after a rotation it tells where the byte came
    // from. The lower 24 bits are the same everywhere and have to stay as they are.
    for (uint32_t i = 0; i < 256; ++i)
    {
        actor->mAnimPaletteData[i] = (i << 24) | 0x123456u;
    }
    // The timer starts at the duration less the time already elapsed, 2.0 - 0.5 = 1.5. At 10 steps
    // a second the palette moves once every 0.1 s.
    actor->startReconstitution(2.0f, 10.0f, 0.5f);
    EXPECT_FLOAT_EQ(actor->mReConstitutionTimer, 1.5f);
    actor->tickReconstitution(0.05f);
    EXPECT_EQ(actor->mPaletteCycleIndex, 0);
    // The two ticks add up to 0.11 s, just past one step, so the remainder of the first tick must
    // have been kept.
    actor->tickReconstitution(0.06f);
    EXPECT_EQ(actor->mPaletteCycleIndex, 1);
    // One step moves each top byte down by one entry, and the byte of entry 0 wraps round to entry
    // 255.
    EXPECT_EQ(actor->mAnimPaletteData[0], (1u << 24) | 0x123456u);
    EXPECT_EQ(actor->mAnimPaletteData[255], 0x123456u);
    // Longer than the 1.39 s that remain, so the effect ends within this tick.
    actor->tickReconstitution(2.0f);
    const int index = actor->mPaletteCycleIndex;
    actor->tickReconstitution(1.0f);
    EXPECT_EQ(actor->mPaletteCycleIndex, index) << "the effect is over";
}
} // namespace

namespace
{
// The render queue with the console's phases and render functions, for the
// actor's own copies of its model's shader instances.
class ClActorShaderTest : public ClActorTest
{
protected:
    void SetUp() override
    {
        ClActorTest::SetUp();
        // The reset clears what earlier tests registered, and the three initialisers then set up
        // the system, the phases and the render functions.
        ClShaderSystem::hostReset();
        ClShaderSystem::Initialize();
        ClShaderConfigWii::Initialize();
        ClRenderFuncWii::Initialize();
        // The ids are known only once the phases are registered. The tests use them as slots to
        // look up a phase and its queue.
        mDiffuse = ClShaderSystem::GetRegisteredPhaseId(ClShaderConfigWii::eRuvoDiffuseOnly);
        mShadow = ClShaderSystem::GetRegisteredPhaseId(ClShaderConfigWii::eRuvoShadow);
    }
    void TearDown() override
    {
        // Runs before the base fixture is taken down, so the shader system lets go while the state
        // its passes may refer to still stands.
        ClShaderSystem::hostReset();
        ClActorTest::TearDown();
    }
    // "Dressed": a body instance and a head instance (extra data 1), each with
    // a third pass of a phase of its own; body and head textures apart; a damage
    // model of one instance.
    void loadDressed()
    {
        ModelWriter body = ModelWriter::square();
        body.mBonesLOD0 = 5;
        body.mBoneRanges = {};
        body.mInstances = {{3, 0, {0, 0, ClShaderConfigWii::eRuvoEnvmap}},
                           {3, 1, {0, 0, ClShaderConfigWii::eRuvoEnvmap}}};
        // Copied from the body so that the bones match, but with a single default instance.
        ModelWriter damage = body;
        damage.mInstances = {ModelWriter::Instance()};
        AnimWriter writer = AnimWriter::figure();
        WadWriter wad;
        AssetMapWriter map;
        map.addCollection("Dressed", "Character",
                          {{"anim", "list"},
                           {"mesh", "mesh"},
                           {"texture", "body"},
                           {"headtexture", "head"},
                           {"damage_mesh", "damage"}});
        // Two colours give two separate images. The tests compare image addresses, not pixels.
        auto image = [](uint32_t rgba)
        { return ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, rgba)).write(); };
        wad.add("list", "AnimationList", writer.write(true), 32)
            .add("mesh", "Mesh", body.write(), 32)
            .add("damage", "Mesh", damage.write(), 32)
            .add("body", "Image", image(0xFF0000FFu), 32)
            .add("head", "Image", image(0x00FF00FFu), 32)
            .add("map", "AssetMap", map.write());
        mDisc.addFile("ww/Wads/Dressed.wad", wad.writeInline());
        ASSERT_TRUE(QzAssetRepository::loadWad("Dressed"));
        mWad = "Dressed";
    }
    // Adds up the references held by all pass infos of a phase. A count of zero or less adds
    // nothing, so it cannot lower the total.
    static int references(uint16_t slot)
    {
        int total = 0;
        for (const ClShaderPassInfo& info : ClShaderSystem::getRegisteredPhase(slot)->maPassInfos)
        {
            total += info.mRefCount > 0 ? info.mRefCount : 0;
        }
        return total;
    }
    // The instance of every pass queued this frame in the main view, and the
    // extra data every item carries.
    static std::vector<const ClShaderInstance*> queued(uint16_t slot, const void* extraData)
    {
        std::vector<const ClShaderInstance*> instances;
        const ClPhaseQueue* queue = ClShaderSystem::getRegisteredPhase(slot)->mpQueue[1];
        for (int n = 0; queue && n < queue->mNumInfos; ++n)
        {
            // The order table maps a position in the queue to a slot, and each slot heads a chain
            // of items. The inner loop ends at the slot's count or at the end of the chain,
            // whichever comes first.
            const ClPhaseQueue::Slot& entry = queue->maSlots[queue->maOrder[n]];
            const ClShaderPassItem* item = entry.mpFirst;
            for (int i = 0; i < entry.mCount && item; ++i, item = item->mpNext)
            {
                EXPECT_EQ(item->mpExtraData, extraData);
                instances.push_back(item->mpPass->mpInst.get());
            }
        }
        return instances;
    }

    uint16_t mDiffuse = 0;
    uint16_t mShadow = 0;
};

TEST_F(ClActorShaderTest, ModelInstancesAreClonedBoundToTheirTextureSetsAndRegistered)
{
    loadDressed();
    const ClActorInitData data("Dressed");
    // The same collection resolves to the same model asset, so any change the actor made to the
    // model's own instances would show up here.
    ClShaderInstance* source = data.mpModelAsset->getModel()->instances();
    ClRuvoActor* actor = makeActor("Dressed");
    ASSERT_TRUE(actor->hasFigure());
    ASSERT_EQ(actor->mNumShaderInstances, 2);
    ASSERT_NE(actor->mpShaderInstances, source);
    EXPECT_EQ(actor->mNumDamageShaderInstances, 1);
    // The shared model keeps the phase number it was written with, and only the actor's copies
    // receive registered slots. Another actor can therefore still be made from the same model.
    EXPECT_EQ(source[0].mpPasses.get()[0].mPhaseId.get(), ClModelBin::scPhaseRuvoDiffuseOnly) << "the model's own stay";

    // In the order of the instances: the body takes the diffuse image, and the head, marked by
    // extra data 1, takes the head image.
    const ClImageWii* images[2] = {data.mpDiffuseTextureAsset->getImage(), data.mpHeadDiffuseTextureAsset->getImage()};
    for (int i = 0; i < 2; ++i)
    {
        const ClShaderPass* passes = actor->mpShaderInstances[i].mpPasses.get();
        // A copied pass has to point at the copied instance. A plain copy would still point at the
        // model's, and a queued pass finds its instance through this link.
        EXPECT_EQ(passes[0].mpInst.get(), &actor->mpShaderInstances[i]);
        EXPECT_EQ(passes[0].mPhaseId.get(), mDiffuse) << i;
        EXPECT_EQ(passes[1].mPhaseId.get(), mShadow) << i;
        EXPECT_EQ(ClShaderCallbacks::render(passes[0].mFnRender), &ClRuvoFigureWii::renderDiffuseShaderCB) << i;
        EXPECT_EQ(ClShaderCallbacks::render(passes[1].mFnRender), &ClRuvoFigureWii::renderShadowShaderCB) << i;
        for (int p = 0; p < 2; ++p)
        {
            EXPECT_EQ(passes[p].mTexture.tex0.get(), images[i]) << i << " " << p;
            EXPECT_EQ(passes[p].mTexture.mIndex.get(), 0) << i << " " << p;
        }
        EXPECT_EQ(passes[2].mTexture.mIndex.get(), 0) << "other passes keep no texture words";
        EXPECT_EQ(passes[2].mTexture.tex0.raw(), 0u);
    }
    EXPECT_EQ(references(mDiffuse), 3) << "body, head and damage";

    actor->release();
    EXPECT_EQ(references(mDiffuse), 1) << "the damage model's are left";
    EXPECT_EQ(references(mShadow), 1);
    // The count would fall again here if the first call had not noted that its references were
    // given back.
    actor->release();
    EXPECT_EQ(references(mDiffuse), 1) << "a second release takes nothing again";
}

TEST_F(ClActorShaderTest, DrawQueuesTheHeadOnlyWhileActiveAndDamageOnlyWithSprites)
{
    loadDressed();
    ClRuvoActor* actor = makeActor("Dressed");
    ASSERT_TRUE(actor->hasFigure());
    const ClShaderInstance* body = &actor->mpShaderInstances[0];
    const ClShaderInstance* head = &actor->mpShaderInstances[1];
    const ClShaderInstance* damage = actor->mpDamageShaderInstances;
    // Chooses the main view, whose queue is the one queued() reads.
    mCamera.setDrawContext(ClCamera::eDrawContextMain);
    using List = std::vector<const ClShaderInstance*>;
    const struct
    {
        const char* mCase;
        bool mHead;
        int mSprites;
        int mFlags;
        List mDiffuse;
        List mShadow;
    } cases[] = {
        {"body only", false, 0, 0, {body}, {body}},
        {"with the head", true, 0, 0, {body, head}, {body, head}},
        {"with damage", false, 1, 0, {body, damage}, {body, damage}},
        {"no shadow", true, 1, ClShaderSystem::eNoShadow, {body, head, damage}, {}},
    };
    for (const auto& c : cases)
    {
        actor->mbHeadActive = c.mHead;
        // A sprite count in one entry is enough. Using entry 2 shows that more than the first
        // entry is looked at.
        actor->mTotalDamageSprites[2] = c.mSprites;
        // Starts an empty frame, so items queued by the previous row are not counted again.
        ClShaderSystem::BeginFrame();
        actor->draw(mCamera, 6, c.mFlags);
        List diffuse = queued(mDiffuse, actor->mpThisFramesRuvoFigure);
        List shadow = queued(mShadow, actor->mpThisFramesRuvoFigure);
        // The order within a queue is not under test, so both sides are sorted by address before
        // they are compared.
        std::sort(diffuse.begin(), diffuse.end());
        std::sort(shadow.begin(), shadow.end());
        List wantDiffuse = c.mDiffuse;
        List wantShadow = c.mShadow;
        std::sort(wantDiffuse.begin(), wantDiffuse.end());
        std::sort(wantShadow.begin(), wantShadow.end());
        EXPECT_EQ(diffuse, wantDiffuse) << c.mCase;
        EXPECT_EQ(shadow, wantShadow) << c.mCase;
        EXPECT_EQ(actor->mpCamera, &mCamera);
        EXPECT_EQ(actor->mDynamicLightMask, 6);
    }
}
} // namespace
