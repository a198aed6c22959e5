/*
 * Sends animation triggers to a figure prop and checks the particles that result, then checks the
 * collision box a prop gets on activation. A test builds a trigger in console memory, wraps it in
 * the message a figure would send and hands it to the prop's handleMessage. The outcome is read
 * from the particle manager and the transform nodes. The managers are shared static state, so
 * SetUp resets their pools and TearDown empties them again.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "QzEngine/AssetRepository/QzAssetRepository.h"
#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClCollisionAttrib.h"
#include "QzEngine/Game/Objects/ClTickManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformGraphManager.h"
#include "QzEngine/Game/TransformGraph/ClTransformNode.h"
#include "QzEngine/Graphics/Particle/ParticleFixture.h"
#include "QzEngine/Graphics/Ruvo/ClAnimBin.h"
#include "QzMachine/Memory/ClMemory.h"
#include "Tarvo/GameAttribs/ClCollisionManager.h"
#include "Tarvo/GameObjs/Prop/ClRuvoPropObj.h"
#include "Tarvo/StateMachine/AiFixture.h"
#include "support/FigureWads.h"
#include "support/LogLines.h"

namespace
{
// A figure prop of the one-bone figure "Sign" (its bone 1 above the prop),
// particle system 7, the note-track constants and a small collision pool.
class ClPropNoteTrackTest : public AiTest
{
protected:
    void SetUp() override
    {
        AiTest::SetUp();
        Writer behaviors;
        behaviors.addState("Loiter", beh("BEHAVIOR_LOITER"), {});
        load(behaviors);
        ClTransformGraphManager::instance().reset();
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        ClCollisionManager::smManager.initializePool(2);
        ClCollisionManager::smManager.initAll();
        ClTickManager::smManager.reset();
        ClTickManager::smManager.initializePool(2);
        ASSERT_TRUE(ParticleMachine::start(ParticleMachine::systems({7})));
        // The wad must be on the disc before loadWad, and loaded before the prop is initialized by
        // the symbol of the same name.
        mDisc.addFile("ww/Wads/Sign.wad", oneBoneFigureWad("Sign", ClVector3d(0, 0, 1), 500, {}));
        ASSERT_TRUE(QzAssetRepository::loadWad("Sign"));
        mProp.setPosition(ClVector3d(2, 0, 0));
        mProp.initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("Sign"), 0);
        ASSERT_NE(mProp.mpRuvoActor, nullptr);
        ASSERT_TRUE(mProp.mpRuvoActor->hasFigure());
        // One action and one build tick run the prop through a whole frame before a test sends it
        // triggers.
        mProp.tickAction(0.0f);
        mProp.tickBuild(0.0f);
    }
    void TearDown() override
    {
        // The prop lets go of its figure and pool entries first, while the wad and the managers
        // behind them still exist.
        mProp.deactivate();
        mProp.reset();
        ParticleMachine::stop();
        QzAssetRepository::unloadWad("Sign");
        ClCollisionManager::smManager.reset();
        ClCollisionManager::smManager.removeAll();
        ClTransformGraphManager::instance().reset();
        ClTickManager::smManager.reset();
        AiTest::TearDown();
    }
    // A trigger of the named kind in console memory whose first word is
    // `param`, claiming `size` bytes.
    ClAnimTriggerData* trigger(const char* kind, int param, int size = 4)
    {
        // The 16 extra bytes hold the parameters, which start right behind the structure at t + 1.
        auto* t = static_cast<ClAnimTriggerData*>(ClMemory::allocate(sizeof(ClAnimTriggerData) + 16, 16));
        std::memset(static_cast<void*>(t), 0, sizeof(ClAnimTriggerData) + 16);
        t->mTriggerType = static_cast<uint16_t>(mConstants.id(C::eNoteTrackTypes, kind));
        // Parameters are stored big-endian as in the console's data, so the value is written
        // through QzBE.
        auto* params = reinterpret_cast<QzBE<int32_t>*>(t + 1);
        params[0] = param;
        // Only the claimed size changes; the whole word is always written. A size of 2 thus
        // presents a trigger too short for its 4-byte id.
        t->mTriggerDataSize = static_cast<uint16_t>(size);
        t->mpTriggerParams.set(reinterpret_cast<const ClTriggerParams*>(params));
        return t;
    }
    // The trigger as the figure reports it.
    bool report(const ClAnimTriggerData* data, int bone)
    {
        ClMsgRuvoClient msg;
        msg.mTrigType = IRuvoTriggerCallback::eAnimationTrigger;
        msg.mpTriggerData = data;
        msg.mBoneIndex = bone;
        return mProp.handleMessage(&msg);
    }

    ClRuvoPropObj mProp;
};

// A trigger that cannot be carried out still counts as handled: report returns true in each case,
// and only the particle count shows that nothing was started.
TEST_F(ClPropNoteTrackTest, ParticleTriggersStartAtThePropOrRideItsBoneAndBadOnesAreSkipped)
{
    struct Case
    {
        const char* name;
        const char* kind;
        int bone;
        int size;
        int particles;
        bool attached;
    } const cases[] = {
        {"particle", "TRIG_TYPE_PARTICLE", 0, 4, 1, false},
        {"attached", "TRIG_TYPE_PARTICLE_ATTACH", 0, 4, 1, true},
        {"attached to a bone the figure lacks", "TRIG_TYPE_PARTICLE_ATTACH", 5, 4, 0, false},
        {"too short for its id", "TRIG_TYPE_PARTICLE", 0, 2, 0, false},
        {"a launch on a bone the figure lacks", "TRIG_TYPE_PROJECTILE_LAUNCH", 5, 4, 0, false},
    };
    for (const Case& c : cases)
    {
        ClParticleManager::killAllParticles();
        // Makes and destroys a particle just to learn the current id. The next one generated gets
        // marker + 1, which is how the trigger's particle is found below, and the destroyed one
        // does not add to the count.
        const unsigned int marker =
            ClParticleManager::generateParticle(7, ClVector3d(0, 0, 0), ClVector3d(0, 0, 0), 0, -1.0f, false);
        ClParticleManager::destroyParticle(marker, false);
        EXPECT_TRUE(report(trigger(c.kind, 7, c.size), c.bone)) << c.name;
        EXPECT_EQ(ClParticleManager::getNumParticles(), c.particles) << c.name;
        const ClParticleObj* const particle = ClParticleManager::getParticleObject(marker + 1);
        ASSERT_EQ(particle != nullptr, c.particles > 0) << c.name;
        if (particle)
        {
            EXPECT_EQ(particle->mLocation.mPosition, ClVector3d(2, 0, 0)) << c.name << ": started at the prop";
            // Riding a bone means that the particle's node hangs under the prop's node and is
            // linked to the trigger's bone. The node is tested first because a particle may have
            // none.
            const bool attached = particle->mpTransformNode && particle->mpTransformNode->mBoneLinkIndex == c.bone &&
                                  particle->mpTransformNode->mpParent == mProp.mpTransformNode;
            EXPECT_EQ(attached, c.attached) << c.name;
        }
    }
    // The log is not cleared between cases, so this looks for at least one line, which the case
    // with size 2 has to supply.
    EXPECT_GE(logCount("particle trigger without its particle id"), 1);
}

TEST_F(ClPropNoteTrackTest, CollisionTypeTwoWithoutAMeshIsABoxOfThePropsExtents)
{
    // Type, extents and offset are set before activate, which builds the collision attribute from
    // them. As the prop has no mesh, type 2 falls back to 1 and the prop's own field is changed
    // with it.
    mProp.mCollisionType = 2;
    mProp.mExtents = ClVector3d(1, 2, 3);
    mProp.mLocalOffset = ClVector3d(0, 0, 3);
    mProp.activate();
    ASSERT_NE(mProp.mpCollisionAttrib, nullptr);
    EXPECT_EQ(mProp.mCollisionType, 1);
    EXPECT_EQ(mProp.mpCollisionAttrib->mType, ClCollisionAttrib::CT_OBB);
    EXPECT_EQ(mProp.mpCollisionAttrib->mObbExtents, ClVector3d(1, 2, 3));
    EXPECT_EQ(mProp.mpCollisionAttrib->mLocalOffset, ClVector3d(0, 0, 3));
    EXPECT_EQ(mProp.mpCollisionAttrib->mMask, 8u);
    EXPECT_EQ(mProp.mpCollisionAttrib->mpOwner, &mProp);
    mProp.deactivate();
    // Deactivating drops the attribute, so the prop holds no stale pointer.
    EXPECT_EQ(mProp.mpCollisionAttrib, nullptr);
}
} // namespace
