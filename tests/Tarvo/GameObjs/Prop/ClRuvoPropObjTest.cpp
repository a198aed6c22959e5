/*
 * Draws an animated figure prop from a wad built in memory and checks both the pixels and the
 * prop's animation state. The fixture starts a room with the collection "Turner", which the tests
 * look up again by that name. One test follows a prop from activation through a played animation
 * to deactivation, and another drives the action and build ticks by hand to see when a request
 * takes effect. The last compares pass info counts with a baseline that has to be taken before a
 * prop holds a figure.
 */
#include "Tarvo/GameObjs/Prop/ClRuvoPropObj.h"

#include <gtest/gtest.h>

#include "QzEngine/Game/Actor/ClRuvoActor.h"
#include "QzEngine/Game/Msg/ClMsg.h"
#include "QzEngine/Graphics/Shader/ClShaderConfigWii.h"
#include "QzEngine/Graphics/Ruvo/ClRuvoFigureWii.h"
#include "support/AnimWriter.h"
#include "support/DisplayListWriter.h"
#include "support/ImageWriter.h"
#include "support/ModelWriter.h"
#include "support/ObjectDrawTest.h"
#include "support/PassInfoCounts.h"
#include "support/TextureWriter.h"
#include "support/WadWriter.h"

namespace
{

// "Turner": one bone and one animation turning it a quarter about z in 500 ms;
// the model is the standard square (upright, facing -y) in blue.
std::vector<uint8_t> turnerWad()
{
    AnimWriter anim;
    anim.bone(-1, ClVector3d(0, 0, 0)).segment({0}).lod({0}, 0.0f).bounds({-1, -1, -1}, {1, 1, 1});
    AnimWriter::Anim turn;
    turn.mEndTime = 500;
    ClQuaternion quarter;
    quarter.set(1.5707964f, ClVector3d(0, 0, 1));
    // Turns between the two keys are interpolated, so 400 ms gives 400/500 of the quarter, 72
    // degrees. The identity at time 0 lets the first animated frame look like the figure at rest.
    turn.mKeys[0] = {{{0, ClQuaternion::scmIdentity}, {500, quarter}}, {}};
    // This name ties the animation to the map's collection "TurnerTurn", whose "anim" entry in
    // turn names the wad entry "turn"; the three have to be renamed together.
    turn.mCollection = "TurnerTurn";
    anim.addAnim(turn);
    ModelWriter model = ModelWriter::square();
    AssetMapWriter map;
    map.addCollection("TurnerTurn", "Animation", {{"anim", "turn"}});
    map.addCollection("Turner", "Character", {{"anim", "list"}, {"mesh", "mesh"}, {"texture", "blue"}});
    return WadWriter()
        .add("turn", "Animation", AnimWriter::keyData(turn, 1), 32)
        .add("list", "AnimationList", anim.write(false), 32)
        .add("mesh", "Mesh", model.write(), 32)
        .add("blue", "Image", ImageWriter(8, 8, GX_TF_RGBA8).addFrame(TextureWriter::solid(8, 8, 0x2040FFFFu)).write(),
             32)
        .add("map", "AssetMap", map.write())
        .writeInline();
}

class ClRuvoPropObjTest : public ObjectDrawTest
{
protected:
    void SetUp() override
    {
        ObjectDrawTest::SetUp();
        // A skip or fatal failure in the base SetUp only leaves that function, so it has to be
        // asked for here before a room is started.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        startFigureRoom("Turner", turnerWad());
    }
};

TEST_F(ClRuvoPropObjTest, TheFigureIsDrawnInTheWorldAndTurnsWithItsAnimation)
{
    ClRuvoPropObj prop;
    prop.setSectorIndex(0);
    prop.setPosition(ClVector3d(0, 0, 1.5f));
    prop.initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("Turner"), 0);
    ASSERT_NE(prop.mpRuvoActor, nullptr);
    ASSERT_TRUE(prop.mpRuvoActor->hasFigure());
    ASSERT_EQ(prop.mpRuvoActor->mNumShaderInstances, 1);
    prop.activate();
    ASSERT_NE(prop.mpDrawAttrib, nullptr);

    frame();
    frame();
    const uint32_t figure = rgb(320, 240);
    // The texture is 0x2040FFFF in RGBA order: blue 0xFF passes the floor of 0xC0 and red 0x20
    // stays under the ceiling of 0x40.
    EXPECT_GT(figure & 0xFF, 0xC0u) << std::hex << figure << ": the blue square faces the camera";
    EXPECT_LT(figure >> 16, 0x40u) << std::hex << figure;
    EXPECT_EQ(rgb(320, 470), 0xFF0000u) << "the floor below it";
    EXPECT_NE(prop.mpRuvoActor->mpCamera, nullptr) << "the sector's view";

    prop.setAnim(0, 0, 0, 1.0f, false, 0xFFFFFFFFu);
    EXPECT_TRUE(prop.mIsPlayingAnim);
    // 0.7 units right of the turning axis: covered at rest, bare at 72 degrees.
    EXPECT_EQ(rgb(397, 240), figure);
    frame(0.4f);
    frame();
    EXPECT_EQ(rgb(320, 240), figure) << "the axis stays covered";
    EXPECT_NE(rgb(397, 240), figure) << "the square has turned away there";

    // Destroyed, the figure prop stops being a target but stays as it is.
    prop.setPropStats(1.0f, 0.0f, 0.0f, false);
    prop.sauManuallyDestroy();
    EXPECT_FALSE(prop.mIsTargetable);
    EXPECT_TRUE(prop.isActive());
    frame();
    EXPECT_EQ(rgb(320, 240), figure);
    prop.deactivate();
    EXPECT_EQ(prop.mpDrawAttrib, nullptr);
}

TEST_F(ClRuvoPropObjTest, AnimationRequestsWhilePosingWaitForTheNextActionTick)
{
    // An unknown collection still yields an actor, only one without a figure, so the request must
    // be dropped rather than fail.
    ClRuvoPropObj bare;
    bare.initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("Missing"), 0);
    ASSERT_NE(bare.mpRuvoActor, nullptr);
    bare.setAnim(0, 0, 0, 1.0f, false, 0xFFFFFFFFu);
    EXPECT_FALSE(bare.mIsPlayingAnim) << "no figure";

    ClRuvoPropObj prop;
    prop.initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("Turner"), 0);
    prop.setAnim(-1, 0, 0, 1.0f, false, 0xFFFFFFFFu);
    EXPECT_FALSE(prop.mIsPlayingAnim) << "a negative id";

    // From tickAction until the following tickAction a request is only stored in
    // mDeferredAnimParams; tickBuild does not start it either.
    prop.tickAction(0.0f);
    prop.setAnim(0, 0, 0, 1.0f, false, 0xFFFFFFFFu);
    EXPECT_FALSE(prop.mIsPlayingAnim) << "kept while the skeleton is posed";
    EXPECT_TRUE(prop.mDeferredAnimParams.mAnimRequested);
    prop.tickBuild(0.0f);
    EXPECT_FALSE(prop.mIsPlayingAnim);
    prop.tickAction(0.1f);
    EXPECT_TRUE(prop.mIsPlayingAnim);
    EXPECT_FALSE(prop.mDeferredAnimParams.mAnimRequested);
    // The 0.1 s step reads as 100 ms because the stored request is applied first; started after
    // the step, the animation would still stand at 0.
    EXPECT_EQ(prop.mpRuvoActor->animTime(0), 100u) << "started before the step";

    ClMsgRuvoClient end;
    end.mTrigType = IRuvoTriggerCallback::eEndOfAnimation;
    EXPECT_TRUE(prop.handleMessage(&end));
    EXPECT_FALSE(prop.mIsPlayingAnim);
}

// A prop that drops its figure gives back the figure's pass infos: reset, or a
// new collection in its place.
TEST_F(ClRuvoPropObjTest, ADroppedFigureGivesBackItsPassInfos)
{
    const std::vector<int> none = passInfoCounts();
    struct Case
    {
        const char* mName;
        void (*mDrop)(ClRuvoPropObj&);
        bool mbFigureAfter;
    };
    // The lambdas capture nothing, so they convert to the plain function pointer in Case.
    const Case cases[] = {
        {"reset", [](ClRuvoPropObj& p) { p.reset(); }, false},
        {"new collection", [](ClRuvoPropObj& p) { p.setAssetCollection(QzMakeSymbol("Turner")); }, true},
        {"released", [](ClRuvoPropObj& p) { p.releaseActor(); }, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ClRuvoPropObj prop;
        prop.initializeBySymbol(SYMBOL_NULL, QzMakeSymbol("Turner"), 0);
        ASSERT_NE(prop.mpRuvoActor, nullptr);
        const std::vector<int> held = passInfoCounts();
        // Without this check a figure that held no pass infos would let the comparisons below
        // succeed trivially.
        ASSERT_NE(held, none);
        c.mDrop(prop);
        EXPECT_EQ(prop.mpRuvoActor != nullptr, c.mbFigureAfter);
        // The replacement is the same collection, so its counts must equal the first figure's; an
        // old figure that kept its pass infos would raise them.
        EXPECT_EQ(passInfoCounts(), c.mbFigureAfter ? held : none);
        // In two of the cases the actor is already gone, so this also checks that releasing again
        // changes nothing.
        prop.releaseActor();
        EXPECT_EQ(passInfoCounts(), none);
    }
}
} // namespace
