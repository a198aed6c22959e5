#include "Tarvo/GameObjs/Prop/ClAnimPropObj.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Game/Objects/ClDrawAttrib.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoSkeleton.h"
#include "support/AnimWriter.h"
#include "support/ImageWriter.h"
#include "support/ObjectDrawTest.h"
#include "support/PropWriter.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

namespace
{
// "Sign": a post left of the origin (on no bone) and a board reaching from
// the origin 1 along +x (on bone 1, which turns about the z axis), white. Animation 0
// ("Turn", 500 ms of keys in a set of `setLength`) turns bone 1 a quarter
// about z; animation 1 is a second set of length 0.
std::vector<uint8_t> signWad(const std::string& name, int64_t setLength, int32_t boardBone)
{
    AnimWriter anim;
    anim.bone(-1, ClVector3d(0, 0, 0)).bone(0, ClVector3d(0, 0, 0)).segment({0, 1}).lod({0, 1}, 0.0f);
    anim.bounds({-1, -1, 0}, {1, 1, 2});
    AnimWriter::Anim turn;
    turn.mEndTime = 500;
    turn.mAnimLength = setLength;
    turn.mTransTime = 120;
    ClQuaternion quarter;
    quarter.set(1.5707964f, ClVector3d(0, 0, 1));
    turn.mKeys[1] = {{{0, ClQuaternion::scmIdentity}, {500, quarter}}, {}};
    turn.mCollection = name + "Turn";
    anim.addAnim(turn);
    AnimWriter::Anim still = turn;
    still.mAnimLength = 0;
    still.mCollection = name + "Still";
    anim.addAnim(still);

    const std::vector<uint8_t> white =
        ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0xFFFFFFFFu)).write();
    PropWriter sign = PropWriter::box({-0.5f, -0.1f, 0.0f}, {-0.3f, 0.1f, 1.0f}, white);
    sign.maObject[0].mBoneIndex = -1;
    PropObjectDesc board = sign.maObject[0];
    board.maMin = {0.0f, -0.05f, 0.75f};
    board.maMax = {1.0f, 0.05f, 1.25f};
    board.maPass[0].mDisplayList = PropWriter::boxList(board.maMin, board.maMax);
    board.mBoneIndex = boardBone;
    sign.maObject.push_back(board);

    AssetMapWriter map;
    map.addCollection(name + "Turn", "Animation", {{"anim", name + "turn"}});
    map.addCollection(name + "Still", "Animation", {{"anim", name + "still"}});
    map.addCollection(name, "Prop", {{"drawdata", name + "sign"}, {"anim", name + "list"}});
    return WadWriter()
        .add(name + "turn", "Animation", AnimWriter::keyData(turn, 2), 32)
        .add(name + "still", "Animation", AnimWriter::keyData(still, 2), 32)
        .add(name + "list", "AnimationList", anim.write(false), 32)
        .add(name + "sign", "Prop", sign.write(), 32)
        .add(name + "map", "AssetMap", map.write())
        .writeInline();
}

class ClAnimPropObjTest : public ObjectDrawTest
{
protected:
    void SetUp() override
    {
        ObjectDrawTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        startFigureRoom("Sign", signWad("Sign", 250, 1));
        ClEngineLightProperties ambient;
        ambient.mType = ClEngineLightProperties::eTypeAmbient;
        ambient.mMinColor = ClVector3d(1.0f, 1.0f, 1.0f);
        ClDynamicLightManager::setAmbientProperties(ambient);
    }

    ClAnimPropObj* place()
    {
        auto* prop = new (ClMemory::allocate(sizeof(ClAnimPropObj), 16)) ClAnimPropObj();
        prop->setSectorIndex(0);
        prop->initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("Sign"), 0);
        prop->activate();
        return prop;
    }
};

TEST_F(ClAnimPropObjTest, TheBoardTurnsOnItsBoneAndThePostStays)
{
    ClAnimPropObj* prop = place();
    ASSERT_NE(prop->mpRuvoSkeleton, nullptr);
    ASSERT_EQ(prop->mNumSubObjs, 2);
    ASSERT_NE(prop->mpDrawAttrib, nullptr);
    frame();
    // The post left of the middle, the board reaching right at its height.
    const uint32_t white = rgb(275, 360);
    EXPECT_GT(white & 0xFF, 0xC0u) << std::hex << white << ": the post";
    EXPECT_EQ(rgb(420, 300), white) << "the board";

    prop->setAnim(0, 0, 0, 1.0f, false, 0xFFFFFFFFu);
    EXPECT_TRUE(prop->mIsPlayingAnim);
    for (int f = 0; f < 4; ++f)
    {
        frame(0.1f);
    }
    // Each object with its own matrix: the post does not turn with the board.
    EXPECT_EQ(rgb(275, 360), white) << "the post does not follow the bone";
    EXPECT_NE(rgb(420, 300), white) << "the board has turned away";
    EXPECT_EQ(rgb(321, 300), white) << "edge on along the axis";

    // Destroyed, it is still drawn.
    prop->setPropStats(1.0f, 0.0f, 0.0f, false);
    prop->sauManuallyDestroy();
    EXPECT_TRUE(prop->isActive());
    frame();
    EXPECT_EQ(rgb(275, 360), white);
    prop->deactivate();
}

TEST_F(ClAnimPropObjTest, RequestsWhilePosingWaitAndUnitTimeFactorsFollowTheSetLength)
{
    ClAnimPropObj* prop = place();
    // Time factor asked, then what the skeleton plays 100 ms at.
    const struct
    {
        int mAnim;
        float mFactor;
        int mTimeAfter100;
    } cases[] = {{0, 1.0f, 200}, {0, 0.999f, 99}, {1, 1.0f, 100}};
    for (const auto& c : cases)
    {
        prop->mDeferAnimStarts = false;
        prop->setAnim(c.mAnim, 0, 0, c.mFactor, false, 0xFFFFFFFFu);
        prop->mpRuvoSkeleton->Update(100);
        EXPECT_EQ(prop->mpRuvoSkeleton->getCurrentTime(c.mAnim), c.mTimeAfter100) << c.mAnim << " " << c.mFactor;
    }

    // Between the action and the build tick: playing at once, started at the next action tick.
    prop->tickAction(0.0f);
    prop->mIsPlayingAnim = false;
    prop->setAnim(0, 0, 0, 0.5f, false, 0xFFFFFFFFu);
    EXPECT_TRUE(prop->mIsPlayingAnim);
    EXPECT_TRUE(prop->mDeferredAnimParams.mAnimRequested);
    EXPECT_EQ(prop->mpRuvoSkeleton->getCurrentTime(0), -1) << "not started yet";
    prop->tickBuild(0.0f);
    prop->tickAction(0.1f);
    EXPECT_FALSE(prop->mDeferredAnimParams.mAnimRequested);
    EXPECT_EQ(prop->mpRuvoSkeleton->getCurrentTime(0), 50);

    // A warning of the end does nothing; the end itself stops the play.
    ClMsgRuvoClient soon;
    soon.mTrigType = IRuvoTriggerCallback::eEndOfAnimationSoon;
    EXPECT_TRUE(prop->handleMessage(&soon));
    EXPECT_TRUE(prop->mIsPlayingAnim);
    prop->handleAnimTrigger(0, 1, IRuvoTriggerCallback::eEndOfAnimation, nullptr, 0, ClVector3d(0, 0, 0), 0, 0, 0);
    EXPECT_FALSE(prop->mIsPlayingAnim);
    prop->deactivate();
}

TEST_F(ClAnimPropObjTest, AnObjectOnABoneTheSkeletonLacksStaysWhereItIs)
{
    addWad("Stray", signWad("Stray", 250, 9));
    auto* prop = new (ClMemory::allocate(sizeof(ClAnimPropObj), 16)) ClAnimPropObj();
    prop->initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("Stray"), 0);
    prop->setAnim(0, 0, 0, 1.0f, false, 0xFFFFFFFFu);
    prop->mpRuvoSkeleton->Update(250);
    prop->tickBuild(0.0f);
    ClMatrix identity;
    identity.loadIdentity();
    EXPECT_EQ(prop->mpSubObjMatrices[1], identity);
}
} // namespace
