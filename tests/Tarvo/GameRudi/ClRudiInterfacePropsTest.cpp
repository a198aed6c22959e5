/*
 * Builds a small asset archive in memory, starts a room from it and checks which kinds of prop the
 * cinematic interface makes for a given collection. The archive holds one collection with draw
 * data alone and one that also names an animation list, so the kind of the prop can be traced to
 * that one difference. The test then takes each prop and held prop through its whole stay in a
 * scene: made, named, added, looked up by name in the repository, and removed again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QzEngine/EngineRepository/ClObjRepository.h"
#include "Tarvo/GameObjs/Prop/ClAnimPropObj.h"
#include "Tarvo/GameObjs/Prop/ClHeldPropObj.h"
#include "Tarvo/GameObjs/Prop/ClStaticPropObj.h"
#include "Tarvo/GameRudi/ClRudiInterfaceProject.h"
#include "support/AnimWriter.h"
#include "support/ObjectDrawTest.h"
#include "support/PropWriter.h"
#include "support/WadWriter.h"

namespace
{
// "Box": a still prop; "Swing": a prop with an animation list; both white boxes.
std::vector<uint8_t> propsWad(const std::vector<uint8_t>& white)
{
    // The skeleton has two bones, and keyData(still, 2) below is given the same count, so the two
    // have to change together.
    AnimWriter anim;
    anim.bone(-1, ClVector3d(0, 0, 0)).bone(0, ClVector3d(0, 0, 0)).segment({0, 1}).lod({0, 1}, 0.0f);
    anim.bounds({-1, -1, 0}, {1, 1, 2});
    AnimWriter::Anim still;
    still.mEndTime = 500;
    still.mAnimLength = 0;
    still.mCollection = "SwingStill";
    anim.addAnim(still);
    // The map ties a collection to archive entries by name, so "box", "swing", "swinglist" and
    // "swingstill" must match the names passed to add() below. "Swing" differs from "Box" by its
    // "anim" asset.
    AssetMapWriter map;
    map.addCollection("SwingStill", "Animation", {{"anim", "swingstill"}});
    map.addCollection("Box", "Prop", {{"drawdata", "box"}});
    map.addCollection("Swing", "Prop", {{"drawdata", "swing"}, {"anim", "swinglist"}});
    return WadWriter()
        .add("swingstill", "Animation", AnimWriter::keyData(still, 2), 32)
        .add("swinglist", "AnimationList", anim.write(false), 32)
        .add("box", "Prop", PropWriter::box({-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 1.0f}, white).write(), 32)
        .add("swing", "Prop", PropWriter::box({-0.5f, -0.1f, 0.0f}, {0.5f, 0.1f, 1.0f}, white).write(), 32)
        .add("map", "AssetMap", map.write())
        .writeInline();
}

class ClRudiInterfacePropsTest : public ObjectDrawTest
{
protected:
    void SetUp() override
    {
        ObjectDrawTest::SetUp();
        // A skip or a fatal failure in the base SetUp() returns from that function alone, so it
        // has to be checked here before the room is started.
        if (IsSkipped() || HasFatalFailure())
        {
            return;
        }
        startFigureRoom("RudiProps", propsWad(whiteImage()));
    }
    ClRudiInterfaceProject& game() { return ClRudiInterfaceProject::smInterface; }
};

// A cinematic's prop takes its kind from its collection's assets; a held prop
// needs a "drawdata" prop. Made props join the repository and leave it again.
TEST_F(ClRudiInterfacePropsTest, PropsTakeTheirKindFromTheirCollection)
{
    // "Nothing" is not in the asset map: a static prop is still made for it, but no held prop.
    const struct
    {
        const char* mCollection;
        const ClRTTI* mpKind;
        bool mbHeld;
    } cases[] = {
        {"Box", &ClStaticPropObj::msRTTI, true},
        {"Swing", &ClAnimPropObj::msRTTI, true},
        {"Nothing", &ClStaticPropObj::msRTTI, false},
    };
    for (const auto& c : cases)
    {
        const SYMBOL collection = QzMakeSymbol(c.mCollection);
        ClAttributeObj* prop = game().getPropByAC(QzMakeSymbol("thing"), collection, 0);
        ASSERT_NE(prop, nullptr) << c.mCollection;
        EXPECT_TRUE(prop->isKindOf(c.mpKind)) << c.mCollection;
        // Rules out an animated prop standing in for a static one, which the check above would
        // miss if the animated kind also counts as static.
        EXPECT_FALSE(c.mpKind == &ClStaticPropObj::msRTTI && prop->isKindOf(&ClAnimPropObj::msRTTI)) << c.mCollection;
        // The lookup below goes by this name, so it is set before the prop joins. Every pass
        // reuses it, which is why the removal has to take effect before the next pass.
        prop->setNameWithAlloc("cineprop");
        game().addPropToScene(prop, false);
        EXPECT_EQ(ClObjRepository::getObjectByName(QzMakeSymbol("cineprop")), prop) << c.mCollection;
        game().removePropFromScene(prop, false);
        EXPECT_EQ(ClObjRepository::getObjectByName(QzMakeSymbol("cineprop")), nullptr) << c.mCollection;

        ClAttributeObj* held = game().getHeldPropByAC(QzMakeSymbol("cup"), collection);
        EXPECT_EQ(held != nullptr, c.mbHeld) << c.mCollection;
        if (held)
        {
            EXPECT_TRUE(held->isKindOf(&ClHeldPropObj::msRTTI));
            held->setNameWithAlloc("cinecup");
            game().addHeldPropToScene(held);
            EXPECT_TRUE(static_cast<ClHeldPropObj*>(held)->isActive());
            game().removeHeldPropFromScene(held);
            EXPECT_EQ(ClObjRepository::getObjectByName(QzMakeSymbol("cinecup")), nullptr);
        }
    }
}
} // namespace
