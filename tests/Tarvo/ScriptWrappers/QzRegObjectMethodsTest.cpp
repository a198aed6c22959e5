/*
 * Checks what QzRegObjectMethods does to a loaded script image. One test turns on the call log and
 * compares the whole sequence of names that the registration writes there. The other builds
 * classes for four prop kinds, lets the registration bind them, and then offers a probe method to
 * every slot to learn which ones were left free. In both, the image has to be loaded before the
 * registration runs.
 */
#include "Tarvo/ScriptWrappers/QzScriptWrappers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "QzEngine/Game/Script/ClNativeMethod.h"
#include "QzEngine/Game/Script/ScriptFixture.h"
#include "QzMachine/Dev/QzCallLog.h"

namespace
{
class QzRegObjectMethodsTest : public ScriptTest
{
protected:
    // The call log and the script state outlive a single test, so both are put back here, which
    // also covers a test that stopped early on a failure.
    void TearDown() override
    {
        QzCallLog::enable(false);
        ClScript::reset();
        ScriptTest::TearDown();
    }
};

TEST_F(QzRegObjectMethodsTest, TheClassesBindInTheirFixedOrder)
{
    // The image holds a single class, yet every name below is expected: the registration logs a
    // class whether or not the image has a script class for it.
    ScriptImageBuilder b;
    b.addObject(b.addClass("Lift", "ClScriptObj"), "lift");
    loadWithNote(b);
    // Switched on only after the load, so that the first entry is the registration itself and
    // nothing from loading comes before it.
    QzCallLog::enable(true);
    QzRegObjectMethods();
    std::vector<std::string> calls;
    // The entries are copied into strings so that the whole sequence can be compared at once.
    for (uint32_t i = 0; i < QzCallLog::getCount(); ++i)
    {
        calls.push_back(QzCallLog::get(i));
    }
    // The comparison covers length and order as well as names. A class added to the registration,
    // dropped from it or moved within it needs the same change at the same place in this list.
    const std::vector<std::string> expected = {"QzRegObjectMethods",
                                               "ClScriptObj",
                                               "ClCharacterObj",
                                               "ClPlayerObj",
                                               "ClSpriteObj",
                                               "ClSpritePowerObj",
                                               "ClSpriteInventory",
                                               "ClStraySodObj",
                                               "ClCapturableObj",
                                               "ClSproutSpriteObj",
                                               "ClNettlewispObj",
                                               "ClCockroachObj",
                                               "ClRiverTrollObj",
                                               "ClFireSalamanderObj",
                                               "ClBogMawObj",
                                               "ClKnockerObj",
                                               "ClMudSnarlObj",
                                               "ClDeathFallObj",
                                               "ClStaticPropObj",
                                               "ClWorldPropObj",
                                               "ClRuvoPropObj",
                                               "ClAnimPropObj",
                                               "ClInvisibleWeaponObj",
                                               "ClPropWeaponObj",
                                               "ClRuvoWeaponObj",
                                               "ClCinematicObj",
                                               "ClClothSimObj",
                                               "ClObjectiveObj",
                                               "ClTargetObj",
                                               "ClCoverObj",
                                               "ClFleeObj",
                                               "ClAiScriptObj",
                                               "ClGroupAiScriptObj",
                                               "ClCameraObj",
                                               "ClCameraDefinitionObj",
                                               "ClCameraSplineObj",
                                               "ClPlayerSplineObj",
                                               "ClSpawnerObj",
                                               "ClBarrierObj",
                                               "ClBarrierDoorwayObj",
                                               "ClLadderObj",
                                               "ClPhysicsRegionObj",
                                               "ClParticlePlacementObj",
                                               "ClWickObj",
                                               "ClStrikableScriptObj",
                                               "ClTeleportTargetObj",
                                               "ClPlayerTargetableObj",
                                               "ClCounterObj",
                                               "ClActivationObjectObj",
                                               "ClPlacedItemObj",
                                               "ClJackSwingObj",
                                               "ClMapAnchorTarget",
                                               "ClMinigameTimer",
                                               "ClZapperObj",
                                               "ClDumbwaiterObj",
                                               "ClPropDamageManagerObj"};
    EXPECT_EQ(calls, expected);
}

// Each prop kind binds its own set: the getters and the particle ids only for
// static props, the animation methods for the moving kinds, the ledges and
// the record name for world props.
TEST_F(QzRegObjectMethodsTest, EachPropKindBindsItsOwnMethods)
{
    // One prop kind: the native class, the script class built on it, and the complete set of
    // methods the registration should bind for it.
    struct Kind
    {
        // Used twice: as the native name of the class in the image, and as the class name when its
        // slots are probed.
        const char* mNative;
        const char* mScript;
        // Must be complete, since any name that another kind has and this one lacks is checked to
        // be free.
        std::vector<std::string> mBound;
    };
    // Bound for all four kinds.
    const std::vector<std::string> common = {
        "sauSetPosition",    "sauSetRotation",      "sauSetSector",    "sauSetPropStats",
        "sauFade",           "sauDisableCollision", "sauSetCrashable", "sauSetPlayerOnlyStrikable",
        "sauManuallyDestroy"};
    // Bound for every kind here except the static prop.
    const std::vector<std::string> animated = {"sauSetAnim", "sauFinishAnim", "sauIsPlayingAnim"};
    // Takes the kind's own names by value and appends the shared ones, then the animation ones if
    // asked. The sign gets 1 + 9 + 3 = 13 names, the crate 10 + 9 = 19. The order does not matter,
    // because the sets are only searched.
    const auto with = [&](std::vector<std::string> more, bool animation)
    {
        more.insert(more.end(), common.begin(), common.end());
        if (animation)
        {
            more.insert(more.end(), animated.begin(), animated.end());
        }
        return more;
    };
    const Kind kinds[] = {
        {"ClStaticPropObj", "Crate",
         with({"sauStaticPropInit", "sauGetOnStrikePfxId", "sauGetOnDamagePfxId", "sauGetOnDestroyPfxId",
               "sauGetOnIdlePfxId", "sauReconstruct", "sauResurrect", "sauGetPosition", "sauGetRotation",
               "sauGetSector"},
              false)},
        {"ClAnimPropObj", "Sign", with({"sauAnimPropInit"}, true)},
        {"ClRuvoPropObj", "Statue", with({"sauRuvoPropInit"}, true)},
        {"ClWorldPropObj", "Gate",
         with({"sauWorldPropInit", "sauStopAnim", "sauEnableLedges", "sauDisableLedges", "sauSetAnimationEnd",
               "sauSetAnimationStart", "sauResurrect", "sauSetIsGrass", "sauSetDBRecord"},
              true)},
    };
    // The union of all four sets, 32 names once the repeats are gone.
    std::vector<std::string> every;
    for (const Kind& k : kinds)
    {
        every.insert(every.end(), k.mBound.begin(), k.mBound.end());
    }
    // std::unique drops only neighbouring repeats, so equal names must be brought together first.
    // The shared names come in four times, and sauResurrect belongs to both the static and the
    // world prop.
    std::sort(every.begin(), every.end());
    every.erase(std::unique(every.begin(), every.end()), every.end());
    ScriptImageBuilder b;
    for (const Kind& k : kinds)
    {
        const int cls = b.addClass(k.mScript, k.mNative);
        // Every class declares every name, even those its kind should not bind. A slot then stays
        // free because the registration passed it over, not because the script class lacks the
        // method.
        for (const std::string& m : every)
        {
            b.addMethod(cls, m.c_str());
        }
    }
    loadWithNote(b);
    QzRegObjectMethods();
    // One probe serves all the questions. Which method it carries makes no difference, since the
    // test never calls through it.
    ClNativeMethod<ClScriptObj>* probe =
        new (ClMemory::allocate(sizeof(ClNativeMethod<ClScriptObj>), 16)) ClNativeMethod<ClScriptObj>();
    probe->setMethod(&ClScriptObj::sauIsActive);
    for (const Kind& k : kinds)
    {
        for (const std::string& m : every)
        {
            // For ClAnimPropObj, sauFade is in the set, so the slot is taken and the probe must be
            // refused (false); sauEnableLedges is not, so the probe must go in (true). Asking
            // fills a free slot, so each pair may be asked only once, which holds because the
            // union has no repeats.
            const bool bound = std::find(k.mBound.begin(), k.mBound.end(), m) != k.mBound.end();
            // A slot that the registration left free takes the probe.
            EXPECT_EQ(ClScript::getSlotForMethod(k.mNative, m.c_str(), probe), !bound) << k.mNative << "::" << m;
        }
    }
}
} // namespace
